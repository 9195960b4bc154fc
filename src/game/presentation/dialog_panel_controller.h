// DialogPanelController: plays the short character dialogs of the game by id. Each page shows a
// title and a text typed out letter by letter beside a portrait on the left or the right; a tap
// completes a page still typing, the next tap turns it, and after the last page the dialog
// closes. While a dialog shows or the panel animates, IsActive() is true: combat, waves, camera
// presentations and the tracing hint wait for it. The panel's Container covers the whole screen
// and takes every touch, so nothing underneath (the glyph drawing area included) sees them.
//
//   if (auto* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog("Dialog_draw_0");
//   if (DialogPanelController::IsShowing()) return;   // cheap: never searches the scene
//
// A dialog with CacheCompletion plays once: "completed_dialog_<Id>" is set when it closes, kept
// in the save only with PersistCompletion. A PlayDialog while another dialog shows is ignored,
// not queued.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/core/player_choices.h"
#include "game/presentation/text_typing.h"

namespace eng {
class CanvasGroup;
class Text;
class UiImage;
}  // namespace eng

namespace game {

class DialogDataManager;
struct DialogData;

class DialogPanelController : public ComponentSingleton<DialogPanelController>, public PlayerChoices {
 public:
  static constexpr const char* COMPLETED_DIALOG_KEY = "completed_dialog_";
  static constexpr float kOpenTime = 0.5f;
  static constexpr float kCloseTime = 0.3f;

  // Designer-set. A null asset means the scene's own DialogDataManager.
  std::shared_ptr<game::DialogDataManager> DialogDataManager;
  float CharacterDisplayDelay = 0.025f;  // seconds a letter
  eng::Ref<eng::GameObject> Container;       // the panel root, a full-screen touch blocker
  eng::Ref<eng::GameObject> DialogContainer;  // the box that slides in and out
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Description;
  std::array<eng::Ref<eng::UiImage>, 2> Characters;  // 0 left, 1 right
  std::string DialogSkipSFX;
  std::string DialogPageSFX;
  std::string DialogTypeSFX;
  // Optional: shown while the page is fully typed, as a cue to tap.
  eng::Ref<eng::GameObject> TapHint;

  // Run-time state.
  eng::Ref<eng::CanvasGroup> canvasGroup;  // the panel's opacity, found or added on Container
  const DialogData* CurrentDialog = nullptr;
  int index = 0;  // the page
  int descriptionLength = 0;
  TextTyping typing;  // characterTimer, characterSFXTimer, visibleCharacterCount
  bool isAnimating = false;
  bool isDialogActive = false;

  // Starts the dialog; ignored for an empty or unknown id, a dialog already seen (with
  // CacheCompletion), and while a dialog shows or the panel animates.
  void PlayDialog(std::string_view id);
  // A dialog shows or the panel animates.
  bool IsActive() const { return isDialogActive || isAnimating; }
  // The scene's panel IsActive(); false when the scene has none. Never searches the scene, so
  // it suits code that asks every frame.
  static bool IsShowing();

  // A dialog moves on at any tap; a player reads it first.
  int ChoiceImportance() const override { return kDialog; }
  bool OffersChoices() const override { return IsActive(); }
  void AppendChoices(std::vector<PlayerChoice>& out) const override;
  // Whether the dialog of that id was seen (in this run, or for good when it persists).
  static bool IsCompleted(std::string_view id);
  // Marks the dialog of that id as seen (or not), as finishing it does; `save` writes it for good.
  static void SetCompleted(std::string_view id, bool completed, bool save);

  void CloseDialog(bool animate);
  // What a tap does now (the panel reads the pointer itself, late in each frame).
  void Tap();

  void Update() override;
  void LateUpdate() override;

 protected:
  void AwakeSingleton() override;

 private:
  void LayOutPage();
  void ShowTypedText();
  void SetBoxX(float x);
  void SetAlpha(float alpha);

  std::shared_ptr<game::DialogDataManager> dialogs_;  // keeps CurrentDialog alive
  std::string text_;  // the page's whole description
  int shownLetters_ = -1;
  eng::Vec3 boxPlace_{0.0f};
};

}  // namespace game
