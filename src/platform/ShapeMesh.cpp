/*
 * Turns one image shape into vertices and triangle indices and keeps the result with the image.
 * Append compares the shape's inputs with the kept key and points, calls Build on a mismatch, then
 * copies the kept mesh behind whatever the caller's buffers hold. Build sends rings to AppendRing;
 * for other shapes Outline makes a rotated loop of points, and FillWithFringe fills it and adds a
 * strip whose alpha falls to zero. The mesh steps append, so their indices count from the vertex
 * count they find on entry. SignedArea measures the winding, because a polygon's points may run
 * either way.
 */
#include "platform/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/Image.h"

namespace quorvel {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFeather = 1.0f;  // pixels of soft edge

// One segment for about two pixels of arc: radius 20 over a quarter turn gives 20 * 1.571 * 0.5 =
// 15.7, cut to 15.
int ArcSegments(float radiusPx, float turn) {
  return std::clamp(static_cast<int>(radiusPx * turn * 0.5f), 3, 48);
}

void Ellipse(const Rect& r, float startDeg, float sweepDeg, std::vector<Vec2>& out) {
  const float rx = r.w * 0.5f, ry = r.h * 0.5f;
  const int n = std::clamp(static_cast<int>((rx + ry) * 0.35f * sweepDeg / 360.0f), 8, 96);
  const Vec2 c = r.Center();
  for (int i = 0; i <= n; ++i) {
    // A full turn's last point would repeat the first; a partial sweep needs both ends.
    if (i == n && sweepDeg >= 360.0f) break;
    const float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
    out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

void RoundedRect(const Rect& r, float radius, std::vector<Vec2>& out) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius < 0.5f) {
    out.insert(out.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    return;
  }
  const int n = ArcSegments(radius, kPi * 0.5f);
  // Top right, bottom right, bottom left, top left: with y down, arcs starting at -90, 0, 90 and
  // 180 degrees join clockwise, and the gaps between them become the straight sides.
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(c);
    for (int i = 0; i <= n; ++i) {
      const float a = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(n);
      out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
    }
  }
}

// Shoelace sum. With y down, a loop that runs clockwise on screen is positive: (0,0), (1,0),
// (1,1), (0,1) gives 1. For an empty loop j wraps around but is never used.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += (p[j].x * p[i].y - p[i].x * p[j].y);
  return a * 0.5f;
}

Color ColorAt(const Image& img, const Rect& r, float y, float alpha) {
  Color c = img.color;
  if (img.gradientBottom.a > 0 && r.h > 0) c = Lerp(img.color, img.gradientBottom, Clamp01((y - r.y) / r.h));
  c.a *= alpha;
  return c;
}

// Fills the outline and adds an outward soft edge.
void FillWithFringe(const Image& img, const Rect& r, float alpha, const std::vector<Vec2>& poly, bool starShaped,
                    std::vector<Vertex>& v, std::vector<int>& idx) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return;
  const int base = static_cast<int>(v.size());
  // The points arrive already rotated, so the gradient stays vertical on screen as the shape
  // turns.
  for (const Vec2& p : poly) v.push_back({p, ColorAt(img, r, p.y, alpha)});
  if (starShaped) {
    Vec2 c{0, 0};
    for (const Vec2& p : poly) c = c + p;
    // The mean of the points is the fan's hub, so every edge must be visible from it. A free
    // polygon may have notches that break this, hence the ear clipping below.
    c = c * (1.0f / static_cast<float>(n));
    const int ci = static_cast<int>(v.size());
    v.push_back({c, ColorAt(img, r, c.y, alpha)});
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {ci, base + i, base + (i + 1) % n});
  } else {
    std::vector<int> tri;
    ShapeMesh::Triangulate(poly, tri);
    for (int t : tri) idx.push_back(base + t);
  }
  // Outward direction depends on winding.
  const float sign = SignedArea(poly) > 0 ? 1.0f : -1.0f;
  // Not base + n: the fan has added its hub vertex, ear clipping adds none.
  const int outer = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i) {
    const Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
    auto normal = [&](Vec2 a, Vec2 b) {
      Vec2 d = b - a;
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < 1e-6f) return Vec2{0, 0};
      return Vec2{d.y / len * sign * -1.0f, -d.x / len * sign * -1.0f};
    };
    Vec2 nrm = normal(prev, cur) + normal(cur, next);
    const float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y);
    // The sum of two unit normals is rescaled, so a square corner moves one pixel along its
    // diagonal, about 0.71 on each axis. Opposed normals cancel and leave the point in place.
    nrm = len > 1e-6f ? nrm * (kFeather / len) : Vec2{0, 0};
    Color c = ColorAt(img, r, cur.y, alpha);
    c.a = 0;
    v.push_back({cur + nrm, c});
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    idx.insert(idx.end(), {base + i, outer + i, outer + j, base + i, outer + j, base + j});
  }
}

