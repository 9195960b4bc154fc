// ChapterCounter: the chapter number and a strip of level nodes starting at the current level,
// with boss levels marked by an icon. After a victory the strip slides forward by one node.
// With CentreShown the strip rests with what it shows centred on its place, so a player with
// no level won yet does not see the nodes crowd to one side.
// ChapterCounterNode: one node of the strip.
//
//   counter->Refresh(true, 0.4f);   // after the next level has been stored as the current one
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace game {

class ChapterCounterNode : public eng::Component {
 public:
  // Designer-set, both optional.
  eng::Ref<eng::Text> LevelNumber;
  eng::Ref<eng::GameObject> BossIcon;

  // Shows level `level` (counted from 0, shown from 1): its number, or the boss icon instead.
  void Init(int32_t level);
};

class ChapterCounter : public eng::Component {
 public:
  static constexpr const char* CHAPTER_KEY = "UI.HUD.Chapter";  // "Chapter {0}"
  static constexpr float kSlideTime = 0.3f;

  // Designer-set.
  eng::Ref<eng::Text> CurrentLevel;
  // Marks of completed levels: mark i shows once more than i levels are done.
  std::vector<eng::Ref<eng::GameObject>> CompleteNotes;
  std::vector<eng::Ref<ChapterCounterNode>> Nodes;  // left to right
  eng::Ref<eng::Transform> ChapterContainer;
  // The container rests so the shown marks and nodes are centred on where it was placed.
  bool CentreShown = false;

  // Shows the persisted current level; with `Animate`, the strip slides in by one node after
  // `delay` seconds.
  void Refresh(bool Animate, float delay);

  void Awake() override;

 private:
  // Where the container rests for the strip as shown now.
  eng::Vec3 RestingPlace();

  eng::Vec3 home_{0.0f};  // where the container was placed
  bool homeSet_ = false;
};

}  // namespace game
