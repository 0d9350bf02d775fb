#pragma once
// A material: how a renderer draws. A main colour (multiplied into the renderer's colour), a main texture
// with offset and scale (offsets scroll the texture, which repeats), and named float, colour and texture
// parameters. The sprite renderer draws the parameters the game uses:
//   "_GlowOpacity" (0..1) with "_GlowColour" and "_GlowWidth" (texels, 6 by default): a tinted outline;
//   "_PulseSpeed" (cycles a second): the glow's opacity pulses;
//   "_Transition" (0..1) with the texture "_TransitionTex": a blend from the sprite to that texture.
// Renderers share a material (Renderer::sharedMaterial) until one reads Renderer::material(), which gives it
// its own copy. As a data asset (assets/data/Materials/<name>.json):
//   { "type": "Material", "color": "#FFFFFF", "mainTexture": "Wall_Stripes", "mainTextureOffset": [0, 0],
//     "floats": { "_GlowOpacity": 1 }, "colors": { "_GlowColour": "#FFE066" },
//     "textures": { "_TransitionTex": "Night" } }
#include <map>
#include <string>

#include "engine/art/Sprite.h"
#include "engine/base/Math.h"
#include "engine/resources/Asset.h"

namespace engine {

class Material : public Asset {
    ENGINE_OBJECT(Material, Asset)
public:
    Color color = Color::white();
    Sprite* mainTexture = nullptr;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Sprite*> textures;
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("mainTexture", mainTexture);
        v("mainTextureOffset", mainTextureOffset);
        v("mainTextureScale", mainTextureScale);
        v("floats", floats);
        v("colors", colors);
        v("textures", textures);
    }

    // A new material owned by the world: a copy of `source` (named "<name> (Instance)"), or a plain one.
    static Material* Create(const std::string& name = "Material");
    static Material* CreateCopy(const Material& source);

    // Named parameters; "_Color" is the main colour, "_MainTex" the main texture.
    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float value);
    Color GetColor(const std::string& name) const;  // white when unset
    void SetColor(const std::string& name, Color value);
    Sprite* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Sprite* texture);
    Vector2 GetTextureOffset(const std::string& name = "_MainTex") const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    void CopyPropertiesFrom(const Material& other);
};

}  // namespace engine
