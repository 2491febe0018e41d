#!/usr/bin/python3
# Plays the board of the day headless against a local quorvel-server with a test clock
# (a Monday after the build's day) and writes the screenshots of docs/daily/: the
# entry on the map, a board half cleared, and the result with a leaderboard of five
# players, in English and German. Needs build/quorvel and build/server/quorvel-server.
#   /usr/bin/python3 scripts/daily_screens.py [BUILD] [OUT]
import json, os, re, shutil, subprocess, sys, tempfile, time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "docs/daily")
game, server_exe = f"{build}/quorvel", f"{build}/server/quorvel-server"
prefs = ('{"ints":{"HasSelectedProfile":1,"PassedLevelCount":5,"HasPlayedBasicModeLevel2":1,'
         '"UsedHintCount":1,"HasSeenLength4":1},"floats":{},"strings":{}}')
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def offered_name(install_id, turn):
    # The game's own offer (DailyPart::OfferedName): FNV-1a of the id and the turn.
    first = "Calm Swift Brave Sunny Quiet Bold Lucky Bright Merry Keen Gentle Jolly".split()
    second = "Otter Heron Finch Badger Lynx Robin Panda Koala Gecko Puffin Marten Tapir".split()
    h = 1469598103934665603
    for c in (install_id + "#" + str(turn)).encode():
        h = ((h ^ c) * 1099511628211) % 2**64
    return f"{first[h % 12]} {second[(h // 12) % 12]} {10 + (h // 144) % 90}"


def monday_noon_ms():
    t = (int(time.time() * 1000) // 86400000 + 2) * 86400000 - 8 * 3600000 + 12 * 3600000
    while ((t // 1000 + 8 * 3600) // 86400 + 3) % 7 != 0:
        t += 86400000
    return t


def main(lang, work):
    now = monday_noon_ms()
    day = (now // 1000 + 8 * 3600) // 86400
    srv = subprocess.Popen([server_exe, "--port", "0", "--db", f"{work}/events.db", "--allow-test-clock",
                            "--fixed-time", str(now)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    url = None
    while not url:
        m = re.search(r"(http://127\.0\.0\.1:\d+)", srv.stdout.readline())
        url = m and m.group(1)

    def run(name, script, install_id=None):
        data = f"{work}/{name}"
        os.makedirs(data, exist_ok=True)
        if not os.path.exists(f"{data}/prefs.json"):
            open(f"{data}/prefs.json", "w").write(prefs)
        if install_id:
            open(f"{data}/install-id", "w").write(install_id)
        open(f"{work}/{name}.txt", "w").write(script + f"dump {work}/{name}.json\n")
        r = subprocess.run([game, "--headless", "--seed", "7", "--lang", lang, "--script", f"{work}/{name}.txt",
                            "--data-dir", data, "--backend", url], capture_output=True, text=True, env=env)
        if r.returncode:
            sys.exit(f"{name}: {r.stderr[-1500:]}")
        return json.load(open(f"{work}/{name}.json"))

    opening = f"wait 2\nwait-until daily.day {day} 20\ntap MainView/DailyEntry\nwait 4\n"
    drags = []
    # One line at a time: the highest line whose cells stand whole, read from the dump.
    for _ in range(80):
        shutil.rmtree(f"{work}/probe", ignore_errors=True)
        board = run("probe", opening + "".join(drags))["game"]
        if board["gameState"] != "Playing":
            break
        b = board["board"]
        cells, w, h, n = b["cells"], b["width"], b["height"], b["lineLength"]
        best = None
        for x in range(w):
            for y in range(h):
                i = cells[x][y]
                for dx, dy in ((1, 0), (0, 1)):
                    ends = [(x + k * dx, y + k * dy) for k in range(n)]
                    if i >= 0 and all(0 <= a < w and 0 <= c < h and cells[a][c] == i for a, c in ends):
                        if best is None or i > best[0]:
                            best = (i, ends[0], ends[-1])
        rx, ry, rw, rh = b["rect"]
        px = lambda p: (int(rx + (p[0] + .5) * rw / w), int(ry + rh - (p[1] + .5) * rh / h))
        (x1, y1), (x2, y2) = px(best[1]), px(best[2])
        drags.append(f"drag {x1} {y1} {x2} {y2} 0.3\nwait 0.5\n")
    for k in range(3):
        slower = "".join(drags).replace("wait 0.5", f"wait {0.5 + 0.7 * k:.1f}")
        run(f"player{k}", opening + slower + "wait 3\nwait-until daily.submission sent 20\n" +
            "tap GameView/DailyResultPanel/Card/NameButton\nwait 2\n" * (k + 1))
    me = "0123456789abcdef0123456789abcdef"
    half = len(drags) // 2
    run("me", f"wait 2\nwait-until daily.day {day} 20\nscreenshot {out}/entry-{lang}.png\ntap MainView/DailyEntry\n"
        f"wait 4\n" + "".join(drags[:half]) + f"screenshot {out}/board-{lang}.png\n" + "".join(drags[half:]) +
        "wait 3\nwait-until daily.submission sent 20\ntap GameView/DailyResultPanel/Card/NameButton\n"
        f"wait-until daily.board.you.nickname {offered_name(me, 0)} 20\nwait 1\nscreenshot {out}/result-{lang}.png\n",
        install_id=me)
    srv.terminate()
    srv.wait()


os.makedirs(out, exist_ok=True)
for lang in ("en", "de"):
    with tempfile.TemporaryDirectory() as work:
        main(lang, work)
print(f"screenshots in {out}")
