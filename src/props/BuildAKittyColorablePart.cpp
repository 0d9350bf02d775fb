/*
 * Recolours one part of the kitty by swapping the sprite on its renderer. ChangePartToColor gets
 * the sprite for a colour from SpriteFor and compares it with the one on show, so its caller
 * learns whether anything really changed.
 */
#include "src/props/BuildAKittyColorablePart.h"

#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace nookery {
ENGINE_REGISTER(BuildAKittyColorablePart)

void BuildAKittyColorablePart::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

engine::Sprite* BuildAKittyColorablePart::SpriteFor(CrayonColour colour) const {
    switch (colour) {
        case CrayonColour::Black: return blackPartSprite;
        case CrayonColour::Blue: return bluePartSprite;
        case CrayonColour::Clay: return clayPartSprite;
        case CrayonColour::Red: return redPartSprite;
        case CrayonColour::Pink: return pinkPartSprite;
        case CrayonColour::Purple: return purplePartSprite;
        case CrayonColour::White: return whitePartSprite;
    }
    return nullptr;
}

bool BuildAKittyColorablePart::ChangePartToColor(CrayonColour colour) {
    // Looked up here as well as in Start, so a crayon that arrives before Start has run still
    // finds the renderer.
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::Sprite* s = SpriteFor(colour);
    if (!spriteRenderer || spriteRenderer->sprite == s) return false;
    spriteRenderer->sprite = s;
    return true;
}

}  // namespace nookery
