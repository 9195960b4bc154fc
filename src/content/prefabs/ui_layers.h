// The sorting orders of the game's own UI canvases, bottom to top: the scene's canvas (0), the
// full-screen settings panel, the character dialogs, the modal questions, the loading overlay, and
// over everything the notice that a save failed.
#pragma once

namespace content {

inline constexpr int kSettingsSortingOrder = 100;
inline constexpr int kDialogSortingOrder = 200;
inline constexpr int kModalSortingOrder = 300;
inline constexpr int kOverlaySortingOrder = 1000;
inline constexpr int kNoticeSortingOrder = 1100;

}  // namespace content
