// "arrow_indicator": the guiding line a new player follows on the island. A broad band from warm
// yellow at the avatar's feet to cream where it leads, with a darker shadow band under it, so it reads on grass, sand and paths alike at phone size, and a
// flat coral head at the far end pointing on.
#include "content/prefabs/combat_art.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/data/template_library.h"
#include "game/world/arrow_direction_controller.h"

namespace content {
namespace {

using eng::Vec3;

eng::LineRenderer* Band(eng::GameObject* go, float width, const eng::Color& near, const eng::Color& far, int order) {
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->startWidth = width * 0.7f;  // thinner at the avatar's feet, broad where it leads
  line->endWidth = width;
  line->startColor = near;
  line->endColor = far;
  line->numCapVertices = 6;
  line->sortingOrder = order;
  return line;
}

eng::GameObject* BuildArrowIndicator(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("ArrowIndicator", parent);
  eng::GameObject* shadow = eng::NewGameObject("Shadow", root->transform());
  eng::LineRenderer* under = Band(shadow, 1.25f, palette::kNight.WithAlpha(0.15f), palette::kNight.WithAlpha(0.45f), 0);
  auto* arrow = root->AddComponent<game::ArrowDirectionController>();
  arrow->LineRenderer = Band(root, 0.85f, palette::kYellow.WithAlpha(0.6f), palette::kCream, 1);
  arrow->Outline = under;
  eng::GameObject* head = eng::NewGameObject("Head", root->transform());
  eng::GameObject* tip = eng::CreatePrimitive(eng::PrimitiveType::Cone, "Tip", head->transform(), UnlitMaterial(palette::kCoral));
  tip->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));  // the cone's point along the line
  tip->transform()->localScale = Vec3(1.5f, 1.1f, 0.15f);
  tip->transform()->localPosition = Vec3(0.0f, 0.05f, 0.0f);
  tip->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  arrow->Head = head->transform();
  return root;
}

const bool registered = game::TemplateLibrary::Register({"arrow_indicator", &BuildArrowIndicator});

}  // namespace
}  // namespace content
