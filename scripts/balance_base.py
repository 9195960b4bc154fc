#!/usr/bin/env python3
"""The base-world half of the balance report. Reads the base-world runs
(base-runs/<profile>-<seed>/base.txt: the bot's "base", "errand" and "saved" lines), appends a
section to report.md and draws base_chart.png: simulated minutes in the base world to each player
level and each building level per profile, the coins and items held, and the pacing goals checked:
  - a level-up never comes more than about twice as long after the one before as that one did;
  - the first five minutes reach player level 2;
  - the new player has the whole island (top player level, every building at its top) in 45-90 min;
  - no run goes 10 simulated minutes without a level or an errand that moves one on (a delivery, a box
    emptied, a chest, a fight, an upgrade completed): a soft lock; the report says where it stood.
  scripts/balance_base.py OUT LEVEL_XP.csv BUILDING_UPGRADE.csv CAP_SECONDS"""
import csv
import os
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from balance_report import COLOURS, PROFILES, Canvas, percentile  # noqa: E402

STALL_SECONDS = 600
GAP_RATIO = 2.0
GAP_FLOOR = 60.0  # gaps under a minute (the instant first upgrades) are not a pace to hold later ones to
FIRST_LEVEL_BY = 300.0
ISLAND_WINDOW = (45 * 60.0, 90 * 60.0)
# Errands that move a level on: harvesting alone does not (a bot can harvest for ever at a source whose
# item no order takes, or walk at one it cannot reach), wandering never does.
STEP_ERRANDS = {"deliver", "box", "chest", "fight", "complete"}


def read_tables(level_xp_csv, upgrades_csv):
    with open(level_xp_csv, newline="") as f:
        top_player = len(list(csv.DictReader(f)))  # levels shown 1..rows: the last row's threshold leads nowhere
    tops = {}
    with open(upgrades_csv, newline="") as f:
        for row in csv.DictReader(f):
            # Row n holds the order from n to n + 1, so the last row's order leads to the top level.
            tops[row["id"]] = max(tops.get(row["id"], 0), int(row["level"]) + 1)
    return top_player, tops


class Run:
    def __init__(self, profile, seed):
        self.profile, self.seed = profile, seed
        self.player = {}     # level shown -> (seconds, base seconds, wallet, items dict)
        self.buildings = {}  # (id, level) -> (seconds, base seconds)
        self.levels = {}     # id -> highest level reached
        self.progress = []   # simulated seconds of every step forward
        self.errands = []    # (seconds, kind, x, z)
        self.saved = []      # (simulated seconds of the line before it, SavedProgress line)
        self.clock = 0.0
        self.end = 0.0
        self.base_offset = None  # total seconds minus base seconds at the last milestone


def parse_items(text):
    if text == "-":
        return {}
    items = {}
    for pair in text.split(","):
        name, _, count = pair.partition(":")
        if count.isdigit():
            items[name] = int(count)
    return items


def read_run(path, profile, seed):
    run = Run(profile, seed)
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) >= 10 and w[:2] == ["base", "player"]:
                t, b = float(w[4]), float(w[6])
                run.player[int(w[2])] = (t, b, int(w[8]), parse_items(w[10] if len(w) > 10 else "-"))
                run.progress.append(t)
                run.base_offset = t - b
                run.clock = t
            elif len(w) >= 9 and w[:2] == ["base", "building"]:
                t, b = float(w[6]), float(w[8])
                run.buildings[(w[2], int(w[4]))] = (t, b)
                run.levels[w[2]] = max(run.levels.get(w[2], 0), int(w[4]))
                run.progress.append(t)
                run.base_offset = t - b
            elif len(w) >= 6 and w[0] == "errand":
                t = float(w[5])
                run.errands.append((t, w[1], w[2], w[3]))
                run.clock = t
                if w[1] in STEP_ERRANDS:
                    run.progress.append(t)
            elif w and w[0] == "saved":
                run.saved.append((run.clock, line.strip()[len("saved "):]))
            elif w and w[0] == "end":
                run.end = float(w[1])
    return run


def player_level(run):
    return max(run.player, default=1)


def find_stalls(run, top_player, tops):
    """Every stretch of STALL_SECONDS or more without a step forward, from the first errand in the
    base world to the end of the run (a finished island has nothing left to stall on), as
    (start, end, ended): ended is False for the stretch the run never came out of."""
    if not run.errands:
        return []
    finished = player_level(run) >= top_player and all(run.levels.get(b, 0) >= t for b, t in tops.items())
    times = sorted(set([run.errands[0][0]] + run.progress))
    stalls = [(a, b, True) for a, b in zip(times, times[1:]) if b - a >= STALL_SECONDS]
    if not finished and max(run.end, times[-1]) - times[-1] >= STALL_SECONDS:
        stalls.append((times[-1], max(run.end, times[-1]), False))
    return stalls


