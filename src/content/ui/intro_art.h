// The pictures of the intro story, one per slide, painted once and then shared.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::art {

inline constexpr int kIntroSlideCount = 4;

// Slide 0..3: the world written in glyphs, the Hollow, a trace breaking a shield, the new
// warden. Null outside that range.
std::shared_ptr<eng::Sprite> IntroSlide(int slide);

}  // namespace content::art
