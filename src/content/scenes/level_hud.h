// The in-level HUD pieces, for the scenes and panels that show them: the wave counters of the
// combat scene and the chapter strip (menu, victory screen).
#pragma once

namespace eng {
class Transform;
}

namespace game {
class ChapterCounter;
class WaveHUD;
}  // namespace game

namespace content {

// The wave and enemy counters in a bar under the top of `canvas`.
game::WaveHUD* AddWaveHUD(eng::Transform* canvas);

// The chapter title over a strip of five level nodes, with two marks of completed levels on
// the left, centred on `parent` (a UI object) at `y` layout units from its centre. The strip
// is shrunk to fit `maxWidth` layout units and clipped to that width, so its slide never runs
// past the panel it sits on.
game::ChapterCounter* AddChapterCounter(eng::Transform* parent, float y, float maxWidth = 1.0e9f);

}  // namespace content
