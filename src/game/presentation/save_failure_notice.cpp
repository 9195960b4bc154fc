#include "game/presentation/save_failure_notice.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/database.h"
#include "game/data/data_loader.h"

namespace game {

void SaveFailureNotice::Awake() {
  if (eng::CanvasGroup* group = Group.Get()) {
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    group->gameObject()->SetActive(false);
  }
}

void SaveFailureNotice::Update() {
  // A scene without a store yet has never tried to save.
  if (Database::IsCreated() && Database::Instance().TakeUntoldSaveFailure()) Show();
}

void SaveFailureNotice::Show() {
  eng::CanvasGroup* group = Group.Get();
  if (!group) return;
  if (eng::Text* label = Label.Get()) label->text = DataLoader::Instance().GetLocalized(TEXT_KEY);
  eng::GameObject* go = group->gameObject();
  go->SetActive(true);
  eng::Tween::Cancel(go);
  showing_ = true;
  // Real time: a save fails as often while a panel holds the game still.
  group->TweenAlpha(1.0f, kFadeTime).setIgnoreTimeScale(true);
  eng::Ref<SaveFailureNotice> self(this);
  group->TweenAlpha(0.0f, kFadeTime)
      .setDelay(kFadeTime + kHoldTime)
      .setIgnoreTimeScale(true)
      .setOnComplete([self] {
        SaveFailureNotice* notice = self.Get();
        if (!notice) return;
        notice->showing_ = false;
        if (eng::CanvasGroup* g = notice->Group.Get()) g->gameObject()->SetActive(false);
      });
}

}  // namespace game
