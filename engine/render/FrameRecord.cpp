/*
 * Answers queries on a recorded frame, by camera index or by item name.
 */
#include "engine/render/FrameRecord.h"

namespace engine {

std::vector<std::string> FrameRecord::DrawOrder(size_t cameraIndex) const {
    std::vector<std::string> out;
    // An index past the last camera gives an empty list, just like a camera that drew nothing.
    if (cameraIndex >= cameras.size()) return out;
    for (auto& i : cameras[cameraIndex].items) out.push_back(i.name);
    return out;
}

const DrawRecord* FrameRecord::Find(const std::string& name) const {
    for (auto& c : cameras)
        for (auto& i : c.items)
            if (i.name == name) return &i;
    // The overlay is searched last, so a camera's item wins over an overlay item of the same name.
    for (auto& i : overlay)
        if (i.name == name) return &i;
    return nullptr;
}

}  // namespace engine
