// CircleInclusionHighlightController: something out on the land that the camera presents once,
// the first time the land circle reaches it (a stranded worker, a mount waiting in its paddock).
// Being reached is remembered in the save store ("included_" + the text form of the object's
// UniqueID component), so a later visit does not present it again: at that load the component
// removes itself, and its whole object with it when DestroyGObjectIfIncluded is set.
//
// The saved key holds the object's name, so two inclusion objects of one name would share it:
// name every inclusion object NameFor(its id) ("Inclusion_<uid>"); --check-data refuses two of
// one name and one without a UniqueID.
//
//   go->name = CircleInclusionHighlightController::NameFor(id);
//   go->AddComponent<game::UniqueID>()->SetSpecificID(id);
//   go->AddComponent<game::CircleInclusionHighlightController>();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/world/highlightable_object.h"

namespace game {

class DataLoader;
class UniqueID;

class CircleInclusionHighlightController : public HighlightableObject {
 public:
  static constexpr const char* kIncludedPrefix = "included_";
  static constexpr const char* kNamePrefix = "Inclusion_";

  // ---- designer values ----
  bool DestroyGObjectIfIncluded = false;
  eng::Ref<game::UniqueID> UniqueID;  // the object's own when left empty

  // ---- run-time ----
  bool wasInclude = false;  // reached on an earlier visit

  // "Inclusion_<id>": the name every inclusion object carries, so its saved key is its own.
  static std::string NameFor(uint32_t id);
  // "included_" + "<object name> (UniqueID)"; "included_" alone without a UniqueID.
  std::string SaveKey() const;
  // Reached by the circle, in this visit or an earlier one.
  bool IsIncluded() const { return wasInclude || included_; }

  // Removes this component, and the whole object when DestroyGObjectIfIncluded.
  virtual void DestroyComponent();
  // The circle changed: when it now reaches the object, the camera presents it and it is saved.
  virtual void OnCircleChange(float diameter);
  // Designer values the data check refuses, one line each (`data` for the ids they name).
  virtual void CheckDesign(std::vector<std::string>& problems, const DataLoader& data) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // The first inclusion test and the subscription; derived components run it when they are ready.
  void ListenToCircle();
  bool InsideCircle() const;
  // Saves the inclusion and stops listening.
  void MarkIncluded();
  // Whether Start should subscribe at once (a derived component may prepare first).
  virtual bool ListensAtStart() const { return true; }

 private:
  void StopListening();

  bool included_ = false;
  bool listening_ = false;
  eng::ListenerToken token_ = 0;
};

}  // namespace game
