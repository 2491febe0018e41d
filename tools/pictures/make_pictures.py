#!/usr/bin/env python3
"""Generates resources/pictures/<p>.json, the profile pictures.

  make_pictures.py [pictures...]     (default: all that are defined)

Each picture is one function below. Regions: L0 is the background, M the big parts of
the subject, S the details; their counts follow the default colour rows of the pictures.
Fixed parts (outlines, pupils, highlights, shading) use colours that read over any
palette colour, because the player can repaint every region.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pic import *  # noqa: E402,F401,F403
import pic as P  # noqa: E402

PICS = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "pictures")
ART = {}


def art(p, name):
    def deco(f):
        ART[p] = (name, f)
        return f
    return deco


def face(cx, cy, dx=10, r=3.2, mouth="smile", blush=None, blush_dy=7, blush_dx=None):
    """Eyes, optional cheeks and a mouth: the friendly face most subjects share."""
    out = eye(cx - dx, cy, r) + eye(cx + dx, cy, r)
    if blush:
        out += cheeks(cx, cy + blush_dy, blush_dx or dx + 5, blush)
    if mouth == "smile":
        out += smile(cx, cy + 9, 3.4, 1.4)
    elif mouth == "cat":
        out += cat_mouth(cx, cy + 8.5, 2.4)
    elif mouth == "open":
        out += open_mouth(cx, cy + 8, 4, 3.4)
    return out


def bg_dots(spots, p=SHINE2):
    out = []
    for x, y, r in spots:
        out += circle(x, y, r, p)
    return out


def cloud(cx, cy, s, p="#FFFFFF66"):
    return (ellipse(cx, cy, 7 * s, 4.5 * s, p) + circle(cx - 5 * s, cy + 0.8 * s, 3.6 * s, p)
            + circle(cx + 5.5 * s, cy + 1 * s, 3.2 * s, p))


# ---------------------------------------------------------------- 0-9

@art(0, "Sun")
def sun():
    out = background("L0")
    out += cloud(20, 20, 1.1) + cloud(80, 84, 1.0)
    rays = []
    for i in range(24):
        a = math.radians(i * 15 - 90)
        rr = 44 if i % 2 == 0 else 31
        rays.append((50 + rr * math.cos(a), 50 + rr * math.sin(a)))
    rp = catmull(rays, 4)
    out += poly(offset(rp, OUT), INK) + poly(rp, "S0")
    out += o_ellipse(50, 50, 27, 27, "M0")
    out += shade_low(50, 50, 27, 27, 0.22)
    out += shine_spot(50, 50, 27, 27)
    out += closed_eye(40, 48, 4, 1.6) + closed_eye(60, 48, 4, 1.6)
    out += cheeks(50, 56, 15, BLUSH, 4.2, 2.8)
    out += smile(50, 61, 5, 1.6)
    return out


@art(1, "Hedgehog")
def hedgehog():
    out = background("L0")
    out += ellipse(50, 90, 40, 6, SHADE)
    spikes = []
    n = 22
    for i in range(n * 2 + 1):
        a = math.radians(-200 + i * 220 / (n * 2))
        rr = 33 if i % 2 == 0 else 42
        spikes.append((50 + rr * math.cos(a), 55 + rr * 0.92 * math.sin(a)))
    spikes += ell_pts(50, 55, 33, 30, 20, 160, 12)
    sp = catmull(spikes, 3)
    out += poly(offset(sp, OUT), INK) + poly(sp, "M0")
    out += crescent(50, 52, 38, 36, 0, -6, SHADE)
    # feet
    out += o_ellipse(37, 86, 7, 4.5, "S0") + o_ellipse(63, 86, 7, 4.5, "S0")
    # face
    fp = catmull([(50, 38), (68, 44), (72, 62), (60, 80), (50, 82), (40, 80), (28, 62), (32, 44)], 6)
    out += poly(offset(fp, OUT), INK) + poly(fp, "S0")
    out += shine_spot(50, 58, 22, 22)
    out += o_ellipse(27, 40, 5, 5, "S0") + o_ellipse(73, 40, 5, 5, "S0")
    out += ellipse(27, 40, 2.6, 2.6, BLUSH) + ellipse(73, 40, 2.6, 2.6, BLUSH)
    out += eye(42, 57, 3.2) + eye(58, 57, 3.2)
    out += cheeks(50, 66, 13, BLUSH, 3.4, 2.2)
    out += ellipse(50, 66, 4.2, 3.4, "S1") + circle(48.8, 64.8, 1.1, SHINE)
    out += smile(50, 74, 2.6, 1.3)
    return out


@art(2, "Chick")
def chick():
    out = background("L0")
    out += bg_dots([(16, 18, 3), (84, 24, 2.2), (22, 74, 2), (86, 64, 3)])
    # tuft and wings sit behind the body
    tuft = [(46, 27), (44, 16), (50, 22), (55, 13), (55, 26)]
    out += outlined_blob(tuft, "M0", per=5)
    out += outlined_blob([(26, 52), (15, 45), (18, 58), (28, 62)], "M0", per=5)
    out += outlined_blob([(74, 52), (85, 45), (82, 58), (72, 62)], "M0", per=5)
    out += o_ellipse(50, 50, 26, 25, "M0")
    out += shine_spot(50, 50, 26, 25)
    out += eye(41, 46, 3.4) + eye(59, 46, 3.4)
    out += cheeks(50, 54, 15, "S0", 4, 2.6)
    beak = [(44, 52), (56, 52), (50, 59)]
    out += poly(offset(beak, 1.4), INK) + poly(beak, "S2")
    # egg shell with a zigzag rim
    rim = []
    for i in range(11):
        x = 18 + 64 * i / 10
        rim.append((x, 62 if i % 2 == 0 else 69))
    bottom = ell_pts(50, 62, 33, 30, 0, 180, 30)
    shell = [(82, 62)] + [(x, y) for x, y in bottom[1:-1]] + rim[:-1]
    shell = [(x, y) for x, y in shell]
    out += poly(offset(shell, OUT), INK) + poly(shell, "S1")
    out += poly(ellipse_slice(50, 62, 33, 30, 80, 92), SHADE)
    out += rect(26, 74, 5, 3, 1.5, SHINE) + rect(66, 80, 4, 3, 1.5, SHINE)
    return out


@art(3, "Jellyfish")
def jellyfish():
    out = background("L0")
    out += bg_dots([(15, 20, 3.5), (20, 30, 2), (84, 16, 2.5), (86, 72, 3.5), (12, 80, 2.4)], "#FFFFFF44")
    # tentacles
    for i, x in enumerate((32, 44, 56, 68)):
        pts = [(x + 3.5 * math.sin(t / 3.0 + i), 52 + t * 3.2) for t in range(0, 12)]
        out += poly(band(pts, 6.5 + OUT * 2), INK)
    for i, x in enumerate((32, 44, 56, 68)):
        pts = [(x + 3.5 * math.sin(t / 3.0 + i), 52 + t * 3.2) for t in range(0, 12)]
        out += poly(band(pts, 6.5), "M1")
    # bell: a dome with a scalloped hem
    dome = ell_pts(50, 52, 34, 36, 180, 360, 30)
    hem = []
    for i in range(7):
        x0 = 84 - i * 68 / 7
        hem += ell_pts(x0 - 68 / 14, 52, 68 / 14, 5, 0, 180, 6)
    bell = dome + hem
    out += poly(offset(bell, OUT), INK) + poly(bell, "M0")
    out += shine_spot(50, 40, 30, 26)
    out += circle(30, 32, 3.5, "S1") + circle(70, 30, 2.6, "S1") + circle(62, 20, 2, "S1") + circle(38, 22, 2.2, "S1")
    out += eye(41, 40, 3.2) + eye(59, 40, 3.2)
    out += cheeks(50, 47, 16, "S0", 4, 2.6)
    out += smile(50, 49, 3, 1.4)
    return out


@art(4, "Frog")
def frog():
    out = background("L0")
    out += ellipse(50, 88, 40, 7, "#00000022")
    # eye bulbs behind the head
    out += o_ellipse(31, 36, 13, 12, "M1") + o_ellipse(69, 36, 13, 12, "M1")
    head = ell_pts(50, 60, 40, 27, n=60)
    out += poly(offset(head, OUT), INK) + poly(head, "M1")
    out += ellipse(31, 36, 13, 12, "M1") + ellipse(69, 36, 13, 12, "M1")
    out += crescent(50, 60, 40, 27, 0, -6, SHADE)
    out += o_ellipse(31, 36, 8.5, 8, "M0", 1.2) + o_ellipse(69, 36, 8.5, 8, "M0", 1.2)
    out += ellipse(32, 37, 4.5, 5, INK) + ellipse(70, 37, 4.5, 5, INK)
    out += circle(30.4, 35, 1.7, WHITE) + circle(68.4, 35, 1.7, WHITE)
    out += circle(20, 56, 2.2, "S1") + circle(80, 54, 2.6, "S1") + circle(74, 46, 1.6, "S1") + circle(26, 47, 1.6, "S1")
    out += cheeks(50, 60, 22, "S0", 4.6, 3)
    out += arc(50, 52, 16, 12, 25, 155, 1.8)
    out += shine_spot(50, 60, 40, 27)
    return out


@art(5, "Bunny")
def bunny():
    out = background("L0")
    out += bg_dots([(14, 16, 2.4), (86, 20, 3), (84, 84, 2.4)])
    lear = rot_ellipse_pts(38, 25, 8.5, 20, -12)
    rear = rot_ellipse_pts(62, 25, 8.5, 20, 12)
    out += poly(offset(lear, OUT), INK) + poly(offset(rear, OUT), INK)
    out += poly(lear, "M0") + poly(rear, "M0")
    out += poly(rot_ellipse_pts(38, 27, 4.5, 14, -12), "M1") + poly(rot_ellipse_pts(62, 27, 4.5, 14, 12), "M1")
    body = ell_pts(50, 98, 30, 20, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += o_ellipse(50, 62, 29, 25, "M0")
    out += shade_low(50, 62, 29, 25, 0.2)
    out += shine_spot(50, 62, 29, 25)
    out += eye(40, 58, 3.4) + eye(60, 58, 3.4)
    out += cheeks(50, 67, 17, "S0", 4.2, 2.8)
    out += ellipse(45.5, 70, 5.5, 4.5, "M2") + ellipse(54.5, 70, 5.5, 4.5, "M2")
    out += poly([(47, 65), (53, 65), (50, 68.5)], "#E86A78") 
    out += rect(47.6, 73.5, 4.8, 4, 1, WHITE) + rect(49.7, 73.5, 0.6, 4, 0, "#00000033")
    out += arc(45.5, 70, 4.5, 3.5, 30, 150, 1.2) + arc(54.5, 70, 4.5, 3.5, 30, 150, 1.2)
    return out


@art(6, "Puppy")
def puppy():
    out = background("L0")
    out += bg_dots([(14, 14, 2.6), (88, 18, 2), (10, 70, 2)])
    body = ell_pts(50, 102, 32, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    collar = ellipse_slice(50, 102, 32, 26, 75, 83)
    out += poly(collar, "S1") + poly(ellipse_slice(50, 102, 32, 26, 82.4, 83.6), INK)
    out += o_ellipse(50, 87, 5, 5, "S1", 1.4) + circle(48.5, 85.5, 1.4, SHINE)
    lear = [(27, 30), (15, 44), (15, 64), (22, 68), (30, 50)]
    rear = mirror(lear)
    out += outlined_blob(lear, "M1", per=6) + outlined_blob(rear, "M1", per=6)
    out += o_ellipse(50, 50, 25, 24, "M0")
    out += poly(rot_ellipse_pts(60, 44, 8, 7, 20), "M1")
    out += shade_low(50, 50, 25, 24, 0.18)
    out += eye(40.5, 46, 3.4) + eye(59.5, 46, 3.4)
    out += ellipse(50, 60, 10, 7.5, SHINE2)
    out += ellipse(50, 56, 5, 3.6, INK) + circle(48.6, 55, 1.2, SHINE)
    out += cat_mouth(50, 60, 2.6, 1.3)
    out += ellipse(50, 65.5, 2.6, 3, "#F2707A")
    out += cheeks(50, 58, 16, "S0", 3.8, 2.4)
    return out


@art(7, "Owl")
def owl():
    out = background("L0")
    out += bg_dots([(84, 14, 5), (14, 20, 2), (20, 30, 1.4)], "#FFFFFF77")
    branch = band([(4, 88), (50, 86), (96, 88)], 6, caps=False)
    body = [(50, 18), (62, 22), (74, 12), (76, 30), (82, 52), (78, 74), (64, 86), (50, 88), (36, 86), (22, 74),
            (18, 52), (24, 30), (26, 12), (38, 22)]
    bp = catmull(body, 6)
    out += poly(offset(bp, OUT), INK) + poly(bp, "M0")
    out += outlined_blob([(22, 50), (16, 64), (24, 78), (30, 62)], "M0", per=5)
    out += outlined_blob([(78, 50), (84, 64), (76, 78), (70, 62)], "M0", per=5)
    out += poly(ell_pts(50, 70, 17, 15, n=40), "S2")
    for x, y in ((44, 64), (56, 64), (50, 71), (42, 76), (58, 76)):
        out += arc(x, y, 3, 2.2, 20, 160, 1.2, SHADE2)
    out += poly(band([(4, 88), (50, 86), (96, 88)], 6 + 2 * OUT, caps=False), INK) + poly(branch, "#9A6B46")
    for x in (40, 46, 54, 60):
        out += o_ellipse(x, 86, 2.4, 3, "S1", 1.2)
    out += o_ellipse(38, 44, 11, 11, "S0") + o_ellipse(62, 44, 11, 11, "S0")
    out += ellipse(38, 45, 5.5, 6, INK) + ellipse(62, 45, 5.5, 6, INK)
    out += circle(36, 42.6, 2.2, WHITE) + circle(60, 42.6, 2.2, WHITE)
    beak = [(46, 53), (54, 53), (50, 61)]
    out += poly(offset(beak, 1.3), INK) + poly(beak, "S1")
    out += shine_spot(50, 40, 26, 22)
    return out


@art(8, "Bee")
def bee():
    out = background("L0")
    out += bg_dots([(14, 82, 3), (86, 86, 2.4), (88, 60, 1.6)])
    # antennae
    out += stroke(catmull([(44, 30), (40, 20), (33, 14)], 4, False), 1.8) + stroke(catmull([(56, 30), (60, 20), (67, 14)], 4, False), 1.8)
    out += o_ellipse(33, 14, 4, 4, "S0", 1.5) + o_ellipse(67, 14, 4, 4, "S0", 1.5)
    # wings
    lw = rot_ellipse_pts(27, 40, 14, 9, -30)
    rw = rot_ellipse_pts(73, 40, 14, 9, 30)
    out += poly(offset(lw, OUT), INK) + poly(lw, "S1") + poly(offset(rw, OUT), INK) + poly(rw, "S1")
    out += poly(offset(lw, -3), SHINE2) + poly(offset(rw, -3), SHINE2)
    out += o_ellipse(50, 58, 29, 28, "M0")
    out += poly(ellipse_slice(50, 58, 29, 28, 66, 74), "M1") + poly(ellipse_slice(50, 58, 29, 28, 80, 87), "M1")
    out += shade_low(50, 58, 29, 28, 0.15)
    out += shine_spot(50, 58, 29, 28)
    out += eye(41, 50, 3.4) + eye(59, 50, 3.4)
    out += cheeks(50, 57, 16, "S2", 4, 2.6)
    out += smile(50, 59, 3.4, 1.5)
    return out


@art(9, "Monkey")
def monkey():
    out = background("L0")
    out += bg_dots([(86, 14, 2.6), (12, 18, 2), (88, 44, 1.6)])
    body = ell_pts(50, 100, 30, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M1")
    out += o_ellipse(21, 46, 10, 10, "M1") + o_ellipse(79, 46, 10, 10, "M1")
    out += ellipse(21, 46, 6, 6, "M0") + ellipse(79, 46, 6, 6, "M0")
    out += o_ellipse(50, 46, 27, 25, "M1")
    out += shine_spot(50, 40, 27, 22)
    facep = catmull([(50, 36), (58, 30), (66, 36), (66, 48), (70, 58), (62, 68), (50, 70), (38, 68), (30, 58),
                     (34, 48), (34, 36), (42, 30)], 5)
    out += poly(facep, "M0")
    out += eye(43, 44, 3.2) + eye(57, 44, 3.2)
    out += cheeks(50, 55, 15, "S1", 3.4, 2.2)
    out += ellipse(47, 53, 1.1, 1.4, INK) + ellipse(53, 53, 1.1, 1.4, INK)
    # grin with teeth
    grin = ell_pts(50, 57, 7, 6, 0, 180, 20)
    out += poly(offset(grin, 1.2), INK) + poly(grin, "S2")
    out += stroke([(44, 58.2), (56, 58.2)], 0.9, SHADE2)
    # banana held in both hands across the chest
    ban = rot(P.crescent(52, 74, 22, 19, 0, -9, "S0")[0]["points"], 52, 74, -14)
    out += poly(offset(ban, OUT), INK) + poly(ban, "S0")
    out += poly(rot(P.crescent(52, 74, 22, 19, 0, -4.5, "S0")[0]["points"], 52, 74, -14), SHADE)
    out += poly(rot(band([(40, 85.5), (56, 87.5)], 1.6), 52, 74, -14), "#FFFFFF66")
    out += o_ellipse(40, 89, 5, 4.4, "M1") + stroke([(37.5, 87.5), (41, 87)], 0.9, "#FFFFFF44")
    return out


# ---------------------------------------------------------------- 10-19

def pointy_ears(cx, cy, dx, w, h, tilt, outer, inner, lean=0.0):
    """Two triangular ears with rounded tips; returns (outlines, fills)."""
    lines, fills = [], []
    for side in (-1, 1):
        bx = cx + side * dx
        base = [(bx - w, cy + 4), (bx + side * lean - side * w * 0.1, cy - h), (bx + w, cy + 4)]
        base = rot(base, bx, cy, side * tilt)
        pts = catmull([base[0], ((base[0][0] + base[1][0]) / 2, (base[0][1] + base[1][1]) / 2), base[1],
                       ((base[1][0] + base[2][0]) / 2, (base[1][1] + base[2][1]) / 2), base[2]], 4)
        lines += poly(offset(pts, OUT), INK)
        fills += poly(pts, outer)
        if inner:
            ip = [(bx + (x - bx) * 0.55, cy + (y - cy) * 0.62 + 2) for x, y in pts]
            fills += poly(ip, inner)
    return lines, fills


@art(10, "Fox")
def fox():
    out = background("L0")
    out += bg_dots([(14, 16, 2.6), (86, 80, 3), (12, 84, 1.8)])
    tail = catmull([(70, 96), (80, 78), (92, 62), (96, 74), (90, 92)], 6)
    out += poly(offset(tail, OUT), INK) + poly(tail, "M0")
    out += poly(catmull([(90, 66), (95, 72), (93, 82), (88, 76)], 4), "M1")
    body = ell_pts(50, 102, 28, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 102, 13, 20, 82, 100), "M1")
    el, ef = pointy_ears(50, 34, 20, 10, 22, 14, "M0", "S0")
    out += el + ef
    head = [(50, 30), (72, 34), (82, 50), (72, 64), (56, 78), (50, 80), (44, 78), (28, 64), (18, 50), (28, 34)]
    hp = catmull(head, 6)
    out += poly(offset(hp, OUT), INK) + poly(hp, "M0")
    cheek_l = catmull([(20, 52), (32, 56), (44, 64), (50, 80), (40, 76), (26, 64)], 5)
    out += poly(cheek_l, "M1") + poly(mirror(cheek_l), "M1")
    out += shine_spot(50, 46, 28, 18)
    out += eye(39, 52, 3.3) + eye(61, 52, 3.3)
    out += cheeks(50, 61, 14, BLUSH, 3.2, 2)
    out += ellipse(50, 73, 4, 3, INK) + circle(48.8, 72.2, 1, SHINE)
    return out


@art(11, "Penguin")
def penguin():
    out = background("L0")
    out += cloud(18, 18, 1.0, "#FFFFFF77") + bg_dots([(84, 26, 2), (90, 12, 1.4), (76, 14, 1.2)], "#FFFFFF99")
    out += ellipse(50, 92, 30, 5, SHADE)
    # flippers
    out += outlined_blob([(24, 50), (12, 66), (14, 74), (26, 64)], "M1", per=5)
    out += outlined_blob([(76, 50), (88, 66), (86, 74), (74, 64)], "M1", per=5)
    body = catmull([(50, 14), (70, 20), (78, 44), (78, 70), (68, 88), (50, 92), (32, 88), (22, 70), (22, 44), (30, 20)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M1")
    belly = catmull([(50, 46), (64, 52), (68, 70), (62, 84), (50, 88), (38, 84), (32, 70), (36, 52)], 6)
    out += poly(belly, "M0")
    mask = catmull([(50, 34), (58, 26), (67, 30), (68, 42), (60, 50), (50, 48), (40, 50), (32, 42), (33, 30), (42, 26)], 5)
    out += poly(mask, "M0")
    out += shine_spot(50, 34, 26, 18)
    out += eye(42, 37, 3) + eye(58, 37, 3)
    beak = [(45.5, 43), (54.5, 43), (50, 49)]
    out += poly(offset(beak, 1.2), INK) + poly(beak, "#F4A340")
    out += cheeks(50, 45, 14, "S0", 3.2, 2.2)
    # bow tie
    bl = [(50, 56), (42, 52), (42, 61)]
    out += poly(offset(bl, 1.2), INK) + poly(offset(mirror(bl), 1.2), INK) + poly(bl, "S1") + poly(mirror(bl), "S1")
    out += o_ellipse(50, 56.5, 2.3, 2.3, "S1", 1.2)
    for x in (40, 60):
        foot = [(x - 7, 92), (x - 4, 87), (x + 4, 87), (x + 7, 92)]
        out += poly(offset(catmull(foot, 3), 1.2), INK) + poly(catmull(foot, 3), "#F4A340")
    return out


@art(12, "Cat")
def cat():
    out = background("L0")
    out += bg_dots([(14, 16, 2.4), (86, 14, 3), (88, 88, 2)])
    tail = catmull([(72, 96), (84, 86), (90, 70), (86, 58), (92, 56), (96, 68), (92, 88), (80, 98)], 5)
    out += poly(offset(tail, OUT), INK) + poly(tail, "M0")
    body = ell_pts(50, 104, 28, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    el, ef = pointy_ears(50, 38, 19, 10, 20, 10, "M0", "S0")
    out += el + ef
    out += o_ellipse(50, 54, 30, 24, "M0")
    for dx in (-5, 0, 5):
        out += poly(catmull([(50 + dx - 1.6, 30.5), (50 + dx + 1.6, 30.5), (50 + dx * 0.9, 38)], 3), "S1")
    out += poly(band([(21, 56), (29, 57)], 2.4), "S1") + poly(band([(79, 56), (71, 57)], 2.4), "S1")
    out += shade_low(50, 54, 30, 24, 0.18)
    out += shine_spot(50, 54, 30, 24)
    out += eye(39, 52, 3.6) + eye(61, 52, 3.6)
    out += cheeks(50, 60, 17, BLUSH, 3.6, 2.4)
    out += poly(catmull([(47, 58), (53, 58), (50, 61.5)], 3), "S0")
    out += cat_mouth(50, 62, 2.4, 1.3)
    for sy, dy in ((59, -1.5), (62, 1.5)):
        out += stroke([(27, sy + dy), (17, sy + dy * 2.5)], 1.0) + stroke([(73, sy + dy), (83, sy + dy * 2.5)], 1.0)
    return out


@art(13, "Mouse")
def mouse():
    out = background("L0")
    out += bg_dots([(50, 10, 2), (88, 90, 2.6), (12, 90, 2)])
    tail = catmull([(68, 94), (84, 88), (90, 76), (84, 66)], 5, closed=False)
    out += stroke(tail, 3 + 2 * OUT) + stroke(tail, 3, "M0")
    body = ell_pts(50, 104, 27, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += o_ellipse(24, 32, 16, 16, "M0") + o_ellipse(76, 32, 16, 16, "M0")
    out += ellipse(24, 32, 10, 10, "S0") + ellipse(76, 32, 10, 10, "S0")
    out += o_ellipse(50, 58, 26, 23, "M0")
    out += poly(catmull([(50, 56), (62, 58), (68, 68), (60, 78), (50, 80), (40, 78), (32, 68), (38, 58)], 6), "M1")
    out += shine_spot(50, 54, 26, 20)
    out += eye(40, 54, 3.4) + eye(60, 54, 3.4)
    out += cheeks(50, 66, 16, BLUSH, 3.4, 2.2)
    out += o_ellipse(50, 64, 3.6, 3, "S1", 1.0) + circle(49, 63, 1, SHINE)
    out += smile(50, 71, 2.6, 1.3)
    for dy in (-2, 1.5):
        out += stroke([(36, 66 + dy), (24, 65 + dy * 2.4)], 0.9, "#2B2B2BAA") + stroke([(64, 66 + dy), (76, 65 + dy * 2.4)], 0.9, "#2B2B2BAA")
    return out


@art(14, "Hamster")
def hamster():
    out = background("L0")
    out += bg_dots([(14, 14, 2.4), (86, 18, 2), (88, 84, 3), (12, 82, 1.6)])
    out += ellipse(50, 91, 34, 5, SHADE)
    out += o_ellipse(28, 28, 9, 8, "M0") + o_ellipse(72, 28, 9, 8, "M0")
    out += ellipse(28, 28.5, 5, 4.5, "S0") + ellipse(72, 28.5, 5, 4.5, "S0")
    body = catmull([(50, 22), (72, 26), (84, 46), (84, 70), (72, 88), (50, 91), (28, 88), (16, 70), (16, 46), (28, 26)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(catmull([(50, 52), (64, 56), (70, 72), (60, 86), (50, 88), (40, 86), (30, 72), (36, 56)], 6), "#FFFFFF88")
    out += shine_spot(50, 44, 30, 20)
    out += eye(39, 45, 3.2) + eye(61, 45, 3.2)
    out += cheeks(50, 53, 19, "S0", 5, 3.4)
    out += ellipse(50, 52, 2.6, 2, "S1")
    out += cat_mouth(50, 54.5, 2, 1.2)
    # sunflower seed in its paws
    seed = rot_ellipse_pts(50, 70, 5, 8, 15)
    out += poly(offset(seed, 1.3), INK) + poly(seed, "#5B4A42") + poly(rot_ellipse_pts(50, 70, 2.2, 6, 15), "#FFFFFF55")
    out += o_ellipse(43, 72, 4, 3.4, "M0", 1.3) + o_ellipse(57, 72, 4, 3.4, "M0", 1.3)
    return out


@art(15, "Lion")
def lion():
    out = background("L0")
    out += bg_dots([(12, 14, 2.4), (88, 12, 2), (90, 88, 2.6)], "#FFFFFF66")
    mane = []
    for i in range(28):
        a = math.radians(i * 360 / 28 - 90)
        rr = 41 if i % 2 == 0 else 35
        mane.append((50 + rr * math.cos(a), 50 + rr * math.sin(a)))
    mp = catmull(mane, 4)
    out += poly(offset(mp, OUT), INK) + poly(mp, "S0")
    out += crescent(50, 50, 40, 40, -3, -6, SHADE)
    out += o_ellipse(30, 30, 7.5, 7.5, "M0") + o_ellipse(70, 30, 7.5, 7.5, "M0")
    out += ellipse(30, 30, 4, 4, SHADE2) + ellipse(70, 30, 4, 4, SHADE2)
    out += o_ellipse(50, 52, 25, 23, "M0")
    out += shine_spot(50, 52, 25, 23)
    out += ellipse(44, 62, 7, 5.5, "#FFFFFF77") + ellipse(56, 62, 7, 5.5, "#FFFFFF77")
    out += eye(40, 49, 3.2) + eye(60, 49, 3.2)
    out += cheeks(50, 57, 16, BLUSH, 3.4, 2.2)
    nose = catmull([(45, 56), (55, 56), (50, 61)], 3)
    out += poly(offset(nose, 1), INK) + poly(nose, "S1")
    out += cat_mouth(50, 62.5, 3, 1.3)
    return out


@art(16, "Gingerbread")
def gingerbread():
    out = background("L0")
    out += bg_dots([(12, 12, 2), (88, 14, 2.8), (10, 88, 2.4), (90, 86, 2)], "#FFFFFF77")
    man = [(50, 10), (62, 14), (65, 28), (60, 36), (82, 38), (88, 46), (82, 52), (64, 54), (66, 66), (74, 84),
           (70, 92), (60, 88), (50, 74), (40, 88), (30, 92), (26, 84), (34, 66), (36, 54), (18, 52), (12, 46),
           (18, 38), (40, 36), (35, 28), (38, 14)]
    mp = catmull(man, 5)
    out += poly(offset(mp, OUT), INK) + poly(mp, "S2")
    out += crescent(50, 24, 14, 14, -2, -3, SHADE)
    # icing squiggles on hands and feet
    for pts in (((16, 42), (19, 45), (16, 48)), ((84, 42), (81, 45), (84, 48)),
                ((28, 85), (31, 88), (34, 86)), ((72, 85), (69, 88), (66, 86))):
        out += stroke(catmull(list(pts), 4, False), 1.6, WHITE)
    out += eye(45, 22, 2.6) + eye(55, 22, 2.6)
    out += cheeks(50, 27, 9, "S0", 2.4, 1.6)
    out += smile(50, 28, 3, 1.3)
    out += stroke([(42, 39), (46, 41), (50, 39), (54, 41), (58, 39)], 1.4, WHITE)
    for y in (48, 58):
        out += o_ellipse(50, y, 3.2, 3.2, "S1", 1) + circle(49, y - 1, 1, SHINE)
    return out


@art(17, "Giraffe")
def giraffe():
    out = background("L0")
    out += cloud(20, 22, 1.1) + cloud(84, 14, 0.8)
    neck = [(38, 100), (40, 64), (60, 64), (64, 100)]
    out += poly(offset(neck, OUT), INK) + poly(neck, "M0")
    # horns
    for x in (41, 59):
        out += stroke([(x, 30), (x + (x - 50) * 0.15, 18)], 3.2 + 2 * OUT) + stroke([(x, 30), (x + (x - 50) * 0.15, 18)], 3.2, "M0")
    out += o_ellipse(39.6, 16.5, 4, 4, "S1") + o_ellipse(60.4, 16.5, 4, 4, "S1")
    # ears
    le = rot_ellipse_pts(26, 34, 9, 4.5, -25)
    re = rot_ellipse_pts(74, 34, 9, 4.5, 25)
    out += poly(offset(le, OUT), INK) + poly(offset(re, OUT), INK) + poly(le, "M0") + poly(re, "M0")
    head = catmull([(50, 24), (64, 28), (68, 42), (66, 58), (62, 70), (50, 74), (38, 70), (34, 58), (32, 42), (36, 28)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    muzzle = catmull([(50, 54), (62, 56), (64, 66), (56, 73), (44, 73), (36, 66), (38, 56)], 5)
    out += poly(muzzle, "#FFFFFF66")
    for x, y, r in ((41, 82, 3.6), (57, 76, 3.2), (54, 92, 4), (44, 33, 2.6), (61, 40, 2.4)):
        out += poly(catmull([(x - r, y), (x - r * 0.3, y - r), (x + r, y - r * 0.6), (x + r * 0.8, y + r * 0.7), (x - r * 0.2, y + r)], 3), "S0")
    out += shine_spot(50, 44, 16, 20)
    out += eye(42, 47, 3.1) + eye(58, 47, 3.1)
    out += cheeks(50, 55, 12, BLUSH, 3, 2)
    out += ellipse(46, 62, 1.2, 1.6, INK) + ellipse(54, 62, 1.2, 1.6, INK)
    out += smile(50, 66.5, 3, 1.3)
    return out


@art(18, "Pig")
def pig():
    out = background("L0")
    out += bg_dots([(14, 16, 2.4), (86, 20, 2), (88, 86, 2.8)])
    for side in (-1, 1):
        ear = [(50 + side * 14, 30), (50 + side * 32, 16), (50 + side * 30, 38)]
        ep = catmull(ear, 5)
        out += poly(offset(ep, OUT), INK) + poly(ep, "S0")
        out += poly([(50 + side * 14 + (x - 50 - side * 14) * 0.55, 30 + (y - 30) * 0.55) for x, y in ep], SHADE)
    out += o_ellipse(50, 56, 32, 28, "S0")
    out += shade_low(50, 56, 32, 28, 0.16)
    out += shine_spot(50, 56, 32, 28)
    out += eye(38, 48, 3.4) + eye(62, 48, 3.4)
    out += cheeks(50, 62, 22, BLUSH, 4.2, 2.8)
    out += ellipse(50, 62, 12.4, 9.4, INK) + ellipse(50, 62, 11, 8, "S0") + ellipse(50, 62, 11, 8, "#FFFFFF55")
    out += ellipse(46, 62, 1.9, 3, "S1") + ellipse(54, 62, 1.9, 3, "S1")
    out += smile(50, 74, 3, 1.3)
    return out


@art(19, "Octopus")
def octopus():
    out = background("L0")
    out += bg_dots([(12, 30, 2.4), (18, 20, 1.5), (86, 50, 2.6), (84, 40, 1.5), (88, 84, 2)], "#FFFFFF77")
    arms = []
    for i in range(6):
        x0 = 24 + i * 10.4
        side = (i - 2.5) / 2.5
        pts = [(x0, 58), (x0 + side * 7, 72), (x0 + side * 12 - 3 * math.copysign(1, side), 84),
               (x0 + side * 10 + 3 * math.copysign(1, side), 92)]
        arms.append(catmull(pts, 4, False))
    for a in arms:
        out += poly(band(a, 9 + 2 * OUT), INK)
    for a in arms:
        out += poly(band(a, 9), "S0")
    head = catmull([(50, 26), (70, 32), (78, 52), (74, 66), (50, 70), (26, 66), (22, 52), (30, 32)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "S0")
    out += shine_spot(50, 50, 26, 22)
    out += eye(40, 52, 3.3) + eye(60, 52, 3.3)
    out += cheeks(50, 59, 15, BLUSH, 3.4, 2.2)
    out += smile(50, 61, 3, 1.4)
    # a small top hat
    out += o_rect(38, 27, 24, 4, 2, "S1") + o_rect(42, 8, 16, 20, 3, "S1")
    out += rect(42, 21, 16, 3.5, 0, "#FFFFFF66")
    return out


# ---------------------------------------------------------------- 20-29

def white_eye(cx, cy, r):
    """An eye that reads on any colour, light or dark."""
    return (ellipse(cx, cy, r + 1, r * 1.1 + 1, INK) + ellipse(cx, cy, r, r * 1.1, WHITE)
            + ellipse(cx + r * 0.1, cy + r * 0.15, r * 0.58, r * 0.66, INK) + circle(cx - r * 0.12, cy - r * 0.15, r * 0.22, WHITE))


def wool(cx, cy, rx, ry, bumps, amp=4.0, phase=0.0):
    pts = []
    n = bumps * 6
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = abs(math.cos(bumps * a / 2))
        pts.append((cx + (rx + amp * k) * math.cos(a), cy + (ry + amp * k) * math.sin(a)))
    return pts


@art(20, "Koala")
def koala():
    out = background("L0")
    out += bg_dots([(50, 10, 2), (12, 86, 2.4), (88, 88, 2)])
    # eucalyptus twig
    out += stroke([(70, 98), (84, 76), (92, 60)], 2.4, "#6E8B4E")
    for x, y, a in ((84, 78, 30), (90, 64, -20), (78, 88, 60)):
        lf = rot_ellipse_pts(x + 4, y, 6, 2.8, a)
        out += poly(offset(lf, 1), INK) + poly(lf, "#8DB86A")
    body = ell_pts(50, 104, 28, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 104, 16, 20, 86, 100), "#FFFFFF55")
    for x in (22, 78):
        ear = wool(x, 36, 14, 14, 7, 1.6)
        out += poly(offset(ear, OUT), INK) + poly(ear, "M0")
        out += ellipse(x, 37, 8, 8, "S0") + poly(wool(x, 37, 8, 8, 6, 1.2), "#FFFFFF55")
    out += o_ellipse(50, 56, 29, 25, "M0")
    out += shade_low(50, 56, 29, 25, 0.16)
    out += shine_spot(50, 56, 29, 25)
    out += eye(38, 52, 3.2) + eye(62, 52, 3.2)
    out += cheeks(50, 62, 19, BLUSH, 3.6, 2.4)
    nose = catmull([(50, 50), (56, 53), (57, 62), (50, 67), (43, 62), (44, 53)], 5)
    out += poly(offset(nose, 1.2), INK) + poly(nose, "S1") + circle(47.6, 55, 1.4, SHINE)
    out += smile(50, 71, 2.6, 1.3)
    return out


@art(21, "Sheep")
def sheep():
    out = background("L0")
    out += cloud(18, 16, 1.0) + cloud(84, 22, 0.8)
    out += ground(82, "#7CBF6A55")
    for x in (38, 62):
        out += o_rect(x - 3, 74, 6, 16, 3, "S1")
    w = wool(50, 54, 34, 28, 12, 4.5)
    out += poly(offset(w, OUT), INK) + poly(w, "M0")
    out += crescent(50, 54, 36, 30, 0, -6, SHADE)
    # ears
    for side in (-1, 1):
        ear = rot_ellipse_pts(50 + side * 20, 46, 8, 4, side * 25)
        out += poly(offset(ear, OUT), INK) + poly(ear, "S1")
        out += poly(rot_ellipse_pts(50 + side * 20.5, 46.3, 4.6, 2, side * 25), "S0")
    head = catmull([(50, 36), (60, 40), (63, 54), (58, 66), (50, 69), (42, 66), (37, 54), (40, 40)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "S1")
    tuft = wool(50, 36, 11, 6, 6, 2.4)
    out += poly(offset(tuft, OUT), INK) + poly(tuft, "M0")
    out += white_eye(44, 51, 3) + white_eye(56, 51, 3)
    out += cheeks(50, 59, 9.5, "S0", 2.6, 1.8)
    out += cat_mouth(50, 61, 2.2, 1.2) + stroke([(50, 59.5), (50, 61.3)], 1.0, WHITE)
    return out


@art(22, "Deer")
def deer():
    out = background("L0")
    out += bg_dots([(12, 86, 2.4), (88, 84, 2), (50, 8, 1.6)], "#FFFFFF77")
    # antlers
    for side in (-1, 1):
        main = [(50 + side * 10, 30), (50 + side * 16, 18), (50 + side * 22, 8)]
        b1 = [(50 + side * 15.5, 20), (50 + side * 26, 18)]
        b2 = [(50 + side * 13, 25), (50 + side * 8, 14)]
        for br in (main, b1, b2):
            out += stroke(br, 4.2 + 2 * OUT)
        for br in (main, b1, b2):
            out += stroke(br, 4.2, "S2")
    for side in (-1, 1):
        ear = rot_ellipse_pts(50 + side * 27, 38, 11, 5.5, side * 20)
        out += poly(offset(ear, OUT), INK) + poly(ear, "M0")
        out += poly(rot_ellipse_pts(50 + side * 27.5, 38.5, 6.5, 2.8, side * 20), "S0")
    body = ell_pts(50, 104, 26, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 104, 14, 20, 86, 100), "#FFFFFF66")
    head = catmull([(50, 28), (64, 32), (70, 46), (66, 62), (58, 76), (50, 80), (42, 76), (34, 62), (30, 46), (36, 32)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    out += poly(catmull([(50, 60), (58, 64), (58, 74), (50, 79), (42, 74), (42, 64)], 5), "#FFFFFF77")
    out += shine_spot(50, 44, 20, 16)
    for x, y in ((45, 34), (55, 34), (50, 38)):
        out += circle(x, y, 1.6, "#FFFFFFAA")
    out += eye(41, 50, 3.3) + eye(59, 50, 3.3)
    out += cheeks(50, 58, 13, "S0", 3.2, 2.1)
    out += ellipse(50, 68, 4.4, 3.2, "S1") + circle(48.8, 67, 1, SHINE)
    out += smile(50, 75, 2.4, 1.2)
    return out


@art(23, "Alpaca")
def alpaca():
    out = background("L0")
    out += cloud(20, 20, 1.0) + cloud(82, 12, 0.8)
    neck = wool(50, 86, 18, 20, 8, 2.0)
    out += poly(offset(neck, OUT), INK) + poly(neck, "M0")
    for side in (-1, 1):
        ear = rot_ellipse_pts(50 + side * 16, 20, 4.5, 10, side * 18)
        out += poly(offset(ear, OUT), INK) + poly(ear, "M0")
        out += poly(rot_ellipse_pts(50 + side * 16, 21, 2.2, 6, side * 18), "S0")
    head = catmull([(50, 24), (62, 28), (66, 44), (64, 60), (58, 70), (50, 72), (42, 70), (36, 60), (34, 44), (38, 28)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    muzzle = catmull([(50, 52), (60, 55), (62, 64), (56, 71), (44, 71), (38, 64), (40, 55)], 5)
    out += poly(muzzle, "#FFFFFF77")
    tuft = wool(50, 26, 14, 9, 7, 3.0)
    out += poly(offset(tuft, OUT), INK) + poly(tuft, "M0")
    out += poly(wool(50, 25, 8, 4, 5, 1.6), "#FFFFFF66")
    out += shine_spot(50, 46, 14, 12)
    out += eye(42, 44, 3.1) + eye(58, 44, 3.1)
    out += stroke([(38.5, 40), (40.5, 38.5)], 1.0) + stroke([(61.5, 40), (59.5, 38.5)], 1.0)
    out += cheeks(50, 52, 13, "S0", 3, 2)
    out += stroke([(46.5, 57), (50, 59.5), (53.5, 57)], 2.2, "S1") + stroke([(50, 59.5), (50, 63)], 1.6, "S1")
    out += smile(50, 66, 3, 1.2)
    return out


@art(24, "Robot")
def robot():
    out = background("L0")
    out += bg_dots([(12, 14, 2), (88, 16, 2.6), (10, 60, 1.6), (90, 70, 2)])
    out += stroke([(50, 22), (50, 12)], 2.2 + 2 * OUT) + stroke([(50, 22), (50, 12)], 2.2, "#9AA3AD")
    out += o_ellipse(50, 10, 4.6, 4.6, "S0") + circle(48.6, 8.6, 1.4, SHINE)
    # body
    bodyp = rrect_pts(28, 74, 44, 34, 8)
    out += poly(offset(bodyp, OUT), INK) + poly(bodyp, "M0")
    out += o_rect(36, 80, 28, 14, 4, "M1")
    for i, x in enumerate((42, 50, 58)):
        out += o_ellipse(x, 87, 2.8, 2.8, "S2", 1.1)
    # ears
    out += o_rect(14, 38, 8, 18, 3, "S1") + o_rect(78, 38, 8, 18, 3, "S1")
    out += o_rect(20, 20, 60, 52, 14, "M0")
    out += o_rect(28, 30, 44, 30, 9, "M1", 1.4)
    out += rect(31, 32.5, 12, 3, 1.5, "#FFFFFF33")
    out += ellipse(40, 44, 4.4, 5.4, WHITE) + ellipse(60, 44, 4.4, 5.4, WHITE)
    out += ellipse(40, 45, 2.2, 2.8, INK) + ellipse(60, 45, 2.2, 2.8, INK)
    out += arc(50, 49, 6, 4, 30, 150, 1.8, WHITE)
    out += cheeks(50, 53, 14, "#FF8A8066", 3, 1.8)
    for x, y in ((25, 25), (75, 25), (25, 67), (75, 67)):
        out += circle(x, y, 1.4, "#00000044")
    out += rect(22, 22, 22, 4, 2, "#FFFFFF55")
    return out


@art(25, "Fishbowl")
def fishbowl():
    out = background("L0")
    out += ellipse(50, 92, 34, 5, SHADE)
    bowl = ell_pts(50, 54, 38, 36, -58, 238, 60)
    out += poly(offset(bowl, OUT), INK) + poly(bowl, "M2")
    water = ellipse_slice(50, 54, 35.5, 33.5, 38, 90)
    out += poly(water, "M1")
    out += poly(ellipse_slice(50, 54, 35.5, 33.5, 38, 41), "#FFFFFF55")
    out += o_rect(28, 18, 44, 6, 3, "M2")
    out += rect(30, 19.5, 16, 2, 1, "#FFFFFF88")
    # pebbles and weed
    for x, y, r in ((30, 80, 4), (38, 84, 3.6), (62, 83, 4.2), (70, 79, 3.4), (50, 86, 3.2)):
        out += ellipse(x, y, r, r * 0.75, "#00000030")
    weed = catmull([(30, 80), (26, 66), (32, 58), (28, 48), (32, 46), (36, 58), (30, 66), (34, 80)], 4)
    out += poly(weed, "#5FA85A")
    # fish
    tail = [(64, 62), (78, 52), (80, 62), (78, 72)]
    out += outlined_blob(tail, "S1", per=4)
    out += outlined_blob([(44, 52), (52, 44), (58, 52)], "S1", per=4)
    out += o_ellipse(50, 62, 16, 11, "M0")
    out += poly(catmull([(46, 68), (52, 74), (56, 68)], 4), "S1")
    out += shine_spot(50, 62, 16, 11)
    out += ellipse(41, 60, 3.8, 4, WHITE) + ellipse(40.5, 60.6, 2.3, 2.6, "S0") + circle(40, 59.4, 0.9, WHITE)
    out += arc(36.5, 66, 2.2, 1.8, 300, 420, 1.1)
    for x, y, r in ((33, 48, 2.2), (36, 40, 1.6), (32, 34, 1.2)):
        out += circle(x, y, r, "#FFFFFF99")
    # glass shine
    out += poly(band(ell_pts(50, 54, 31, 29, 150, 200, 10), 3.2), "#FFFFFF99")
    return out


@art(26, "Rocket")
def rocket():
    out = background("L0")
    for x, y, r in ((16, 14, 3), (84, 22, 2.4), (12, 44, 1.8), (88, 50, 2.6), (20, 28, 1.4)):
        out += sparkle(x, y, r * 1.6, "#FFFFFFAA")
    # flame and smoke
    flame = catmull([(42, 76), (58, 76), (56, 86), (50, 97), (44, 86)], 5)
    out += poly(offset(flame, OUT), INK) + poly(flame, "S0")
    out += poly(catmull([(46, 77), (54, 77), (53, 84), (50, 90), (47, 84)], 4), "#FFE08A")
    out += cloud(30, 90, 1.1, "#FFFFFFCC") + cloud(72, 92, 1.0, "#FFFFFFCC")
    # fins
    lf = catmull([(36, 56), (22, 70), (22, 82), (38, 74)], 4)
    rf = mirror(lf)
    out += poly(offset(lf, OUT), INK) + poly(offset(rf, OUT), INK) + poly(lf, "M0") + poly(rf, "M0")
    body = catmull([(50, 8), (62, 20), (66, 44), (62, 68), (58, 78), (42, 78), (38, 68), (34, 44), (38, 20)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M2")
    nose = [q for q in body if q[1] <= 24]
    out += poly(nose, "M0")
    out += stroke([(39, 24.5), (61, 24.5)], 1.4)
    out += rect(41.5, 66, 17, 5, 2, "S1")
    out += o_ellipse(50, 42, 9, 9, "M1", 2.2)
    out += poly(band(ell_pts(50, 42, 5.6, 5.6, 200, 260, 8), 2.2), "#FFFFFFAA")
    out += poly(band([(58, 16), (61, 30), (62, 50)], 2.6), "#FFFFFF66")
    out += circle(50, 56, 1.6, "#00000044") + circle(50, 61, 1.6, "#00000044")
    return out


@art(27, "Toucan")
def toucan():
    out = background("L0")
    out += bg_dots([(12, 14, 2.4), (88, 10, 2), (90, 30, 1.6)])
    # branch with leaves
    out += poly(band([(0, 84), (40, 82), (100, 86)], 6 + 2 * OUT, caps=False), INK)
    out += poly(band([(0, 84), (40, 82), (100, 86)], 6, caps=False), "#9A6B46")
    for x, y, a in ((12, 78, -30), (84, 79, 200), (84, 91, 150)):
        lf = rot_ellipse_pts(x, y, 9, 4, a)
        out += poly(offset(lf, 1.4), INK) + poly(lf, "S2")
        out += stroke(rot([(x - 6, y), (x + 6, y)], x, y, a), 0.8, "#00000044")
    body = catmull([(40, 22), (52, 26), (58, 44), (58, 64), (52, 82), (44, 90), (36, 82), (30, 64), (28, 40)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M1")
    wing = catmull([(44, 48), (54, 54), (56, 74), (48, 84), (42, 70)], 5)
    out += poly(wing, "#FFFFFF22")
    chest = catmull([(36, 36), (44, 38), (46, 50), (40, 58), (32, 52), (30, 42)], 5)
    out += poly(chest, "S0")
    for x in (40, 47):
        out += stroke([(x, 84), (x, 90)], 2.4)
    # the big beak
    beak = catmull([(46, 28), (62, 22), (80, 26), (92, 36), (84, 40), (66, 42), (50, 40)], 5)
    out += poly(offset(beak, OUT), INK) + poly(beak, "M0")
    out += poly(catmull([(84, 28), (92, 36), (84, 40), (80, 34)], 4), "S1")
    out += stroke([(50, 35), (66, 34), (84, 36)], 1.0, "#00000044")
    out += poly(catmull([(52, 28), (66, 24), (76, 26), (66, 28)], 3), "#FFFFFF66")
    out += ellipse(42, 32, 5.2, 5.2, WHITE)
    out += ring(42, 32, 5.2, 5.2, 1.0, INK)
    out += eye(42.4, 32.2, 2.4)
    return out


@art(28, "Taxi")
def taxi():
    out = background("L0")
    out += ground(82, "#00000022")
    for x in (8, 32, 56, 80):
        out += rect(x, 90, 12, 2.4, 1.2, "#FFFFFF55")
    out += o_rect(40, 22, 20, 8, 3, "S1")
    out += rect(43, 24.5, 14, 3, 1.5, "#FFFFFF66")
    cab = catmull([(30, 50), (34, 32), (66, 32), (74, 50)], 5, closed=False) + [(74, 52), (30, 52)]
    out += poly(offset(cab, OUT), INK) + poly(cab, "M0")
    out += o_rect(10, 48, 80, 24, 9, "M0")
    for w in (catmull([(35, 48), (38, 36), (49, 36), (49, 48)], 3, False), catmull([(53, 48), (53, 36), (64, 36), (69, 48)], 3, False)):
        out += poly(offset(w, 1.3), INK) + poly(w, "S0")
    out += poly(band([(40, 38), (43, 44)], 2.2), "#FFFFFF99")
    for i in range(10):
        out += rect(11 + i * 7.8, 57, 3.9, 3.9, 0, "S2")
        out += rect(11 + i * 7.8 + 3.9, 60.9, 3.9, 3.9, 0, "S2")
    out += o_ellipse(86, 54, 3, 3.6, "#FFF2A8", 1.2) + o_rect(9, 52, 4, 5, 1.5, "S1", 1.2)
    out += rect(12, 67, 76, 4, 2, SHADE)
    for x in (28, 72):
        out += o_ellipse(x, 72, 10, 10, "M1") + ellipse(x, 72, 4.6, 4.6, "#D6D6D6") + circle(x, 72, 1.6, "#8A8A8A")
    out += rect(14, 50, 20, 3, 1.5, "#FFFFFF66")
    return out


@art(29, "Sunflower")
def sunflower():
    out = background("L0")
    out += bg_dots([(12, 12, 2.4), (88, 14, 3), (90, 60, 1.8)])
    out += stroke([(50, 60), (52, 80), (50, 100)], 5 + 2 * OUT, INK) + stroke([(50, 60), (52, 80), (50, 99)], 5, "#5FA85A")
    leaf_l = catmull([(50, 84), (36, 74), (20, 78), (34, 88)], 5)
    leaf_r = catmull([(51, 90), (64, 78), (82, 78), (70, 90)], 5)
    out += poly(offset(leaf_l, OUT), INK) + poly(leaf_l, "#7CC36A") + poly(offset(leaf_r, OUT), INK) + poly(leaf_r, "#7CC36A")
    out += stroke([(48, 84), (32, 80)], 0.9, "#00000033") + stroke([(53, 88), (72, 82)], 0.9, "#00000033")
    petals = []
    n = 16
    for i in range(n * 2):
        a = math.radians(i * 180 / n - 90)
        rr = 33 if i % 2 == 0 else 21
        petals.append((50 + rr * math.cos(a), 42 + rr * math.sin(a)))
    pp = catmull(petals, 4)
    out += poly(offset(pp, OUT), INK) + poly(pp, "M0")
    inner = [(50 + (x - 50) * 0.72, 42 + (y - 42) * 0.72) for x, y in pp]
    out += poly(inner, "#00000014")
    out += o_ellipse(50, 42, 17, 17, "M1")
    for i in range(10):
        a = math.radians(i * 36 + 18)
        out += circle(50 + 13 * math.cos(a), 42 + 13 * math.sin(a), 1.3, "S0")
    out += white_eye(44, 40, 3) + white_eye(56, 40, 3)
    out += arc(50, 45, 4, 3.4, 25, 155, 3.2, WHITE) + arc(50, 45, 4, 3.4, 25, 155, 1.4)
    # ladybug on the leaf
    out += o_ellipse(30, 79, 5, 4.2, "S1", 1.3)
    out += ellipse(25.6, 79, 2.2, 2.2, "S2")
    out += stroke([(30, 75), (30, 83)], 0.9) + circle(28.6, 77.4, 0.9, "S2") + circle(32, 81, 0.9, "S2")
    return out


# ---------------------------------------------------------------- 30-39

@art(30, "Submarine")
def submarine():
    out = background("L0")
    for x, y in ((14, 20), (86, 16), (20, 84), (80, 88)):
        out += ellipse(x, y, 5, 2.8, "#FFFFFF30") + poly([(x + 4, y), (x + 8, y - 3), (x + 8, y + 3)], "#FFFFFF30")
    for x, y, r in ((72, 26, 2.4), (78, 18, 1.6), (82, 10, 1.1), (12, 50, 1.6)):
        out += circle(x, y, r, "#FFFFFF66") + circle(x - r * 0.3, y - r * 0.3, r * 0.35, "#FFFFFFAA")
    # periscope and tower
    out += stroke([(54, 36), (54, 20), (62, 20)], 3.2 + 2 * OUT) + stroke([(54, 36), (54, 20), (62, 20)], 3.2, "M1")
    out += o_rect(36, 30, 26, 14, 5, "M0")
    out += o_rect(40, 26, 10, 4, 2, "S2", 1.2)
    # propeller
    out += o_rect(88, 52, 4, 14, 2, "M1", 1.4)
    body = rrect_pts(10, 38, 78, 34, 17)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(49, 55, 39, 17, 64, 72), SHADE)
    out += rect(18, 42, 30, 3, 1.5, "#FFFFFF77")
    for x in (34, 50, 66):
        out += o_ellipse(x, 55, 5.5, 5.5, "#8A8F96", 1.4) + ellipse(x, 55, 4, 4, "S0")
        out += poly(band(ell_pts(x, 55, 2.5, 2.5, 200, 250, 5), 1.2), "#FFFFFFAA")
    for x in (22, 78):
        out += circle(x, 48, 1.3, "S2") + circle(x, 63, 1.3, "S2")
    out += o_ellipse(14, 52, 2.6, 2.6, "S1", 1.2)
    out += poly(catmull([(15, 52), (5, 47), (4, 52), (5, 57)], 3), "#FFF2A870")
    return out


@art(31, "Pumpkin")
def pumpkin():
    out = background("L0")
    moon = P.crescent(80, 18, 9, 9, -4, -3, "S0")
    out += moon
    for x, y, r in ((18, 16, 2.2), (30, 10, 1.4), (10, 36, 1.6), (90, 40, 1.4)):
        out += sparkle(x, y, r * 1.8, "#FFFFFFAA")
    out += ellipse(50, 90, 36, 5, SHADE)
    out += stroke([(50, 42), (52, 30)], 5 + 2 * OUT) + stroke([(50, 42), (52, 30)], 5, "#6E8B4E")
    lobes = [(30, 64, 18, 24), (70, 64, 18, 24), (42, 64, 16, 26), (58, 64, 16, 26)]
    for cx, cy, rx, ry in lobes:
        out += ellipse(cx, cy, rx + OUT, ry + OUT, INK)
    for cx, cy, rx, ry in lobes:
        out += ellipse(cx, cy, rx, ry, "M0")
    out += stroke(ell_pts(42, 64, 16, 26, 250, 290, 6), 1.2, "#00000033") + stroke(ell_pts(58, 64, 16, 26, 250, 290, 6), 1.2, "#00000033")
    out += shine_spot(40, 60, 20, 20)
    out += crescent(50, 64, 36, 26, 0, -5, SHADE)
    # carved face
    for side in (-1, 1):
        tri = [(50 + side * 6, 62), (50 + side * 18, 62), (50 + side * 12, 52)]
        out += poly(offset(catmull(tri, 3), 1.0), INK) + poly(catmull(tri, 3), "S2")
    out += poly(offset(catmull([(47, 68), (53, 68), (50, 64)], 2), 1.0), INK) + poly(catmull([(47, 68), (53, 68), (50, 64)], 2), "S2")
    mouth = [(32, 72), (38, 76), (42, 73), (46, 77), (50, 74), (54, 77), (58, 73), (62, 76), (68, 72), (66, 80), (58, 85),
             (50, 86), (42, 85), (34, 80)]
    out += poly(offset(mouth, 1.0), INK) + poly(mouth, "S2")
    # witch hat
    brim = ell_pts(50, 40, 24, 5, n=40)
    out += poly(offset(brim, OUT), INK)
    hat = catmull([(36, 40), (44, 22), (50, 8), (60, 4), (56, 14), (62, 40)], 5)
    out += poly(offset(hat, OUT), INK) + poly(brim, "M1") + poly(hat, "M1")
    band_ = [(38.2, 34), (61, 34), (61.8, 39), (37.4, 39)]
    out += poly(band_, "S1")
    out += rect(47, 33.4, 6, 6, 1, "#FFE08A") + rect(48.6, 35, 2.8, 2.8, 0.5, "M1")
    return out


@art(32, "Tiger")
def tiger():
    out = background("L0")
    out += bg_dots([(12, 14, 2.4), (88, 12, 2), (90, 88, 2.4)], "#FFFFFF44")
    body = ell_pts(50, 104, 28, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 104, 14, 20, 86, 100), "S0")
    for x in (24, 76):
        out += o_ellipse(x, 30, 9, 9, "M0") + ellipse(x, 30.5, 5, 5, "S2")
    head = catmull([(50, 26), (70, 28), (82, 44), (80, 60), (66, 74), (50, 78), (34, 74), (20, 60), (18, 44), (30, 28)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    # stripes
    out += poly(catmull([(45, 27.5), (50, 36), (55, 27.5), (50, 31)], 3), "M1")
    for side in (-1, 1):
        for dy in (0, 8):
            out += poly(catmull([(50 + side * 31, 44 + dy), (50 + side * 22, 47 + dy), (50 + side * 30, 48.5 + dy)], 3), "M1")
        out += poly(catmull([(50 + side * 14, 29), (50 + side * 10, 35), (50 + side * 16, 31)], 3), "M1")
    muzzle = catmull([(50, 54), (60, 56), (64, 64), (58, 71), (50, 72), (42, 71), (36, 64), (40, 56)], 5)
    out += poly(muzzle, "S0")
    out += shine_spot(50, 46, 28, 18)
    out += white_eye(39, 48, 3.6) + white_eye(61, 48, 3.6)
    nose = catmull([(45.5, 57), (54.5, 57), (50, 61.5)], 3)
    out += poly(offset(nose, 1), INK) + poly(nose, "S1")
    out += cat_mouth(50, 63, 2.6, 1.3)
    for side in (-1, 1):
        for dy in (-1, 2):
            out += circle(50 + side * 8, 65 + dy, 0.8, "#2B2B2B99")
    return out


@art(33, "Axolotl")
def axolotl():
    out = background("L0")
    out += bg_dots([(14, 84, 3), (20, 74, 1.8), (86, 80, 2.4), (88, 16, 2)], "#FFFFFF77")
    # gills: three fronds a side
    for side, reg in ((-1, "S1"), (1, "S2")):
        fronds = []
        for k, (ang, ln) in enumerate(((-48, 19), (-14, 21), (20, 17))):
            a = math.radians(180 - ang) if side < 0 else math.radians(ang)
            bx, by = 50 + side * 24, 48 + (k - 1) * 8
            tip = (bx + math.cos(a) * ln, by + math.sin(a) * ln)
            mx, my = (bx + tip[0]) / 2, (by + tip[1]) / 2
            nx, ny = -math.sin(a) * 3.2, math.cos(a) * 3.2
            fr = catmull([(bx + nx * 0.6, by + ny * 0.6), (mx + nx, my + ny), tip, (mx - nx, my - ny), (bx - nx * 0.6, by - ny * 0.6)], 4)
            fronds.append(fr)
        for fr in fronds:
            out += poly(offset(fr, OUT), INK)
        for fr in fronds:
            out += poly(fr, reg)
            out += poly(offset(fr, -1.8), "#FFFFFF44")
    body = ell_pts(50, 104, 26, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 104, 15, 22, 84, 100), "M1")
    out += o_ellipse(50, 54, 30, 22, "M0")
    out += shade_low(50, 54, 30, 22, 0.16)
    out += shine_spot(50, 54, 30, 22)
    for x, y, r in ((38, 40, 1.8), (44, 36, 1.3), (62, 38, 1.8), (58, 34, 1.2), (68, 44, 1.3)):
        out += circle(x, y, r, "S0")
    out += eye(36, 54, 3.2) + eye(64, 54, 3.2)
    out += cheeks(50, 61, 20, BLUSH, 3.6, 2.4)
    out += arc(50, 56, 10, 6, 30, 150, 1.5)
    return out


@art(34, "Cupcake")
def cupcake():
    out = background("L0")
    out += bg_dots([(14, 16, 2.6), (86, 20, 2), (12, 60, 1.6), (88, 66, 2.4)])
    cp = [(22, 60), (78, 60), (71, 90), (69, 92), (31, 92), (29, 90)]
    out += poly(offset(cp, OUT), INK) + poly(cp, "M1")
    for x in (32, 41, 50, 59, 68):
        out += poly([(x - 1.4, 62), (x + 1.4, 62), (x + (x - 50) * -0.12 + 1.2, 90), (x + (x - 50) * -0.12 - 1.2, 90)], "#00000018")
    out += poly(ellipse_slice(50, 60, 29, 6, 60, 66), "M2")
    frost = catmull([(18, 58), (22, 46), (32, 40), (36, 32), (50, 26), (64, 32), (68, 40), (78, 46), (82, 58),
                     (72, 62), (62, 58), (50, 62), (38, 58), (28, 62)], 5)
    out += poly(offset(frost, OUT), INK) + poly(frost, "M0")
    out += poly(catmull([(30, 46), (42, 40), (58, 40), (70, 46), (58, 44), (42, 44)], 3), "#00000018")
    out += poly(catmull([(40, 34), (50, 30), (60, 34), (50, 33)], 3), "#00000018")
    out += shine_spot(50, 44, 28, 18)
    for x, y, a in ((30, 52, 30), (42, 50, -20), (62, 52, 40), (72, 54, -30), (54, 36, 10), (38, 44, 70)):
        out += poly(rot([(x - 2, y - 0.7), (x + 2, y - 0.7), (x + 2, y + 0.7), (x - 2, y + 0.7)], x, y, a), "S0")
    out += stroke([(51, 22), (56, 12)], 1.6) 
    out += o_ellipse(50, 22, 6, 6, "S1") + circle(48, 20, 1.8, "#FFFFFF99")
    out += eye(42, 72, 3) + eye(58, 72, 3)
    out += cheeks(50, 78, 13, BLUSH, 3, 2)
    out += smile(50, 80, 2.8, 1.3)
    return out


@art(35, "Ice Cream")
def icecream():
    out = background("L0")
    out += bg_dots([(14, 14, 2.4), (86, 16, 2), (12, 70, 2), (88, 76, 2.8)])
    cone = [(33, 56), (67, 56), (51.5, 94), (50, 96), (48.5, 94)]
    out += poly(offset(cone, OUT), INK) + poly(cone, "M2")
    for k in range(-4, 5):
        for sgn in (-1, 1):
            line = band([(50 + k * 7 - sgn * 14, 50), (50 + k * 7 + sgn * 14, 100)], 1.0, caps=False)
            out += poly(clip_convex(line, cone), "#00000026")
    low = wool(50, 52, 19, 11, 9, 2.5)
    out += poly(offset(low, OUT), INK) + poly(low, "M1")
    out += crescent(50, 52, 19, 11, 0, -3, SHADE)
    top = catmull([(50, 14), (64, 18), (72, 30), (70, 42), (62, 46), (56, 44), (50, 48), (44, 44), (38, 46), (30, 42), (28, 30), (36, 18)], 6)
    out += poly(offset(top, OUT), INK) + poly(top, "M0")
    out += shine_spot(50, 30, 20, 14)
    for x, y, a in ((36, 26, 40), (62, 24, -30), (66, 36, 20), (44, 20, -60), (34, 38, -20), (56, 54, 30), (40, 55, -40)):
        out += poly(rot([(x - 1.8, y - 0.7), (x + 1.8, y - 0.7), (x + 1.8, y + 0.7), (x - 1.8, y + 0.7)], x, y, a), "S0")
    out += stroke([(52, 12), (58, 4)], 1.6)
    out += o_ellipse(50, 12, 5.4, 5.4, "S1") + circle(48.2, 10.4, 1.6, "#FFFFFF99")
    out += eye(43, 32, 2.8) + eye(57, 32, 2.8)
    out += cheeks(50, 37, 12, BLUSH, 2.8, 1.8)
    out += smile(50, 39, 2.6, 1.3)
    return out


@art(36, "Snowman")
def snowman():
    out = background("L0")
    for x, y, r in ((12, 20, 1.8), (24, 10, 1.2), (86, 14, 2), (90, 34, 1.2), (10, 48, 1.4), (88, 56, 1.6), (20, 66, 1.1)):
        out += circle(x, y, r, "#FFFFFFCC")
    out += ground(86, "#FFFFFF88")
    out += stroke([(28, 62), (16, 54), (10, 56)], 2 + 2 * OUT) + stroke([(72, 62), (84, 52), (90, 54)], 2 + 2 * OUT)
    out += stroke([(28, 62), (16, 54), (10, 56)], 2, "#8B5E3C") + stroke([(72, 62), (84, 52), (90, 54)], 2, "#8B5E3C")
    out += o_ellipse(50, 72, 22, 19, "M0")
    out += shade_low(50, 72, 22, 19, 0.2)
    out += o_ellipse(50, 40, 17, 15, "M0")
    out += shade_low(50, 40, 17, 15, 0.18)
    out += shine_spot(50, 40, 17, 15)
    # scarf
    scarf = catmull([(33, 50), (50, 55), (67, 50), (66, 56), (50, 61), (34, 56)], 4)
    out += poly(offset(scarf, 1.3), INK) + poly(scarf, "#E0523F")
    tail = [(56, 56), (64, 56), (66, 70), (58, 70)]
    out += poly(offset(tail, 1.3), INK) + poly(tail, "#E0523F")
    out += stroke([(59, 66), (63, 66)], 1, "#FFFFFF88")
    for y in (66, 74, 82):
        out += o_ellipse(50, y, 2.4, 2.4, "S2", 1)
    # hat
    out += o_rect(32, 24, 36, 4.5, 2.2, "S0") + o_rect(38, 6, 24, 20, 3, "S0")
    out += rect(38, 18, 24, 4, 0, "#E0523F")
    out += eye(44, 38, 2.6) + eye(56, 38, 2.6)
    carrot = [(49, 42), (52, 43), (64, 46), (49, 46)]
    carrot = [(48.5, 41.5), (51.5, 42.2), (64, 45.4), (49, 46.2)]
    out += poly(offset(carrot, 1), INK) + poly(carrot, "S1")
    out += cheeks(50, 45, 11, BLUSH, 2.6, 1.7)
    for x in (44, 47, 50, 53, 56):
        out += circle(x, 50 - 2.6 * math.cos((x - 50) / 8), 0.8, INK)
    return out


@art(37, "Teddy")
def teddy():
    out = background("L0")
    out += bg_dots([(12, 14, 2.4), (88, 14, 2), (86, 88, 2.8), (14, 86, 1.8)])
    body = ell_pts(50, 100, 30, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    for x in (30, 70):
        out += o_ellipse(x, 86, 8, 7, "M0") + ellipse(x, 87, 4.4, 3.8, "S0")
    heart = catmull([(50, 84), (44, 78), (45, 74), (50, 76), (55, 74), (56, 78)], 4)
    out += poly(heart, "S0") + stroke([(45, 80), (47, 82)], 0.8, "#00000055")
    for x in (24, 76):
        out += o_ellipse(x, 26, 10, 10, "M0") + ellipse(x, 26.5, 5.6, 5.6, "S0")
    out += o_ellipse(50, 46, 28, 25, "M0")
    out += shade_low(50, 46, 28, 25, 0.16)
    out += shine_spot(50, 46, 28, 25)
    out += o_ellipse(50, 56, 12, 9, "S2", 1.4)
    out += eye(39, 44, 3.2) + eye(61, 44, 3.2)
    out += cheeks(50, 52, 19, BLUSH, 3.6, 2.3)
    nose = catmull([(45.5, 51), (54.5, 51), (50, 55.5)], 3)
    out += poly(offset(nose, 0.8), INK) + poly(nose, "S1") + circle(48.6, 51.8, 0.9, SHINE)
    out += stroke([(50, 55), (50, 58)], 1.2) + smile(50, 59, 2.6, 1.2, 20, 160)
    # stitches
    return out


@art(38, "Rubber Duck")
def rubber_duck():
    out = background("L0")
    for x, y, r in ((16, 18, 4), (24, 10, 2.4), (84, 14, 3), (90, 28, 1.8)):
        out += ring(x, y, r, r, 0.9, "#FFFFFFCC") + circle(x - r * 0.35, y - r * 0.35, r * 0.25, "#FFFFFFCC")
    # tail, body, head
    body = catmull([(18, 60), (14, 44), (24, 50), (40, 52), (62, 50), (82, 52), (86, 66), (74, 82), (50, 86), (28, 82)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += o_ellipse(58, 34, 17, 16, "M0")
    out += poly(body, "M0")
    out += poly(catmull([(30, 62), (44, 58), (58, 64), (50, 72), (36, 72)], 4), "#00000018")
    out += shade_low(50, 68, 34, 16, 0.2)
    out += shine_spot(58, 34, 17, 16)
    beak = catmull([(70, 36), (86, 36), (90, 40), (84, 44), (70, 44)], 4)
    out += poly(offset(beak, 1.4), INK) + poly(beak, "S0")
    out += stroke([(72, 40.5), (86, 40.5)], 0.9, "#00000044")
    out += eye(62, 29, 3.2) + circle(60.6, 27.6, 1.3, "S1")
    out += ellipse(68, 38, 3, 2, BLUSH)
    # bath foam
    top = []
    for i in range(8):
        x0 = i * 12.5
        top += ell_pts(x0 + 6.25, 82 + 2 * (i % 2), 6.25, 5, 180, 360, 8)
    foam = ground_curve(top)
    # outline only the top edge: a dark band under the rounded corners would fringe
    out += poly(foam, "M1") + stroke([(x, y - OUT / 2) for x, y in top], OUT)
    for x, y, r in ((16, 72, 2.2), (28, 66, 1.5), (74, 70, 1.8), (86, 64, 1.3), (40, 92, 1.6), (62, 90, 2)):
        out += o_ellipse(x, y, r, r, "S1", 0.9) + circle(x - r * 0.35, y - r * 0.35, r * 0.3, "#FFFFFFCC")
    return out


@art(39, "Wizard")
def wizard():
    out = background("L0")
    for x, y, r in ((14, 18, 3.2), (86, 24, 2.4), (12, 62, 2), (90, 66, 2.8)):
        out += star(x, y, r, "#F4C02F99")
    robe = catmull([(50, 72), (70, 76), (82, 100), (18, 100), (30, 76)], 5)
    out += poly(offset(robe, OUT), INK) + poly(robe, "M0")
    out += poly([(46, 74), (54, 74), (52, 100), (48, 100)], "#FFFFFF44")
    hair = catmull([(26, 44), (32, 34), (50, 30), (68, 34), (74, 44), (76, 62), (68, 70), (32, 70), (24, 62)], 5)
    out += poly(offset(hair, OUT), INK) + poly(hair, "S0")
    out += o_ellipse(50, 54, 19, 18, "S1")
    out += poly(catmull([(31, 50), (38, 40), (50, 37), (62, 40), (69, 50), (60, 44), (50, 46), (40, 44)], 4), "S0")
    out += eye(43, 55, 2.9) + eye(57, 55, 2.9)
    out += cheeks(50, 61, 11, BLUSH, 3, 2)
    out += smile(50, 63, 2.8, 1.3)
    # hat
    brim = ell_pts(50, 40, 30, 6, n=40)
    hat = catmull([(32, 40), (40, 24), (48, 10), (62, 2), (58, 16), (66, 40)], 5)
    out += poly(offset(brim, OUT), INK) + poly(offset(hat, OUT), INK) + poly(brim, "M0") + poly(hat, "M0")
    out += poly(ellipse_slice(50, 40, 30, 6, 40, 46), "#00000022")
    for x, y, r in ((48, 28, 3), (57, 18, 2.2), (44, 36, 1.8)):
        out += star(x, y, r, "#F4C02F")
    return out


# ---------------------------------------------------------------- 40-49

@art(40, "Girl")
def girl():
    out = background("L0")
    out += bg_dots([(14, 16, 2.6), (86, 14, 2), (88, 60, 1.8), (10, 56, 1.6)])
    sweater = catmull([(50, 74), (72, 78), (84, 100), (16, 100), (28, 78)], 5)
    out += poly(offset(sweater, OUT), INK) + poly(sweater, "M0")
    out += poly(catmull([(40, 76), (50, 84), (60, 76), (50, 79)], 3), "#FFFFFF55")
    # buns
    out += o_ellipse(28, 24, 10, 10, "S0") + o_ellipse(72, 24, 10, 10, "S0")
    hair = catmull([(24, 48), (30, 32), (50, 24), (70, 32), (76, 48), (76, 66), (68, 70), (32, 70), (24, 66)], 5)
    out += poly(offset(hair, OUT), INK) + poly(hair, "S0")
    out += poly(ellipse_slice(50, 74, 7, 8, 66, 80), "S1")
    out += o_ellipse(50, 52, 21, 20, "S1")
    bangs = catmull([(29, 48), (36, 36), (50, 32), (64, 36), (71, 48), (62, 42), (54, 46), (48, 40), (40, 45)], 4)
    out += poly(bangs, "S0")
    out += poly(band(ell_pts(50, 40, 18, 12, 200, 240, 6), 2), "#FFFFFF44")
    # bows on the buns
    for x in (28, 72):
        for side in (-1, 1):
            b = [(x, 15), (x + side * 7, 11), (x + side * 7, 19)]
            out += poly(offset(catmull(b, 3), 1.1), INK) + poly(catmull(b, 3), "M0")
        out += o_ellipse(x, 15, 2, 2, "M0", 1.1)
    out += eye(42, 54, 3.2) + eye(58, 54, 3.2)
    out += cheeks(50, 61, 12, BLUSH, 3.2, 2.1)
    out += open_mouth(50, 62.5, 3.4, 2.8)
    return out


@art(41, "Dragon")
def dragon():
    out = background("L0")
    out += bg_dots([(12, 14, 2.4), (88, 12, 2), (12, 88, 2.4)])
    # wings: a rounded top edge and a scalloped lower edge
    for side in (-1, 1):
        w = [(50 + side * 22, 60), (50 + side * 34, 48), (50 + side * 46, 42), (50 + side * 45, 56), (50 + side * 41, 57),
             (50 + side * 39, 66), (50 + side * 34, 65), (50 + side * 31, 74), (50 + side * 24, 76)]
        wp = catmull(w, 2)
        wp = wp if side < 0 else wp[::-1]
        out += poly(offset(wp, OUT), INK) + poly(wp, "M0")
        for k in ((50 + side * 41, 57), (50 + side * 34, 65)):
            out += stroke([(50 + side * 25, 62), k], 0.9, "#00000033")
    body = ell_pts(50, 104, 26, 26, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(ellipse_slice(50, 104, 14, 20, 84, 100), "S1")
    for y in (88, 94):
        out += stroke([(50 - 12 + (y - 84) * 0.2, y), (50 + 12 - (y - 84) * 0.2, y)], 0.9, "#00000033")
    # horns curving back
    for side in (-1, 1):
        h = [(50 + side * 10, 34), (50 + side * 14, 24), (50 + side * 22, 14), (50 + side * 21, 24), (50 + side * 19, 34)]
        out += outlined_blob(h if side < 0 else h[::-1], "S0", per=4)
    for side in (-1, 1):
        ear = rot_ellipse_pts(50 + side * 28, 44, 8, 4, side * -20)
        out += poly(offset(ear, OUT), INK) + poly(ear, "M0")
    head = catmull([(50, 28), (68, 32), (76, 46), (74, 60), (62, 70), (50, 72), (38, 70), (26, 60), (24, 46), (32, 32)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    # spikes on the crown
    for x, y in ((50, 27), (43, 28.6), (57, 28.6)):
        sp = [(x - 3, y + 2), (x, y - 5), (x + 3, y + 2)]
        out += poly(offset(sp, 1.2), INK) + poly(sp, "S0")
    out += poly(head, "M0")
    snout = catmull([(50, 56), (62, 58), (64, 66), (56, 71), (44, 71), (36, 66), (38, 58)], 5)
    out += poly(snout, "S1")
    out += ellipse(45, 60, 1.2, 1, INK) + ellipse(55, 60, 1.2, 1, INK)
    out += shine_spot(50, 44, 24, 16)
    out += eye(40, 47, 3.5) + eye(60, 47, 3.5)
    out += cheeks(50, 55, 17, BLUSH, 3.2, 2)
    out += smile(50, 66, 3, 1.3)
    out += poly([(55, 64.3), (58, 64), (56.5, 67)], WHITE)
    # a puff of smoke
    out += circle(80, 30, 3.2, "#FFFFFFAA") + circle(86, 24, 2.2, "#FFFFFFAA") + circle(90, 18, 1.4, "#FFFFFFAA")
    return out


@art(42, "Red Panda")
def red_panda():
    out = background("L0")
    out += bg_dots([(14, 14, 2.4), (86, 16, 2), (88, 86, 2.4)])
    tail = catmull([(66, 98), (80, 86), (90, 70), (96, 78), (92, 96)], 5)
    out += poly(offset(tail, OUT), INK) + poly(tail, "M0")
    # dark rings on the tail
    for t in (0.42, 0.7):
        cx, cy = 68 + 26 * t, 96 - 24 * t
        out += poly(clip_convex(band([(cx - 14, cy - 14), (cx + 14, cy + 14)], 4, caps=False), tail), "S1")
    body = ell_pts(50, 104, 26, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    for side in (-1, 1):
        arm = catmull([(50 + side * 22, 88), (50 + side * 15, 90), (50 + side * 13, 97), (50 + side * 14, 100), (50 + side * 24, 100)], 4)
        out += poly(arm if side < 0 else arm[::-1], "S1")
    for side in (-1, 1):
        ear = catmull([(50 + side * 12, 34), (50 + side * 26, 18), (50 + side * 32, 38)], 5)
        out += poly(offset(ear, OUT), INK) + poly(ear, "M0")
        inner = [(50 + side * 26 + (x - 50 - side * 26) * 0.55, 30 + (y - 30) * 0.55) for x, y in ear]
        out += poly(inner, "S2")
    head = catmull([(50, 28), (70, 32), (82, 48), (76, 64), (60, 74), (50, 76), (40, 74), (24, 64), (18, 48), (30, 32)], 6)
    out += poly(offset(head, OUT), INK) + poly(head, "M0")
    # white markings
    for side in (-1, 1):
        brow = rot_ellipse_pts(50 + side * 11, 41, 5, 2.6, side * -15)
        out += poly(brow, "M1")
        cheek = catmull([(50 + side * 29, 52), (50 + side * 20, 50), (50 + side * 14, 58), (50 + side * 16, 66), (50 + side * 24, 64)], 5)
        out += poly(cheek if side < 0 else cheek[::-1], "M1")
    muzzle = catmull([(50, 56), (58, 58), (60, 66), (54, 71), (46, 71), (40, 66), (42, 58)], 5)
    out += poly(muzzle, "M1")
    for side in (-1, 1):
        tear = catmull([(50 + side * 11, 52), (50 + side * 8, 58), (50 + side * 12, 66), (50 + side * 16, 58)], 4)
        out += poly(tear, "S1")
    out += shine_spot(50, 44, 26, 16)
    out += white_eye(39, 50, 3.3) + white_eye(61, 50, 3.3)
    out += cheeks(50, 62, 22, "S0", 3, 2)
    nose = catmull([(46, 60), (54, 60), (50, 64)], 3)
    out += poly(offset(nose, 0.9), INK) + poly(nose, "S1")
    out += cat_mouth(50, 65.5, 2.2, 1.2)
    return out


@art(43, "Clownfish")
def clownfish():
    out = background("L0")
    for x, y, r in ((20, 20, 2.6), (26, 12, 1.6), (80, 14, 2), (86, 24, 1.2)):
        out += o_ellipse(x, y, r, r, "S2", 0.8) + circle(x - r * 0.3, y - r * 0.3, r * 0.3, "#FFFFFFCC")
    # anemone
    for i in range(9):
        x = 8 + i * 10.5
        t = [(x, 100), (x - 3, 88), (x + 1, 80 + 4 * (i % 3)), (x + 4, 88), (x + 3.5, 100)]
        out += poly(clip_convex(offset(catmull(t, 4), 1.2), rrect_pts(0, 0, 100, 100, 18, 10)), INK)
    for i in range(9):
        x = 8 + i * 10.5
        t = [(x, 100), (x - 3, 88), (x + 1, 80 + 4 * (i % 3)), (x + 4, 88), (x + 3.5, 100)]
        out += poly(clip_convex(catmull(t, 4), rrect_pts(0, 0, 100, 100, 18, 10)), "#F48FB1")
        out += circle(x + 1, 82 + 4 * (i % 3), 1.6, "#FFFFFF77")
    out += ground(96, "#F48FB1")
    tail = catmull([(70, 48), (86, 34), (90, 48), (86, 62)], 4)
    out += poly(offset(tail, OUT), INK) + poly(tail, "S1")
    out += poly(clip_convex(band([(84, 30), (84, 66)], 4, caps=False), tail), "S0")
    top = catmull([(38, 34), (50, 20), (62, 24), (62, 34)], 4)
    out += poly(offset(top, OUT), INK) + poly(top, "S1")
    bot = catmull([(46, 62), (56, 74), (62, 64)], 4)
    out += poly(offset(bot, OUT), INK) + poly(bot, "S1")
    out += o_ellipse(48, 48, 28, 18, "M0")
    bodyp = ell_pts(48, 48, 28, 18, n=60)
    for x0, w in ((34, 7), (54, 6), (70, 4)):
        stripe = clip_convex(catmull([(x0 - w, 28), (x0 + w, 28), (x0 + w - 2, 48), (x0 + w, 68), (x0 - w, 68), (x0 - w + 2, 48)], 4), bodyp)
        out += poly(offset(stripe, 0.9), "S0") + poly(stripe, "M1")
    out += shade_low(48, 48, 28, 18, 0.2)
    out += shine_spot(48, 48, 28, 18)
    side_fin = catmull([(42, 52), (52, 54), (48, 60)], 4)
    out += poly(offset(side_fin, 1.2), INK) + poly(side_fin, "S1")
    out += white_eye(27, 45, 3.6)
    out += smile(25, 53, 2.6, 1.3)
    out += ellipse(32, 53, 2.6, 1.6, BLUSH)
    return out


@art(44, "Panda")
def panda():
    out = background("L0")
    # bamboo
    for x, top in ((14, 6), (86, 10)):
        out += o_rect(x - 3.5, top, 7, 94 - top, 3, "#8CC46C", 1.4)
        for y in range(top + 16, 94, 18):
            out += rect(x - 3.5, y, 7, 1.6, 0.5, "#00000033")
        lf = rot_ellipse_pts(x + (6 if x < 50 else -6), top + 24, 7, 2.6, -30 if x < 50 else 30)
        out += poly(offset(lf, 1.1), INK) + poly(lf, "#8CC46C")
    body = ell_pts(50, 104, 28, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, WHITE)
    for side in (-1, 1):
        arm = catmull([(50 + side * 26, 84), (50 + side * 16, 86), (50 + side * 10, 96), (50 + side * 12, 100), (50 + side * 30, 100)], 4)
        out += poly(arm if side < 0 else arm[::-1], "M0")
    out += o_ellipse(25, 32, 9.5, 9.5, "M0") + o_ellipse(75, 32, 9.5, 9.5, "M0")
    out += ellipse(25, 32.5, 4.5, 4.5, "#FFFFFF33") + ellipse(75, 32.5, 4.5, 4.5, "#FFFFFF33")
    out += o_ellipse(50, 54, 29, 25, WHITE)
    out += shade_low(50, 54, 29, 25, 0.16)
    for side in (-1, 1):
        patch = rot_ellipse_pts(50 + side * 11, 51, 6.5, 8.5, side * -35)
        out += poly(patch, "M0")
    out += circle(39.4, 51, 2.8, WHITE) + circle(60.6, 51, 2.8, WHITE)
    out += circle(39.8, 51.4, 1.6, INK) + circle(60.2, 51.4, 1.6, INK)
    out += cheeks(50, 62, 19, BLUSH, 3.6, 2.3)
    nose = catmull([(45, 59), (55, 59), (50, 63.5)], 3)
    out += poly(offset(nose, 0.8), INK) + poly(nose, "S0") + circle(48.5, 59.8, 0.9, "#FFFFFF99")
    out += cat_mouth(50, 65, 2.4, 1.2)
    return out


@art(45, "Bat")
def bat():
    out = background("L0")
    out += circle(50, 44, 36, "#FFFFFFAA") + circle(50, 44, 30, "#FFFFFF66")
    for x, y, r in ((12, 14, 2.6), (88, 88, 2.2), (14, 86, 1.6), (88, 12, 1.6)):
        out += sparkle(x, y, r * 1.8, "#5D5F8488")
    wing = [(40, 50), (26, 38), (6, 42), (10, 50), (6, 62), (14, 60), (20, 70), (28, 64), (36, 72), (44, 64)]
    wl = catmull(wing, 3)
    wr = mirror(wl)
    out += poly(offset(wl, 1.2), INK) + poly(offset(wr, 1.2), INK) + poly(wl, "M0") + poly(wr, "M0")
    for k in ((10, 50), (14, 60), (28, 64)):
        out += stroke([(38, 52), k], 0.9, "#FFFFFF33") + stroke([(62, 52), (100 - k[0], k[1])], 0.9, "#FFFFFF33")
    for side in (-1, 1):
        ear = [(50 + side * 6, 34), (50 + side * 16, 20), (50 + side * 17, 40)]
        out += poly(catmull(ear, 3), "M0")
        out += poly(catmull([(50 + side * 10, 34), (50 + side * 15, 26), (50 + side * 15, 38)], 3), "S0")
    out += o_ellipse(50, 50, 16, 15, "M0", 1.2)
    out += ellipse(50, 68, 10, 10, "M0")
    out += shine_spot(50, 48, 16, 14, "#FFFFFF33")
    out += white_eye(44, 48, 3.6) + white_eye(56, 48, 3.6)
    out += arc(50, 55, 4, 3, 30, 150, 1.3, "#FFFFFFAA")
    out += poly([(46.5, 56.5), (48.5, 56.8), (47.4, 59.4)], WHITE) + poly([(51.5, 56.8), (53.5, 56.5), (52.6, 59.4)], WHITE)
    out += cheeks(50, 54, 10.5, "#FF8FA088", 2.4, 1.6)
    for x in (45, 55):
        out += stroke([(x, 77), (x, 82)], 1.6)
    return out


@art(46, "Ninja")
def ninja():
    out = background("L0")
    # throwing star
    out += rounded_star(84, 84, 9, INK, 0.36, 4, -45, 2)
    out += rounded_star(84, 84, 7.2, "#B9C0C7", 0.36, 4, -45, 2) + circle(84, 84, 1.6, INK)
    body = ell_pts(50, 104, 30, 24, 180, 360, 30)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += stroke([(36, 82), (50, 90), (64, 82)], 2, "#FFFFFF22")
    # headband tails
    for pts in (((70, 40), (84, 34), (92, 40)), ((70, 44), (86, 46), (90, 54))):
        out += stroke(catmull(list(pts), 4, False), 4.6 + 2 * OUT)
    for pts in (((70, 40), (84, 34), (92, 40)), ((70, 44), (86, 46), (90, 54))):
        out += stroke(catmull(list(pts), 4, False), 4.6, "S0")
    out += o_ellipse(50, 50, 27, 27, "M0")
    out += shine_spot(50, 50, 27, 27, "#FFFFFF33")
    slit = rrect_pts(28, 44, 44, 15, 7.5)
    out += poly(offset(slit, 1.2), INK) + poly(slit, "#F6C9A8")
    out += eye(42, 51.5, 3.2) + eye(58, 51.5, 3.2)
    out += stroke([(37.5, 46.5), (45, 48)], 1.4) + stroke([(62.5, 46.5), (55, 48)], 1.4)
    out += ellipse(36, 56, 2.4, 1.4, BLUSH) + ellipse(64, 56, 2.4, 1.4, BLUSH)
    hb = catmull([(24, 40), (50, 34), (76, 40)], 6, False)
    out += stroke(hb, 6 + 2 * 1.2) + stroke(hb, 6, "S0")
    out += o_rect(44, 33.4, 12, 6, 1.6, "#C9CED4", 1.1)
    out += stroke([(47, 36.4), (53, 36.4)], 0.9, "#00000066")
    return out


@art(47, "Whale")
def whale():
    out = background("L0")
    out += cloud(18, 16, 1.1, "#FFFFFF88") + cloud(86, 28, 0.8, "#FFFFFF88")
    # spout
    for pts in (((50, 30), (48, 20), (40, 12)), ((50, 30), (52, 18), (62, 12)), ((50, 30), (50, 16), (50, 10))):
        out += stroke(catmull(list(pts), 4, False), 3, "#FFFFFFDD")
    for x, y in ((38, 12), (64, 12), (50, 9)):
        out += circle(x, y, 2.6, "#FFFFFFDD")
    tail = catmull([(74, 62), (86, 48), (92, 34), (96, 44), (94, 54), (86, 62)], 4)
    out += poly(offset(tail, OUT), INK) + poly(tail, "M0")
    body = catmull([(12, 62), (18, 42), (36, 32), (58, 32), (76, 42), (84, 60), (74, 76), (50, 82), (26, 78)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly([q for q in catmull([(14, 66), (30, 70), (50, 72), (72, 68), (78, 70), (66, 78), (48, 82), (26, 78)], 5)], "#FFFFFF66")
    for x in (30, 38, 46, 54, 62):
        out += stroke([(x, 72), (x - 1, 78)], 0.8, "#00000022")
    out += shine_spot(46, 46, 30, 16)
    fin = catmull([(44, 66), (54, 68), (46, 76)], 4)
    out += poly(offset(fin, 1.2), INK) + poly(fin, "M0")
    out += eye(28, 54, 3.4)
    out += ellipse(24, 62, 4, 2.6, "S0")
    out += arc(18, 60, 6, 5, 20, 110, 1.5)
    # waves
    top = []
    for i in range(6):
        top += ell_pts(i * 16.67 + 8.33, 88, 8.33, 4, 180, 360, 8)
    out += poly(ground_curve([(x, y - 1.4) for x, y in top]), "#FFFFFFAA") + poly(ground_curve(top), "#2E86B8")
    return out


@art(48, "Seal")
def seal():
    out = background("L0")
    for x, y, r in ((12, 60, 2), (88, 56, 2.4), (84, 70, 1.4)):
        out += circle(x, y, r, "#FFFFFF77")
    # ball on the nose
    out += o_ellipse(50, 18, 13, 13, WHITE)
    out += poly(ellipse_vslice(50, 18, 13, 13, 37, 43), "#F25C54") + poly(ellipse_vslice(50, 18, 13, 13, 57, 63), "#4C9BE8")
    out += poly(ellipse_slice(50, 18, 13, 13, 5, 10), "#F4C02F")
    out += shine_spot(50, 18, 13, 13, "#FFFFFFAA")
    # ice floe
    out += ground(88, "#FFFFFF88")
    body = catmull([(50, 34), (66, 40), (72, 58), (76, 80), (86, 92), (50, 96), (14, 92), (24, 80), (28, 58), (34, 40)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    out += poly(catmull([(50, 62), (62, 66), (64, 84), (50, 92), (36, 84), (38, 66)], 5), "#FFFFFF44")
    for side in (-1, 1):
        fl = rot_ellipse_pts(50 + side * 22, 78, 10, 4.5, side * 40)
        out += poly(offset(fl, 1.4), INK) + poly(fl, "M0")
    out += shine_spot(50, 50, 20, 14)
    out += eye(42, 48, 3.4) + eye(58, 48, 3.4)
    out += cheeks(50, 56, 14, "S0", 3.4, 2.2)
    out += ellipse(45.5, 56, 5, 4, "#FFFFFF66") + ellipse(54.5, 56, 5, 4, "#FFFFFF66")
    nose = catmull([(46, 51), (54, 51), (50, 54.5)], 3)
    out += poly(offset(nose, 0.8), INK) + poly(nose, "S1")
    for dy in (-1.5, 1.5):
        out += circle(44 + 0 * dy, 56 + dy, 0.6, INK) + circle(56, 56 + dy, 0.6, INK)
    out += smile(50, 59.5, 2.4, 1.2)
    return out


@art(49, "Shark")
def shark():
    out = background("L0")
    for x, y, r in ((16, 18, 2.6), (22, 10, 1.6), (84, 86, 2.2), (88, 76, 1.4)):
        out += circle(x, y, r, "#FFFFFF66") + circle(x - r * 0.3, y - r * 0.3, r * 0.3, "#FFFFFFAA")
    tail = catmull([(78, 52), (92, 30), (96, 34), (90, 52), (96, 72), (92, 74)], 4)
    out += poly(offset(tail, OUT), INK) + poly(tail, "M0")
    fin = catmull([(40, 34), (54, 12), (58, 14), (62, 34)], 4)
    out += poly(offset(fin, OUT), INK) + poly(fin, "M0")
    body = catmull([(8, 56), (16, 40), (38, 32), (64, 34), (82, 46), (84, 56), (70, 68), (44, 74), (20, 70)], 6)
    out += poly(offset(body, OUT), INK) + poly(body, "M0")
    belly = catmull([(10, 60), (30, 58), (56, 60), (76, 58), (66, 68), (44, 73), (20, 69)], 5)
    out += poly(belly, "S0")
    for x in (48, 53, 58):
        out += arc(x, 48, 3, 6, 300, 420, 1.4, "S1")
    out += shine_spot(42, 44, 30, 12)
    pec = catmull([(40, 64), (54, 66), (44, 80)], 4)
    out += poly(offset(pec, 1.4), INK) + poly(pec, "M0")
    out += eye(26, 48, 3.2)
    mouth = catmull([(14, 60), (24, 62), (32, 60), (26, 66), (18, 65)], 4)
    out += poly(offset(mouth, 1), INK) + poly(mouth, "#F2707A")
    for x in (18, 22, 26, 30):
        out += poly([(x - 1.6, 60.6), (x + 1.6, 60.6), (x, 63.4)], "S0")
    out += ellipse(34, 56, 3, 1.8, BLUSH)
    return out


def build(ps):
    os.makedirs(PICS, exist_ok=True)
    for p in ps:
        name, f = ART[p]
        data = picture(name, [s for s in f() if s])
        with open(os.path.join(PICS, "%d.json" % p), "w") as fh:
            json.dump(data, fh, separators=(",", ":"))
            fh.write("\n")


if __name__ == "__main__":
    want = [int(a) for a in sys.argv[1:]] or sorted(ART)
    build(want)
    print("built", len(want), "pictures")
