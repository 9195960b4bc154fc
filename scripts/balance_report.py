#!/usr/bin/env python3
"""Turns the balance runs (runs/<profile>-<seed>/levels.txt, one autoplay line per played level)
into report.md and chart.png: win rate per level for both profiles with the boss levels marked,
coins earned and spent, and level length. Only the standard library: the PNG is drawn by hand."""
import csv
import os
import struct
import sys
import zlib
from collections import defaultdict

PROFILES = ("novice", "skilled")
COLOURS = {"novice": (52, 120, 220), "skilled": (235, 130, 30)}


def read_levels(levels_csv):
    bosses, count = set(), 0
    with open(levels_csv, newline="") as f:
        for row in csv.DictReader(f):
            index = int(row["index"])
            count = max(count, index + 1)
            if row.get("isBoss", "").strip().lower() == "true":
                bosses.add(index)
    return count, bosses


def read_runs(out):
    # stats[profile][level] = dict(attempts, wins, seconds list, earned, spent)
    stats = {p: defaultdict(lambda: {"attempts": 0, "wins": 0, "seconds": [], "earned": 0, "spent": 0})
             for p in PROFILES}
    reached = {p: [] for p in PROFILES}
    strokes = {p: [] for p in PROFILES}
    runs = os.path.join(out, "runs")
    for name in sorted(os.listdir(runs)):
        profile = name.rsplit("-", 1)[0]
        if profile not in stats:
            continue
        furthest = 0
        with open(os.path.join(runs, name, "levels.txt")) as f:
            for line in f:
                w = line.split()
                if len(w) == 8 and w[0] == "stroke":
                    # stroke <glyph> <own|other|none|gone> <score> <min> <max> <shape|swipe> <clean|sloppy|mixup>
                    strokes[profile].append((w[2], float(w[3]), float(w[4]), float(w[5]), w[6], w[7]))
                    continue
                if len(w) < 17 or w[0] != "level":
                    continue
                fields = dict(zip(w[3::2], w[4::2]))
                level = int(w[1])
                s = stats[profile][level]
                s["attempts"] += 1
                s["wins"] += w[2] == "won"
                s["seconds"].append(float(fields["seconds"]))
                s["earned"] += int(fields["earned"])
                s["spent"] += int(fields["spent"])
                furthest = max(furthest, int(fields["current"]))
        reached[profile].append(furthest)
    return stats, reached, strokes


def percentile(values, q):
    if not values:
        return None
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))]


def stroke_figures(strokes):
    """The figures a human-like stroke model is judged by, over the shape glyphs' strokes that meant
    the target's glyph and still had it on screen at the release: own-template score (a stroke the
    reader refused or read as another glyph scores 0 here, below every threshold), share below 3.1
    and below 1.7, and share at or above the glyph's perfect score."""
    kept = [(read, score, lo, hi) for read, score, lo, hi, kind, how in strokes
            if kind == "shape" and how != "mixup" and read != "gone"]
    if not kept:
        return None
    own = [score if read == "own" else 0.0 for read, score, lo, hi in kept]
    n = len(kept)
    return {
        "n": n,
        "p10": percentile(own, 0.1),
        "median": percentile(own, 0.5),
        "below31": 100.0 * sum(v < 3.1 for v in own) / n,
        "below17": 100.0 * sum(v < 1.7 for v in own) / n,
        "refused": 100.0 * sum(read == "none" for read, _, _, _ in kept) / n,
        "misread": 100.0 * sum(read == "other" for read, _, _, _ in kept) / n,
        "perfect": 100.0 * sum(read == "own" and score >= hi for read, score, lo, hi in kept) / n,
    }


