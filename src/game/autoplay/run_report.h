// The lines an autoplayed, recorded or replayed run prints on stdout for scripts to read (the
// balance runs, the replay and soak checks). Each line is flushed at once, so a run that is cut
// short still leaves what it did.
//
//   stroke <glyph> own|other|none|gone <score> <min> <max> swipe|shape mixup|sloppy|clean
//   level <n> won|lost seconds <s> earned <c> spent <c> strokes <n> wrong <n> wallet <c> current <n>
//   result wallet <c> current <n> save <fingerprint>
//   island goal <x> <z> reached|missed seconds <s>
#pragma once

#include <vector>

#include "game/autoplay/base_world_walker.h"

namespace game {

struct BotLevelResult;

// The level's strokes (what each meant, what the reader made of it, the glyph's thresholds),
// then the level's own line.
void PrintLevelResult(const BotLevelResult& result);
// Each goal of an island walk, once the walk is over.
void PrintBaseWorldVisit(const std::vector<BaseWorldWalker::Goal>& goals);
// What a run ended with: the line a recording and its replay must both print.
void PrintRunResult();

}  // namespace game
