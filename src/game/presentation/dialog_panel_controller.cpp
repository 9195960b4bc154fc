#include "game/presentation/dialog_panel_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/database.h"
#include "game/core/scriptable_instance.h"
#include "game/data/data_loader.h"
#include "game/data/dialog_data_manager.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/ui_placement.h"

namespace game {

namespace {

void PlaySound(const std::string& id) {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, true);
}

std::string CompletionKey(std::string_view id) {
  return std::string(DialogPanelController::COMPLETED_DIALOG_KEY).append(id);
}

}  // namespace

void DialogPanelController::AppendChoices(std::vector<PlayerChoice>& out) const {
  PlayerChoice tap;
  tap.tapAt = eng::Vec2(0.5f, 0.35f);
  tap.settle = 0.6f;
  out.push_back(tap);
}

bool DialogPanelController::IsShowing() {
  const DialogPanelController* panel = Instance();
  return panel && panel->IsActive();
}

bool DialogPanelController::IsCompleted(std::string_view id) {
  return Database::Instance().GetData(CompletionKey(id), false);
}

void DialogPanelController::SetCompleted(std::string_view id, bool completed, bool save) {
  Database::Instance().SetData(CompletionKey(id), completed, save);
}

void DialogPanelController::AwakeSingleton() {
  dialogs_ = DialogDataManager;
  if (!dialogs_)
    if (ScriptableInstance* assets = ScriptableInstance::Instance())
      dialogs_ = assets->GetScriptable<game::DialogDataManager>();
  if (eng::GameObject* container = Container.Get()) {
    eng::CanvasGroup* group = container->GetComponent<eng::CanvasGroup>();
    canvasGroup = group ? group : container->AddComponent<eng::CanvasGroup>();
  }
  // The resting place must be read before CloseDialog below, which already positions the box
  // relative to it through SetBoxX.
  if (eng::GameObject* box = DialogContainer.Get()) boxPlace_ = ui_placement::PlaceOf(box->transform());
  // CurrentDialog is still null here, so this hides the panel and records no completion.
  CloseDialog(false);
}

void DialogPanelController::PlayDialog(std::string_view id) {
  if (id.empty() || isDialogActive || isAnimating) return;
  const DialogData* dialog = dialogs_ ? dialogs_->GetDialog(id) : nullptr;
  if (!dialog) return;
  if (dialog->CacheCompletion && IsCompleted(dialog->Id)) return;
  if (dialog->Texts.empty()) return;  // nothing to show; never a dialog the player cannot close

  CurrentDialog = dialog;
  index = 0;
  LayOutPage();

  eng::GameObject* container = Container.Get();
  // Made transparent before the container is activated, so the panel never appears at the opacity
  // left from last time.
  SetAlpha(0.0f);
  if (container) container->SetActive(true);
  isDialogActive = true;
  isAnimating = true;

  // The closing fade clears isAnimating on its own, so a dialog may start while the box's closing
  // tween is still pending; cancelling keeps that tween from moving the box.
  eng::Tween::Cancel(gameObject());
  // The callbacks hold a Ref and look the panel up at each call, so a tween that outlives the
  // panel does nothing.
  eng::Ref<DialogPanelController> self(this);
  eng::Tween::Value(gameObject(), 0.0f, 1.0f, kOpenTime).setOnUpdate([self](float a) {
    if (DialogPanelController* panel = self.Get()) panel->SetAlpha(a);
  });
  eng::GameObject* box = DialogContainer.Get();
  // The box starts one screen width to the left: with a width of 400 it slides from -400 to 0.
  const float away = box ? -ui_placement::ScreenWidthIn(box->transform()) : 0.0f;
  eng::Tween::Value(gameObject(), away, 0.0f, kOpenTime)
      .setEase(eng::Ease::OutBack)
      .setOnStart([self, away] {
        if (DialogPanelController* panel = self.Get()) panel->SetBoxX(away);
      })
      .setOnUpdate([self](float x) {
        if (DialogPanelController* panel = self.Get()) panel->SetBoxX(x);
      })
      .setOnComplete([self] {
        DialogPanelController* panel = self.Get();
        if (!panel) return;
        // The exact end values are set before the flag is cleared, so the first tap accepted finds
        // the box at rest. Typing does not wait for this, since Update looks only at
        // isDialogActive.
        panel->SetBoxX(0.0f);
        panel->SetAlpha(1.0f);
        panel->isAnimating = false;
      });
}