# ---- a tiny raster canvas with a 5x7 font ----
FONT = {
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "%": "11000110010001000100010000100110011", " ": "0" * 35, "-": "00000000000000011111000000000000000",
    ".": "00000000000000000000000000110001100", "/": "00001000010001000100010001000010000",
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11100100101000110001100011001011100",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "K": "10001100101010011000101001001010001",
    "L": "10000100001000010000100001000011111", "M": "10001110111010110101100011000110001",
    "N": "10001100011100110101100111000110001", "O": "01110100011000110001100011000101110",
    "P": "11110100011000111110100001000010000", "Q": "01110100011000110001101011001001101", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "Y": "10001100010101000100001000010000100",
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([255] * (w * h * 3))

    def rect(self, x0, y0, x1, y1, c):
        x0, x1 = max(0, int(min(x0, x1))), min(self.w, int(max(x0, x1)))
        y0, y1 = max(0, int(min(y0, y1))), min(self.h, int(max(y0, y1)))
        row = bytes(c) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def line(self, x0, y0, x1, y1, c, t=2):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            x = x0 + (x1 - x0) * k / n
            y = y0 + (y1 - y0) * k / n
            self.rect(x - t / 2, y - t / 2, x + t / 2 + 1, y + t / 2 + 1, c)

    def text(self, x, y, s, c=(40, 40, 40), scale=2):
        for ch in s.upper():
            bits = FONT.get(ch, FONT[" "])
            for r in range(7):
                for col in range(5):
                    if bits[r * 5 + col] == "1":
                        self.rect(x + col * scale, y + r * scale, x + (col + 1) * scale, y + (r + 1) * scale, c)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def panel(cv, top, height, title, count, bosses, series, ymax, yticks, left=90, right=30):
    """Draws one chart: `series` is a list of (colour, [value or None per level], style)."""
    width = cv.w - left - right
    bottom = top + height
    cv.text(left, top - 26, title, scale=2)
    step = width / max(1, count)
    for b in bosses:
        cv.rect(left + b * step, top, left + (b + 1) * step, bottom, (238, 232, 250))
    for v in yticks:
        y = bottom - v / ymax * height
        cv.line(left, y, left + width, y, (225, 225, 225), 1)
        label = str(v)
        cv.text(left - 10 - len(label) * 12, y - 7, label, scale=2)
    cv.line(left, bottom, left + width, bottom, (90, 90, 90), 1)
    cv.line(left, top, left, bottom, (90, 90, 90), 1)
    for i in range(0, count, 5):
        cv.text(left + (i + 0.5) * step - 6, bottom + 8, str(i + 1), scale=2)
    for colour, values, style in series:
        if style == "bars":
            for i, v in enumerate(values):
                if v is None:
                    continue
                x = left + i * step
                cv.rect(x + step * colour[1], bottom - min(v, ymax) / ymax * height, x + step * colour[2], bottom,
                        colour[0])
        else:
            prev = None
            for i, v in enumerate(values):
                if v is None:
                    prev = None
                    continue
                p = (left + (i + 0.5) * step, bottom - min(v, ymax) / ymax * height)
                cv.rect(p[0] - 3, p[1] - 3, p[0] + 4, p[1] + 4, colour)
                if prev:
                    cv.line(prev[0], prev[1], p[0], p[1], colour, 2)
                prev = p


def main(out, levels_csv):
    count, bosses = read_levels(levels_csv)
    stats, reached, strokes = read_runs(out)

    def per_level(profile, fn):
        return [fn(stats[profile][i]) if stats[profile][i]["attempts"] else None for i in range(count)]

    win = {p: per_level(p, lambda s: 100.0 * s["wins"] / s["attempts"]) for p in PROFILES}
    length = {p: per_level(p, lambda s: sum(s["seconds"]) / len(s["seconds"])) for p in PROFILES}
    earned = {p: per_level(p, lambda s: s["earned"] / s["attempts"]) for p in PROFILES}
    spent = {p: per_level(p, lambda s: s["spent"] / max(1, len(reached[p]))) for p in PROFILES}

    cv = Canvas(1200, 1180)
    cv.text(90, 16, "BALANCE - WIN % PER LEVEL - COINS - LEVEL LENGTH", scale=3)
    cv.rect(90, 50, 110, 64, COLOURS["novice"]); cv.text(116, 50, "NOVICE")
    cv.rect(230, 50, 250, 64, COLOURS["skilled"]); cv.text(256, 50, "SKILLED")
    cv.rect(380, 50, 400, 64, (238, 232, 250)); cv.text(406, 50, "BOSS LEVEL")
    panel(cv, 110, 280, "WIN % PER ATTEMPT", count, bosses,
          [(COLOURS[p], win[p], "line") for p in PROFILES], 100, [0, 25, 50, 75, 100])
    top_coins = max([v for p in PROFILES for v in earned[p] + spent[p] if v] + [1])
    ymax = int(top_coins * 1.1 / 100 + 1) * 100
    panel(cv, 480, 280, "COINS PER ATTEMPT EARNED - BARS; SPENT IN THE MENU BEFORE IT PER CAMPAIGN - DOTS", count, bosses,
          [((COLOURS["novice"], 0.1, 0.5), earned["novice"], "bars"),
           ((COLOURS["skilled"], 0.5, 0.9), earned["skilled"], "bars")] +
          [(tuple(max(0, c - 60) for c in COLOURS[p]), spent[p], "line") for p in PROFILES],
          ymax, [0, ymax // 2, ymax])
    panel(cv, 850, 280, "LEVEL LENGTH IN SECONDS - TARGET 40 TO 120", count, bosses,
          [(COLOURS[p], length[p], "line") for p in PROFILES], 150, [0, 40, 80, 120, 150])
    cv.save(os.path.join(out, "chart.png"))

    def shown(level_index):  # a furthest level index as the player counts levels
        return min(level_index, count - 1) + 1

    def fmt(v, pattern="{:.0f}"):
        return "-" if v is None else pattern.format(v)

    lines = ["# Balance report", "",
             "Each profile played the campaign from a fresh install over %d seeds, retrying lost levels and "
             "shopping in the menu as its policy says. Win rate is per attempt." % len(reached["novice"]), "",
             "Furthest level unlocked per campaign (as shown to the player; past the last level the game "
             "replays late ones): " + "; ".join(
                 "%s lowest %d, median %d, highest %d" % (
                     p, shown(min(reached[p], default=0)), shown(percentile(reached[p], 0.5) or 0),
                     shown(max(reached[p], default=0)))
                 for p in PROFILES), "",
             "| level | boss | novice win % | novice tries | skilled win % | skilled tries | novice s | skilled s | "
             "novice coins/try | skilled coins/try |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for i in range(count):
        n, s = stats["novice"][i], stats["skilled"][i]
        lines.append("| %d | %s | %s | %d | %s | %d | %s | %s | %s | %s |" % (
            i + 1, "boss" if i in bosses else "", fmt(win["novice"][i]), n["attempts"], fmt(win["skilled"][i]),
            s["attempts"], fmt(length["novice"][i]), fmt(length["skilled"][i]), fmt(earned["novice"][i]),
            fmt(earned["skilled"][i])))
    total_spent = {p: sum(stats[p][i]["spent"] for i in range(count)) for p in PROFILES}
    lines += ["", "Coins spent in the menu per campaign: novice %d, skilled %d." % tuple(
        total_spent[p] // max(1, len(reached[p])) for p in PROFILES), ""]
    lines += ["## Strokes", "",
              "Shape-glyph strokes that meant the target's glyph (mix-ups left out) and still had it on screen at the "
              "release. Own score: the reader's score when it read the stroke as meant, 0 when it refused it or read "
              "another glyph. The human figures the noise model aims at: median own score about 5-7, about 10 % "
              "below 3.1 and 2-5 % below 1.7 for a novice; a skilled player perfect about a quarter to a third of "
              "the time.", "",
              "| profile | strokes | p10 | median | below 3.1 % | below 1.7 % | refused % | misread % | perfect % |",
              "|---|---|---|---|---|---|---|---|---|"]
    for p in PROFILES:
        f = stroke_figures(strokes[p])
        if f:
            lines.append("| %s | %d | %.2f | %.2f | %.1f | %.1f | %.1f | %.1f | %.1f |" % (
                p, f["n"], f["p10"], f["median"], f["below31"], f["below17"], f["refused"], f["misread"],
                f["perfect"]))
    lines += ["", "![chart](chart.png)", ""]
    with open(os.path.join(out, "report.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
