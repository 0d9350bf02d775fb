#pragma once
// A crayon for the build-a-kitty: rubbed (while the player carries it) against a colourable part, it
// recolours that part in every copy and squeaks; lying about, it colours nothing.
//   { "type": "BAKCrayonMoveableObject", "crayonColour": "Red", "audioBank": "SFX_Common", "clipSounds": ["Squeak1", "Squeak2"], ... }
#include <string>
#include <vector>

#include "src/props/BuildAKittyColorablePart.h"
#include "src/props/CrayonColour.h"
#include "src/shell/interaction/MoveableObject.h"

namespace nookery {

class BAKCrayonMoveableObject : public MoveableObject {
    ENGINE_OBJECT(BAKCrayonMoveableObject, MoveableObject)
public:
    using CrayonColour = nookery::CrayonColour;
    static constexpr const char* kColourableTag = "SpecialObject";

    CrayonColour crayonColour = CrayonColour::Black;
    std::string audioBank;
    std::vector<std::string> clipSounds;
    template <class V>
    void Fields(V& v) {
        v("crayonColour", crayonColour);
        v("audioBank", audioBank);
        v("clipSounds", clipSounds);
    }

    void OnTriggerEnter(engine::Collider* other) override;
    // The part and its versions in the other copies (the same part of each version of its figure).
    static std::vector<BuildAKittyColorablePart*> PartVersions(BuildAKittyColorablePart* part);
};

}  // namespace nookery
