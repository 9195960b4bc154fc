#include "game/economy/reachability_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/data/data_loader.h"

namespace game {

namespace {

std::string Text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 10.0f) / 10.0f);
  return buf;
}

std::string At(const eng::Vec3& p) { return "(" + Text(p.x) + ", " + Text(p.z) + ")"; }

// One building as the play goes.
struct BuildingRun {
  const EconomyBuilding* building = nullptr;
  const std::vector<BuildingUpgradeData>* rows = nullptr;
  int level = 0;
  int workers = 0;
  int granted = 0;
  int waiting = 0;  // stranded workers in the pool, waiting for a slot
  std::vector<bool> flagged;  // per row: its opening was reported

  const BuildingUpgradeData* Row() const { return level < Top() ? &(*rows)[static_cast<size_t>(level)] : nullptr; }
  int Top() const { return static_cast<int>(rows->size()); }
  // Slots usable now: the current row's, or the last row's at the top level.
  int UsableSlots() const { return rows->empty() ? 0 : (*rows)[static_cast<size_t>(std::min(level, Top() - 1))].unitCount; }
  // The player level from which the row's order takes deliveries (and the building shows).
  int OrderLevel(const BuildingUpgradeData& row) const {
    return std::max(row.unlockLevel, row.minPlayerLevel) + building->addedUnlockLevel;
  }
  std::string Name() const { return "\"" + building->id + "\" (" + building->name + ")"; }
};

class Play {
 public:
  Play(DataCheckReport& report, const std::string& scene, const EconomyMap& map, const DataLoader& data)
      : report_(report), scene_(scene), map_(map), data_(data), problemsBefore_(report.problems.size()) {
    float grown = 0.0f;
    for (const LevelXPData& row : data.LevelXPData) grown += row.level > 0 ? row.expandCircleBy : 0.0f;
    maxDiameter_ = map.diameter + map.maxAddedDiameter + grown;
    for (const LevelXPData& row : data.LevelXPData) topLevel_ = std::max(topLevel_, row.level);
    reached_.assign(map.sources.size(), false);
    workerReached_.assign(map.strandedWorkers.size(), false);
    for (const EconomyBuilding& b : map.buildings) {
      const auto& rows = data.GetBuildingUpgradeData(b.id);
      if (rows.empty()) continue;  // named by the table checks
      BuildingRun run;
      run.building = &b;
      run.rows = &rows;
      run.flagged.assign(rows.size(), false);
      runs_.push_back(std::move(run));
    }
  }

  void Run() {
    CheckBuildingIds();
    CheckOrdersWhereTheyOpen();
    Reach();
    while (Step()) Reach();
    ReportStuck();
    ReportSlots();
    if (report_.problems.size() == problemsBefore_) {
      int levels = 0;
      for (const BuildingRun& run : runs_) levels += run.level;
      report_.checked.push_back(scene_ + ": every order can be filled: " + std::to_string(levels) +
                                " building levels and player level " + std::to_string(level_) + " reached, " +
                                std::to_string(filledSlots_) + " worker slots filled");
    }
  }

 private:
  void Problem(const std::string& text) { report_.problems.push_back(scene_ + ": " + text); }

  float Diameter(int level) const {
    float d = map_.diameter;
    for (int l = 1; l <= level; ++l)
      if (const LevelXPData* row = data_.GetLevelXPData(l)) d += row->expandCircleBy;
    return std::min(d, maxDiameter_);
  }
  bool Inside(const eng::Vec3& p, int level) const {
    if (!map_.hasCircle) return true;
    const float d = Diameter(level);
    return p.x * p.x + p.z * p.z < d * d * 0.25f;
  }
  bool Reachable(const EconomySource& s, int level) const { return s.unlockLevel <= level && Inside(s.position, level); }
  std::string Circle(int level) const { return "the land circle (diameter " + Text(Diameter(level)) + ")"; }
  bool IsMax() const { return data_.GetLevelXPData(level_ + 1) == nullptr; }

  void CheckBuildingIds() {
    std::set<std::string> placed;
    for (const EconomyBuilding& b : map_.buildings) placed.insert(b.id);
    for (const auto& [id, rows] : data_.BuildingUpgradeData)
      if (!placed.count(id))
        Problem("BUILDING_UPGRADE \"" + id + "\" has no building in the scene, so none of its orders can be filled");
  }

