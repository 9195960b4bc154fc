// The lines an autoplayed, recorded or replayed run prints on stdout for scripts to read (the
// balance runs, the replay and soak checks). Each line is flushed at once, so a run that is cut
// short still leaves what it did.
//
//   stroke <glyph> own|other|none|gone <score> <min> <max> swipe|shape mixup|sloppy|clean
//   level <n> won|lost seconds <s> earned <c> spent <c> strokes <n> wrong <n> wallet <c> current <n>
//   result wallet <c> current <n> player <shown level> save <fingerprint>
//   island goal <x> <z> reached|missed seconds <s>
//   base player <n> seconds <s> base <s> wallet <c> items <id>:<n>,...
//   base building <id> level <n> seconds <s> base <s>
//   errand <kind> <x> <z> seconds <s>   (--bot-trace: each base-world errand as it begins)
//   saved <SavedProgress()>          (at every save moment, before the write)
//   progress <SavedProgress()>       (--progress: what the save on disk holds)
#pragma once

#include <vector>

#include "engine/core/math.h"

#include "game/autoplay/base_world_progress.h"
#include "game/autoplay/base_world_tour.h"

namespace game {

struct BotLevelResult;

// The level's strokes (what each meant, what the reader made of it, the glyph's thresholds),
// then the level's own line.
void PrintLevelResult(const BotLevelResult& result);
// Each goal of an island walk, once the walk is over.
void PrintBaseWorldVisit(const std::vector<BaseWorldTour::Goal>& goals);
// A player level or building level reached in the base world.
void PrintBaseWorldMilestone(const BaseWorldProgress::Milestone& milestone);
// A base-world errand the bot sets out on.
void PrintBaseWorldErrand(const char* kind, const eng::Vec3& where, double seconds);
// What the save store holds as it is about to be written.
void PrintSavedProgress();
// What a run ended with: the line a recording and its replay must both print.
void PrintRunResult();

}  // namespace game
