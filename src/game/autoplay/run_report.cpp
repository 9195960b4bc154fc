#include "game/autoplay/run_report.h"

#include <cstdio>
#include <string>

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/input_replay.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/economy/inventory_controller.h"
#include "game/world/player_level.h"

namespace game {

void PrintBaseWorldMilestone(const BaseWorldProgress::Milestone& m) {
  if (m.building) {
    std::printf("base building %s level %d seconds %.1f base %.1f\n", m.id.c_str(), m.level, m.seconds, m.baseSeconds);
  } else {
    std::string items;
    for (const auto& [id, count] : InventoryController::Instance().Items())
      items += (items.empty() ? "" : ",") + id + ":" + std::to_string(count);
    std::printf("base player %d seconds %.1f base %.1f wallet %lld items %s\n", m.level + 1, m.seconds, m.baseSeconds,
                static_cast<long long>(PlayerData::scWallet()), items.empty() ? "-" : items.c_str());
  }
  std::fflush(stdout);
}

void PrintBaseWorldErrand(const char* kind, const eng::Vec3& where, double seconds) {
  std::printf("errand %s %.1f %.1f seconds %.1f\n", kind, where.x, where.z, seconds);
  std::fflush(stdout);
}

void PrintSavedProgress() {
  std::printf("saved %s\n", SavedProgress().c_str());
  std::fflush(stdout);
}

void PrintBaseWorldVisit(const std::vector<BaseWorldTour::Goal>& goals) {
  for (const BaseWorldTour::Goal& g : goals)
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
  std::printf("result wallet %lld current %d player %d save %016llx\n", static_cast<long long>(PlayerData::scWallet()),
              SceneCache::Instance().GetCurrentLevelIndex(), PlayerLevelXPController::Instance().level() + 1,
              static_cast<unsigned long long>(FileFingerprint(Database::SavePath())));
  std::fflush(stdout);
}

}  // namespace game
