#include "content/showcases/effects_showcase_panels.h"

#include <string>

#include "content/icons/game_icons.h"
#include "content/ui/palette.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/data/context_ui_config.h"
#include "game/worldui/context_ui.h"
#include "game/worldui/out_of_view_context_ui.h"

namespace content {
namespace {

using eng::Vec2;

eng::Text* Label(eng::Transform* parent, const std::string& text, float size) {
  eng::Text* label = eng::CreateText(parent, "Label", text, size, palette::kCream);
  label->fontStyle = eng::FontStyle::Bold;
  label->raycastTarget = false;
  return label;
}

eng::UiImage* Pill(eng::Transform* parent, const char* name, eng::Color color, Vec2 size) {
  eng::UiImage* pill = eng::CreatePanel(parent, name, color);
  pill->raycastTarget = false;
  eng::RectOf(pill->gameObject())->SetSizeDelta(size);
  return pill;
}

// A name over a health bar; it steps aside when it would cover another plate.
eng::GameObject* BuildNameplate(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("Nameplate", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(250.0f, 96.0f));
  auto* ui = root->AddComponent<game::ContextUI>();
  ui->DontOverlap = true;
  ui->OverlapRectTransformCheck = eng::RectOf(root);

  eng::UiImage* pill = Pill(root->transform(), "Container", palette::kNight.WithAlpha(0.88f), Vec2(250.0f, 96.0f));
  pill->gameObject()->AddComponent<eng::Shadow>()->effectDistance = Vec2(0.0f, -6.0f);
  ui->Container = pill->gameObject();
  eng::Text* name = Label(pill->transform(), "Wisp", 34.0f);
  eng::RectTransform* nameRect = eng::RectOf(name->gameObject());
  nameRect->SetSizeDelta(Vec2(230.0f, 44.0f));
  nameRect->SetAnchoredPosition(Vec2(0.0f, 16.0f));

  eng::UiImage* track = Pill(pill->transform(), "Track", palette::kDusk, Vec2(206.0f, 18.0f));
  eng::RectOf(track->gameObject())->SetAnchoredPosition(Vec2(0.0f, -22.0f));
  eng::UiImage* fill = eng::CreateImage(track->transform(), "Fill", palette::kTeal, eng::UiSprites::RoundedRect());
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0.7f;
  fill->raycastTarget = false;
  eng::RectOf(fill->gameObject())->Stretch();
  return root;
}

std::shared_ptr<eng::Sprite> ArrowSprite() {
  static const auto sprite = [] {
    eng::Image img(96, 96);
    eng::ImagePainter p(img);
    const std::vector<Vec2> arrow = {Vec2(88, 48), Vec2(40, 82), Vec2(50, 48), Vec2(40, 14)};
    p.FillPolygon(arrow, eng::Paint::Solid(palette::kNight.WithAlpha(0.4f)));
    std::vector<Vec2> lifted = arrow;
    for (Vec2& v : lifted) v += Vec2(-2.0f, 3.0f);
    p.FillPolygon(lifted, eng::Paint::Linear(palette::kOrange, Vec2(40, 80), palette::kCoral, Vec2(88, 20)));
    p.StrokePolygon(lifted, 4.0f, eng::Paint::Solid(palette::kCream));
    return eng::MakeSprite(std::move(img), "ScoutArrow");
  }();
  return sprite;
}

// A name tag over the scout, and an edge badge with an arrow for when it is out of view.
eng::GameObject* BuildScoutMarker(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("ScoutMarker", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(200.0f, 70.0f));
  auto* ui = root->AddComponent<game::OutOfViewContextUI>();
  eng::UiImage* tag = Pill(root->transform(), "Container", palette::kCoral, Vec2(200.0f, 70.0f));
  eng::RectOf(Label(tag->transform(), "Scout", 34.0f)->gameObject())->Stretch();
  ui->Container = tag->gameObject();

  eng::GameObject* badge = eng::NewUiObject("Indicator", root->transform());
  eng::RectOf(badge)->SetSizeDelta(Vec2(150.0f, 150.0f));
  eng::GameObject* turning = eng::NewUiObject("Arrow", badge->transform());
  eng::RectOf(turning)->SetSizeDelta(Vec2(150.0f, 150.0f));
  eng::UiImage* arrow = eng::CreateImage(turning->transform(), "Tip", eng::Color::White(), ArrowSprite());
  arrow->raycastTarget = false;
  eng::RectTransform* tipRect = eng::RectOf(arrow->gameObject());
  tipRect->SetSizeDelta(Vec2(70.0f, 70.0f));
  tipRect->SetAnchoredPosition(Vec2(70.0f, 0.0f));
  eng::UiImage* disc = eng::CreateImage(badge->transform(), "Disc", palette::kNight.WithAlpha(0.9f), eng::UiSprites::Circle());
  disc->raycastTarget = false;
  eng::RectOf(disc->gameObject())->SetSizeDelta(Vec2(96.0f, 96.0f));
  eng::UiImage* icon = eng::CreateImage(disc->transform(), "Icon", eng::Color::White(), icons::Get(icons::kXp));
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  eng::RectOf(icon->gameObject())->SetSizeDelta(Vec2(74.0f, 74.0f));
  ui->OutOfIndicatorPos = badge;
  ui->OutOfIndicatorRot = turning;
  return root;
}

}  // namespace

std::shared_ptr<game::ContextUIConfig> EffectsShowcasePanels() {
  auto config = std::make_shared<game::ContextUIConfig>();
  config->name = "EffectsShowcasePanels";
  auto add = [&](const char* id, eng::GameObject* (*build)(eng::Transform*)) {
    config->map.push_back(std::make_shared<game::ContextUIMap>(
        game::ContextUIMap{id, std::make_shared<const eng::Prefab>(eng::Prefab{id, build})}));
  };
  add(kNameplatePanel, &BuildNameplate);
  add(kScoutPanel, &BuildScoutMarker);
  return config;
}

}  // namespace content
