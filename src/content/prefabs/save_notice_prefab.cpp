// "save_notice": the short notice that the progress could not be saved, on a canvas of its own
// above everything (the loading overlay too: saves happen at scene changes). A navy pill with a
// coral rim near the top of the screen; it takes no touches.
#include "content/prefabs/ui_layers.h"
#include "content/ui/hud_art.h"
#include "content/ui/palette.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/template_library.h"
#include "game/presentation/save_failure_notice.h"

namespace content {
namespace {

eng::GameObject* Build(eng::Transform* parent) {
  eng::Canvas* canvas = eng::CreateCanvas("SaveNotice", kNoticeSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  if (parent) root->transform()->SetParent(parent, false);
  auto* notice = root->AddComponent<game::SaveFailureNotice>();

  eng::UiImage* rim = eng::CreateImage(root->transform(), "Notice", palette::kCoral, hud_art::Pill());
  rim->type = eng::ImageType::Sliced;
  rim->raycastTarget = false;
  eng::RectTransform* rimRect = eng::RectOf(rim->gameObject());
  rimRect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  rimRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  rimRect->SetSizeDelta(eng::Vec2(920.0f, 150.0f));
  rimRect->SetAnchoredPosition(eng::Vec2(0.0f, -320.0f));

  eng::UiImage* body = eng::CreateImage(rim->transform(), "Body", palette::kNavy, hud_art::Pill());
  body->type = eng::ImageType::Sliced;
  body->raycastTarget = false;
  eng::RectTransform* bodyRect = eng::RectOf(body->gameObject());
  bodyRect->Stretch();
  bodyRect->SetOffsetMin(eng::Vec2(5.0f, 5.0f));
  bodyRect->SetOffsetMax(eng::Vec2(-5.0f, -5.0f));

  eng::Text* label = eng::CreateText(body->transform(), "Label", "", 38.0f, palette::kCream, eng::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  eng::RectTransform* labelRect = eng::RectOf(label->gameObject());
  labelRect->Stretch();
  labelRect->SetOffsetMin(eng::Vec2(40.0f, 10.0f));
  labelRect->SetOffsetMax(eng::Vec2(-40.0f, -10.0f));

  notice->Group = rim->gameObject()->AddComponent<eng::CanvasGroup>();
  notice->Label = label;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"save_notice", &Build});

}  // namespace
}  // namespace content
