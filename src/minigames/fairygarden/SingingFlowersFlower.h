#pragma once
// A singing flower's note and the picture challenge steps know it by.
//   { "type": "SingingFlowersFlower", "noteString": "NoteC", "audioBankName": "SingingFlowers" }
#include <string>

#include "engine/art/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace nookery {

class SingingFlowersFlower : public engine::Behaviour {
    ENGINE_OBJECT(SingingFlowersFlower, engine::Behaviour)
public:
    std::string noteString;
    std::string audioBankName;
    template <class V>
    void Fields(V& v) {
        v("noteString", noteString);
        v("audioBankName", audioBankName);
    }

    void Sing();
    // The picture of the first renderer among the flower and its children, when that draws a sprite.
    engine::Sprite* GetSprite();
    engine::Renderer* GetSpriteRenderer();

private:
    engine::Sprite* sprite_ = nullptr;
    engine::Ref<engine::Renderer> spriteRenderer_;
};

}  // namespace nookery
