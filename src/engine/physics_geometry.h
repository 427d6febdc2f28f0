#pragma once
// Exact shape tests behind the physics overlap queries, and the checks that keep
// degenerate shapes away from Box2D (which only asserts on them).
#include <span>
#include <vector>

#include "engine/vec2.h"

namespace berrova::engine::geometry {

// Points closer than this are one point (Box2D welds polygon vertices the same way).
constexpr float kWeldDistance = 0.0025f;

// Convex hull, counter-clockwise, of the points after welding near-duplicates.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points);

// True when the points make a polygon Box2D accepts: 3..maxVertices finite points
// whose hull keeps at least 3 corners around a non-vanishing area.
bool IsUsablePolygon(std::span<const Vec2> points, int maxVertices);

// True when consecutive points (and, for a loop, the last and the first) are distinct
// and the count is at least 2 (open) or 3 (loop).
bool IsUsableChain(std::span<const Vec2> points, bool loop, float minSpacing);

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b);

// `vertices` counter-clockwise with outward `normals` (normal i belongs to edge i -> i+1).
// The boundary counts as inside.
bool PolygonContainsPoint(std::span<const Vec2> vertices, std::span<const Vec2> normals, Vec2 p);
bool PolygonOverlapsCircle(std::span<const Vec2> vertices, std::span<const Vec2> normals, Vec2 centre,
                           float radius);

}  // namespace berrova::engine::geometry
