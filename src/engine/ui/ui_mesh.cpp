#include "engine/ui/ui_mesh.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/internal/ui_mesh_writer.h"

namespace eng {

void BuildUiMesh(UiMesh& out) {
  out.Clear();
  UiFrame& frame = UiFrame::Get();
  frame.Build();
  const std::vector<UiNode>& nodes = frame.nodes();
  // Looks first, so a button's tint is current before its graphics are written.
  for (const UiNode& n : nodes)
    if (Selectable* s = n.rect->parts().selectable; s && s->enabled()) s->RefreshLook(n.interactable);
  UiMeshWriter writer(out, frame.clips());
  for (const UiFrame::Layer& layer : frame.layers()) {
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
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
}

}  // namespace eng
