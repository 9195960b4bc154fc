#include "game/economy/stack_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/clock.h"
#include "engine/platform/haptics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/scene_attachment.h"
#include "game/core/scene_cache.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/game_settings.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/harvester_controller.h"
#include "game/world/stack_model_pool.h"
#include "game/worldui/context_ui_attacher.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace game {

namespace {

void ShadowsOff(eng::GameObject* model) {
  std::vector<eng::MeshRenderer*> renderers;
  model->GetComponentsInChildren(renderers, true);
  for (eng::MeshRenderer* r : renderers) r->shadowCastingMode = eng::ShadowCastingMode::Off;
}

}  // namespace

void StackBox::Awake() {
  gameConfig = GameConfig::Instance();
  if (const UniqueID* uid = GetComponent<UniqueID>()) {
    const std::string id = std::to_string(uid->ID());
    contentKey_ = CONTENT_KEY_PREFIX + id;
    timeKey_ = TIME_KEY_PREFIX + id;
  } else {
    eng::Log::Warning("Stack box '" + gameObject()->name + "' has no UniqueID: its content is not saved", this);
  }
}

void StackBox::Start() {
  LoadSavedStacks();
  LoadOfflineCollectProduce();
  SceneAttachment::ListenPause(this, &StackBox::OnPause);
  SceneAttachment::ListenQuit(this, &StackBox::SaveStackTime);
  listening_ = true;
}

void StackBox::OnDestroy() {
  SaveStackTime();
  // Tearing down must never create the host.
  if (!listening_ || !SceneAttachment::HasInstance()) return;
  SceneAttachment::RemovePause(this, &StackBox::OnPause);
  SceneAttachment::RemoveQuit(this, &StackBox::SaveStackTime);
  listening_ = false;
}

void StackBox::OnPause(bool pause) {
  if (!gameObject() || IsMarkedForDestroy()) return;
  if (pause) SaveStackTime();
  else LoadOfflineCollectProduce();
}

void StackBox::AddStack(int amount, const std::string& produceId) {
  if (IsMax()) return;
  (*CollectedHarvestProduces)[produceId] += amount;
  CurrentStack = std::min(CurrentStack + amount, MaxSize);
  CalculateRowColumFloors();
  SaveStackedItems();
}

void StackBox::Add3DStack(const ItemData& itemData) {
  eng::GameObject* model = itemData.producePrefab.empty()
                               ? nullptr
                               : StackModelPool::Take(itemData.producePrefab, transform()->position(), eng::QuatIdentity());
  Position3DStack(model, false);
  AddStack(1, itemData.id);
}

void StackBox::Add3DStack(eng::GameObject* model, const std::string& produceId, bool animate) {
  Position3DStack(model, animate);
  AddStack(1, produceId);
}

void StackBox::Position3DStack(eng::GameObject* model, bool animate) {
  if (!model) return;
  if (IsMaxFloor() || IsMax()) {
    StackModelPool::Release(model);
    return;
  }
  eng::GameObject* pivot = StackStartPivot.Get();
  eng::Transform* t = model->transform();
  t->SetParent(pivot ? pivot->transform() : transform(), true);
  // Columns stand two column sizes apart.
  const eng::Vec3 cell(static_cast<float>(row) * RowSize, static_cast<float>(floor) * FloorSize,
                       2.0f * static_cast<float>(column) * ColumnSize);
  if (animate) eng::Tween::MoveLocal(model, cell);
  else t->localPosition = cell;
  t->localRotation = eng::QuatIdentity();
  ShadowsOff(model);
  Stacked3dObjects.push_back(model);
}

void StackBox::CalculateRowColumFloors() {
  row = column = floor = 0;
  const int n = CurrentStack;
  if (n <= 0) return;
  const int rows = std::max(1, MaxRows);
  const int columns = std::max(1, MaxColumns);
  const long long capacity = static_cast<long long>(rows) * columns * std::max(0, MaxFloor);
  if (n >= capacity) {
    floor = MaxFloor;  // the counting stops at the top: no cell is left
    return;
  }
  row = n % rows;
  column = (n / rows) % columns;
  floor = n / (rows * columns);
}

void StackBox::Cleanup(bool destroy3DStack) {
  CurrentStack = 0;
  CollectedHarvestProduces->clear();
  if (destroy3DStack)
    for (const auto& model : Stacked3dObjects)
      if (eng::GameObject* m = model.Get()) StackModelPool::Release(m);
  Stacked3dObjects.clear();
  CalculateRowColumFloors();
}

void StackBox::Animate3dStackCollection(eng::Transform* collectorTransform) {
  int n = 0;
  for (const auto& model : Stacked3dObjects) n += model ? 1 : 0;
  // Units unloaded without models leave nothing to fly.
  if (n == 0 || !collectorTransform) return;
  const float step = std::clamp(1.0f / static_cast<float>(n), 0.001f, 0.03f);
  eng::Ref<StackBox> box = this;
  eng::Ref<eng::Transform> collector = collectorTransform;
  int k = 0;
  for (auto it = Stacked3dObjects.rbegin(); it != Stacked3dObjects.rend(); ++it) {
    eng::GameObject* m = it->Get();
    if (!m) continue;
    ++k;
    eng::Tween::Cancel(m);
    m->transform()->SetParent(nullptr, true);
    const eng::Vec3 p0 = m->transform()->position();
    const eng::Vec3 s0 = m->transform()->localScale;
    eng::Ref<eng::GameObject> model = m;
    eng::Tween::Value(m, 0.0f, 1.0f, kFlyTime)
        .setDelay(static_cast<float>(k) * step)
        .setEase(eng::Ease::InQuad)
        .setOnUpdate([box, model, collector, p0, s0](float v) {
          eng::GameObject* mo = model.Get();
          eng::Transform* c = collector.Get();
          if (!box || !mo || !c) return;
          const float t = std::clamp(v, 0.0f, 1.0f);
          // An arc that follows a moving avatar; the model pops to twice its size and shrinks back.
          mo->transform()->SetPosition(p0 + t * (c->position() - p0) +
                                       eng::Vec3(0.0f, kFlyArcHeight * std::sin(eng::kPi * v), 0.0f));
          mo->transform()->localScale = s0 * (2.0f - t);
        })
        .setOnComplete([box, model, collector] {
          StackBox* b = box.Get();
          eng::GameObject* mo = model.Get();
          if (!mo) return;
          // The model always goes back, even when the box or the avatar went mid-flight.
          if (b && collector && Utils::IsVisible(mo->transform()->position()) && !SceneCache::Instance().IsAnyPanelOpen()) {
            if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("pop", true);
            const float now = static_cast<float>(eng::Time::timeSinceLevelLoad);
            if (now - b->vibrationDelay > kPulseGap) {
              b->vibrationDelay = now;
              if (GameSettings::Vibration()) eng::Haptics::Pulse(eng::HapticPulse::Light);
            }
          }
          StackModelPool::Release(mo);
        });
  }
}

