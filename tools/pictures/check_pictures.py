#!/usr/bin/env python3
"""Checks resources/pictures/*.json against the picture format and the default colour rows.

Exit status 1 and one line per fault when anything is wrong. `--self-test` runs the
checks on small broken pictures to show each one is caught.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import palette  # noqa: E402

PICS = os.path.join(palette.ROOT, "resources", "pictures")
COLOR = re.compile(r"^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$")
REGION = re.compile(r"^([SML])(0|[1-9][0-9]*)$")
EPS = 1e-9


def _num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _pair(v):
    return isinstance(v, list) and len(v) == 2 and all(_num(x) for x in v)


def _orient(a, b, c):
    v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return 0 if abs(v) < EPS else (1 if v > 0 else -1)


def _on_seg(a, b, c):
    return min(a[0], b[0]) - EPS <= c[0] <= max(a[0], b[0]) + EPS and min(a[1], b[1]) - EPS <= c[1] <= max(a[1], b[1]) + EPS


def segments_cross(a, b, c, d):
    o1, o2, o3, o4 = _orient(a, b, c), _orient(a, b, d), _orient(c, d, a), _orient(c, d, b)
    if o1 != o2 and o3 != o4:
        return True
    if o1 == 0 and _on_seg(a, b, c) or o2 == 0 and _on_seg(a, b, d):
        return True
    if o3 == 0 and _on_seg(c, d, a) or o4 == 0 and _on_seg(c, d, b):
        return True
    return False


def polygon_is_simple(pts):
    """No two non-adjacent edges touch, adjacent edges share only their vertex, no repeated vertex."""
    n = len(pts)
    if len({(p[0], p[1]) for p in pts}) != n:
        return False
    # bounding boxes first: the pictures have a few thousand edges, keep this quick
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]
    boxes = [(min(a[0], b[0]), max(a[0], b[0]), min(a[1], b[1]), max(a[1], b[1])) for a, b in edges]
    order = sorted(range(n), key=lambda i: boxes[i][0])
    active = []
    for i in order:
        bi = boxes[i]
        active = [j for j in active if boxes[j][1] >= bi[0] - EPS]
        for j in active:
            bj = boxes[j]
            if bj[2] > bi[3] + EPS or bi[2] > bj[3] + EPS:
                continue
            lo, hi = min(i, j), max(i, j)
            adjacent = hi - lo == 1 or (lo == 0 and hi == n - 1)
            a, b = edges[i]
            c, d = edges[j]
            if adjacent:
                # share exactly one vertex: fault only if they fold back over each other
                shared = b if i + 1 == j or (i == n - 1 and j == 0) else a
                oi = a if shared is b else b
                oj = d if shared is c else c
                if _orient(shared, oi, oj) == 0 and _on_seg(shared, oi, oj) or \
                        _orient(shared, oj, oi) == 0 and _on_seg(shared, oj, oi):
                    return False
                if n == 3:
                    continue
            elif segments_cross(a, b, c, d):
                return False
        active.append(i)
    return True


def _inside(v):
    return -EPS <= v <= 100 + EPS


def check_picture(pic, row):
    """Faults of one picture given its default colour row (S, M, L index lists)."""
    faults = []
    if not isinstance(pic, dict):
        return ["not an object"]
    extra = set(pic) - {"name", "size", "shapes"}
    if extra:
        faults.append("unknown keys %s" % sorted(extra))
    if not isinstance(pic.get("name"), str) or not pic.get("name"):
        faults.append("name missing")
    if pic.get("size") != [100, 100]:
        faults.append("size is not [100, 100]")
    shapes = pic.get("shapes")
    if not isinstance(shapes, list) or not shapes:
        return faults + ["shapes missing or empty"]
    used = {"S": set(), "M": set(), "L": set()}
    for i, s in enumerate(shapes):
        where = "shape %d" % i
        if not isinstance(s, dict):
            faults.append(where + ": not an object")
            continue
        kind = s.get("shape")
        geo = {"ellipse": {"center", "radius"}, "rect": {"rect", "corner"}, "polygon": {"points"},
               "ring": {"center", "radius", "thickness"}}.get(kind)
        if geo is None:
            faults.append(where + ": unknown shape %r" % kind)
            continue
        paints = [k for k in ("region", "color") if k in s]
        if len(paints) != 1:
            faults.append(where + ": needs exactly one of region/color")
        allowed = geo | {"shape", "region", "color"}
        if set(s) - allowed:
            faults.append(where + ": unknown keys %s" % sorted(set(s) - allowed))
        if "region" in s:
            m = REGION.match(str(s["region"]))
            if not m:
                faults.append(where + ": bad region %r" % s["region"])
            else:
                used[m.group(1)].add(int(m.group(2)))
        if "color" in s and not (isinstance(s["color"], str) and COLOR.match(s["color"])):
            faults.append(where + ": bad color %r" % s.get("color"))
        if kind in ("ellipse", "ring"):
            c, r = s.get("center"), s.get("radius")
            if not (_pair(c) and _pair(r)) or r[0] <= 0 or r[1] <= 0:
                faults.append(where + ": bad center/radius")
                continue
            if not all(_inside(v) for v in (c[0] - r[0], c[0] + r[0], c[1] - r[1], c[1] + r[1])):
                faults.append(where + ": leaves the box")
            if kind == "ring":
                t = s.get("thickness")
                if not _num(t) or t <= 0 or t > min(r):
                    faults.append(where + ": bad thickness")
        elif kind == "rect":
            r = s.get("rect")
            if not (isinstance(r, list) and len(r) == 4 and all(_num(v) for v in r)) or r[2] <= 0 or r[3] <= 0:
                faults.append(where + ": bad rect")
                continue
            if not all(_inside(v) for v in (r[0], r[1], r[0] + r[2], r[1] + r[3])):
                faults.append(where + ": leaves the box")
            cr = s.get("corner", 0)
            if not _num(cr) or cr < 0:
                faults.append(where + ": bad corner")
        else:
            pts = s.get("points")
            if not isinstance(pts, list) or len(pts) < 3 or not all(_pair(p) for p in pts):
                faults.append(where + ": polygon needs >= 3 [x, y] points")
                continue
            if not all(_inside(p[0]) and _inside(p[1]) for p in pts):
                faults.append(where + ": leaves the box")
            if not polygon_is_simple([tuple(p) for p in pts]):
                faults.append(where + ": polygon is not simple")
    for cls, want in zip("SML", row):
        if used[cls] != set(range(len(want))):
            faults.append("regions %s: uses %s, row wants 0..%d" % (cls, sorted(used[cls]), len(want) - 1))
    return faults


def check_all():
    rows = palette.default_rows()
    faults = []
    names = {}
    files = sorted(f for f in os.listdir(PICS) if f.endswith(".json")) if os.path.isdir(PICS) else []
    for f in files:
        if not re.match(r"^(0|[1-9][0-9]*)\.json$", f) or int(f[:-5]) >= len(rows):
            faults.append("%s: not a picture file name" % f)
    for p in range(len(rows)):
        path = os.path.join(PICS, "%d.json" % p)
        if not os.path.exists(path):
            faults.append("%d.json: missing" % p)
            continue
        try:
            with open(path, encoding="utf-8") as f:
                pic = json.load(f)
        except ValueError as e:
            faults.append("%d.json: not JSON (%s)" % (p, e))
            continue
        faults += ["%d.json: %s" % (p, x) for x in check_picture(pic, rows[p])]
        if isinstance(pic, dict) and isinstance(pic.get("name"), str):
            if pic["name"] in names:
                faults.append("%d.json: name %r also used by %d" % (p, pic["name"], names[pic["name"]]))
            names[pic["name"]] = p
    return faults


def self_test():
    row = ([1], [], [2])
    good = {"name": "T", "size": [100, 100], "shapes": [
        {"shape": "rect", "rect": [0, 0, 100, 100], "corner": 10, "region": "L0"},
        {"shape": "polygon", "points": [[10, 10], [90, 10], [50, 80]], "region": "S0"}]}
    assert check_picture(good, row) == [], check_picture(good, row)

    def broken(change):
        pic = json.loads(json.dumps(good))
        change(pic)
        return check_picture(pic, row)

    cases = {
        "bow tie": lambda p: p["shapes"][1].update(points=[[10, 10], [90, 90], [90, 10], [10, 90]]),
        "two points": lambda p: p["shapes"][1].update(points=[[10, 10], [90, 90]]),
        "outside": lambda p: p["shapes"][1].update(points=[[10, 10], [101, 10], [50, 80]]),
        "missing S0": lambda p: p["shapes"][1].update(region="S1"),
        "extra M": lambda p: p["shapes"].append({"shape": "ellipse", "center": [5, 5], "radius": [2, 2], "region": "M0"}),
        "both paints": lambda p: p["shapes"][1].update(color="#FFFFFF"),
        "bad colour": lambda p: p["shapes"][0].update(region=None) or p["shapes"][0].pop("region")
        or p["shapes"][0].update(color="red"),
        "ellipse off box": lambda p: p["shapes"].append({"shape": "ellipse", "center": [98, 50], "radius": [4, 4], "color": "#000000"}),
        "folded edge": lambda p: p["shapes"][1].update(points=[[10, 10], [90, 10], [50, 10], [50, 80]]),
        "repeat vertex": lambda p: p["shapes"][1].update(points=[[10, 10], [50, 50], [90, 10], [50, 50], [50, 90]]),
        "ring too thick": lambda p: p["shapes"].append({"shape": "ring", "center": [50, 50], "radius": [5, 5], "thickness": 6, "color": "#000000"}),
        "wrong size": lambda p: p.update(size=[100, 90]),
    }
    for name, change in cases.items():
        assert broken(change), "not caught: " + name
    print("self-test: %d broken pictures caught" % len(cases))


if __name__ == "__main__":
    if "--self-test" in sys.argv:
        self_test()
        sys.exit(0)
    fs = check_all()
    for f in fs:
        print(f)
    print("%d fault(s)" % len(fs))
    sys.exit(1 if fs else 0)