  // ---- the orders where they open ----
  // A row's order opens at its own level, or at its previous row's opening when that is later:
  // the earliest a player who fills every order at once meets it. Its items must be there then,
  // whatever else the player has done.
  struct Opening {
    int level;
    BuildingRun* run;
    int row;
  };

  void CheckOrdersWhereTheyOpen() {
    std::vector<Opening> openings;
    for (BuildingRun& run : runs_) {
      int at = 0;
      for (int i = 0; i < run.Top(); ++i) {
        at = std::max(at, run.OrderLevel((*run.rows)[static_cast<size_t>(i)]));
        if (at > topLevel_) break;  // a level that never comes: the play below names it
        openings.push_back({at, &run, i});
      }
    }
    std::stable_sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) { return a.level < b.level; });
    // Units of one-off items asked so far by orders that had to take them from one-off sources.
    std::map<std::string, int> demand;
    for (const Opening& o : openings) {
      const BuildingUpgradeData& row = (*o.run->rows)[static_cast<size_t>(o.row)];
      const std::string what = o.run->Name() + " level " + std::to_string(o.row) + ", whose order opens at player level " +
                               std::to_string(o.level);
      if (!Inside(o.run->building->deliveryPosition, o.level)) {
        Problem(what + ": its order box at " + At(o.run->building->deliveryPosition) + " lies outside " + Circle(o.level));
        o.run->flagged[static_cast<size_t>(o.row)] = true;
      }
      if (const eng::Vec3* cover = OutsideCover(*o.run->building, o.level)) {
        Problem(what + ": the harvestable covering its site at " + At(*cover) + " lies outside " + Circle(o.level) +
                ", so the site cannot be cleared");
        o.run->flagged[static_cast<size_t>(o.row)] = true;
      }
      std::map<std::string, int> asked;
      for (const Order& order : row.orders) asked[order.itemId] += order.targetAmount;
      for (const auto& [item, amount] : asked) {
        if (RenewableAt(item, o.level)) continue;
        const int had = OneOffSupply(item, o.level, openings, o);
        demand[item] += amount;
        if (had >= demand[item]) continue;
        o.run->flagged[static_cast<size_t>(o.row)] = true;
        if (had == 0)
          Problem(what + ": no source of \"" + item + "\" inside " + Circle(o.level) + " (" + Nearest(item, o.level) + ")");
        else
          Problem(what + ": the orders up to it ask for " + std::to_string(demand[item]) + " \"" + item + "\", but only " +
                  std::to_string(had) + " can be had by then, from one-off sources");
      }
    }
  }

  // A covering harvestable the player cannot reach at this level, or null.
  const eng::Vec3* OutsideCover(const EconomyBuilding& b, int level) const {
    for (const eng::Vec3& p : b.coverPositions)
      if (!Inside(p, level)) return &p;
    return nullptr;
  }

  bool RenewableAt(const std::string& item, int level) const {
    for (const EconomySource& s : map_.sources)
      if (s.renewable && s.item == item && Reachable(s, level)) return true;
    return false;
  }

  // One-off units of `item` that can be had by `level`: the sources then inside the circle, and
  // the rewards of the levels finished before this order (orders opening earlier, or the
  // building's own earlier rows).
  int OneOffSupply(const std::string& item, int level, const std::vector<Opening>& openings, const Opening& self) const {
    int total = 0;
    for (const EconomySource& s : map_.sources)
      if (!s.renewable && s.item == item && Reachable(s, level)) total += s.amount;
    for (const Opening& o : openings) {
      const bool before = o.run == self.run ? o.row < self.row : o.level < level;
      if (!before) continue;
      for (const RewardMap& r : (*o.run->rows)[static_cast<size_t>(o.row)].rewards)
        if (r.id == item) total += r.amount;
    }
    return total;
  }

  // Where an item can be had at all, for the message.
  std::string Nearest(const std::string& item, int level) const {
    const EconomySource* nearest = nullptr;
    float best = 0.0f;
    for (const EconomySource& s : map_.sources) {
      if (s.item != item) continue;
      const float d = std::sqrt(s.position.x * s.position.x + s.position.z * s.position.z) * 2.0f;
      if (!nearest || d < best) nearest = &s, best = d;
    }
    if (!nearest) return "none anywhere in the scene";
    std::string text = "the nearest, " + nearest->name + " at " + At(nearest->position) + ", needs diameter " + Text(best);
    if (nearest->unlockLevel > level) text += " and player level " + std::to_string(nearest->unlockLevel);
    return text;
  }

  // ---- the play ----
  // Everything inside the circle and unlocked at the current level can now be had.
  void Reach() {
    for (size_t i = 0; i < map_.sources.size(); ++i) {
      const EconomySource& s = map_.sources[i];
      if (reached_[i] || !Reachable(s, level_)) continue;
      reached_[i] = true;
      if (s.renewable) {
        if (!s.item.empty()) renewable_.insert(s.item);
        renewableXP_ = renewableXP_ || s.xp > 0;
      } else {
        if (!s.item.empty()) pool_[s.item] += s.amount;
        xp_ += s.xp;
      }
    }
    for (size_t i = 0; i < map_.strandedWorkers.size(); ++i)
      if (!workerReached_[i] && Inside(map_.strandedWorkers[i].position, level_)) {
        workerReached_[i] = true;
        JoinStranded(map_.strandedWorkers[i]);
      }
    LevelUp();
  }

  void LevelUp() {
    const LevelXPData* row = data_.GetLevelXPData(level_);
    if (!row || IsMax() || xp_ < row->xpThreshold) return;
    xp_ -= row->xpThreshold;
    ++level_;
    Reach();
  }

  bool Available(const std::string& item, int amount) const {
    if (renewable_.count(item)) return true;
    auto it = pool_.find(item);
    return it != pool_.end() && it->second >= amount;
  }

  bool Fillable(const BuildingRun& run, const BuildingUpgradeData& row) const {
    if (row.orders.empty() || level_ < run.OrderLevel(row) || !Inside(run.building->deliveryPosition, level_) ||
        OutsideCover(*run.building, level_))
      return false;
    for (const Order& o : row.orders)
      if (!Available(o.itemId, o.targetAmount)) return false;
    return true;
  }

  // Fills one order that can be filled; with none left, a renewable experience source still lifts
  // the level. False when nothing moves any more.
  bool Step() {
    // The player does first what keeps the level (the land grows only at level-ups, and stranded
    // workers join only into free slots), then what hires.
    BuildingRun* best = nullptr;
    int bestRank = 0;
    for (BuildingRun& run : runs_) {
      const BuildingUpgradeData* row = run.Row();
      if (!row || !Fillable(run, *row)) continue;
      const LevelXPData* xpRow = data_.GetLevelXPData(level_);
      const bool keepsLevel = !xpRow || IsMax() || xp_ + row->xp < xpRow->xpThreshold;
      const int rank = (keepsLevel ? 2 : 0) + (run.building->employsWorkers ? 1 : 0) + 1;
      if (rank > bestRank) best = &run, bestRank = rank;
    }
    if (best) {
      Complete(*best, *best->Row());
      return true;
    }
    if (renewableXP_ && !IsMax()) {
      ++level_;
      return true;
    }
    return false;
  }

  void Complete(BuildingRun& run, const BuildingUpgradeData& row) {
    for (const Order& o : row.orders)
      if (!renewable_.count(o.itemId)) pool_[o.itemId] -= o.targetAmount;
    for (const RewardMap& r : row.rewards) pool_[r.id] += r.amount;
    ++run.level;
    // Slots the new level opens go to waiting stranded workers first, then to free workers.
    const int taken = std::min(run.waiting, std::max(0, run.UsableSlots() - run.workers));
    run.workers += taken;
    run.waiting -= taken;
    Grant(run);
    xp_ += row.xp;
  }

  // Free workers with the upgrade just finished, as the harvesting building grants them.
  static void Grant(BuildingRun& run) {
    const BuildingUpgradeData* row = run.Row();
    const EconomyBuilding& b = *run.building;
    if (!b.employsWorkers || !row || row->unitPrefab.empty()) return;
    if (run.granted >= row->unitCount || run.workers >= b.startUnitCount) return;
    const int k = std::min(row->unitCount - run.workers, b.startUnitCount - run.granted);
    if (k <= 0) return;
    run.workers += k;
    run.granted += k;
  }

  void JoinStranded(const EconomyStrandedWorker& worker) {
    BuildingRun* run = nullptr;
    const EconomyBuilding* target = worker.building >= 0 && worker.building < static_cast<int>(map_.buildings.size())
                                        ? &map_.buildings[static_cast<size_t>(worker.building)]
                                        : nullptr;
    for (BuildingRun& r : runs_)
      if (r.building == target) run = &r;
    const std::string what = "the stranded worker " + worker.name + " at " + At(worker.position);
    if (!run) {
      Problem(what + (target ? " joins " + target->name + ", which has no upgrade rows" : " names no building to join"));
      return;
    }
    if (!run->building->employsWorkers) {
      Problem(what + " joins " + run->Name() + ", which employs no workers");
      return;
    }
    // The slot it can fill: one of the kind the building's rows hire.
    std::string hires;
    for (const BuildingUpgradeData& row : *run->rows)
      if (!row.unitPrefab.empty()) hires = row.unitPrefab;
    if (worker.kind != hires) {
      Problem(what + " is a \"" + worker.kind + "\", but " + run->Name() + " hires \"" + hires + "\": no slot of it can take it");
      return;
    }
    // With every usable slot taken it waits in the worker pool for the next slot that opens.
    if (run->workers >= run->UsableSlots()) ++run->waiting;
    else ++run->workers;
  }

  // ---- what the play never got to ----
  void ReportStuck() {
    for (const BuildingRun& run : runs_) {
      const BuildingUpgradeData* row = run.Row();
      if (!row || run.flagged[static_cast<size_t>(run.level)]) continue;
      std::string why;
      const int needed = run.OrderLevel(*row);
      if (level_ < needed) {
        const LevelXPData* xpRow = data_.GetLevelXPData(level_);
        why = "its order opens at player level " + std::to_string(needed) + ", but the player's level stops at " +
              std::to_string(level_) +
              (xpRow && !IsMax() ? " with " + std::to_string(xp_) + " of " + std::to_string(xpRow->xpThreshold) +
                                       " experience: nothing left to earn experience with"
                                 : ", the top of LEVEL_XP");
      } else if (!Inside(run.building->deliveryPosition, level_)) {
        why = "its order box at " + At(run.building->deliveryPosition) + " stays outside " + Circle(level_);
      } else if (const eng::Vec3* cover = OutsideCover(*run.building, level_)) {
        why = "the harvestable covering its site at " + At(*cover) + " stays outside " + Circle(level_);
      } else if (row->orders.empty()) {
        why = "its order is empty";
      } else {
        for (const Order& o : row->orders)
          if (!Available(o.itemId, o.targetAmount)) why += (why.empty() ? "" : ", ") + ("\"" + o.itemId + "\"");
        why = "never enough of " + why;
      }
      Problem(run.Name() + " never reaches its top level " + std::to_string(run.Top()) + ": it stops at level " +
              std::to_string(run.level) + ", " + why);
    }
  }

  void ReportSlots() {
    for (const BuildingRun& run : runs_) {
      int slots = 0;
      for (const BuildingUpgradeData& row : *run.rows) slots = std::max(slots, row.unitCount);
      if (slots == 0) continue;
      if (!run.building->employsWorkers) {
        Problem(run.Name() + " has " + std::to_string(slots) + " worker slots in BUILDING_UPGRADE but employs no workers");
        continue;
      }
      const int filled = std::min(run.workers, slots);
      filledSlots_ += filled;
      if (filled >= slots) continue;
      // The first slot left empty, and the building level that opens it.
      int opensAt = 0;
      for (const BuildingUpgradeData& row : *run.rows)
        if (row.unitCount > filled) {
          opensAt = row.level;
          break;
        }
      int stranded = 0;
      for (const EconomyStrandedWorker& w : map_.strandedWorkers)
        stranded += w.building >= 0 && &map_.buildings[static_cast<size_t>(w.building)] == run.building;
      Problem(run.Name() + " worker slot " + std::to_string(filled) + " (opens at building level " +
              std::to_string(opensAt) + ") can never be filled: " + std::to_string(filled) + " of its " +
              std::to_string(slots) + " slots get a worker (StartUnitCount " +
              std::to_string(run.building->startUnitCount) + ", " + std::to_string(stranded) + " stranded)");
    }
  }

  DataCheckReport& report_;
  const std::string& scene_;
  const EconomyMap& map_;
  const DataLoader& data_;
  size_t problemsBefore_ = 0;
  float maxDiameter_ = 0.0f;
  int topLevel_ = 0;
  int level_ = 0;
  int xp_ = 0;
  bool renewableXP_ = false;
  std::vector<bool> reached_, workerReached_;
  std::set<std::string> renewable_;
  std::map<std::string, int> pool_;
  std::vector<BuildingRun> runs_;
  int filledSlots_ = 0;
};

}  // namespace

void CheckReachability(DataCheckReport& report, const std::string& scene, const EconomyMap& map,
                       const DataLoader& data) {
  Play(report, scene, map, data).Run();
}

}  // namespace game
