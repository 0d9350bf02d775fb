#pragma once
// A behaviour that writes down, every frame, what a game script would read from Input.
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldIO.h"

namespace inputtest {

class InputProbe : public engine::Behaviour {
    ENGINE_OBJECT_INLINE(InputProbe, engine::Behaviour)
public:
    std::vector<std::string> frames;  // one line a frame with anything to say
    void Update() override {
        using engine::Input;
        std::ostringstream o;
        if (Input::GetMouseButtonDown(0)) o << " down";
        if (Input::GetMouseButton(0)) o << " held";
        if (Input::GetMouseButtonUp(0)) o << " up";
        if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
            o << " @" << Input::mousePosition().x << "," << Input::mousePosition().y << " d"
              << Input::mouseDelta().x << "," << Input::mouseDelta().y;
        for (auto k : {engine::KeyCode::Escape, engine::KeyCode::Space, engine::KeyCode::A})
            if (Input::GetKeyDown(k)) o << " keyDown:" << engine::EnumName(k);
        for (auto k : {engine::KeyCode::Escape, engine::KeyCode::Space, engine::KeyCode::A})
            if (Input::GetKeyUp(k)) o << " keyUp:" << engine::EnumName(k);
        frames.push_back(o.str());
    }
    // The frames that said something, numbered from the probe's first frame.
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < frames.size(); ++i)
            if (!frames[i].empty()) out.push_back(std::to_string(i) + ":" + frames[i]);
        return out;
    }
};

}  // namespace inputtest
