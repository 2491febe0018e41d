"""Small drawing kit for the profile pictures: shapes in the picture-file format.

Every function returns a list of shape dicts so parts can be concatenated.
Coordinates are picture units in a 100x100 box, y down.
"""
import math

INK = "#2B2B2B"          # outlines, pupils, mouths: dark enough over any palette colour
WHITE = "#FFFFFF"
SHADE = "#0000001F"      # soft shading over any colour
SHADE2 = "#00000033"
SHINE = "#FFFFFF8C"      # highlights
SHINE2 = "#FFFFFF55"
BLUSH = "#FF6F7A55"
OUT = 1.8                # outline width

BOX = 100.0


def _paint(p):
    if p.startswith("#"):
        return {"color": p.upper() if len(p) in (7, 9) else p}
    return {"region": p}


def _r(v):
    return round(v, 2)


def ellipse(cx, cy, rx, ry=None, p=INK):
    ry = rx if ry is None else ry
    d = {"shape": "ellipse", "center": [_r(cx), _r(cy)], "radius": [_r(rx), _r(ry)]}
    d.update(_paint(p))
    return [d]


def circle(cx, cy, r, p=INK):
    return ellipse(cx, cy, r, r, p)


def rect(x, y, w, h, corner=0, p=INK):
    d = {"shape": "rect", "rect": [_r(x), _r(y), _r(w), _r(h)], "corner": _r(corner)}
    d.update(_paint(p))
    return [d]


def ring(cx, cy, rx, ry, t, p=INK):
    d = {"shape": "ring", "center": [_r(cx), _r(cy)], "radius": [_r(rx), _r(ry)], "thickness": _r(t)}
    d.update(_paint(p))
    return [d]


def _dedupe(pts):
    out = []
    for x, y in pts:
        q = (_r(x), _r(y))
        if not out or abs(out[-1][0] - q[0]) > 0.05 or abs(out[-1][1] - q[1]) > 0.05:
            out.append(q)
    while len(out) > 1 and abs(out[0][0] - out[-1][0]) <= 0.05 and abs(out[0][1] - out[-1][1]) <= 0.05:
        out.pop()
    return out


def clip_box(pts):
    """Sutherland-Hodgman against the picture box, so shapes can run off the edge."""
    def clip(poly, inside, inter):
        res = []
        for i in range(len(poly)):
            a, b = poly[i - 1], poly[i]
            ia, ib = inside(a), inside(b)
            if ib:
                if not ia:
                    res.append(inter(a, b))
                res.append(b)
            elif ia:
                res.append(inter(a, b))
        return res

    def lerp_x(x0):
        return lambda a, b: (x0, a[1] + (b[1] - a[1]) * (x0 - a[0]) / (b[0] - a[0]))

    def lerp_y(y0):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y0 - a[1]) / (b[1] - a[1]), y0)

    poly = list(pts)
    for inside, inter in ((lambda p: p[0] >= 0, lerp_x(0)), (lambda p: p[0] <= BOX, lerp_x(BOX)),
                          (lambda p: p[1] >= 0, lerp_y(0)), (lambda p: p[1] <= BOX, lerp_y(BOX))):
        if not poly:
            break
        poly = clip(poly, inside, inter)
    return poly


def _cross_point(a, b, c, d):
    """Proper intersection of segments ab and cd, or None."""
    d1x, d1y = b[0] - a[0], b[1] - a[1]
    d2x, d2y = d[0] - c[0], d[1] - c[1]
    den = d1x * d2y - d1y * d2x
    if abs(den) < 1e-12:
        return None
    t = ((c[0] - a[0]) * d2y - (c[1] - a[1]) * d2x) / den
    u = ((c[0] - a[0]) * d1y - (c[1] - a[1]) * d1x) / den
    if 0 < t < 1 and 0 < u < 1:
        return (a[0] + t * d1x, a[1] + t * d1y)
    return None


