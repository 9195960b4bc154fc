#include "game/menus/chapter_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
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

  // A strip of fewer than two nodes has no step to slide by.
  if (!Animate || Nodes.size() < 2) return;
  eng::Transform* container = ChapterContainer.Get();
  ChapterCounterNode* first = Nodes[0].Get();
  ChapterCounterNode* second = Nodes[1].Get();
  if (!container || !first || !second) return;
  const eng::Vec3 step = second->transform()->localPosition - first->transform()->localPosition;
  // A slide still running would leave the container off its place: slide back to where it rests.
  if (!homeSet_) {
    home_ = container->localPosition;
    homeSet_ = true;
  }
  const eng::Vec3 home = home_;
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

}  // namespace game
