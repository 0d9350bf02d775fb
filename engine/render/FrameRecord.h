#pragma once
// What the last frame drew, kept on every back end (the null one included) so logic tests can ask what a
// player would see: per camera, the items in drawing order with their sorting facts and screen rectangles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Camera;
class Object;

struct DrawRecord {
    std::string name;                // the item's label, or its source object's name
    const Object* source = nullptr;  // compare only; may be gone by the time it is read
    int layer = 0;                   // sorting layer value
    int order = 0;
    float depth = 0;
    Rect screenRect;                 // around the projected vertices, screen pixels, bottom-left origin
    int triangles = 0;
};

struct CameraRecord {
    const Camera* camera = nullptr;
    std::string name;
    bool toTexture = false;
    std::vector<DrawRecord> items;  // in drawing order
};

struct FrameRecord {
    uint64_t frame = 0;
    std::vector<CameraRecord> cameras;  // in drawing order
    std::vector<DrawRecord> overlay;
    int drawCalls = 0;
    int triangles = 0;

    // The names drawn by the camera at that index, back to front.
    std::vector<std::string> DrawOrder(size_t cameraIndex = 0) const;
    // The first item of that name drawn by any camera; null when none was drawn.
    const DrawRecord* Find(const std::string& name) const;
};

}  // namespace engine