def untangle(pts):
    """Cuts out the small loops that offsetting or spline overshoot leave at sharp corners."""
    pts = list(pts)
    for _ in range(200):
        n = len(pts)
        hit = None
        for i in range(n):
            for j in range(i + 2, n):
                if i == 0 and j == n - 1:
                    continue
                q = _cross_point(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])
                if q:
                    hit = (i, j, q)
                    break
            if hit:
                break
        if not hit:
            return pts
        i, j, q = hit
        if j - i <= n // 2:
            pts = pts[:i + 1] + [q] + pts[j + 1:]
        else:
            pts = [q] + pts[i + 1:j + 1]
    return pts


def poly(pts, p=INK, clip=True):
    pts = clip_box(pts) if clip else pts
    pts = _dedupe(untangle(_dedupe(pts)))
    if len(pts) < 3:
        return []
    d = {"shape": "polygon", "points": [list(q) for q in pts]}
    d.update(_paint(p))
    return [d]


# ---- curves -------------------------------------------------------------

def catmull(ctrl, per=8, closed=True):
    """Points on a Catmull-Rom spline through the control points."""
    n = len(ctrl)
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = ctrl[(i - 1) % n] if closed or i > 0 else ctrl[0]
        p1 = ctrl[i]
        p2 = ctrl[(i + 1) % n]
        p3 = ctrl[(i + 2) % n] if closed or i + 2 < n else ctrl[-1]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(tuple(ctrl[-1]))
    return out


