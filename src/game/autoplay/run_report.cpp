#include "game/autoplay/run_report.h"

#include <cstdio>

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/input_replay.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"

namespace game {

void PrintBaseWorldVisit(const std::vector<BaseWorldWalker::Goal>& goals) {
  for (const BaseWorldWalker::Goal& g : goals)
    std::printf("island goal %.1f %.1f %s seconds %.1f\n", g.position.x, g.position.z, g.reached ? "reached" : "missed",
                g.seconds);
  std::fflush(stdout);
}

void PrintLevelResult(const BotLevelResult& r) {
  static constexpr const char* kRead[] = {"own", "other", "none", "gone"};
  for (const BotStroke& s : r.strokeLog)
    std::printf("stroke %s %s %.2f %.2f %.2f %s %s\n", s.glyph.c_str(), kRead[static_cast<int>(s.read)], s.score,
                s.minConfidence, s.maxConfidence, s.swipe ? "swipe" : "shape",
                s.mixUp ? "mixup" : s.sloppy ? "sloppy" : "clean");
  std::printf("level %d %s seconds %.1f earned %lld spent %lld strokes %d wrong %d wallet %lld current %d\n", r.level,
              r.won ? "won" : "lost", r.seconds, static_cast<long long>(r.coinsEarned),
              static_cast<long long>(r.coinsSpent), r.strokes, r.wrongStrokes, static_cast<long long>(r.walletAfter),
              r.currentLevelAfter);
  std::fflush(stdout);
}

void PrintRunResult() {
  std::printf("result wallet %lld current %d save %016llx\n", static_cast<long long>(PlayerData::scWallet()),
              SceneCache::Instance().GetCurrentLevelIndex(),
              static_cast<unsigned long long>(FileFingerprint(Database::SavePath())));
  std::fflush(stdout);
}

}  // namespace game
