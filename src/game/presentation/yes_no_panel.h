// YesNoPanel and ConfirmationPanel: the two small modal panels every scene shares. A question
// with "yes" and "no", and a notice with one confirm button. Each shows one message at a time: a
// new Show while one shows replaces its texts and callbacks.
//
//   if (auto* ask = YesNoPanel::Instance()) ask->Show(title, text, [] { ... }, nullptr);
//
// Answering hides the panel, runs the answer's callback and then clears that callback only. A
// question asked from inside an answer's callback would lose its "yes" that way, so ask it a
// frame later (a zero-delay call).
#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class YesNoPanel : public ComponentSingleton<YesNoPanel> {
 public:
  // Designer-set.
  eng::Ref<eng::GameObject> Container;
  eng::Ref<eng::Button> YesButton;
  eng::Ref<eng::Button> NoButton;
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Description;

  std::function<void()> yesCallback;
  std::function<void()> noCallback;

  // Either callback may be empty.
  void Show(const std::string& title, const std::string& description, std::function<void()> yes,
            std::function<void()> no);
  bool IsShowing() const;

  void OnYes();
  void OnNo();

 protected:
  void AwakeSingleton() override;
  void OnDestroy() override;

 private:
  void Hide();
};

class ConfirmationPanel : public ComponentSingleton<ConfirmationPanel> {
 public:
  eng::Ref<eng::GameObject> Container;
  eng::Ref<eng::Button> ConfirmationButton;
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Description;

  std::function<void()> yesCallback;

  void Show(const std::string& title, const std::string& description, std::function<void()> yes);
  bool IsShowing() const;

  void OnConfirm();

 protected:
  void AwakeSingleton() override;
  void OnDestroy() override;
};

}  // namespace game
