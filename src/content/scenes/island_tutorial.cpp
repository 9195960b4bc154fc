#include "content/scenes/island_tutorial.h"

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/island_layout.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/database.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_controller.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace content::island {

namespace {

using eng::Vec3;

// One step of the path: switched off (for good, saved) once its step or a later one is done.
class TutorialStep : public eng::Component {
 public:
  std::string SaveKey;
  std::function<bool()> Done;
  std::vector<eng::Ref<TutorialStep>> Later;

  bool Finished() const {
    if (game::Database::Instance().GetData(SaveKey, false) || (Done && Done())) return true;
    for (const auto& later : Later)
      if (later && later->Finished()) return true;
    return false;
  }
  void Finish() {
    game::Database::Instance().SetData(SaveKey, true, true);
    gameObject()->SetActive(false);
  }
  // Before the pointer's first look (created earlier, so started earlier): a returning player
  // skips what is behind them.
  void Start() override {
    if (Finished()) Finish();
  }
  // A later step done first (the order filled without visiting the box) finishes this one too.
  void Update() override {
    bool done = Done && Done();
    for (const auto& later : Later) done = done || !later || !later->gameObject()->activeSelf();
    if (done) Finish();
  }
};

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }

template <class T>
T* Nearest(const std::vector<T*>& candidates, const Vec3& to, const std::function<bool(const T&)>& keep) {
  T* best = nullptr;
  float bestDistance = 0.0f;
  for (T* c : candidates) {
    if (!keep(*c)) continue;
    const float d = FlatDistance(c->transform()->position(), to);
    if (!best || d < bestDistance) best = c, bestDistance = d;
  }
  return best;
}

TutorialStep* Step(eng::Transform* parent, const char* name, const Vec3& at, std::function<bool()> done) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->transform()->SetPosition(at);
  auto* step = go->AddComponent<TutorialStep>();
  step->SaveKey = std::string("tutorial_done_") + name;
  step->Done = std::move(done);
  return step;
}

bool AvatarWithin(const eng::Ref<eng::GameObject>& at, float reach) {
  const game::PlayerController* avatar = game::PlayerController::Instance();
  return avatar && at && FlatDistance(avatar->transform()->position(), at->transform()->position()) < reach;
}

}  // namespace

void BuildIslandTutorial(eng::Transform* world) {
  const Vec3 arrival(kArrival.centre.x, 0.0f, kArrival.centre.y);
  game::BuildingController* hall = Nearest<game::BuildingController>(
      eng::FindObjectsOfType<game::BuildingController>(true), arrival,
      [](const game::BuildingController& b) { return b.Id == "town_hall"; });
  game::HarvestableController* tree = Nearest<game::HarvestableController>(
      eng::FindObjectsOfType<game::HarvestableController>(true), arrival,
      [](const game::HarvestableController& h) { return h.Id == "wood"; });
  game::StackBox* box = Nearest<game::StackBox>(eng::FindObjectsOfType<game::StackBox>(true), arrival,
                                                [](const game::StackBox& b) { return b.OfflineCollectProduceId == "wood"; });
  if (!hall || !hall->OrderBox || !tree || !box) return;  // a level without them has no tutorial

  eng::GameObject* root = eng::NewGameObject("TutorialPath", world);
  eng::Ref<game::BuildingController> hallRef = hall;
  eng::Ref<eng::GameObject> boxObject = box->gameObject();
  // The hall's first order is instant (a delivery raises it at once); its next level is the first
  // upgrade that runs on a timer and is finished from the hall's panel.
  auto ordered = [hallRef] { return hallRef && (hallRef->level >= 1 || hallRef->IsUnderConstruction()); };
  auto upgraded = [hallRef] { return hallRef && hallRef->level >= 2; };
  TutorialStep* steps[] = {
      Step(root->transform(), "first_tree", tree->transform()->position(),
           [] { return game::InventoryController::Instance().GetAmount("wood") > 0; }),
      Step(root->transform(), "first_order", hall->OrderBox->transform()->position(), ordered),
      // Standing in the box empties it onto the avatar's back.
      Step(root->transform(), "first_box", box->transform()->position(), [boxObject] { return AvatarWithin(boxObject, 1.5f); }),
      Step(root->transform(), "first_upgrade", hall->transform()->position(), upgraded),
  };
  for (size_t i = 0; i < std::size(steps); ++i)
    for (size_t j = i + 1; j < std::size(steps); ++j) steps[i]->Later.emplace_back(steps[j]);

  auto* pointer = eng::NewGameObject("TutorialPointer", world)->AddComponent<game::TutorialObjectIndicatorController>();
  for (TutorialStep* step : steps) pointer->LookAtObjects.emplace_back(step->gameObject());
}

}  // namespace content::island
