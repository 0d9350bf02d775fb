/*
 * Parses colour text, measures the screen, remaps numbers between ranges and moves single edges of
 * a UI rectangle. Colour output, byte conversion and layer changes are passed on to nookery::Util,
 * so their rules live there. The functions here keep no state between calls apart from a constant
 * table of colour names.
 */
#include "src/core/QfUtils.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/app/Screen.h"
#include "engine/ui/RectTransform.h"
#include "src/core/Util.h"

namespace Quillforge {

std::string QfUtils::ColorToHtml(engine::Color c) { return nookery::Util::ColorToHTML(c); }
uint8_t QfUtils::ToByte(float f) { return nookery::Util::ToByte(f); }
void QfUtils::SetLayerRecursively(engine::GameObject* obj, int layer) { nookery::Util::SetLayerRecursively(obj, layer); }

engine::Color QfUtils::HexToColor(const std::string& text) {
    static const std::map<std::string, engine::Color> names = {
        {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}}, {"yellow", {1, 1, 0, 1}},   {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},     {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}}, {"black", {0, 0, 0, 1}}, {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"maroon", {0.502f, 0, 0, 1}}, {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}}, {"navy", {0, 0, 0.502f, 1}}, {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    std::string t = text;
    // Lower-casing makes names match in any case; the cast to unsigned char is needed because
    // tolower is undefined for negative values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto it = names.find(t); it != names.end()) return it->second;
    if (t.empty() || t[0] != '#') return {0, 0, 0, 0};
    std::string h = t.substr(1);
    // Checked before parsing because std::stoi throws when it finds no digit and stops silently at
    // a bad second one. A lone "#" passes here and is turned away by the length test below.
    if (!std::all_of(h.begin(), h.end(), [](unsigned char c) { return std::isxdigit(c); })) return {0, 0, 0, 0};
    if (h.size() == 3 || h.size() == 4) {
        std::string wide;
        // Each digit of the short form is doubled: "#F80" becomes "FF8800", which gives about (1,
        // 0.533, 0, 1).
        for (char c : h) wide += std::string(2, c);
        h = wide;
    }
    if (h.size() != 6 && h.size() != 8) return {0, 0, 0, 0};
    auto byte = [&](size_t i) { return static_cast<float>(std::stoi(h.substr(i, 2), nullptr, 16)) / 255.0f; };
    // Six digits carry no alpha, so the colour is opaque.
    return {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
}

engine::Vector2 QfUtils::ScreenCenter() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}
engine::Vector3 QfUtils::ScreenCenterSpace() {
    // A width of 1125 gives 562 here, while ScreenCenter gives 562.5.
    return {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2), 0};
}
float QfUtils::ScreenRatio() {
    return engine::Screen::height() ? static_cast<float>(engine::Screen::width()) / engine::Screen::height() : 0.0f;
}

float QfUtils::Remap(float input, float oldLow, float oldHigh, float newLow, float newHigh) {
    // An empty old range would divide by zero, so it maps to newLow. Reversed ranges work: 2 in
    // the range 10 to 0 gives t = 0.8. Input outside the old range is held at the nearer end.
    float t = oldLow == oldHigh ? 0.0f : engine::Mathf::Clamp01((input - oldLow) / (oldHigh - oldLow));
    return newLow + (newHigh - newLow) * t;
}

}  // namespace Quillforge

namespace Quillforge {

void QfUtils::SetLeft(engine::ui::RectTransform* rt, float left) {
    if (rt) rt->SetOffsetMin({left, rt->offsetMin().y});
}
void QfUtils::SetRight(engine::ui::RectTransform* rt, float right) {
    // Only one axis changes, so the other is read back and kept. The sign flips because a positive
    // distance moves the edge inwards: 20 stores -20.
    if (rt) rt->SetOffsetMax({-right, rt->offsetMax().y});
}
void QfUtils::SetTop(engine::ui::RectTransform* rt, float top) {
    if (rt) rt->SetOffsetMax({rt->offsetMax().x, -top});
}
void QfUtils::SetBottom(engine::ui::RectTransform* rt, float bottom) {
    if (rt) rt->SetOffsetMin({rt->offsetMin().x, bottom});
}

}  // namespace Quillforge
