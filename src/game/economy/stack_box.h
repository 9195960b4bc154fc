// StackBox: a drop-off pile beside a harvesting building. Workers unload into it, it produces its
// building's resource while the game is closed ("offline production"), it shows its content as
// a grid of small item models, and when the avatar stands in it the whole content flies to the
// avatar and is credited to what the avatar carries.
//
// Saved per box (`<id>` is the decimal UniqueID of the box's object):
//   "stacked_c_<id>"  item id -> count, the content
//   "stacked_t_<id>"  UTC date-time, when the offline clock was last stamped
//
// The box restores its content at its first frame, after every object of the scene was created,
// so the owning building has given it its MaxSize by then and nothing saved is cut away. Only the
// time between a stamp (start, going to the background, quitting, the box's end) and the next
// production check (start, coming back) counts as offline time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/save/string_int_map.h"
#include "game/world/stack_box_target.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GameConfig;
class HarvesterController;
struct ItemData;

class StackBox : public eng::Component, public StackBoxTarget {
 public:
  static constexpr const char* CONTENT_KEY_PREFIX = "stacked_c_";
  static constexpr const char* TIME_KEY_PREFIX = "stacked_t_";
  static constexpr float kFlyTime = 0.3f;
  static constexpr float kFlyArcHeight = 5.0f;
  static constexpr float kPulseGap = 0.05f;

  // Designer-set (a harvesting building overwrites the first three from its upgrade row).
  int MaxSize = 10;
  std::string OfflineCollectProduceId;
  int OfflineEarningsMult = 1;
  eng::Ref<eng::GameObject> StackStartPivot;
  eng::Ref<eng::GameObject> WorkerIdlePivot;
  int MaxRows = 5;
  int MaxColumns = 5;
  int MaxFloor = 2;
  float RowSize = 1.0f;
  float ColumnSize = 1.0f;
  float FloorSize = 1.0f;

  // Run-time.
  int CurrentStack = 0;
  std::shared_ptr<StringIntMap> CollectedHarvestProduces = std::make_shared<StringIntMap>();
  std::vector<eng::Ref<eng::GameObject>> Stacked3dObjects;
  bool enableOfflineCollect = true;
  float vibrationDelay = 0.0f;

  bool IsMax() const override { return CurrentStack >= MaxSize; }
  bool IsMaxFloor() const { return floor >= MaxFloor; }
  // Counts units without models; nothing when the box is full.
  void AddStack(int amount, const std::string& produceId);
  // A new model of the item, stripped to its looks, placed at once; one unit.
  void Add3DStack(const ItemData& itemData);
  void Add3DStack(eng::GameObject* model, const std::string& produceId, bool animate) override;
  void Position3DStack(eng::GameObject* model, bool animate);
  void CalculateRowColumFloors();
  void Cleanup(bool destroy3DStack);
  void Animate3dStackCollection(eng::Transform* collectorTransform);
  void SetContextUI(bool active);
  void SetOfflineCollect(bool enable) { enableOfflineCollect = enable; }

  void SaveStackedItems();
  StringIntMap GetSavedStackedItems();
  void SaveStackTime();
  // Seconds from the stamped time to now; 0 without a stamp, negative when the clock went back.
  double GetSaveStackElapseTime();
  void LoadSavedStacks();
  void LoadOfflineCollectProduce();
  void OnPause(bool pause);

  int Row() const { return row; }
  int Column() const { return column; }
  int Floor() const { return floor; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;

 private:
  // The avatar's harvester when `other` belongs to the avatar.
  static HarvesterController* AvatarHarvester(eng::Collider* other);
  bool HasSaveKeys() const { return !contentKey_.empty(); }

  const GameConfig* gameConfig = nullptr;
  int row = 0;
  int column = 0;
  int floor = 0;
  std::string contentKey_, timeKey_;
  bool listening_ = false;
};

}  // namespace game
