// "stack_box": a low wooden pallet with corner posts where resources wait in neat rows; a
// trigger over it lets the avatar collect everything by stepping on. The building's workers wait
// in a row in front of it.
#include "content/prefabs/combat_art.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/stack_box.h"
#include "game/worldui/context_ui_attacher.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

eng::GameObject* BuildStackBox(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("StackBox", parent);
  root->layer = eng::LayerMask::NameToLayer("Trigger");
  root->AddComponent<game::UniqueID>();
  auto* trigger = root->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(3.8f, 2.0f, 3.0f);
  trigger->center = Vec3(0.0f, 1.0f, 0.0f);

  const Color plank = Color::Hex(0xB07A4F);
  const Color dark = Color::Hex(0x7A5235);
  for (int i = 0; i < 4; ++i)
    combat_art::Part(PrimitiveType::Box, "Plank", root->transform(), Vec3(0.0f, 0.12f, -1.2f + 0.8f * i), Vec3(3.8f, 0.14f, 0.6f),
                     i % 2 ? plank : Color::Hex(0xC08A5C));
  for (float z : {-1.3f, 0.0f, 1.3f})
    combat_art::Part(PrimitiveType::Box, "Runner", root->transform(), Vec3(0.0f, 0.03f, z), Vec3(3.9f, 0.1f, 0.25f), dark);
  for (float x : {-1.85f, 1.85f})
    for (float z : {-1.4f, 1.4f})
      combat_art::Part(PrimitiveType::Box, "Post", root->transform(), Vec3(x, 0.4f, z), Vec3(0.18f, 0.7f, 0.18f), dark);

  eng::GameObject* pivot = eng::NewGameObject("StackStart", root->transform());
  pivot->transform()->localPosition = Vec3(-1.4f, 0.38f, -1.0f);
  // The workers' row: in front of the pallet, running along it (index -1 stands one harvest
  // radius before this point, the next ones after it).
  eng::GameObject* row = eng::NewGameObject("WorkerIdlePivot", root->transform());
  row->transform()->localPosition = Vec3(-0.6f, 0.0f, -2.6f);
  row->transform()->localRotation = eng::LookRotation(Vec3(1.0f, 0.0f, 0.0f));
  auto* box = root->AddComponent<game::StackBox>();
  box->StackStartPivot = pivot;
  box->WorkerIdlePivot = row;
  box->MaxRows = 5;
  box->MaxColumns = 5;
  box->MaxFloor = 2;
  box->RowSize = 0.7f;
  box->ColumnSize = 0.25f;  // columns stand two sizes apart
  box->FloorSize = 0.34f;
  // Its counter, over the back posts. A building's box shows it only from the level it works at
  // (the building attaches it), a free-standing one from the start (its placer switches AutoAttach on).
  auto* counter = root->AddComponent<game::ContextUIAttacher>();
  counter->ContextUIId = "stack_box_counter";
  counter->Offset = Vec3(0.0f, 2.2f, 0.0f);
  counter->AutoAttach = false;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"stack_box", &BuildStackBox});

}  // namespace
}  // namespace content