def saved_at(run, t):
    before = [line for when, line in run.saved if when <= t + 1e-6]
    return before[-1] if before else "-"


def describe_stall(run, stall):
    a, b, ended = stall
    level = max((lv for lv, v in run.player.items() if v[0] <= a), default=1)
    built = ", ".join("%s %d" % (bid, max(lv for (i, lv), v in run.buildings.items() if i == bid and v[0] <= a))
                      for bid in sorted({i for (i, lv), v in run.buildings.items() if v[0] <= a})) or "none built"
    inside = [e for e in run.errands if a < e[0] < b]
    kinds = defaultdict(int)
    places = defaultdict(int)
    for e in inside:
        kinds[e[1]] += 1
        places[(e[1], e[2], e[3])] += 1
    most = max(places.items(), key=lambda kv: kv[1], default=None)
    after = [e for e in run.errands if e[0] <= a + 1e-6 and e[1] in STEP_ERRANDS]
    last = ("last step: %s at (%s, %s)" % (after[-1][1], after[-1][2], after[-1][3])) if after else "no step yet"
    doing = ", ".join("%s %d" % kv for kv in sorted(kinds.items())) or "no errand begun"
    if most and most[1] > 1:
        doing += "; most often %s at (%s, %s), %d times" % (most[0][0], most[0][1], most[0][2], most[1])
    ending = [e for e in run.errands if abs(e[0] - b) < 1e-6 and e[1] in STEP_ERRANDS]
    how = ("until %.1f min, when a %s came" % (b / 60, ending[0][1] if ending else "level")) if ended else \
        "to the end of the run (%.0f min)" % (b / 60)
    return ("%s seed %d: nothing moved on from %.1f min (run clock) %s; player level %d; buildings: %s; %s; "
            "in between: %s; the save then: %s" % (run.profile, run.seed, a / 60, how, level, built, last, doing,
                                                   saved_at(run, a)))


def median_or_none(values):
    return percentile(values, 0.5) if values else None


def fmt_min(v):
    return "-" if v is None else "%.1f" % (v / 60)


