#!/usr/bin/env python3
"""Plays a level headless at a fixed pace, one whole line every PACE seconds, and takes
screenshots on the way: docs/honest-clock/. The board is read once from a state dump;
the clears and falls that follow are worked out here (cells fall straight down into a
cleared gap), so the whole game is one run.

usage: pace_shots.py BUILD LEVEL LANG OUTDIR [PACE [SHOT_SECONDS...]]
SHOT_SECONDS are seconds of play after which a screenshot (and a dump) is taken;
"missed" takes one just after the pass mark is missed."""
import json, os, subprocess, sys, tempfile

build, level, lang, outdir = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
pace = float(sys.argv[5]) if len(sys.argv) > 5 else 6.0
shots = sys.argv[6:] or ["1"]
exe = os.path.join(build, "quorvel")
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp(prefix="pace_shots_")
# Every level before this one won, so its button is open and the map scrolled to it.
prefs = {"ints": {"HasSelectedProfile": 1, "PassedLevelCount": max(level - 1, 0), "HasPlayedBasicModeLevel2": 1,
                  "UsedHintCount": 1, "HasSeenLength4": 1, "HasSeenLength3": 1, "HasShownRateUs": 1},
         "floats": {}, "strings": {"BasicModeLevelHighScore": "|".join(["-1"] + ["30000"] * (level - 1) + ["-1"] * (201 - level))}}
opening = f"wait 1.5\ntap MainView/LevelMap/Viewport/Content/Level{level}\nwait 3.2\n"


def run(script):
    data = os.path.join(work, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    os.makedirs(data)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump(prefs, f)
    path = os.path.join(work, "run.txt")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([exe, "--headless", "--seed", "7", "--lang", lang, "--script", path, "--data-dir", data],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


start = os.path.join(work, "start.json")
run(opening + f"dump {start}\n")
game = json.load(open(start))["game"]
board = game["board"]
bw, bh, n = board["width"], board["height"], board["lineLength"]
rx, ry, rw, rh = board["rect"]
columns = [[c for c in col if c >= 0] for col in board["cells"]]  # bottom up


def point(x, y):
    return int(rx + (2 * x + 1) * rw / (2 * bw)), int(ry + rh - (2 * y + 1) * rh / (2 * bh))


def next_line():
    cells = {}
    for x, col in enumerate(columns):
        for y, index in enumerate(col):
            cells.setdefault(index, []).append((x, y))
    for index in sorted(cells, reverse=True):
        c = sorted(cells[index])
        if len(c) != n:
            continue
        xs, ys = {p[0] for p in c}, {p[1] for p in c}
        if len(ys) == 1 and max(xs) - min(xs) == n - 1:
            return index, c
        if len(xs) == 1 and max(ys) - min(ys) == n - 1:
            return index, c
    return None


def clear(index):
    for x in range(len(columns)):
        columns[x] = [c for c in columns[x] if c != index]


def shot_name(label):
    return os.path.join(outdir, f"level{level}-{label}-{lang}")


due = sorted([s for s in shots if s != "missed"], key=float)
script, elapsed = opening, 0.0
deadline_missed_at = None
if "missed" in shots:
    # The pass mark is missed once the clock shows less than the deadline: with the
    # lines worth their base points only, the deadline stays where it starts.
    deadline_missed_at = game["countdownSecondsLeft"] - (game["passDeadline"] - 1) + 0.1
    due.append(str(deadline_missed_at))
    due.sort(key=float)


def take(until):
    global script, elapsed
    while due and float(due[0]) <= until:
        s = float(due.pop(0))
        script += f"wait {s - elapsed:.3f}\n"
        elapsed = s
        label = "missed" if deadline_missed_at is not None and abs(s - deadline_missed_at) < 1e-6 else f"{int(s)}s"
        script += f"screenshot {shot_name(label)}.png\ndump {shot_name(label)}.json\n"


while True:
    found = next_line()
    if not found:
        break
    index, cells = found
    at = elapsed + pace
    take(at - 0.3)
    script += f"wait {at - 0.3 - elapsed:.3f}\n"
    (x1, y1), (x2, y2) = cells[0], cells[-1]
    p1, p2 = point(x1, y1), point(x2, y2)
    script += f"drag {p1[0]} {p1[1]} {p2[0]} {p2[1]} 0.3\n"
    elapsed = at
    clear(index)
take(1e9)
os.makedirs(outdir, exist_ok=True)
run(script)
for f in sorted(os.listdir(outdir)):
    if f.endswith(".json") and f.startswith(f"level{level}-") and f.endswith(f"-{lang}.json"):
        g = json.load(open(os.path.join(outdir, f)))["game"]
        print(f, {k: g.get(k) for k in ("gameState", "currentScore", "linesLeft", "countdownSecondsLeft",
                                         "projectedScore", "projectedStars", "passDeadline", "passMissed")})
