// Material property names turned into small integer ids once, so that per-frame code compares
// integers instead of strings. The built-in properties of our shaders have fixed ids.
#pragma once

#include <string>
#include <string_view>

namespace eng {

using PropertyId = int;

namespace ShaderProperty {
inline constexpr PropertyId Color = 0;          // "_Color": tint (multiplied)
inline constexpr PropertyId ShnIntense = 1;     // "_ShnIntense": toon flash towards white, 0..1
inline constexpr PropertyId Overlay = 2;        // "_Overlay": sprite overlay colour
inline constexpr PropertyId OverlayAmount = 3;  // "_OverlayAmount": 0 none .. 1 full overlay
inline constexpr PropertyId ScrollAmount = 4;   // "_ScrollAmount": sprite uv scroll (x, y, 0, 0)
inline constexpr PropertyId MainTex = 5;        // "_MainTex": the main texture with scale and offset

// The id of a property name; unknown names get a new id (stable for the run).
PropertyId ToId(std::string_view name);
// The name of an id ("" for ids never handed out).
const std::string& Name(PropertyId id);
}  // namespace ShaderProperty

}  // namespace eng