// Needs a CurrentDialog and an index within its Texts. PlayDialog refuses a dialog without pages,
// and Tap checks for a next page before it moves on.
void DialogPanelController::LayOutPage() {
  const DialogText& page = CurrentDialog->Texts[static_cast<size_t>(index)];
  const DataLoader& texts = DataLoader::Instance();
  if (eng::Text* title = Title.Get()) title->text = page.Title.empty() ? std::string() : texts.GetLocalized(page.Title);
  // A missing text counts as typed, with nothing to show.
  text_.clear();
  if (page.Description.empty() || !texts.TryGetLocalized(page.Description, text_)) text_.clear();
  descriptionLength = LetterCount(text_);
  typing.Restart(descriptionLength);
  // No real count equals -1, so the call below refreshes the text and the hint even when the new
  // page starts at the count the last one ended on, as with two empty pages.
  shownLetters_ = -1;
  ShowTypedText();

  for (size_t side = 0; side < Characters.size(); ++side) {
    eng::UiImage* portrait = Characters[side].Get();
    if (!portrait) continue;
    portrait->sprite = page.Character;
    // Both portraits get the sprite, but only the one whose position equals CharacterSide is
    // shown: side 1 hides Characters[0] and shows Characters[1].
    portrait->gameObject()->SetActive(static_cast<size_t>(page.CharacterSide) == side);
  }
  PlaySound(DialogPageSFX);
}

void DialogPanelController::ShowTypedText() {
  // Update calls this every frame; the text is rebuilt only when the count has changed.
  if (typing.visibleCharacterCount == shownLetters_) return;
  shownLetters_ = typing.visibleCharacterCount;
  if (eng::Text* description = Description.Get())
    description->text.assign(FirstLetters(text_, typing.visibleCharacterCount));  // reuses its storage
  if (eng::GameObject* hint = TapHint.Get()) hint->SetActive(isDialogActive && typing.IsComplete());
}

void DialogPanelController::Update() {
  if (!isDialogActive) return;
  // Unscaled time keeps the letters coming while the game's time scale is zero.
  if (typing.Step(eng::Time::unscaledDeltaTime, CharacterDisplayDelay)) PlaySound(DialogTypeSFX);
  ShowTypedText();
}

void DialogPanelController::LateUpdate() {
  if (!isDialogActive || isAnimating) return;
  if (eng::Input::GetMouseButtonUp(0)) Tap();
}

void DialogPanelController::Tap() {
  if (!isDialogActive || isAnimating || !CurrentDialog) return;
  PlaySound(DialogSkipSFX);
  // The first tap on an unfinished page only completes it and returns, so one tap never both
  // completes and turns a page.
  if (!typing.IsComplete()) {
    typing.Complete();
    ShowTypedText();
    return;
  }
  // With three pages, index goes 0, 1, 2; at 2 the test is 3 < 3, so the tap closes the dialog.
  if (index + 1 < static_cast<int>(CurrentDialog->Texts.size())) {
    ++index;
    LayOutPage();
  } else {
    CloseDialog(true);
  }
}

void DialogPanelController::CloseDialog(bool animate) {
  if (CurrentDialog && CurrentDialog->CacheCompletion)
    SetCompleted(CurrentDialog->Id, true, CurrentDialog->PersistCompletion);
  CurrentDialog = nullptr;
  isDialogActive = false;
  if (eng::GameObject* hint = TapHint.Get()) hint->SetActive(false);

  eng::Tween::Cancel(gameObject());
  eng::GameObject* container = Container.Get();
  if (!animate || !container || !container->activeSelf()) {
    if (container) container->SetActive(false);
    SetBoxX(0.0f);
    isAnimating = false;
    return;
  }

  isAnimating = true;
  eng::Ref<DialogPanelController> self(this);
  const float from = canvasGroup ? canvasGroup->alpha : 1.0f;
  eng::Tween::Value(gameObject(), from, 0.0f, kCloseTime)
      .setOnUpdate([self](float a) {
        if (DialogPanelController* panel = self.Get()) panel->SetAlpha(a);
      })
      .setOnComplete([self] {
        DialogPanelController* panel = self.Get();
        if (!panel) return;
        if (eng::GameObject* c = panel->Container.Get()) c->SetActive(false);
        panel->isAnimating = false;
      });
  eng::GameObject* box = DialogContainer.Get();
  const float away = box ? -ui_placement::ScreenWidthIn(box->transform()) : 0.0f;
  eng::Tween::Value(gameObject(), 0.0f, away, kCloseTime)
      .setEase(eng::Ease::InBack)
      .setOnUpdate([self](float x) {
        if (DialogPanelController* panel = self.Get()) panel->SetBoxX(x);
      })
      .setOnComplete([self] {
        if (DialogPanelController* panel = self.Get()) panel->SetBoxX(0.0f);
      });
}

// x: the box's offset from its resting place.
void DialogPanelController::SetBoxX(float x) {
  // The offset is added to the stored place, not to the current one, so calls do not add up: -400
  // followed by -200 leaves the box 200 left of rest.
  if (eng::GameObject* box = DialogContainer.Get())
    ui_placement::Place(box->transform(), boxPlace_ + eng::Vec3(x, 0.0f, 0.0f));
}

void DialogPanelController::SetAlpha(float alpha) {
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

}  // namespace game
