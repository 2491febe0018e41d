#!/usr/bin/env python3
"""Draws the picture files as SVG/PNG for looking at them.

  preview.py [--out DIR] [--size PX] [--colors default|random|same] [--seed N] [pictures...]

Writes DIR/<p>.svg and DIR/<p>.png for every picture given (default: all) and a contact
sheet DIR/sheet.png. `random` paints every region with a random colour of its class,
`same` paints every region with the background colour: both show whether the fixed
outlines keep the subject readable whatever the player chooses.
"""
import argparse
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import palette  # noqa: E402

PICS = os.path.join(palette.ROOT, "resources", "pictures")


def svg_color(c):
    c = c.lstrip("#")
    if len(c) == 8:
        return "#" + c[:6], int(c[6:], 16) / 255.0
    return "#" + c, 1.0


def region_colors(p, mode, rng, pools, rows):
    s, m, l = rows[p]
    cols = {}
    for cls, idxs, pl in (("S", s, pools["S"]), ("M", m, pools["M"]), ("L", l, pools["L"])):
        for k, ci in enumerate(idxs):
            if mode == "default":
                cols["%s%d" % (cls, k)] = pl[ci]
            elif mode == "random":
                cols["%s%d" % (cls, k)] = rng.choice(pl)
    if mode == "same":
        bg = pools["L"][l[0]] if l else "#cccccc"
        for cls, idxs in (("S", s), ("M", m), ("L", l)):
            for k in range(len(idxs)):
                cols["%s%d" % (cls, k)] = bg
    return cols


def to_svg(pic, cols, px):
    w, h = pic["size"]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g">' % (px, px, w, h)]
    for s in pic["shapes"]:
        if "region" in s:
            fill, op = cols.get(s["region"], "#ff00ff"), 1.0
        else:
            fill, op = svg_color(s["color"])
        paint = 'fill="%s" fill-opacity="%.3f"' % (fill, op)
        k = s["shape"]
        if k == "ellipse":
            (cx, cy), (rx, ry) = s["center"], s["radius"]
            out.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, paint))
        elif k == "rect":
            x, y, rw, rh = s["rect"]
            r = s.get("corner", 0)
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, rw, rh, r, paint))
        elif k == "polygon":
            pts = " ".join("%g,%g" % (x, y) for x, y in s["points"])
            out.append('<polygon points="%s" %s/>' % (pts, paint))
        elif k == "ring":
            # the band lies inside the radius, thickness measured inwards
            (cx, cy), (rx, ry), t = s["center"], s["radius"], s["thickness"]
            d = ("M %g %g a %g %g 0 1 0 %g 0 a %g %g 0 1 0 %g 0 Z " % (cx - rx, cy, rx, ry, 2 * rx, rx, ry, -2 * rx)
                 + "M %g %g a %g %g 0 1 1 %g 0 a %g %g 0 1 1 %g 0 Z" % (cx - rx + t, cy, rx - t, ry - t, 2 * (rx - t),
                                                                         rx - t, ry - t, -2 * (rx - t)))
            out.append('<path d="%s" fill-rule="evenodd" %s/>' % (d, paint))
    out.append("</svg>")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default="/tmp/pictures-preview")
    ap.add_argument("--size", type=int, default=200)
    ap.add_argument("--colors", default="default", choices=["default", "random", "same"])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--tile", default="")
    ap.add_argument("pictures", nargs="*", type=int)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    pools = {c: palette.pool(c) for c in "SML"}
    rows = palette.default_rows()
    rng = random.Random(a.seed)
    picks = a.pictures or [p for p in range(len(rows)) if os.path.exists(os.path.join(PICS, "%d.json" % p))]
    pngs = []
    for p in picks:
        with open(os.path.join(PICS, "%d.json" % p)) as f:
            pic = json.load(f)
        svg = to_svg(pic, region_colors(p, a.colors, rng, pools, rows), a.size)
        sp = os.path.join(a.out, "%d.svg" % p)
        pp = os.path.join(a.out, "%d.png" % p)
        with open(sp, "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", pp, sp], check=True)
        pngs.append((p, pic["name"], pp))
    if len(pngs) > 1:
        args = ["montage"]
        for p, name, pp in pngs:
            args += ["-label", "%d %s" % (p, name), pp]
        args += ["-tile", a.tile or "10x", "-geometry", "+6+6", "-pointsize", "12", "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                 os.path.join(a.out, "sheet.png")]
        subprocess.run(args, check=True)
    print("wrote", len(pngs), "pictures to", a.out)


if __name__ == "__main__":
    main()
