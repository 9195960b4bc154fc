// The settings panel: a card in the middle of the screen with three large switches (music, sound
// effects, vibration), each with its icon and name, and the button that erases progress set
// apart below them in the warning colour. The gear that opens it sits in a top corner and steps
// out of the way while another full-screen panel is open.
#include "content/scenes/settings_panel_builder.h"

#include "content/prefabs/ui_layers.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "content/ui/settings_art.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/menus/settings_panel.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/hud_button_look.h"

namespace content {
namespace {

using eng::Vec2;

constexpr float kCardWidth = 940.0f;
constexpr float kCardHeight = 1240.0f;
constexpr Vec2 kSwitchSize(220.0f, 112.0f);
constexpr float kKnobSize = 92.0f;
constexpr float kHudButtonSize = 140.0f;

// A switch drawn as a pill with a knob that slides to the side it stands for: teal and right when
// on, dusk and left when off. It follows the toggle's state, however that was set.
class SwitchLook : public eng::Component {
 public:
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::UiImage> track;
  eng::Ref<eng::UiImage> knob;

  void Start() override { Follow(true); }
  void Update() override { Follow(false); }

 private:
  void Follow(bool snap) {
    const eng::Toggle* t = toggle.Get();
    eng::UiImage* k = knob.Get();
    if (!t || !k) return;
    const float target = t->isOn() ? 1.0f : 0.0f;
    if (!snap && place_ == target) return;
    if (!snap && moving_ != target) {
      moving_ = target;
      if (auto* audio = game::AudioController::Instance()) audio->Play2DAudioClip("button_click", true);
    }
    // About a tenth of a second from side to side, on unscaled time (the game may be paused).
    const float step = eng::Time::unscaledDeltaTime * 10.0f;
    if (snap) moving_ = target;
    place_ = snap ? target : (place_ < target ? std::min(target, place_ + step) : std::max(target, place_ - step));
    const float travel = (kSwitchSize.x - kKnobSize) * 0.5f - 10.0f;
    eng::RectOf(k->gameObject())->SetAnchoredPosition(Vec2(-travel + 2.0f * travel * place_, 0.0f));
    if (eng::UiImage* tr = track.Get()) tr->color = eng::LerpColor(palette::kDusk, palette::kTeal, place_);
  }
  float place_ = -1.0f;
  float moving_ = -1.0f;  // the side the knob is heading for, once it has moved
};

eng::UiImage* Icon(eng::Transform* parent, const char* name, std::shared_ptr<eng::Sprite> sprite, float size) {
  eng::UiImage* icon = eng::CreateImage(parent, name, eng::Color::White(), std::move(sprite));
  icon->raycastTarget = false;
  eng::RectOf(icon->gameObject())->SetSizeDelta(Vec2(size, size));
  return icon;
}

eng::Toggle* SwitchRow(eng::Transform* card, const char* name, const char* label, const char* key,
                       std::shared_ptr<eng::Sprite> icon, float y) {
  eng::GameObject* row = eng::NewUiObject(name, card);
  eng::RectTransform* rowRect = eng::RectOf(row);
  rowRect->SetSizeDelta(Vec2(800.0f, 150.0f));
  rowRect->SetAnchoredPosition(Vec2(0.0f, y));

  eng::UiImage* picture = Icon(row->transform(), "Icon", std::move(icon), 96.0f);
  eng::RectTransform* pictureRect = eng::RectOf(picture->gameObject());
  pictureRect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  pictureRect->SetPivot(Vec2(0.0f, 0.5f));

  // The whole row flips the switch: a big target for a thumb.
  eng::UiImage* hit = eng::CreateImage(row->transform(), "Hit", eng::Color::Clear());
  eng::RectOf(hit->gameObject())->Stretch();
  auto* toggle = row->AddComponent<eng::Toggle>();

  eng::Text* text = eng::CreateText(row->transform(), "Label", label, 54.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  text->raycastTarget = false;
  Localize(text, key);
  eng::RectTransform* textRect = eng::RectOf(text->gameObject());
  textRect->Stretch();
  textRect->SetOffsetMin(Vec2(130.0f, 0.0f));
  textRect->SetOffsetMax(Vec2(-kSwitchSize.x - 20.0f, 0.0f));

  eng::UiImage* track = eng::CreatePanel(row->transform(), "Switch", palette::kTeal);
  track->raycastTarget = false;
  eng::RectTransform* trackRect = eng::RectOf(track->gameObject());
  trackRect->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
  trackRect->SetPivot(Vec2(1.0f, 0.5f));
  trackRect->SetSizeDelta(kSwitchSize);
  eng::UiImage* knob = eng::CreatePanel(track->transform(), "Knob", palette::kCream);
  knob->raycastTarget = false;
  eng::RectOf(knob->gameObject())->SetSizeDelta(Vec2(kKnobSize, kKnobSize));

  toggle->targetGraphic = hit;
  auto* look = row->AddComponent<SwitchLook>();
  look->toggle = toggle;
  look->track = track;
  look->knob = knob;
  return toggle;
}

eng::Button* HudButton(eng::Transform* canvas, SettingsButtonCorner corner) {
  eng::Button* button = eng::CreateButton(canvas, "SettingsButton", "", palette::kNavy);
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  eng::RectTransform* rect = eng::RectOf(button->gameObject());
  const bool left = corner == SettingsButtonCorner::TopLeft;
  rect->SetAnchors(Vec2(left ? 0.0f : 1.0f, 1.0f), Vec2(left ? 0.0f : 1.0f, 1.0f));
  rect->SetPivot(Vec2(left ? 0.0f : 1.0f, 1.0f));
  rect->SetSizeDelta(Vec2(kHudButtonSize, kHudButtonSize));
  // Top left is free in the menu; top right in combat sits under the wallet.
  rect->SetAnchoredPosition(left ? Vec2(40.0f, -60.0f) : Vec2(-40.0f, -190.0f));
  Icon(button->transform(), "Gear", art::Gear(), 96.0f);
  auto* group = button->gameObject()->AddComponent<eng::CanvasGroup>();
  // Gone while a full-screen panel shows (it would float over it), dimmed while taps cannot reach it.
  auto* look = button->gameObject()->AddComponent<game::HudButtonLook>();
  look->group = group;
  look->HideWhilePanelsOpen = true;
  return button;
}

}  // namespace

void AddSettingsPanel(SettingsButtonCorner corner) {
  eng::Canvas* canvas = eng::CreateCanvas("SettingsPanel", kSettingsSortingOrder);
  eng::Transform* root = canvas->transform();
  auto* panel = canvas->gameObject()->AddComponent<game::SettingsPanel>();
  panel->SettingsHUDButton = HudButton(root, corner);

  eng::UiImage* cover = eng::CreateImage(root, "Container", palette::kNight.WithAlpha(0.8f));
  eng::RectOf(cover->gameObject())->Stretch();
  eng::UiImage* card = eng::CreatePanel(cover->transform(), "Card", palette::kNavy);
  eng::RectOf(card->gameObject())->SetSizeDelta(Vec2(kCardWidth, kCardHeight));
  auto* shadow = card->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = palette::kNight.WithAlpha(0.6f);
  shadow->effectDistance = Vec2(0.0f, -12.0f);
  eng::Transform* c = card->transform();

  eng::Text* title = eng::CreateText(c, "Title", "Settings", 70.0f, palette::kCream, eng::TextAnchor::MiddleCenter);
  title->fontStyle = eng::FontStyle::Bold;
  title->horizontalOverflow = eng::HorizontalWrapMode::Overflow;  // one line in every language
  title->raycastTarget = false;
  Localize(title, "Settings.Title");
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  titleRect->SetPivot(Vec2(0.5f, 1.0f));
  titleRect->SetSizeDelta(Vec2(-340.0f, 130.0f));
  titleRect->SetAnchoredPosition(Vec2(0.0f, -60.0f));

  eng::Button* close = eng::CreateButton(c, "CloseButton", "", palette::kDusk);
  close->gameObject()->AddComponent<game::ButtonAudio>()->button = close;
  eng::RectTransform* closeRect = eng::RectOf(close->gameObject());
  closeRect->SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
  closeRect->SetPivot(Vec2(1.0f, 1.0f));
  closeRect->SetSizeDelta(Vec2(130.0f, 130.0f));
  closeRect->SetAnchoredPosition(Vec2(-40.0f, -40.0f));
  Icon(close->transform(), "Cross", art::CloseCross(), 90.0f);

  panel->MusicToggle = SwitchRow(c, "Music", "Music", "Settings.Music", art::MusicNote(), 300.0f);
  panel->SoundEffectsToggle = SwitchRow(c, "SoundEffects", "Sound effects", "Settings.SoundEffects", art::Speaker(), 120.0f);
  panel->VibrationToggle = SwitchRow(c, "Vibration", "Vibration", "Settings.Vibration", art::Vibration(), -60.0f);

  eng::UiImage* rule = eng::CreateImage(c, "Rule", palette::kCream.WithAlpha(0.18f));
  rule->raycastTarget = false;
  eng::RectTransform* ruleRect = eng::RectOf(rule->gameObject());
  ruleRect->SetSizeDelta(Vec2(800.0f, 4.0f));
  ruleRect->SetAnchoredPosition(Vec2(0.0f, -220.0f));

  eng::Button* erase = eng::CreateButton(c, "DeleteDataButton", "Erase progress", palette::kCoral);
  erase->gameObject()->AddComponent<game::ButtonAudio>()->button = erase;
  if (auto* label = erase->gameObject()->GetComponentInChildren<eng::Text>(true)) label->color = palette::kCream;
  LocalizeButton(erase, "Settings.DeleteData");
  eng::RectTransform* eraseRect = eng::RectOf(erase->gameObject());
  eraseRect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  eraseRect->SetPivot(Vec2(0.5f, 0.0f));
  eraseRect->SetSizeDelta(Vec2(720.0f, 150.0f));
  eraseRect->SetAnchoredPosition(Vec2(0.0f, 110.0f));

  panel->Container = cover->gameObject();
  panel->SettingsCloseButton = close;
  panel->DeleteDataButton = erase;
}

}  // namespace content
