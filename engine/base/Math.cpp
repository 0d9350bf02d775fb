/*
 * Does the arithmetic for vectors, quaternions, colours, bounds and matrices. The Vector2 and
 * Vector3 forms of moving, clamping and measuring angles share templates. Angles are in degrees at
 * the interface and radians inside. Quaternion and matrix products apply the right-hand factor
 * first, and Euler and TRS depend on that order. Several functions return early on degenerate
 * input, such as a zero-length vector, where the formula would divide by zero.
 */
#include "engine/base/Math.h"

#include <cstdio>

namespace engine {

// Moves current toward target like a critically damped spring. The velocity carries over between
// calls, so the caller must keep that variable and pass it back. With current 0, target 10,
// velocity 0, smoothTime 0.5, dt 0.25 and a maxSpeed too high to matter, omega is 4, x is 1, e is
// about 0.368, the result about 2.63 and the new velocity about 14.7.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), the decay of the spring over this step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Shortens the distance the spring sees, which limits the speed; the real goal stays in
    // original for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Passing the goal, upward or downward, lands exactly on it with velocity zero instead of
    // swinging back.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / std::max(dt, 1e-6f);
    }
    return out;
}

namespace {
template <class V>
V MoveTowardsT(V cur, V target, float maxDelta) {
    V d = target - cur;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
}
template <class V>
V ClampMagnitudeT(V v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v / m * maxLength : v;
}
template <class V>
float AngleT(V from, V to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(V::Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace

Vector2 Vector2::MoveTowards(Vector2 cur, Vector2 target, float maxDelta) { return MoveTowardsT(cur, target, maxDelta); }
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeT(v, maxLength); }
float Vector2::Angle(Vector2 from, Vector2 to) { return AngleT(from, to); }
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The z part of the cross product, positive when the turn goes from x toward y: (1, 0) to (0,
    // 1) gives +90. Zero, as for opposite vectors, counts as positive.
    float s = from.x * to.y - from.y * to.x;
    return Angle(from, to) * (s >= 0 ? 1.0f : -1.0f);
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) { return MoveTowardsT(cur, target, maxDelta); }
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeT(v, maxLength); }
float Vector3::Angle(Vector3 from, Vector3 to) { return AngleT(from, to); }
Vector3 Vector3::SmoothDamp(Vector3 cur, Vector3 target, Vector3& vel, float smoothTime, float maxSpeed, float dt) {
    return {Mathf::SmoothDamp(cur.x, target.x, vel.x, smoothTime, maxSpeed, dt),
            Mathf::SmoothDamp(cur.y, target.y, vel.y, smoothTime, maxSpeed, dt),
            Mathf::SmoothDamp(cur.z, target.z, vel.z, smoothTime, maxSpeed, dt)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    axis = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives roughly (0, 0.707, 0, 0.707).
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation order: z first, then x, then y (y * x * z).
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}
Vector3 Quaternion::operator*(Vector3 v) const {
    // Gives the same result as q * v * conjugate(q) with fewer multiplications, provided the
    // quaternion has unit length.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}
Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return {};
    return {x / m, y / m, z / m, w / m};
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Angles under about 0.16 degrees
    // come out as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations bring s close to zero, so they are blended linearly and renormalised
    // instead.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.normalized();
    to = to.normalized();
    float d = Vector3::Dot(from, to);
    if (d > 1.0f - 1e-6f) return {};
    // For opposite directions the cross product below vanishes, and any axis perpendicular to from
    // serves for the half turn. Up replaces right when from lies along right.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(from, to);
    // Before normalising, this is the wanted quaternion scaled by 2 * cos(half the angle), so no
    // trigonometry is needed.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-9f) return {};
    Vector3 r = Vector3::Cross(up, f).normalized();
    // With up parallel to forward there is no sideways axis to build on, so the shortest rotation
    // decides the roll.
    if (r.sqrMagnitude() < 1e-9f) return FromToRotation(Vector3::forward(), f);
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one quaternion component, chosen to be well away from
    // zero: w when the trace is positive, otherwise the component of the largest diagonal entry.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quaternion q = normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // At a pitch of 90 degrees either way, y and z turn about the same axis, so z is set to 0 and
    // y takes the whole turn.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ey = -ey;
        ez = 0;
    } else {
        ex = std::asin(sinx) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    // Brings an angle into 0..360, so -30 becomes 330; values a hair below 360 become 0.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9995f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Takes RRGGBB or RRGGBBAA with an optional #; without alpha digits the colour is opaque. Writes
// out only on success. "#FF8000" gives 1, about 0.502, 0 and 1.
bool Color::FromHex(const std::string& text, Color& out) {
    std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned b = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            b = b * 16 + static_cast<unsigned>(d);
        }
        v[i] = b;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}
std::string Color::ToHex(bool withAlpha) const {
    auto c = [](float f) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    char buf[16];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c(r), c(g), c(b), c(a));
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", c(r), c(g), c(b));
    return buf;
}
uint32_t Color::ToRGBA8() const {
    auto c = [](float f) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

void Bounds::Encapsulate(Vector3 p) {
    Vector3 mn = min(), mx = max();
    SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
              {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
}
bool Bounds::Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    bool xy = a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y;
    // A box that is flat in z is compared in x and y alone, whatever its depth. Touching edges
    // count as overlap.
    if (extents.z == 0 || o.extents.z == 0) return xy;
    return xy && a0.z <= b1.z && a1.z >= b0.z;
}
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return {Mathf::Clamp(p.x, mn.x, mx.x), Mathf::Clamp(p.y, mn.y, mx.y), Mathf::Clamp(p.z, mn.z, mx.z)};
}

// Equals translation * rotation * scale: each column of the rotation is multiplied by one scale
// factor, so scaling happens first, along the object's own axes.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z,
          wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r(0, 0) = (1 - 2 * (yy + zz)) * s.x; r(0, 1) = 2 * (xy - wz) * s.y;       r(0, 2) = 2 * (xz + wy) * s.z;
    r(1, 0) = 2 * (xy + wz) * s.x;       r(1, 1) = (1 - 2 * (xx + zz)) * s.y; r(1, 2) = 2 * (yz - wx) * s.z;
    r(2, 0) = 2 * (xz - wy) * s.x;       r(2, 1) = 2 * (yz + wx) * s.y;       r(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r(0, 3) = t.x; r(1, 3) = t.y; r(2, 3) = t.z;
    r(3, 0) = 0; r(3, 1) = 0; r(3, 2) = 0; r(3, 3) = 1;
    return r;
}
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m;
    // Maps l..r and b..t to -1..1, and z from -n to -f to -1..1. The entries not set here come
    // from the identity. Equal limits in a pair would divide by zero.
    m(0, 0) = 2 / (r - l); m(1, 1) = 2 / (t - b); m(2, 2) = -2 / (f - n);
    m(0, 3) = -(r + l) / (r - l); m(1, 3) = -(t + b) / (t - b); m(2, 3) = -(f + n) / (f - n);
    return m;
}
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    Matrix4x4 m;
    float c = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    m(0, 0) = c / aspect; m(1, 1) = c; m(2, 2) = -(f + n) / (f - n); m(2, 3) = -2 * f * n / (f - n);
    // Makes w equal to -z, so the divide in MultiplyPoint shrinks distant points; z = -n ends at
    // -1 and z = -f at 1.
    m(3, 2) = -1; m(3, 3) = 0;
    return m;
}
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(i, k) * o(k, j);
            r(i, j) = s;
        }
    return r;
}
Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 1};
    float w = std::fabs(v.w) > 1e-12f ? v.w : 1e-12f;
    return {v.x / w, v.y / w, v.z / w};
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 1};
    return {v.x, v.y, v.z};
}
Vector3 Matrix4x4::MultiplyVector(Vector3 p) const {
    // A w of 0 drops the translation column: directions rotate and scale but don't move.
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 0};
    return {v.x, v.y, v.z};
}
Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a copy; singular matrices give the identity.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? (*this)(i, j) : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        // Picks the row with the largest entry as pivot, which limits rounding error and copes
        // with a zero on the diagonal.
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) < 1e-12) return {};
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        // Clears the column above and below the pivot; after four rounds the left half is the
        // identity and the right half the inverse.
        for (int r = 0; r < 4; ++r)
            if (r != c) {
                double f = a[r][c];
                for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
            }
    }
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out(i, j) = static_cast<float>(a[i][j + 4]);
    return out;
}

}  // namespace engine
