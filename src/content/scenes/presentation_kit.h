// The scene controllers every scene with effects or world-attached panels needs: context panels
// (under the canvas tagged "Canvas"), self-destructing effects (unless the scene has its
// controller already) and toon flashes.
#pragma once

namespace content {

void AddPresentationControllers();

}  // namespace content