void Rotate(std::vector<Vec2>& pts, Vec2 c, float degrees) {
  if (degrees == 0) return;
  const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
  for (Vec2& p : pts) {
    const Vec2 d = p - c;
    p = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
  }
}

// Builds the ring as n + 1 spokes of four vertices each. A full ring's last spoke lies on its
// first, so the stitching needs no wrap-around. Rotation moves the start of the sweep, not the
// axes of the ellipse.
void AppendRing(const Image& img, const Rect& r, float alpha, std::vector<Vertex>& v, std::vector<int>& idx) {
  const float sweep = img.fillMethod == FillMethod::Radial ? 360.0f * Clamp01(img.fillAmount) : 360.0f;
  if (sweep <= 0) return;
  const Vec2 c = r.Center();
  const float rx = r.w * 0.5f, ry = r.h * 0.5f, t = Clamp01(img.ringThickness);
  const int n = std::clamp(static_cast<int>((rx + ry) * 0.35f * sweep / 360.0f), 8, 96);
  const float start = -90.0f + img.rotation;
  const int base = static_cast<int>(v.size());
  for (int i = 0; i <= n; ++i) {
    const float a = (start + sweep * static_cast<float>(i) / static_cast<float>(n)) * kPi / 180.0f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    // Outer fade, outer edge, inner edge and inner fade as factors of the radii: rx 50 and
    // thickness 0.2 give 1.02, 1, 0.8 and 0.78.
    const float radii[4] = {1.0f + kFeather / std::max(rx, 1.0f), 1.0f, 1.0f - t, 1.0f - t - kFeather / std::max(rx, 1.0f)};
    for (int k = 0; k < 4; ++k) {
      const Vec2 p{c.x + dir.x * rx * radii[k], c.y + dir.y * ry * radii[k]};
      Color col = ColorAt(img, r, p.y, alpha);
      if (k == 0 || k == 3) col.a = 0;
      v.push_back({p, col});
    }
  }
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      const int a0 = base + i * 4 + k, a1 = a0 + 1, b0 = a0 + 4, b1 = a1 + 4;
      idx.insert(idx.end(), {a0, b0, b1, a0, b1, a1});
    }
}

}  // namespace

