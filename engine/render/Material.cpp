/*
 * Stores drawing parameters and hands new materials to the world. Two reserved names, "_Color" and
 * "_MainTex", lead to dedicated fields, and other names go to one map per value type. A getter
 * falls back to a default for a missing name, and a setter creates the entry.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Material)

Material* Material::Create(const std::string& name) {
    auto m = std::make_unique<Material>();
    m->name = name;
    // Ownership moves to the world here, so callers must not delete the returned pointer.
    return static_cast<Material*>(World::Get().AdoptAsset(std::move(m)));
}

Material* Material::CreateCopy(const Material& source) {
    auto m = std::make_unique<Material>();
    // This copies the parameters only, which is why name and asset path are set separately below.
    // Copying a copy repeats the suffix: "A (Instance) (Instance)".
    m->CopyPropertiesFrom(source);
    m->name = source.name + " (Instance)";
    m->assetPath = source.assetPath;
    return static_cast<Material*>(World::Get().AdoptAsset(std::move(m)));
}

// The maps are duplicated, so later edits to one material do not reach the other, but both point
// to the same sprites.
void Material::CopyPropertiesFrom(const Material& o) {
    color = o.color;
    mainTexture = o.mainTexture;
    mainTextureOffset = o.mainTextureOffset;
    mainTextureScale = o.mainTextureScale;
    floats = o.floats;
    colors = o.colors;
    textures = o.textures;
}

bool Material::HasProperty(const std::string& n) const {
    // The reserved names count as present even when the main texture is null.
    return n == "_Color" || n == "_MainTex" || floats.count(n) || colors.count(n) || textures.count(n);
}

float Material::GetFloat(const std::string& n, float fallback) const {
    // Looking up with find keeps a read from adding an entry, which would make HasProperty true.
    auto it = floats.find(n);
    return it == floats.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& n, float value) { floats[n] = value; }

Color Material::GetColor(const std::string& n) const {
    if (n == "_Color") return color;
    auto it = colors.find(n);
    return it == colors.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& n, Color value) {
    // The reserved name must not land in the map, where GetColor would never look for it.
    if (n == "_Color")
        color = value;
    else
        colors[n] = value;
}

Sprite* Material::GetTexture(const std::string& n) const {
    if (n == "_MainTex") return mainTexture;
    auto it = textures.find(n);
    return it == textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& n, Sprite* texture) {
    if (n == "_MainTex")
        mainTexture = texture;
    else
        textures[n] = texture;
}

Vector2 Material::GetTextureOffset(const std::string& n) const {
    if (n != "_MainTex") return {};
    return mainTextureOffset;
}

void Material::SetTextureOffset(const std::string& n, Vector2 offset) {
    if (n != "_MainTex") {
        // The key holds the parameter's name but not the material's, so materials misusing the
        // same name share one warning.
        Log::Once(
            LogLevel::Warning, "material:offset:" + n,
            "Material \"" + name + "\": only the main texture (\"_MainTex\") has an offset; \"" + n + "\" ignored");
        return;
    }
    mainTextureOffset = offset;
}

}  // namespace engine