void StackBox::SetContextUI(bool active) {
  ContextUIAttacher* attacher = GetComponent<ContextUIAttacher>();
  if (!attacher) return;
  if (active) attacher->AttachContextUI();
  else attacher->DeattachContextUI();
}

HarvesterController* StackBox::AvatarHarvester(eng::Collider* other) {
  if (!other) return nullptr;
  eng::Rigidbody* body = other->attachedRigidbody();
  eng::GameObject* go = body ? body->gameObject() : other->gameObject();
  HarvesterController* harvester = go->GetComponent<HarvesterController>();
  return harvester && harvester->IsPlayer ? harvester : nullptr;
}

void StackBox::OnTriggerEnter(eng::Collider* /*other*/) {
  vibrationDelay = static_cast<float>(eng::Time::timeSinceLevelLoad);
}

void StackBox::OnTriggerStay(eng::Collider* other) {
  if (CurrentStack < 1) return;
  if (const LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return;
  HarvesterController* harvester = AvatarHarvester(other);
  if (!harvester || CollectedHarvestProduces->empty()) return;
  if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->ClearLookAtObject(gameObject());
  Animate3dStackCollection(harvester->transform());
  // The whole content at once, whatever the avatar already carries.
  const StringIntMap content = *CollectedHarvestProduces;
  for (const auto& [produceId, count] : content) harvester->AddStacks(produceId, count);
  Cleanup(false);
  SaveStackedItems();
}

void StackBox::SaveStackedItems() {
  if (HasSaveKeys()) Database::Instance().SetData(contentKey_, CollectedHarvestProduces, true);
}

StringIntMap StackBox::GetSavedStackedItems() {
  if (!HasSaveKeys()) return {};
  auto saved = Database::Instance().GetData(contentKey_, std::shared_ptr<StringIntMap>());
  return saved ? *saved : StringIntMap{};
}

void StackBox::SaveStackTime() {
  if (!enableOfflineCollect || OfflineCollectProduceId.empty() || !HasSaveKeys()) return;
  Database& db = Database::Instance();
  const eng::DateTime now = eng::DateTime::UtcNow();
  // A clock set backwards must not move the stamp back: that would pay the same hours twice.
  if (db.HasKey(timeKey_) && db.GetData(timeKey_, now) > now) return;
  db.SetData(timeKey_, now, true);
}

double StackBox::GetSaveStackElapseTime() {
  if (!HasSaveKeys() || !Database::Instance().HasKey(timeKey_)) return 0.0;
  const eng::DateTime now = eng::DateTime::UtcNow();
  return (now - Database::Instance().GetData(timeKey_, now)).TotalSeconds();
}

void StackBox::LoadSavedStacks() {
  Cleanup(true);
  const StringIntMap saved = GetSavedStackedItems();
  const DataLoader& data = DataLoader::Instance();
  for (const auto& [itemId, count] : saved) {
    if (count <= 0) continue;
    const ItemData* item = data.GetItemData(itemId);
    if (!item) {
      // Kept as counts, without models: the item may come back with the next data.
      eng::Log::Warning("Stack box '" + gameObject()->name + "': saved item \"" + itemId + "\" is not in ITEM_DATA", this);
      AddStack(std::min(count, MaxSize - CurrentStack), itemId);
      continue;
    }
    for (int i = 0; i < count && !IsMax(); ++i) Add3DStack(*item);
  }
}

void StackBox::LoadOfflineCollectProduce() {
  const float period = gameConfig ? gameConfig->CollectOfflineResourceEverySec : 0.0f;
  if (enableOfflineCollect && !OfflineCollectProduceId.empty() && !IsMax() && OfflineEarningsMult >= 1 &&
      period > 0.0f) {
    const double elapsed = GetSaveStackElapseTime();
    double units = elapsed / period * OfflineEarningsMult;
    // Capped before it becomes an int: a long absence fills the box and no more.
    units = std::min(units, static_cast<double>(MaxSize - CurrentStack));
    if (units > 0.0) {
      const int count = static_cast<int>(std::ceil(units));
      const ItemData* item = DataLoader::Instance().GetItemData(OfflineCollectProduceId);
      if (!item)
        eng::Log::Warning("Stack box '" + gameObject()->name + "': offline item \"" + OfflineCollectProduceId +
                              "\" is not in ITEM_DATA",
                          this);
      for (int i = 0; i < count && !IsMax(); ++i) {
        if (item) Add3DStack(*item);
        else AddStack(1, OfflineCollectProduceId);
      }
    }
  }
  SaveStackTime();
}

}  // namespace game
