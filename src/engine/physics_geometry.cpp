/*
 * Welds and wraps loose points into a convex hull, rejects point lists that cannot form a polygon
 * or chain, and tests shapes against points and circles. The polygon check builds the hull and
 * judges that, not the raw input. The circle test combines the containment test with the distance
 * to each edge. Nothing is kept between calls.
 */
#include "engine/physics_geometry.h"

#include <algorithm>
#include <cmath>

namespace berrova::engine::geometry {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

std::vector<Vec2> ConvexHull(std::span<const Vec2> points) {
    std::vector<Vec2> unique;
    unique.reserve(points.size());
    for (Vec2 p : points) {
        const bool near = std::any_of(unique.begin(), unique.end(), [p](Vec2 q) {
            return (p - q).LengthSquared() < kWeldDistance * kWeldDistance;
        });
        if (!near) unique.push_back(p);
    }
    // The chain below needs the points in this order, ties on x broken by y, so that one sweep
    // each way closes the hull.
    std::sort(unique.begin(), unique.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (unique.size() < 3) return unique;

    // Andrew's monotone chain; collinear points are dropped.
    std::vector<Vec2> hull(2 * unique.size());
    std::size_t k = 0;
    for (Vec2 p : unique) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The bound stops the way back from popping the end of the first sweep. For (0,0), (1,0),
    // (2,0) both sweeps drop the middle point and two corners remain.
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // The way back ends on the starting point again, so the last entry is a duplicate.
    hull.resize(k - 1);
    return hull;
}

bool IsUsablePolygon(std::span<const Vec2> points, int maxVertices) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(maxVertices)) return false;
    // Must come before the hull: a NaN coordinate would break the ordering std::sort relies on.
    if (!std::all_of(points.begin(), points.end(), Finite)) return false;
    const std::vector<Vec2> hull = ConvexHull(points);
    if (hull.size() < 3) return false;
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i];
        const Vec2 b = hull[(i + 1) % hull.size()];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    // The hull runs counter-clockwise, so the sum is positive; a unit square gives 2.
    return twiceArea > 1e-5f;
}

bool IsUsableChain(std::span<const Vec2> points, bool loop, float minSpacing) {
    const std::size_t needed = loop ? 3 : 2;
    if (points.size() < needed) return false;
    if (!std::all_of(points.begin(), points.end(), Finite)) return false;
    const float minSquared = minSpacing * minSpacing;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if ((points[i] - points[i - 1]).LengthSquared() <= minSquared) return false;
    }
    return !loop || (points.front() - points.back()).LengthSquared() > minSquared;
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.LengthSquared();
    float t = lengthSquared > 0.0f ? (p - a).Dot(ab) / lengthSquared : 0.0f;
    // Keeps the nearest point on the segment: p (3,4) against (0,0)-(2,0) gives t 1.5, cut to 1,
    // and a squared distance of 17.
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).LengthSquared();
}

bool PolygonContainsPoint(std::span<const Vec2> vertices, std::span<const Vec2> normals, Vec2 p) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (normals[i].Dot(p - vertices[i]) > 0.0f) return false;
    }
    return !vertices.empty();
}

bool PolygonOverlapsCircle(std::span<const Vec2> vertices, std::span<const Vec2> normals, Vec2 centre,
                           float radius) {
    // A centre deep inside a large polygon can be farther than the radius from every edge.
    if (PolygonContainsPoint(vertices, normals, centre)) return true;
    const float radiusSquared = radius * radius;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 a = vertices[i];
        const Vec2 b = vertices[(i + 1) % vertices.size()];
        if (SegmentDistanceSquared(centre, a, b) <= radiusSquared) return true;
    }
    return false;
}

}  // namespace berrova::engine::geometry
