#pragma once
// Game-side helpers: random picks, printing lists, colour text, layers and child walks, angles.
#include <array>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "src/core/QFExtensions.h"

namespace engine {
class Camera;
class Renderer;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace nookery {

class Util {
public:
    template <class T>
    static const T& GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) throw IndexOutOfRangeException();
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    // A random element after removing the first occurrence of each excluded element.
    template <class T>
    static T GetRandomItem(const std::vector<T>& list, const std::vector<T>& excluding) {
        if (excluding.empty()) return GetRandomItem(list);
        std::vector<T> copy = list;
        for (auto& e : excluding)
            if (auto it = std::find(copy.begin(), copy.end(), e); it != copy.end()) copy.erase(it);
        return GetRandomItem(copy);
    }

    template <class T>
    static void Print(const std::vector<T>& list, const std::string& title = "LIST") {
        engine::Log::Info(Join(list.begin(), list.end(), title));
    }
    template <class T, size_t N>
    static void Print(const std::array<T, N>& array, const std::string& title = "ARRAY") {
        engine::Log::Info(Join(array.begin(), array.end(), title));
    }

    static std::string ColorToHTML(engine::Color c);  // "#FF7F00"; alpha ignored
    static uint8_t ToByte(float f);                    // clamped to [0, 1], times 255, truncated
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
    // Every descendant (each child's subtree before the next child, a subtree's root after its descendants),
    // then the transform itself.
    static std::vector<engine::Transform*> GetChildrenRecursively(engine::Transform* t);
    // Destroys every descendant except those in `ignore`.
    static void ClearChildren(engine::Transform* t, const std::vector<engine::Transform*>* ignore = nullptr);
    static float Vector2ToDegrees(engine::Vector2 direction);  // counter-clockwise from +x, in [0, 360)
    static engine::Vector2 RadianToVector2(float radians);
    static engine::Vector2 DegreeToVector2(float degrees);

    // The six planes of the camera last tested by IsVisibleFrom: (normal, distance), the inside where
    // dot(normal, point) + distance >= 0; order left, right, bottom, top, near, far.
    static inline std::array<engine::Vector4, 6> storedCameraPlanes{};
    static bool IsVisibleFrom(const engine::Renderer* renderer, const engine::Camera* camera);
    static bool AnyVisibleFromMain(const std::vector<engine::Renderer*>& renderers);
    static bool AnyVisible(const std::vector<engine::Renderer*>& renderers);
    // A world point seen by `camera`, in the local coordinates of the canvas's rectangle.
    static engine::Vector2 WorldPositionToCanvasPoint(engine::Vector3 world, const engine::Camera* camera,
                                                      const engine::ui::Canvas* canvas);
    static engine::Vector2 ScreenPointToCanvasPoint(engine::Vector2 screen, const engine::ui::Canvas* canvas);

private:
    template <class It>
    static std::string Join(It b, It e, const std::string& title) {
        std::string s = title + ":\n";
        for (; b != e; ++b) s += Quillforge::ItemText(*b) + ",\n";
        return s;
    }
};

}  // namespace nookery
