/*
 * Splits an outline into convex pieces in stages that rely on each other. The outline is cleaned
 * of redundant corners, turned counter-clockwise and checked for self-crossing; then ears are
 * clipped into triangles, and neighbouring pieces are merged greedily. Pieces are lists of corner
 * indices into the cleaned outline until the very end, so shared edges can be matched by exact
 * integer comparison. Each failed stage returns an empty result with a reason.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the ray from o to a,
// zero when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated corners (closer than `eps`) and corners on a straight line, until none is left.
std::vector<Vector2> Clean(std::vector<Vector2> p, float eps) {
    // Repeats because dropping one corner gives its neighbours new neighbours, which may now
    // coincide or line up.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        std::vector<Vector2> out;
        for (size_t i = 0; i < p.size(); ++i) {
            // The first corner is compared with the last, so an outline that repeats its start at
            // the end loses the duplicate.
            Vector2 prev = out.empty() ? p.back() : out.back();
            if ((p[i] - prev).sqrMagnitude() <= eps * eps) {
                changed = true;
                continue;
            }
            out.push_back(p[i]);
        }
        p = std::move(out);
        if (p.size() < 3) break;
        out.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float len = (c - a).magnitude();
            // Distance of b from the line a-c, against the tolerance.
            if (len > 0 && std::fabs(Cross(a, b, c)) / len <= eps && Vector2::Dot(b - a, c - b) >= 0) {
                changed = true;
                continue;
            }
            out.push_back(b);
        }
        p = std::move(out);
    }
    return p;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto on = [](Vector2 p, Vector2 q, Vector2 r, float cr) {
        return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // Touching ends and collinear overlaps count as crossing too; a zero cross product puts the
    // point on the line, and the box test puts it within the segment.
    return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

bool SelfIntersects(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a counter-clockwise triangle. Points on the border count as inside, so a corner
    // touching a candidate ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of corner indices.
bool Triangulate(const std::vector<Vector2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k) {
            int ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
            // Straight corners are skipped as well, since they would give a triangle without area.
            if (Cross(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        // A full pass without an ear would repeat forever, so give up.
        if (!clipped) return false;
    }
    // The last three corners form the final triangle; n corners give n - 2 triangles.
    tris.push_back(idx);
    return true;
}

bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[poly[i]], p[poly[(i + 1) % n]], p[poly[(i + 2) % n]]) < 0) return false;
    return true;
}

std::vector<int> DropStraight(const std::vector<Vector2>& p, std::vector<int> poly) {
    for (size_t i = 0; i < poly.size() && poly.size() > 3;) {
        size_t n = poly.size();
        // After an erase i stays put, because the next corner has moved into its place. At least
        // three corners remain.
        if (Cross(p[poly[(i + n - 1) % n]], p[poly[i]], p[poly[(i + 1) % n]]) == 0)
            poly.erase(poly.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return poly;
}

// The union of two pieces that share the edge a->b (in `x`) and b->a (in `y`), or empty.
std::vector<int> MergeAlong(const std::vector<int>& x, const std::vector<int>& y) {
    for (size_t i = 0; i < x.size(); ++i) {
        int a = x[i], b = x[(i + 1) % x.size()];
        for (size_t j = 0; j < y.size(); ++j) {
            if (y[j] != b || y[(j + 1) % y.size()] != a) continue;
            std::vector<int> out;
            for (size_t k = 0; k < x.size(); ++k) out.push_back(x[(i + 1 + k) % x.size()]);  // b ... a
            for (size_t k = 2; k < y.size(); ++k) out.push_back(y[(j + k) % y.size()]);      // after a, before b
            return out;
        }
    }
    return {};
}

}  // namespace

// Shoelace sum, left doubled: a counter-clockwise unit square gives 2.
float SignedArea2(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

std::vector<std::vector<Vector2>> DecomposeToConvex(const std::vector<Vector2>& outline, int maxVertices,
                                                    std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::vector<std::vector<Vector2>>{};
    };
    maxVertices = std::max(maxVertices, 3);
    for (Vector2 v : outline)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return fail("a corner is not a finite number");
    float extent = 0;
    for (Vector2 v : outline) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // The tolerance grows with the largest coordinate: an extent of 100 gives 0.0001, with a floor
    // of 1e-7 for tiny outlines.
    std::vector<Vector2> p = Clean(outline, std::max(extent * 1e-6f, 1e-7f));
    if (p.size() < 3) return fail("fewer than three distinct corners");
    float area = SignedArea2(p);
    if (std::fabs(area) <= extent * extent * 1e-9f) return fail("the outline has no area");
    // Ear clipping and the convexity test both read a positive cross product as a left turn, so
    // clockwise input is reversed first.
    if (area < 0) std::reverse(p.begin(), p.end());
    if (SelfIntersects(p)) return fail("the outline crosses itself");

    std::vector<std::vector<int>> pieces;
    if (!Triangulate(p, pieces)) return fail("the outline could not be split into triangles");
    // Merge neighbours while the union stays convex and within the corner limit.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> u = MergeAlong(pieces[i], pieces[j]);
                if (u.empty()) continue;
                // Straight corners go before the count, so they do not use up the corner limit.
                u = DropStraight(p, std::move(u));
                if (static_cast<int>(u.size()) > maxVertices || !IsConvex(p, u)) continue;
                pieces[i] = std::move(u);
                // j is greater than i, so erasing it leaves the merged piece in place.
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
    }
    std::vector<std::vector<Vector2>> out;
    for (auto& piece : pieces) {
        std::vector<Vector2> poly;
        for (int k : piece) poly.push_back(p[static_cast<size_t>(k)]);
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace engine
