#include "game/menus/chapter_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/presentation/audio_controller.h"

namespace game {

void ChapterCounterNode::Init(int32_t level) {
  const LevelData* data = DataLoader::Instance().GetLevelData(level);
  const bool boss = data && data->BossLevel;
  eng::Text* number = LevelNumber.Get();
  if (number) number->text = std::to_string(level + 1);
  if (eng::GameObject* icon = BossIcon.Get()) {
    icon->SetActive(boss);
    if (number) number->gameObject()->SetActive(!boss);
  }
}

void ChapterCounter::Awake() { Refresh(false, 0.0f); }

void ChapterCounter::Refresh(bool Animate, float delay) {
  const int32_t current = SceneCache::Instance().GetCurrentLevelIndex();
  if (eng::Text* text = CurrentLevel.Get()) text->text = DataLoader::Instance().GetLocalized(CHAPTER_KEY, {current + 1});
  for (size_t i = 0; i < CompleteNotes.size(); ++i)
    if (eng::GameObject* note = CompleteNotes[i].Get()) note->SetActive(static_cast<int32_t>(i) < current);
  for (size_t i = 0; i < Nodes.size(); ++i)
    if (ChapterCounterNode* node = Nodes[i].Get()) node->Init(current + static_cast<int32_t>(i));

  eng::Transform* container = ChapterContainer.Get();
  if (!container) return;
  if (!homeSet_) {
    home_ = container->localPosition;
    homeSet_ = true;
  }
  const eng::Vec3 home = RestingPlace();
  // A strip of fewer than two nodes has no step to slide by.
  ChapterCounterNode* first = Nodes.size() >= 2 ? Nodes[0].Get() : nullptr;
  ChapterCounterNode* second = Nodes.size() >= 2 ? Nodes[1].Get() : nullptr;
  if (!Animate || !first || !second) {
    // Off to the side only while a slide runs: a refresh without one puts it back at rest.
    if (CentreShown) {
      eng::Tween::Cancel(container->gameObject());
      container->localPosition = home;
    }
    return;
  }
  const eng::Vec3 step = second->transform()->localPosition - first->transform()->localPosition;
  // A slide still running would leave the container off its place: slide back to where it rests.
  eng::GameObject* go = container->gameObject();
  eng::Tween::Cancel(go);
  container->localPosition = home + step;
  eng::Tween::MoveLocal(go, home, kSlideTime)
      .setDelay(delay)
      .setEase(eng::Ease::InOutExpo)
      .setOnStart([] {
        if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("woosh", true);
      });
}

// The middle of the shown marks and nodes, by their rects where they have them, else their points.
eng::Vec3 ChapterCounter::RestingPlace() {
  if (!CentreShown) return home_;
  float left = 1.0e30f, right = -1.0e30f;
  auto include = [&](eng::GameObject* go) {
    if (!go || !go->activeSelf()) return;
    const float x = go->transform()->localPosition.x;
    float lo = x, hi = x;
    if (const eng::RectTransform* rect = eng::RectOf(go->transform())) {
      lo = x + rect->rect().xMin();
      hi = x + rect->rect().xMax();
    }
    left = std::min(left, lo);
    right = std::max(right, hi);
  };
  for (const auto& note : CompleteNotes) include(note.Get());
  for (const auto& node : Nodes)
    if (ChapterCounterNode* n = node.Get()) include(n->gameObject());
  if (left > right) return home_;
  eng::Vec3 place = home_;
  place.x -= (left + right) * 0.5f;
  return place;
}

}  // namespace game
