#!/usr/bin/env python3
"""Fits each level's powerScale toward a target novice win rate, by bisection on balance runs.

Every level has one multiplier on all its rows' powerScale. A step reads the win rates a balance
report measured at the current multipliers, halves each level's bracket on the side the rate says
(too easy: stronger enemies; too hard, or the skilled player under SKILLED_FLOOR: weaker), and writes
the midpoints into LEVELS.csv. Rates jump where a unit needs one stroke more, so a bisection (which
only needs the rate to fall as the power rises) settles where a proportional step would swing.

  scripts/fit_levels.py init                    the current powers become the base, brackets 0.7-1.35
  scripts/balance.sh build 128                  measure
  scripts/fit_levels.py step build/balance/report.md   (repeat measure + step 6-10 times)
  scripts/fit_levels.py final                   each level takes the measured multiplier whose rate
                                                came closest to its target (skilled above the floor)

LEVELS (environment): only these level indices (0-based, space-separated) are stepped. The first
level, the tutorial, keeps its scale unless LEVELS names it.
The state lives in build/balance/fit.json.
"""
import csv
import io
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS_CSV = os.path.join(ROOT, "assets", "Data", "Game_Data", "LEVELS.csv")
STATE = os.path.join(ROOT, "build", "balance", "fit.json")
SKILLED_FLOOR = 92.0


def target(index, boss):
    """The novice win rate a level aims at: the first level is the tutorial."""
    rate = 97.0 if index == 0 else 95.0 - 0.8 * index
    return rate - 11.0 if boss else rate


def load_rows():
    with open(LEVELS_CSV, newline="") as f:
        rows = list(csv.reader(io.StringIO(f.read())))
    return rows[0], rows[1:]


def save_rows(head, body):
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows([head] + body)
    # The table format wants no line break after the last row.
    with open(LEVELS_CSV, "w", newline="") as f:
        f.write(out.getvalue().rstrip("\n"))


def read_report(path):
    """level index -> (novice win %, boss, skilled win %) from a balance report's table."""
    measured = {}
    with open(path) as f:
        for line in f:
            cells = [c.strip() for c in line.split("|")]
            if len(cells) > 10 and cells[1].isdigit() and cells[3] != "-":
                skilled = float(cells[5]) if cells[5] != "-" else 100.0
                measured[str(int(cells[1]) - 1)] = (float(cells[3]), cells[2] == "boss", skilled)
    return measured


def write_powers(head, body, state):
    col = {name: i for i, name in enumerate(head)}
    for k, row in enumerate(body):
        row[col["powerScale"]] = "%.3f" % (state["base"][k] * state["levels"][row[col["index"]]]["m"])
    save_rows(head, body)


def main(argv):
    if len(argv) < 2 or argv[1] not in ("init", "step", "final"):
        print(__doc__)
        return 2
    head, body = load_rows()
    col = {name: i for i, name in enumerate(head)}
    if argv[1] == "init":
        state = {"base": [float(r[col["powerScale"]]) for r in body], "levels": {}}
        for r in body:
            state["levels"].setdefault(r[col["index"]], {"lo": 0.7, "hi": 1.35, "m": 1.0, "hist": []})
        os.makedirs(os.path.dirname(STATE), exist_ok=True)
        with open(STATE, "w") as f:
            json.dump(state, f, indent=1)
        return 0
    with open(STATE) as f:
        state = json.load(f)
    if len(state["base"]) != len(body):
        print("fit_levels: LEVELS.csv has other rows than when the fit began; run init again")
        return 1
    bosses = {r[col["index"]] for r in body if r[col["isBoss"]].strip().lower() == "true"}
    if argv[1] == "final":
        for i, level in state["levels"].items():
            if not level["hist"]:
                continue
            safe = [h for h in level["hist"] if h[2] >= SKILLED_FLOOR] or level["hist"]
            level["m"] = min(safe, key=lambda h: (abs(h[1] - target(int(i), i in bosses)), h[0]))[0]
    else:
        if len(argv) < 3:
            print("fit_levels: step needs the balance report measured at the current powers")
            return 2
        measured = read_report(argv[2])
        only = os.environ.get("LEVELS", "").split()
        for i, level in state["levels"].items():
            if i not in measured or (only and i not in only) or (not only and i == "0"):
                continue
            rate, boss, skilled = measured[i]
            level["hist"].append([level["m"], rate, skilled])
            easy = rate > target(int(i), boss) and skilled >= SKILLED_FLOOR
            if easy:
                level["lo"] = max(level["lo"], level["m"])
            else:
                level["hi"] = min(level["hi"], level["m"])
            if level["lo"] >= level["hi"]:  # the answer lies outside the bracket: widen it that way
                if easy:
                    level["hi"] = level["m"] * 1.2
                else:
                    level["lo"] = level["m"] / 1.2
            level["m"] = math.sqrt(level["lo"] * level["hi"])
    write_powers(head, body, state)
    with open(STATE, "w") as f:
        json.dump(state, f, indent=1)
    for i, level in sorted(state["levels"].items(), key=lambda kv: int(kv[0])):
        history = " ".join("%.3f:%.0f" % (m, r) for m, r, _ in level["hist"])
        print("level %d: %s -> %.3f" % (int(i) + 1, history, level["m"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
