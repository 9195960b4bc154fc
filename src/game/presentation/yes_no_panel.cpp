/*
 * Drives two panels that stay hidden until Show fills in their texts, stores the callbacks and
 * activates the container. Button clicks arrive through handlers added on awake, which hide the
 * container and run the stored callback through RunThenClear. Visibility is read from the
 * container itself, so no separate flag has to be kept in step.
 */
#include "game/presentation/yes_no_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// An unset or destroyed reference is skipped, so a panel may lack a title or description.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get()) t->text = value;
}

void SetShown(const eng::Ref<eng::GameObject>& container, bool shown) {
  if (eng::GameObject* c = container.Get()) c->SetActive(shown);
}

bool Shown(const eng::Ref<eng::GameObject>& container) {
  const eng::GameObject* c = container.Get();
  return c && c->activeSelf();
}

// Runs the callback from a copy: the callback may ask a new question, which replaces the member
// while it runs. The member is cleared afterwards, as answering promises.
void RunThenClear(std::function<void()>& callback) {
  // Calling an empty std::function throws, so an answer without a callback ends here.
  if (!callback) return;
  std::function<void()> run = callback;
  run();
  callback = nullptr;
}

}  // namespace

void YesNoPanel::AwakeSingleton() {
  SetShown(Container, false);
  if (eng::Button* yes = YesButton.Get()) yes->onClick.Add(this, &YesNoPanel::OnYes);
  if (eng::Button* no = NoButton.Get()) no->onClick.Add(this, &YesNoPanel::OnNo);
}

// Takes back what AwakeSingleton added, so a button that outlives the panel does not call into it.
void YesNoPanel::OnDestroy() {
  if (eng::Button* yes = YesButton.Get()) yes->onClick.Remove(this, &YesNoPanel::OnYes);
  if (eng::Button* no = NoButton.Get()) no->onClick.Remove(this, &YesNoPanel::OnNo);
}

void YesNoPanel::Show(const std::string& title, const std::string& description, std::function<void()> yes,
                      std::function<void()> no) {
  // Both are replaced even when empty, so an unanswered question leaves no callback behind for the
  // next one.
  yesCallback = std::move(yes);
  noCallback = std::move(no);
  SetText(Title, title);
  SetText(Description, description);
  SetShown(Container, true);
}

bool YesNoPanel::IsShowing() const { return Shown(Container); }

void YesNoPanel::Hide() { SetShown(Container, false); }

void YesNoPanel::OnYes() {
  // Hiding comes before the callback, so a panel shown again from inside it stays visible.
  Hide();
  RunThenClear(yesCallback);
}

void YesNoPanel::OnNo() {
  Hide();
  RunThenClear(noCallback);
}

void ConfirmationPanel::AwakeSingleton() {
  SetShown(Container, false);
  if (eng::Button* button = ConfirmationButton.Get()) button->onClick.Add(this, &ConfirmationPanel::OnConfirm);
}

void ConfirmationPanel::OnDestroy() {
  if (eng::Button* button = ConfirmationButton.Get()) button->onClick.Remove(this, &ConfirmationPanel::OnConfirm);
}

void ConfirmationPanel::Show(const std::string& title, const std::string& description, std::function<void()> yes) {
  yesCallback = std::move(yes);
  SetText(Title, title);
  SetText(Description, description);
  SetShown(Container, true);
}

bool ConfirmationPanel::IsShowing() const { return Shown(Container); }

void ConfirmationPanel::OnConfirm() {
  RunThenClear(yesCallback);
  SetShown(Container, false);
}

}  // namespace game
