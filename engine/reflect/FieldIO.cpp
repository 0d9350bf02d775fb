/*
 * Turns JSON values into engine math types and reports, with the exact place, what could not be
 * read. The EngineRead overloads share one pattern: numbers are gathered in a local copy, mostly
 * by ReadFloats, and the target is assigned once all of them are good. A failure goes through
 * ReadContext::Error, which counts and logs it, and the reader returns false. Resolve does the
 * same for references to objects, and UnknownKeys finds members that no field asked for.
 */
#include "engine/reflect/FieldIO.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

// Builds the place from the outside in. File "a.json", object "Door", component "Light" and path
// "color", "[2]" give: a.json: object "Door" field Light.color[2].
std::string ReadContext::Where() const {
    std::string w = file.empty() ? std::string("<memory>") : file;
    if (!object.empty()) w += ": object \"" + object + "\"";
    std::string f = component;
    for (auto& p : path) {
        // List indexes bring their own bracket and take no dot; a name at the very start takes
        // none either.
        if (!f.empty() && p[0] != '[') f += ".";
        f += p;
    }
    if (!f.empty()) w += " field " + f;
    return w;
}

// Raises errorCount before logging, so a caller can tell afterwards whether a read had problems.
// Warning leaves the count alone.
void ReadContext::Error(const std::string& what) {
    ++errorCount;
    Log::Error(Where() + ": " + what);
}

void ReadContext::Warning(const std::string& what) { Log::Warning(Where() + ": " + what); }

Object* ReadContext::Resolve(const Json& value, const TypeInfo& want) {
    // A resolver, when set, takes over completely, and its result is returned as it is, null
    // included.
    if (resolver) return resolver(value, want);
    if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        // Without a resolver only asset paths can be loaded. Texts starting with '#', empty texts
        // and values of other types end in the error below.
        if (!path.empty() && path[0] != '#') {
            Object* o = Resources::LoadObject(path, want);
            if (!o) Error("no asset \"" + path + "\" of type " + want.name);
            return o;
        }
    }
    Error("reference " + value.dump() + " cannot be resolved here");
    return nullptr;
}

std::vector<std::string> FieldReader::UnknownKeys(const std::set<std::string>& ignore) const {
    std::vector<std::string> out;
    if (!obj_.is_object()) return out;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (!seen_.count(it.key()) && !ignore.count(it.key())) out.push_back(it.key());
    return out;
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        // Covers the library's three number types: signed, unsigned and floating point. The names
        // carry their article because they follow "got" in messages.
        default: return "a number";
    }
}

namespace {
// Accepts a list of minCount to maxCount numbers, or an object with at least one of the first
// maxCount keys. out must hold the current values beforehand, as keys missing from an object leave
// their element unchanged. maxCount may be 4 at most, the number of key names.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx, const char* what) {
    if (j.is_array() && j.size() >= minCount && j.size() <= maxCount) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error(std::string("expected ") + what + ": element " + std::to_string(i) + " is not a number");
                return false;
            }
        }
        // A second pass, so a list with a bad element writes nothing to out.
        for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        bool any = false;
        for (size_t i = 0; i < maxCount; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) {
                ctx.Error(std::string("expected ") + what + ": " + keys[i] + " is not a number");
                return false;
            }
            out[i] = it->get<float>();
            any = true;
        }
        if (any) return true;
    }
    ctx.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
    return false;
}
}  // namespace

bool EngineRead(const Json& j, Vector2& v, ReadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (!ReadFloats(j, f, 2, 2, ctx, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}
bool EngineRead(const Json& j, Vector3& v, ReadContext& ctx) {
    // z starts at 0 and not at v.z, so two numbers are enough for a flat position: [4, 5] read
    // over (1, 2, 9) gives (4, 5, 0).
    float f[3] = {v.x, v.y, 0};
    if (!ReadFloats(j, f, 2, 3, ctx, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}
bool EngineRead(const Json& j, Vector4& v, ReadContext& ctx) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!ReadFloats(j, f, 4, 4, ctx, "[x, y, z, w]")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}
bool EngineRead(const Json& j, Vector2Int& v, ReadContext& ctx) {
    // Only numbers written as integers pass; 2.0 is refused rather than rounded.
    if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer()) {
        v = {j[0].get<int>(), j[1].get<int>()};
        return true;
    }
    ctx.Error("expected [x, y] whole numbers, got " + JsonTypeName(j));
    return false;
}
bool EngineRead(const Json& j, Quaternion& q, ReadContext& ctx) {
    // A single number is a turn about z in degrees, the usual case in 2D: 90 means Euler(0, 0,
    // 90).
    if (j.is_number()) {
        q = Quaternion::Euler(0, 0, j.get<float>());
        return true;
    }
    float f[4] = {0, 0, 0, 1};
    // The length tells the two list forms apart: four numbers are a quaternion, three are Euler
    // angles. Four are normalized, so [0, 0, 0, 2] becomes (0, 0, 0, 1).
    if (j.is_array() && j.size() == 4) {
        if (!ReadFloats(j, f, 4, 4, ctx, "[x, y, z, w]")) return false;
        q = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
        return true;
    }
    if (!ReadFloats(j, f, 3, 3, ctx, "Euler angles [x, y, z]")) return false;
    q = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}
bool EngineRead(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
        if (Color::FromHex(j.get<std::string>(), c)) return true;
        ctx.Error("\"" + j.get<std::string>() + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        return false;
    }
    float f[4] = {c.r, c.g, c.b, 1};
    // Checked here first because ReadFloats would also accept an object with x, y, z, w keys,
    // which makes no sense for a colour. Three numbers give an opaque colour.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        if (!ReadFloats(j, f, 3, 4, ctx, "[r, g, b, a]")) return false;
        c = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.0f};
        return true;
    }
    ctx.Error("expected a colour, got " + JsonTypeName(j));
    return false;
}
bool EngineRead(const Json& j, Rect& r, ReadContext& ctx) {
    float f[4] = {r.x, r.y, r.width, r.height};
    if (!ReadFloats(j, f, 4, 4, ctx, "[x, y, width, height]")) return false;
    r = {f[0], f[1], f[2], f[3]};
    return true;
}
bool EngineRead(const Json& j, Bounds& b, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected {\"center\": [..], \"size\": [..]}, got " + JsonTypeName(j));
        return false;
    }
    // Starts from the present bounds, so either member may be left out and keeps its value. Both
    // are read before b is rebuilt, so a bad size does not leave a changed centre behind.
    Vector3 c = b.center, s = b.size();
    if (j.contains("center") && !EngineRead(j["center"], c, ctx)) return false;
    if (j.contains("size") && !EngineRead(j["size"], s, ctx)) return false;
    b = Bounds(c, s);
    return true;
}

}  // namespace engine
