// What the render system needs from a graphics backend (the GL one in render/gl/). The backend
// replays draw lists and UI meshes built on the CPU; it never decides what to draw.
#pragma once

namespace eng {

class Camera;
class DrawList;
struct Image;
struct UiMesh;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // A new frame on a drawable of windowWidth x windowHeight pixels, cleared black. The game draws
  // in a frame whose bottom-left corner sits at (frameX, frameY) (see Screen): camera rects and UI
  // pixels are frame pixels, placed there.
  virtual void BeginFrame(int windowWidth, int windowHeight, int frameX, int frameY) = 0;
  // Clears (by the camera's flags) and draws one camera's list into its pixel rect.
  virtual void DrawCamera(const Camera& camera, const DrawList& list) = 0;
  // Screen-space UI over everything, in frame pixels with the origin at the bottom left.
  virtual void DrawUi(const UiMesh& mesh, int width, int height) = 0;
  // The pixels of the whole window drawn so far (rows bottom to top).
  virtual bool ReadPixels(Image& out) = 0;
  virtual RenderStats stats() const = 0;
};

}  // namespace eng