def chart(out, rows_player, rows_building, per_profile_player, per_profile_building):
    cv = Canvas(1200, 860)
    cv.text(90, 16, "BASE WORLD - MINUTES IN THE BASE WORLD TO EACH LEVEL", scale=3)
    cv.rect(90, 50, 110, 64, COLOURS["novice"]); cv.text(116, 50, "NOVICE")
    cv.rect(230, 50, 250, 64, COLOURS["skilled"]); cv.text(256, 50, "SKILLED")
    cv.text(380, 50, "DOT MEDIAN - BAR SEED RANGE - NONE WHERE NO SEED GOT THERE")
    seen = [v for d in (per_profile_player, per_profile_building) for p in PROFILES for seeds in d[p] for v in seeds]
    ymax = max(10, int(max(seen, default=0) / 60 / 10 + 1) * 10)

    def draw(top, title, labels, values_by_profile):
        left, width, height = 90, 1200 - 90 - 30, 280
        bottom = top + height
        cv.text(left, top - 26, title, scale=2)
        for v in range(0, ymax + 1, max(5, ymax // 6 // 5 * 5)):
            y = bottom - v / ymax * height
            cv.line(left, y, left + width, y, (225, 225, 225), 1)
            cv.text(left - 10 - len(str(v)) * 12, y - 7, str(v), scale=2)
        for v, colour in ((45, (120, 200, 120)), (90, (120, 200, 120))):
            if v > ymax:
                continue
            y = bottom - v / ymax * height
            cv.line(left, y, left + width, y, colour, 1)
        cv.line(left, bottom, left + width, bottom, (90, 90, 90), 1)
        cv.line(left, top, left, bottom, (90, 90, 90), 1)
        step = width / max(1, len(labels))
        for i, label in enumerate(labels):
            if label:
                cv.text(left + (i + 0.5) * step - len(label) * 3, bottom + 8, label, scale=1)
        for k, p in enumerate(PROFILES):
            prev = None
            for i, seeds in enumerate(values_by_profile[p]):
                if not seeds:
                    prev = None
                    continue
                x = left + (i + 0.3 + 0.4 * k) * step
                lo, hi, mid = min(seeds) / 60, max(seeds) / 60, median_or_none(seeds) / 60
                cv.rect(x - 1, bottom - min(hi, ymax) / ymax * height, x + 2, bottom - min(lo, ymax) / ymax * height,
                        tuple(min(255, c + 70) for c in COLOURS[p]))
                pt = (x, bottom - min(mid, ymax) / ymax * height)
                cv.rect(pt[0] - 3, pt[1] - 3, pt[0] + 4, pt[1] + 4, COLOURS[p])
                if prev:
                    cv.line(prev[0], prev[1], pt[0], pt[1], COLOURS[p], 2)
                prev = pt

    draw(120, "MINUTES TO EACH PLAYER LEVEL - GREEN LINES AT 45 AND 90", [str(lv) for lv in rows_player], per_profile_player)
    short = {"town_hall": "TH", "lumber_camp": "LC", "quarry": "Q", "watchtower": "W", "farm": "F", "iron_mine": "IM"}
    labels = [("%s%d" % (short.get(b, b[:2].upper()), lv)) for b, lv in rows_building]
    draw(520, "BUILDING LEVELS IN TABLE ORDER", labels, per_profile_building)
    cv.save(os.path.join(out, "base_chart.png"))


def main(out, level_xp_csv, upgrades_csv, cap):
    top_player, tops = read_tables(level_xp_csv, upgrades_csv)
    runs_dir = os.path.join(out, "base-runs")
    runs = {p: [] for p in PROFILES}
    for name in sorted(os.listdir(runs_dir)):
        profile, _, seed = name.rpartition("-")
        if profile in runs:
            runs[profile].append(read_run(os.path.join(runs_dir, name, "base.txt"), profile, int(seed)))
    for p in PROFILES:
        runs[p].sort(key=lambda r: r.seed)
    rows_player = list(range(2, top_player + 1))
    rows_building = [(b, lv) for b, top in tops.items() for lv in range(1, top + 1)]

    def base_times(p, key_fn):
        return [key_fn(r) for r in runs[p] if key_fn(r) is not None]

    per_player = {p: [base_times(p, lambda r, lv=lv: r.player[lv][1] if lv in r.player else None)
                      for lv in rows_player] for p in PROFILES}
    per_building = {p: [base_times(p, lambda r, k=k: r.buildings[k][1] if k in r.buildings else None)
                        for k in rows_building] for p in PROFILES}
    chart(out, rows_player, rows_building, per_player, per_building)

    seeds = {p: len(runs[p]) for p in PROFILES}
    lines = ["", "## Base world", "",
             "Each profile played the base world from a fresh install (with the combat levels the game's flow "
             "sends it to) over %d seeds, for at most %.0f simulated minutes or until the top player level. "
             "Times are simulated minutes spent in the base world (median, lowest-highest over the seeds that got "
             "there; `n` is how many did). The run clock, combat detours included, is in the runs' lines."
             % (seeds["novice"], cap / 60), ""]

    # ---- goals ----
    goals = []

    def mark(ok):
        return "met" if ok else "**missed**"

    for p in PROFILES:
        # Level-up gaps, on the median times over the seeds that reached each level.
        med = [median_or_none(v) for v in per_player[p]]
        times = [0.0] + med
        bad = []
        for i in range(2, len(times)):
            if times[i] is None or times[i - 1] is None or times[i - 2] is None:
                continue
            gap, before = times[i] - times[i - 1], times[i - 1] - times[i - 2]
            if gap > GAP_RATIO * max(before, GAP_FLOOR):
                bad.append("%d→%d %.1f min after %.1f" % (rows_player[i - 2], rows_player[i - 1], gap / 60,
                                                          before / 60))
        reached = [lv for lv, v in zip(rows_player, med) if v is not None]
        goals.append(("%s: each level-up at most about %g× as long after the one before (medians; gaps under "
                      "%.0f s count as %.0f s)" % (p, GAP_RATIO, GAP_FLOOR, GAP_FLOOR),
                      mark(not bad) + ("" if not bad else ": " + "; ".join(bad)) +
                      ("" if reached and reached[-1] == top_player else
                       " (judged only up to level %d, the last any seed reached)" % (reached[-1] if reached else 1))))
        first = [r.player[2][1] if 2 in r.player else None for r in runs[p]]
        late = [r.seed for r, t in zip(runs[p], first) if t is None or t > FIRST_LEVEL_BY]
        goals.append(("%s: player level 2 within the first %.0f minutes" % (p, FIRST_LEVEL_BY / 60),
                      mark(not late) + ("" if not late else ": not on seeds " + ", ".join(map(str, late)))))

    def island_time(r):
        if player_level(r) < top_player:
            return None
        need = [r.player[top_player][1]] + [r.buildings[(b, t)][1] if (b, t) in r.buildings else None
                                            for b, t in tops.items()]
        return None if None in need else max(need)

    island = {p: [island_time(r) for r in runs[p]] for p in PROFILES}
    lo, hi = ISLAND_WINDOW
    outside = [(r.seed, t) for r, t in zip(runs["novice"], island["novice"]) if t is None or not lo <= t <= hi]
    goals.append(("novice: the whole island (player level %d, every building at its top) in %.0f-%.0f minutes"
                  % (top_player, lo / 60, hi / 60),
                  mark(not outside) + ("" if not outside else ": " + "; ".join(
                      "seed %d %s" % (s, "not within %.0f min" % (cap / 60) if t is None else "%.1f min" % (t / 60))
                      for s, t in outside))))
    stalls = [(r, st) for p in PROFILES for r in runs[p] for st in find_stalls(r, top_player, tops)]
    locked = [(r, st) for r, st in stalls if not st[2]]
    waits = [(r, st) for r, st in stalls if st[2]]
    all_runs = sum(len(runs[p]) for p in PROFILES)
    goals.append(("no run %.0f simulated minutes without a step forward (soft lock)" % (STALL_SECONDS / 60),
                  mark(not stalls) + ("" if not stalls else ": %d of %d runs never moved again; %d stretches in %d "
                                      "runs that ended, below" % (len(locked), all_runs, len(waits),
                                                                  len({id(r) for r, _ in waits})))))
    lines += ["| goal | today |", "|---|---|"] + ["| %s | %s |" % g for g in goals] + [""]
    if locked:
        lines += ["Soft locks: runs that stopped moving and never moved again, where each stood:", ""]
        lines += ["- " + describe_stall(r, st) for r, st in locked] + [""]
    if waits:
        lines += ["Stretches of %.0f minutes or more without a step that did end (an upgrade's timer, nothing "
                  "else to do):" % (STALL_SECONDS / 60), ""]
        lines += ["- " + describe_stall(r, st) for r, st in waits] + [""]

    # ---- player levels ----
    def cell(values, n_of):
        m = median_or_none(values)
        if m is None:
            return "- | 0"
        return "%s (%s-%s) | %d" % (fmt_min(m), fmt_min(min(values)), fmt_min(max(values)), len(values))

    def held(p, lv):
        got = [r.player[lv] for r in runs[p] if lv in r.player]
        if not got:
            return "-", "-"
        wallet = median_or_none([g[2] for g in got])
        names = sorted({k for g in got for k in g[3]})
        medians = [(k, median_or_none([g[3].get(k, 0) for g in got])) for k in names]
        items = ", ".join("%s %d" % (k, m) for k, m in medians if m) or "-"
        return str(wallet), items

    lines += ["### Player levels", "",
              "Coins and items: what the player held as the level came (median over the seeds that got there).", "",
              "| level | novice min (range) | n | skilled min (range) | n | novice coins | novice items | "
              "skilled coins | skilled items |", "|---|---|---|---|---|---|---|---|---|"]
    for i, lv in enumerate(rows_player):
        nc, ni = held("novice", lv)
        sc, si = held("skilled", lv)
        lines.append("| %d | %s | %s | %s | %s | %s | %s |" % (
            lv, cell(per_player["novice"][i], seeds["novice"]), cell(per_player["skilled"][i], seeds["skilled"]),
            nc, ni, sc, si))
    lines += ["", "### Building levels", "",
              "| building | level | novice min (range) | n | skilled min (range) | n |", "|---|---|---|---|---|---|"]
    for i, (b, lv) in enumerate(rows_building):
        lines.append("| %s | %d | %s | %s |" % (b, lv, cell(per_building["novice"][i], seeds["novice"]),
                                               cell(per_building["skilled"][i], seeds["skilled"])))
    lines += ["", "Whole island (median, seeds that got there): " + "; ".join(
        "%s %s of %d" % (p, fmt_min(median_or_none([t for t in island[p] if t is not None])) + " min, " +
                         str(sum(t is not None for t in island[p])), seeds[p]) for p in PROFILES) + ".", "",
              "![base world chart](base_chart.png)", ""]
    # The section replaces the one a previous base-only run left, and follows the combat report.
    path = os.path.join(out, "report.md")
    kept = open(path).read() if os.path.exists(path) else "# Balance report\n"
    kept = kept.split("\n## Base world\n", 1)[0].rstrip("\n") + "\n"
    with open(path, "w") as f:
        f.write(kept + "\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]))
