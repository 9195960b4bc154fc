#include "engine/ui/ui_mesh.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/internal/ui_mesh_writer.h"

namespace eng {

namespace {

// Walks the UI once and brings every button's look up to date before any graphic is written.
const std::vector<UiNode>& PrepareFrame() {
  UiFrame& frame = UiFrame::Get();
  frame.Build();
  const std::vector<UiNode>& nodes = frame.nodes();
  for (const UiNode& n : nodes)
    if (Selectable* s = n.rect->parts().selectable; s && s->enabled()) s->RefreshLook(n.interactable);
  return nodes;
}

void WriteLayer(UiMeshWriter& writer, const std::vector<UiNode>& nodes, const UiFrame::Layer& layer) {
  for (int i = layer.first; i < layer.end; ++i) {
    const UiNode& n = nodes[static_cast<size_t>(i)];
    if (!n.graphic) continue;
    const RectTransform::Parts& parts = n.rect->parts();
    if (Shadow* sh = parts.shadow; sh && sh->enabled()) {
      writer.SetShadow(sh->effectDistance, sh->effectColor, sh->useGraphicAlpha);
      n.graphic->Populate(writer, n);
      writer.ClearShadow();
    }
    if (Outline* ol = parts.outline; ol && ol->enabled()) {
      const Vec2 d = ol->effectDistance;
      for (const Vec2 offset : {Vec2(d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, d.y), Vec2(-d.x, -d.y)}) {
        writer.SetShadow(offset, ol->effectColor, ol->useGraphicAlpha);
        n.graphic->Populate(writer, n);
      }
      writer.ClearShadow();
    }
    n.graphic->Populate(writer, n);
  }
}

void Finish(UiMesh& out) {
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

}  // namespace

void BuildUiMesh(UiMesh& out) {
  out.Clear();
  const std::vector<UiNode>& nodes = PrepareFrame();
  const UiFrame& frame = UiFrame::Get();
  UiMeshWriter writer(out, frame.clips());
  for (const UiFrame::Layer& layer : frame.layers()) WriteLayer(writer, nodes, layer);
  Finish(out);
}

void BuildUiMeshSplit(UiMesh& below, UiMesh& above, int splitOrder) {
  below.Clear();
  above.Clear();
  const std::vector<UiNode>& nodes = PrepareFrame();
  const UiFrame& frame = UiFrame::Get();
  UiMeshWriter lower(below, frame.clips());
  UiMeshWriter upper(above, frame.clips());
  for (const UiFrame::Layer& layer : frame.layers())  // sorted by order
    WriteLayer(layer.sortingOrder < splitOrder ? lower : upper, nodes, layer);
  Finish(below);
  Finish(above);
}

}  // namespace eng
