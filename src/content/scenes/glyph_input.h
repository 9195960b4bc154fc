// The glyph input of a combat level: the drawing area over the whole screen with the glyph
// reader and its three celebration banners, the trace of light that follows the finger, and the
// tracing hint (the hand and the glyph's diagram) in the battlefield's hint space.
#pragma once

namespace eng {
class Transform;
}

namespace content {

void AddGlyphInput(eng::Transform* canvas, eng::Transform* hintSpace);

}  // namespace content
