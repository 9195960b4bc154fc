// `glyphward --glyph-report [--strokes N] [--seed S] [--assets-dir DIR]`: measures the shipped
// glyph set against human-like strokes (a new player's and a practised one's) and prints each
// glyph's recognition rates and score percentiles and the most confused pairs.
#pragma once

namespace app {

// The exit code when the command line asks for the glyph report; -1 when it does not.
int RunGlyphReportIfAsked(int argc, char** argv);

}  // namespace app
