#include "engine/ui/ui_mesh.h"

namespace eng {

// Until the UI toolkit lands there is nothing to draw.
void BuildUiMesh(UiMesh& out) { out.Clear(); }

}  // namespace eng
