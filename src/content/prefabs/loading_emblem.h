// The small ward emblem the loading overlay shows near the bottom of the screen. The boot scene
// shows the same one in the same place, so the cut from it to an opaque overlay cannot be seen.
#pragma once

namespace eng {
class Transform;
}

namespace content {

void AddLoadingEmblem(eng::Transform* parent);

}  // namespace content
