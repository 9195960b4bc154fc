#include "content/ui/tutorial_hand.h"

#include <cmath>

#include "content/ui/hand_art.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/presentation/finger.h"

namespace content {

namespace {

using eng::Vec2;

constexpr float kHandSize = 220.0f;
constexpr float kPeriod = 1.4f;     // seconds from one tap to the next
constexpr float kPressAt = 0.55f;   // the part of the period spent hovering before the tap
constexpr float kRingSize = 150.0f;

// The hand hovers, dips to tap, and a ring spreads from the fingertip; unscaled time, so it
// moves while the game is paused behind a panel.
class TapAnimation : public eng::Component {
 public:
  eng::Ref<eng::UiImage> hand;
  eng::Ref<eng::UiImage> ring;
  Vec2 rest{0.0f};
  Vec2 dipDirection{14.0f, -14.0f};  // where the hand hovers from, relative to the fingertip

  void OnEnable() override { clock_ = 0.0f; }
  void Update() override {
    clock_ = std::fmod(clock_ + eng::Time::unscaledDeltaTime, kPeriod);
    const float t = clock_ / kPeriod;
    float dip = 0.0f;  // 0 hovering, 1 pressed
    if (t > kPressAt) dip = std::sin((t - kPressAt) / (1.0f - kPressAt) * eng::kPi);
    const float hover = 10.0f * std::sin(t / kPressAt * eng::kPi);
    if (eng::UiImage* h = hand.Get()) {
      eng::RectTransform* rect = eng::RectOf(h->gameObject());
      rect->SetAnchoredPosition(rest + dipDirection * (1.0f - dip) + Vec2(0.0f, t <= kPressAt ? hover : 0.0f));
      const float s = 1.0f - 0.08f * dip;
      rect->localScale = eng::Vec3(s, s, 1.0f);
    }
    if (eng::UiImage* r = ring.Get()) {
      // The ring starts at the bottom of the dip and spreads while it fades.
      const float spread = t > kPressAt + 0.5f * (1.0f - kPressAt) ? (t - kPressAt - 0.5f * (1.0f - kPressAt)) / (0.5f * (1.0f - kPressAt)) : 0.0f;
      const float s = 0.4f + 0.9f * spread;
      eng::RectOf(r->gameObject())->localScale = eng::Vec3(s, s, 1.0f);
      r->color = eng::Color(1.0f, 1.0f, 1.0f, spread > 0.0f ? 1.0f - spread : 0.0f);
    }
  }

 private:
  float clock_ = 0.0f;
};

}  // namespace

eng::GameObject* AddTutorialHand(eng::Button* button, const std::string& eventId) {
  eng::GameObject* root = eng::NewUiObject("TutorialHand", button->transform());
  eng::RectTransform* rootRect = eng::RectOf(root);
  // The fingertip rests a little right of the button's centre, the hand coming in from below, or
  // from above for a button low on the screen, where a hand from below would be cut off.
  const bool fromAbove = eng::RectOf(button->gameObject())->screenRect().center().y < 0.3f * eng::Screen::height;
  const Vec2 tip = fromAbove ? Vec2(0.72f, 0.6f) : Vec2(0.74f, 0.42f);
  rootRect->SetAnchors(tip, tip);
  rootRect->SetSizeDelta(Vec2(0.0f, 0.0f));

  eng::UiImage* ring = eng::CreateImage(root->transform(), "TapRing", eng::Color::White(), art::TapRing());
  ring->raycastTarget = false;
  eng::RectOf(ring->gameObject())->SetSizeDelta(Vec2(kRingSize, kRingSize));

  eng::UiImage* hand = eng::CreateImage(root->transform(), "Hand", eng::Color::White(), art::PointingHand());
  hand->raycastTarget = false;
  eng::RectTransform* handRect = eng::RectOf(hand->gameObject());
  handRect->SetPivot(art::kHandFingertip);
  handRect->SetSizeDelta(Vec2(kHandSize, kHandSize));
  handRect->SetLocalEulerAngles(eng::Vec3(0.0f, 0.0f, fromAbove ? 150.0f : 24.0f));

  auto* animation = root->AddComponent<TapAnimation>();
  animation->hand = hand;
  animation->ring = ring;
  animation->dipDirection = fromAbove ? Vec2(14.0f, 14.0f) : Vec2(14.0f, -14.0f);

  auto* finger = root->AddComponent<game::Finger>();
  finger->EventCompletionId = eventId;
  auto* activator = button->gameObject()->AddComponent<game::FingerButtonActivator>();
  activator->fingerEventId = eventId;
  activator->TargetFinger = root;
  activator->DeactivateWhenClicked = button;
  return root;
}

}  // namespace content