def ell_pts(cx, cy, rx, ry, a0=0.0, a1=360.0, n=48):
    """Points on an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    if abs((a1 - a0) % 360) < 1e-6:
        out.pop()
    return out


def area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        s += x0 * y1 - x1 * y0
    return s / 2


def offset(pts, d):
    """Grow a smooth closed outline by d (negative shrinks), along averaged normals."""
    if area(pts) < 0:
        pts = pts[::-1]
    n = len(pts)
    out = []
    for i in range(n):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        # edge normals (outward for counter-clockwise in y-down = clockwise visually)
        def nrm(ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            l = math.hypot(dx, dy) or 1.0
            return dy / l, -dx / l
        n1 = nrm(x0, y0, x1, y1)
        n2 = nrm(x1, y1, x2, y2)
        mx, my = n1[0] + n2[0], n1[1] + n2[1]
        l = math.hypot(mx, my) or 1.0
        mx, my = mx / l, my / l
        cosh = max(0.35, mx * n1[0] + my * n1[1])
        out.append((x1 - mx * d / cosh, y1 - my * d / cosh))
    # orientation check: growing must enlarge the area
    if (abs(area(out)) < abs(area(pts))) == (d > 0):
        out = [(2 * a[0] - b[0], 2 * a[1] - b[1]) for a, b in zip(pts, out)]
    return out


def blob(ctrl, p, per=8):
    return poly(catmull(ctrl, per), p)


def outlined_blob(ctrl, p, w=OUT, per=8):
    pts = catmull(ctrl, per)
    return poly(offset(pts, w), INK) + poly(pts, p)


def outline_of(ctrl, w=OUT, per=8):
    return poly(offset(catmull(ctrl, per), w), INK)


def o_ellipse(cx, cy, rx, ry, p, w=OUT):
    return ellipse(cx, cy, rx + w, ry + w, INK) + ellipse(cx, cy, rx, ry, p)


def o_rect(x, y, wd, h, corner, p, w=OUT):
    return rect(x - w, y - w, wd + 2 * w, h + 2 * w, corner + w, INK) + rect(x, y, wd, h, corner, p)


def rot(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def rot_ellipse_pts(cx, cy, rx, ry, deg, n=40):
    return rot(ell_pts(cx, cy, rx, ry, n=n), cx, cy, deg)


def mirror(pts, cx=50.0):
    return [(2 * cx - x, y) for x, y in pts][::-1]


def band(pts, w, caps=True):
    """A thick stroke along an open polyline (gentle curves only), with round ends."""
    n = len(pts)
    left, right = [], []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        l = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / l * w / 2, dx / l * w / 2
        left.append((pts[i][0] + nx, pts[i][1] + ny))
        right.append((pts[i][0] - nx, pts[i][1] - ny))
    out = list(left)
    if caps:
        ex, ey = pts[-1]
        dx, dy = pts[-1][0] - pts[-2][0], pts[-1][1] - pts[-2][1]
        a = math.degrees(math.atan2(dy, dx))
        out += ell_pts(ex, ey, w / 2, w / 2, a + 90, a - 90, 8)[1:-1]
    out += right[::-1]
    if caps:
        sx, sy = pts[0]
        dx, dy = pts[1][0] - pts[0][0], pts[1][1] - pts[0][1]
        a = math.degrees(math.atan2(dy, dx))
        out += ell_pts(sx, sy, w / 2, w / 2, a - 90, a - 270, 8)[1:-1]
    return out


def stroke(pts, w, p=INK):
    return poly(band(pts, w), p)


def arc(cx, cy, rx, ry, a0, a1, w, p=INK, n=16):
    return stroke(ell_pts(cx, cy, rx, ry, a0, a1, n), w, p)


def crescent(cx, cy, rx, ry, dx, dy, p=SHADE, n=72, grow=1.0):
    """The part of ellipse E that is not covered by E moved by (dx, dy): shading and moons."""
    inner = (cx + dx, cy + dy, rx * grow, ry * grow)

    def inside(q, e):
        return ((q[0] - e[0]) / e[2]) ** 2 + ((q[1] - e[1]) / e[3]) ** 2 < 1.0

    outer_pts = ell_pts(cx, cy, rx, ry, n=n)
    inner_pts = ell_pts(*inner, n=n)
    flags = [not inside(q, inner) for q in outer_pts]
    if all(flags) or not any(flags):
        return []
    # rotate so the outside arc starts at index 0
    k = next(i for i in range(n) if flags[i] and not flags[i - 1])
    outer_pts = outer_pts[k:] + outer_pts[:k]
    flags = flags[k:] + flags[:k]
    arc_o = [q for q, f in zip(outer_pts, flags) if f]
    iflags = [inside(q, (cx, cy, rx, ry)) for q in inner_pts]
    k = next(i for i in range(n) if iflags[i] and not iflags[i - 1])
    inner_pts = inner_pts[k:] + inner_pts[:k]
    iflags = iflags[k:] + iflags[:k]
    arc_i = [q for q, f in zip(inner_pts, iflags) if f]
    return poly(arc_o + arc_i[::-1], p)


# ---- common faces -------------------------------------------------------

def eye(cx, cy, r=3.2, shine=True, p=INK):
    out = ellipse(cx, cy, r, r * 1.12, p)
    if shine:
        out += circle(cx - r * 0.35, cy - r * 0.4, r * 0.38, WHITE)
    return out


def iris_eye(cx, cy, r, iris, white_r=None):
    wr = white_r or r * 1.35
    return (ellipse(cx, cy, wr + 0.9, wr * 1.08 + 0.9, INK) + ellipse(cx, cy, wr, wr * 1.08, WHITE)
            + ellipse(cx, cy + wr * 0.1, r, r * 1.05, iris) + ellipse(cx, cy + wr * 0.12, r * 0.55, r * 0.58, INK)
            + circle(cx - r * 0.35, cy - r * 0.3, r * 0.3, WHITE))


def closed_eye(cx, cy, r=3.2, w=1.4):
    return arc(cx, cy - r * 0.3, r, r * 0.8, 200, 340, w)


def smile(cx, cy, r=4.0, w=1.4, a0=25, a1=155):
    return arc(cx, cy - r * 0.6, r, r, a0, a1, w)


def cat_mouth(cx, cy, r=2.4, w=1.3):
    return arc(cx - r, cy, r, r * 0.9, 10, 170, w) + arc(cx + r, cy, r, r * 0.9, 10, 170, w)


def open_mouth(cx, cy, rx=4, ry=3.2):
    pts = ell_pts(cx, cy, rx, ry, 0, 180, 24)
    return poly(pts, INK) + poly([(x, y) for x, y in ell_pts(cx, cy + ry * 0.55, rx * 0.55, ry * 0.4, 180, 360, 12)]
                                 + ell_pts(cx, cy + ry * 0.55, rx * 0.55, ry * 0.4, 0, 180, 12)[1:-1], "#F2707A")


def cheeks(cx, cy, dx, p, rx=3.6, ry=2.4):
    return ellipse(cx - dx, cy, rx, ry, p) + ellipse(cx + dx, cy, rx, ry, p)


def background(p="L0", corner=18):
    return rect(0, 0, 100, 100, corner, p)


def sparkle(cx, cy, r, p=SHINE):
    pts = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        rr = r if i % 2 == 0 else r * 0.32
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, p)


def star(cx, cy, r, p, inner=0.45, n=5, rot_deg=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot_deg + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, p)


def rounded_star(cx, cy, r, p, inner=0.5, n=5, rot_deg=-90, per=4):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot_deg + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(catmull(pts, per), p)


def picture(name, shapes):
    return {"name": name, "size": [100, 100], "shapes": shapes}


def ellipse_slice(cx, cy, rx, ry, y0, y1, n=24):
    """The part of an ellipse between two horizontal lines (stripes on round bodies)."""
    y0, y1 = max(y0, cy - ry + 1e-3), min(y1, cy + ry - 1e-3)
    if y1 <= y0:
        return []
    def half(y):
        return rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
    right = [(cx + half(y0 + (y1 - y0) * i / n), y0 + (y1 - y0) * i / n) for i in range(n + 1)]
    left = [(cx - half(y1 - (y1 - y0) * i / n), y1 - (y1 - y0) * i / n) for i in range(n + 1)]
    return right + left


def ellipse_vslice(cx, cy, rx, ry, x0, x1, n=24):
    pts = ellipse_slice(cy, cx, ry, rx, x0, x1, n)
    return [(y, x) for x, y in pts]


def shade_low(cx, cy, rx, ry, amount=0.25, p=SHADE):
    """Soft shadow along the lower edge of a round part."""
    return crescent(cx, cy, rx, ry, -rx * amount * 0.3, -ry * amount, p)


def shine_spot(cx, cy, rx, ry, p=SHINE2):
    """Highlight near the upper left of a round part."""
    return poly(rot(ell_pts(cx - rx * 0.45, cy - ry * 0.5, rx * 0.28, ry * 0.16, n=20), cx - rx * 0.45, cy - ry * 0.5, -35), p)


def rrect_pts(x, y, w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        pts += ell_pts(cx, cy, r, r, a0, a0 + 90, n)
    return pts


def ground(y0, p, corner=18):
    """The background's lower part below y0, following its rounded corners."""
    return poly(clip_convex([(0, y0), (100, y0), (100, 100), (0, 100)], rrect_pts(0, 0, 100, 100, corner, 10)), p)


def clip_convex(pts, conv):
    """Clips a polygon against a convex polygon (any orientation)."""
    sgn = 1 if area(conv) > 0 else -1
    out = list(pts)
    for i in range(len(conv)):
        a, b = conv[i - 1], conv[i]
        def inside(q):
            return sgn * ((b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0])) >= 0
        def inter(p, q):
            x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
            x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
            den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
            t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
        res = []
        for j in range(len(out)):
            p, q = out[j - 1], out[j]
            if inside(q):
                if not inside(p):
                    res.append(inter(p, q))
                res.append(q)
            elif inside(p):
                res.append(inter(p, q))
        out = res
        if not out:
            break
    return out


def ground_curve(top, corner=18):
    """A band from the edge `top` (left to right, x 0 to 100) down to the rounded bottom of the background."""
    yl, yr = top[0][1], top[-1][1]
    rr = rrect_pts(0, 0, 100, 100, corner, 10)
    k = min(range(len(rr)), key=lambda i: (rr[i][0] - 100) ** 2 + (rr[i][1] - 50) ** 2)
    rr = rr[k:] + rr[:k]
    tail = [q for q in rr if (q[1] > yr if q[0] > 50 else q[1] > yl)]
    return top + tail