// The final rotation turns everything in out, so out must be empty on entry.
void ShapeMesh::Outline(const Image& img, const Rect& px, float pixelsPerUnit, std::vector<Vec2>& out) {
  Rect r = px;
  if (img.fillMethod == FillMethod::Horizontal) r.w *= Clamp01(img.fillAmount);
  switch (img.shape) {
    case Shape::Rect:
      out.insert(out.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
      break;
    case Shape::RoundedRect:
      RoundedRect(r, img.cornerRadius * pixelsPerUnit, out);
      break;
    case Shape::Circle:
    case Shape::Ring:
      if (img.fillMethod == FillMethod::Radial) {
        out.push_back(r.Center());
        Ellipse(r, -90.0f, 360.0f * Clamp01(img.fillAmount), out);
      } else {
        Ellipse(r, 0.0f, 360.0f, out);
      }
      break;
    case Shape::Star: {
      const int k = std::max(3, img.starPoints);
      const Vec2 c = r.Center();
      for (int i = 0; i < k * 2; ++i) {
        // Even points are tips, odd ones inner corners: a five-pointed star has ten, 36 degrees
        // apart, the first at the top.
        const float rad = (i % 2 == 0) ? 1.0f : img.starInnerRatio;
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(k);
        out.push_back({c.x + std::cos(a) * r.w * 0.5f * rad, c.y + std::sin(a) * r.h * 0.5f * rad});
      }
      break;
    }
    case Shape::Diamond:
      for (Vec2 p : {Vec2{0.22f, 0.0f}, Vec2{0.78f, 0.0f}, Vec2{1.0f, 0.34f}, Vec2{0.5f, 1.0f}, Vec2{0.0f, 0.34f}})
        out.push_back({r.x + p.x * r.w, r.y + p.y * r.h});
      break;
    case Shape::Polygon:
      for (Vec2 p : img.points) out.push_back({r.x + p.x * r.w, r.y + p.y * r.h});
      break;
  }
  // Turns about the full rect's centre, so a partly filled shape keeps its pivot. A ring's
  // rotation goes into AppendRing's start angle instead.
  Rotate(out, px.Center(), img.shape == Shape::Ring ? 0.0f : img.rotation);
}

MeshSlot::MeshSlot() = default;
// Copies carry no mesh over: a new slot takes nothing from its source, and an assigned one keeps
// what it had, which Append checks by key before use.
MeshSlot::MeshSlot(const MeshSlot&) {}
MeshSlot& MeshSlot::operator=(const MeshSlot&) { return *this; }
MeshSlot::~MeshSlot() = default;
MeshSlot::MeshSlot(MeshSlot&&) noexcept = default;
MeshSlot& MeshSlot::operator=(MeshSlot&&) noexcept = default;

void ShapeMesh::Append(const Image& img, const Rect& px, float alpha, float pixelsPerUnit, std::vector<Vertex>& v,
                       std::vector<int>& idx) {
  // The values follow the order of Key's fields. A new image field that affects the triangles must
  // join the key, or Append goes on drawing the old ones.
  const ShapeMeshCache::Key key{static_cast<int>(img.shape), img.starPoints, static_cast<int>(img.fillMethod),
                                img.cornerRadius, img.starInnerRatio, img.ringThickness, img.rotation,
                                img.fillAmount, alpha, pixelsPerUnit, img.color, img.gradientBottom, px};
  std::unique_ptr<ShapeMeshCache>& c = img.mesh.cache;
  if (!c || !(c->key == key) || c->points != img.points) {
    if (!c) c = std::make_unique<ShapeMeshCache>();
    c->key = key;
    c->points = img.points;
    c->vertices.clear();
    c->indices.clear();
    Build(img, px, alpha, pixelsPerUnit, c->vertices, c->indices);
  }
  const int base = static_cast<int>(v.size());
  v.insert(v.end(), c->vertices.begin(), c->vertices.end());
  // Kept indices start at 0, since Build filled empty vectors: with 10 vertices already in v, 0,
  // 1, 2 become 10, 11, 12.
  for (int i : c->indices) idx.push_back(base + i);
}

void ShapeMesh::Build(const Image& img, const Rect& px, float alpha, float pixelsPerUnit, std::vector<Vertex>& v,
                      std::vector<int>& idx) {
  if (!img.visible || alpha <= 0.001f || img.color.a <= 0.001f || px.w <= 0 || px.h <= 0) return;
  if (img.shape == Shape::Ring) {
    AppendRing(img, px, alpha, v, idx);
    return;
  }
  thread_local std::vector<Vec2> outline;
  outline.clear();
  Outline(img, px, pixelsPerUnit, outline);
  const bool starShaped = img.shape != Shape::Polygon;
  FillWithFringe(img, px, alpha, outline, starShaped, v, idx);
}

// Each pass cuts off one ear, a convex corner with no other point in its triangle. The result is n
// - 2 triangles: five points give two ears, and the closing fan adds the last triangle.
void ShapeMesh::Triangulate(const std::vector<Vec2>& poly, std::vector<int>& out) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return;
  std::vector<int> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = i;
  const float sign = SignedArea(poly) > 0 ? 1.0f : -1.0f;
  auto cross = [&](Vec2 a, Vec2 b, Vec2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * sign; };
  auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside, so an ear that touches another corner is refused.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  int guard = n * n + 8;
  while (ring.size() > 3 && guard-- > 0) {
    bool clipped = false;
    const int m = static_cast<int>(ring.size());
    for (int i = 0; i < m; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (int k : ring)
        if (k != ia && k != ib && k != ic && inside(poly[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: fan the rest
  }
  for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

}  // namespace quorvel
