#include "src/core/Util.h"

#include <cmath>

#include <fmt/format.h>

namespace nookery {

uint8_t Util::ToByte(float f) { return static_cast<uint8_t>(engine::Mathf::Clamp01(f) * 255.0f); }

std::string Util::ColorToHTML(engine::Color c) {
    return fmt::format("#{0:02X}{1:02X}{2:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b));
}

void Util::SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (obj) obj->SetLayerRecursively(layer);
}

namespace {
void Walk(engine::Transform* t, std::vector<engine::Transform*>& out) {
    for (engine::Transform* c : t->children()) {
        Walk(c, out);
        out.push_back(c);
    }
}
}  // namespace

std::vector<engine::Transform*> Util::GetChildrenRecursively(engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (!t) return out;
    Walk(t, out);
    out.push_back(t);
    return out;
}

void Util::ClearChildren(engine::Transform* t, const std::vector<engine::Transform*>* ignore) {
    for (engine::Transform* d : GetChildrenRecursively(t)) {
        if (d == t) continue;
        if (ignore && std::find(ignore->begin(), ignore->end(), d) != ignore->end()) continue;
        engine::Destroy(d->gameObject());
    }
}

float Util::Vector2ToDegrees(engine::Vector2 d) {
    float a = 90.0f - std::atan2(d.x, d.y) * 57.29578f;
    while (a < 0) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

engine::Vector2 Util::RadianToVector2(float r) { return {std::cos(r), std::sin(r)}; }
engine::Vector2 Util::DegreeToVector2(float d) { return RadianToVector2(d * 0.017453292f); }

}  // namespace nookery
