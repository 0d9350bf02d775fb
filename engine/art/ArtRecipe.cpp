/*
 * Turns one sprite's JSON entry into an ArtRecipe, checking each field as it goes. Parse drives
 * it: the Read functions fill in the recipe through a shared Reader, which remembers the first
 * problem and lets reading go on with filler values, and Parse drops the whole recipe at the end
 * if there was one. Unknown fields are softer: they become warnings and the recipe stays. An entry
 * is either a drawing of its own, stored as a single layer, or a list of layers. The entry's tree
 * is also hashed into sourceHash.
 */
#include "engine/art/ArtRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <set>

namespace engine {
namespace {
using nlohmann::json;

// These sets feed only the unknown-field warnings. A new field has to be added here as well as to
// its reader, or using it draws a warning.
const std::set<std::string> kSpriteKeys = {"size", "pixelsPerUnit", "pivot", "border", "physicsShape", "layers"};
const std::set<std::string> kPlacementKeys = {"offset", "size", "rotation"};
const std::set<std::string> kEmojiKeys = {"emoji", "label"};
const std::set<std::string> kShapeKeys = {"shape", "radius", "points", "fill", "outline", "label"};
const std::set<std::string> kFileKeys = {"file"};

// Reads fields and keeps the first problem found.
class Reader {
public:
    std::string error;
    bool ok() const { return error.empty(); }
    void Fail(const std::string& what) {
        if (error.empty()) error = what;
    }

    Color ReadColor(const json& j, const std::string& field) {
        Color c;
        if (!j.is_string() || !Color::FromHex(j.get<std::string>(), c)) {
            Fail("\"" + field + "\" should be a colour like \"#FF8800\" or \"#FF880080\"");
            // Filler so the caller can carry on; the recorded error makes Parse throw the recipe
            // away.
            return Color::white();
        }
        return c;
    }
    float ReadNumber(const json& j, const std::string& field, float lo, float hi) {
        if (!j.is_number()) {
            Fail("\"" + field + "\" should be a number");
            return lo;
        }
        float v = j.get<float>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(v >= lo && v <= hi)) {
            Fail("\"" + field + "\" is " + j.dump() + ", outside " + Num(lo) + ".." + Num(hi));
            return lo;
        }
        return v;
    }
    Vector2 ReadVector(const json& j, const std::string& field) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            Fail("\"" + field + "\" should be [x, y]");
            return {};
        }
        return {j[0].get<float>(), j[1].get<float>()};
    }
    // A size: one number (square) or [width, height]; whole pixels from 1 to 4096.
    Vector2Int ReadSize(const json& j, const std::string& field) {
        // Used for a single number and for both parts of a pair, so all sides share one rule. The
        // range is tested before rounding: 0.6 is refused, while 2.5 passes and becomes 3.
        auto side = [&](const json& v) {
            if (!v.is_number() || !(v.get<double>() >= 1 && v.get<double>() <= 4096)) {
                Fail("\"" + field + "\" should be 1..4096 pixels, or [width, height]");
                return 1;
            }
            return int(v.get<double>() + 0.5);
        };
        if (j.is_number()) {
            int s = side(j);
            return {s, s};
        }
        if (j.is_array() && j.size() == 2) return {side(j[0]), side(j[1])};
        Fail("\"" + field + "\" should be a number of pixels or [width, height]");
        return {1, 1};
    }
    std::vector<Vector2> ReadPoints(const json& j, const std::string& field, size_t minCount) {
        std::vector<Vector2> pts;
        if (!j.is_array()) {
            Fail("\"" + field + "\" should be a list of [x, y] points");
            return pts;
        }
        // A bad point still adds an entry, but its error is recorded first, so the count message
        // cannot replace it.
        for (auto& p : j) pts.push_back(ReadVector(p, field));
        if (pts.size() < minCount) Fail("\"" + field + "\" needs at least " + std::to_string(minCount) + " points");
        return pts;
    }

private:
    static std::string Num(float v) {
        // to_string gives six decimals, which are cut back: 4096 goes from "4096.000000" to
        // "4096." to "4096", and 0.01 from "0.010000" to "0.01". The point stops the trimming
        // before it reaches zeros of the whole part.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

void WarnUnknown(const json& entry, std::initializer_list<const std::set<std::string>*> known, const std::string& where,
                 std::vector<std::string>& warnings) {
    // A field counts as known if any of the given sets has it, so callers combine the sets that
    // fit. where goes in front of the message to name the layer, and is empty for the entry
    // itself.
    for (auto& [k, v] : entry.items()) {
        bool found = false;
        for (auto* set : known) found = found || set->count(k);
        if (!found) warnings.push_back(where + "unknown field \"" + k + "\" ignored");
    }
}

bool ReadShapeKind(const std::string& s, ShapeKind& out) {
    static const std::pair<const char*, ShapeKind> kinds[] = {{"rect", ShapeKind::Rect},
                                                              {"roundedRect", ShapeKind::RoundedRect},
                                                              {"circle", ShapeKind::Circle},
                                                              {"ellipse", ShapeKind::Ellipse},
                                                              {"polygon", ShapeKind::Polygon}};
    for (auto& [name, kind] : kinds)
        if (s == name) {
            out = kind;
            return true;
        }
    return false;
}

void ReadFill(Reader& r, const json& j, ShapeFill& fill) {
    if (j.is_string()) {
        fill.color = fill.color2 = r.ReadColor(j, "fill");
        return;
    }
    if (!j.is_object() || !j.contains("gradient")) {
        r.Fail("\"fill\" should be a colour or {\"gradient\": [from, to], \"direction\": \"vertical\"}");
        return;
    }
    const json& g = j["gradient"];
    if (!g.is_array() || g.size() != 2) {
        r.Fail("\"gradient\" should be two colours: [top or left, bottom or right]");
        return;
    }
    fill.color = r.ReadColor(g[0], "gradient");
    fill.color2 = r.ReadColor(g[1], "gradient");
    std::string dir = j.value("direction", std::string("vertical"));
    if (dir == "vertical")
        fill.gradient = GradientDirection::Vertical;
    else if (dir == "horizontal")
        fill.gradient = GradientDirection::Horizontal;
    else
        r.Fail("\"direction\" should be \"vertical\" or \"horizontal\", not \"" + dir + "\"");
}

// A plain string sets only the text and leaves the colour, size and bold setting at ArtLabel's
// defaults; the object form changes just what it names.
void ReadLabel(Reader& r, const json& j, ArtLabel& label) {
    if (j.is_string()) {
        label.text = j.get<std::string>();
        return;
    }
    if (!j.is_object() || !j.contains("text") || !j["text"].is_string()) {
        r.Fail("\"label\" should be text or {\"text\": ..., \"color\": ..., \"size\": ..., \"bold\": ...}");
        return;
    }
    label.text = j["text"].get<std::string>();
    if (j.contains("color")) label.color = r.ReadColor(j["color"], "label color");
    if (j.contains("size")) label.size = int(r.ReadNumber(j["size"], "label size", 4, 1000));
    if (j.contains("bold")) {
        if (j["bold"].is_boolean())
            label.bold = j["bold"].get<bool>();
        else
            r.Fail("\"bold\" should be true or false");
    }
}

// The drawing part of an entry or a layer: exactly one of "emoji", "shape", "file".
void ReadKind(Reader& r, const json& j, ArtLayer& layer, const std::string& spriteName) {
    int kinds = int(j.contains("emoji")) + int(j.contains("shape")) + int(j.contains("file"));
    if (kinds != 1) {
        r.Fail(kinds == 0 ? "needs one of \"emoji\", \"shape\", \"file\" or \"layers\""
                          : "has more than one of \"emoji\", \"shape\", \"file\"");
        return;
    }
    if (j.contains("emoji")) {
        layer.kind = ArtLayer::Kind::Emoji;
        if (!j["emoji"].is_string() || j["emoji"].get<std::string>().empty()) {
            r.Fail("\"emoji\" should be the emoji itself, like \"\xF0\x9F\x8D\x8E\"");
            return;
        }
        layer.emoji = j["emoji"].get<std::string>();
        // The tile shown if the glyph cannot be drawn names the sprite: "Food_Apple" shows "Apple".
        size_t cut = spriteName.find_last_of('_');
        layer.fallbackLabel = cut == std::string::npos ? spriteName : spriteName.substr(cut + 1);
        // An explicit label replaces the one taken from the sprite's name, which is the whole name
        // when it has no underscore.
        if (j.contains("label")) {
            if (j["label"].is_string())
                layer.fallbackLabel = j["label"].get<std::string>();
            else
                r.Fail("\"label\" of an emoji should be text");
        }
        return;
    }
    if (j.contains("file")) {
        layer.kind = ArtLayer::Kind::File;
        if (!j["file"].is_string() || j["file"].get<std::string>().empty()) {
            r.Fail("\"file\" should be a PNG path under assets/art/");
            return;
        }
        layer.file = j["file"].get<std::string>();
        return;
    }
    layer.kind = ArtLayer::Kind::Shape;
    ShapeSpec& s = layer.shape;
    if (!j["shape"].is_string() || !ReadShapeKind(j["shape"].get<std::string>(), s.kind)) {
        r.Fail("\"shape\" should be rect, roundedRect, circle, ellipse or polygon");
        return;
    }
    // A radius is accepted for any shape; when it is missing, only a rounded rectangle gets the -1
    // mark, and the others keep the default.
    if (j.contains("radius")) s.cornerRadius = r.ReadNumber(j["radius"], "radius", 0, 4096);
    else if (s.kind == ShapeKind::RoundedRect) s.cornerRadius = -1;  // sized to the shape when drawn
    if (s.kind == ShapeKind::Polygon) {
        if (!j.contains("points"))
            r.Fail("a polygon needs \"points\": [[x, y], ...] from 0 to 1, from the bottom-left");
        else
            s.points = r.ReadPoints(j["points"], "points", 3);
    }
    if (j.contains("fill"))
        ReadFill(r, j["fill"], s.fill);
    if (j.contains("outline")) {
        const json& o = j["outline"];
        if (!o.is_object() || !o.contains("color") || !o.contains("width")) {
            r.Fail("\"outline\" should be {\"color\": \"#RRGGBB\", \"width\": pixels}");
        } else {
            s.outlineColor = r.ReadColor(o["color"], "outline color");
            s.outlineWidth = r.ReadNumber(o["width"], "outline width", 0, 1024);
        }
    }
    if (j.contains("label")) ReadLabel(r, j["label"], layer.label);
}

// Called for entries of "layers" only. The size read here is the layer's own; a sprite without
// layers has its "size" read by Parse into the recipe.
void ReadPlacement(Reader& r, const json& j, ArtLayer& layer) {
    if (j.contains("offset")) layer.offset = r.ReadVector(j["offset"], "offset");
    if (j.contains("size")) layer.size = r.ReadSize(j["size"], "size");
    if (j.contains("rotation")) layer.rotation = r.ReadNumber(j["rotation"], "rotation", -3600, 3600);
}

void ReadPhysics(Reader& r, const json& j, ArtRecipe& recipe) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "box")
            recipe.physics = PhysicsShapeMode::Box;
        else if (s == "auto")
            recipe.physics = PhysicsShapeMode::Auto;
        else
            r.Fail("\"physicsShape\" should be \"box\", \"auto\" or a list of points");
        return;
    }
    if (!j.is_array() || j.empty()) {
        r.Fail("\"physicsShape\" should be \"box\", \"auto\" or a list of points");
        return;
    }
    recipe.physics = PhysicsShapeMode::Points;
    // One polygon [[x, y], ...] or several [[[x, y], ...], ...].
    bool several = j[0].is_array() && !j[0].empty() && j[0][0].is_array();
    // The first element decides for the whole list: in [[0,0],[1,0],[0,1]] j[0][0] is a number, so
    // it is one polygon; with one more level of brackets it is an array, so each element is read
    // as a polygon.
    if (several)
        for (auto& poly : j) recipe.physicsPoints.push_back(r.ReadPoints(poly, "physicsShape", 3));
    else
        recipe.physicsPoints.push_back(r.ReadPoints(j, "physicsShape", 3));
}

// FNV-1a over the tree itself: as exact as hashing its text and several times cheaper than writing
// it out. Types and sizes go in too, so ["a", "b"] and {"a": "b"} differ.
uint64_t HashBytes(const void* p, size_t n, uint64_t h) {
    // Starts from the h passed in and returns the new state, so calls chain into one hash over all
    // the bytes. The order matters: FNV-1a mixes the byte in first and then multiplies.
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<const unsigned char*>(p)[i];
        h *= 0x100000001b3ull;
    }
    return h;
}
uint64_t HashTag(char tag, uint64_t value, uint64_t h) {
    // The tag separates kinds of value that share the same bytes, such as true and the number 1.
    // The value is hashed as it lies in memory, so machines of different byte order get different
    // hashes.
    h = HashBytes(&tag, 1, h);
    return HashBytes(&value, sizeof value, h);
}
uint64_t HashTree(const json& j, uint64_t h) {
    switch (j.type()) {
        case json::value_t::object:
            h = HashTag('{', j.size(), h);
            // json keeps object keys sorted, so the order of fields in the file does not change
            // the hash. Each key's length goes in before its text, so the end of a key cannot run
            // into what follows.
            for (auto it = j.begin(); it != j.end(); ++it) {
                h = HashTag('k', it.key().size(), h);
                h = HashBytes(it.key().data(), it.key().size(), h);
                h = HashTree(*it, h);
            }
            return h;
        case json::value_t::array:
            h = HashTag('[', j.size(), h);
            for (const json& v : j) h = HashTree(v, h);
            return h;
        case json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            return HashBytes(s.data(), s.size(), HashTag('s', s.size(), h));
        }
        case json::value_t::boolean: return HashTag('b', j.get<bool>() ? 1 : 0, h);
        // The number's type counts: 1 parses as unsigned and 1.0 as a float, so the two hash
        // differently though they are equal in value.
        case json::value_t::number_integer: return HashTag('i', static_cast<uint64_t>(j.get<int64_t>()), h);
        case json::value_t::number_unsigned: return HashTag('u', j.get<uint64_t>(), h);
        case json::value_t::number_float: {
            double d = j.get<double>();
            uint64_t bits = 0;
            // Copies the bit pattern, since casting to an integer would lose the fraction: 0.5 and
            // 0.25 would both give 0.
            std::memcpy(&bits, &d, sizeof bits);
            return HashTag('f', bits, h);
        }
        default: return HashTag('n', 0, h);
    }
}
}  // namespace

// Returns the recipe, or nothing with the first problem in error. On success error is left
// untouched and warnings may have gained lines, so the returned optional is what tells success
// from failure.
std::optional<ArtRecipe> ArtRecipes::Parse(const std::string& name, const json& entry, const std::string& file,
                                           std::string& error, std::vector<std::string>& warnings) {
    Reader r;
    ArtRecipe recipe;
    recipe.name = name;
    recipe.file = file;
    if (name.empty()) r.Fail("a sprite needs a name");
    // Hashes the whole entry, unknown fields included, but not the name or file, so equal entries
    // under two names share a hash.
    if (entry.is_object()) recipe.sourceHash = HashTree(entry, 0xcbf29ce484222325ull);
    if (!entry.is_object()) r.Fail("the recipe should be an object, not " + std::string(entry.type_name()));
    if (!r.ok()) {
        error = r.error;
        return std::nullopt;
    }
    if (entry.contains("size")) recipe.size = r.ReadSize(entry["size"], "size");
    if (entry.contains("pixelsPerUnit")) recipe.pixelsPerUnit = r.ReadNumber(entry["pixelsPerUnit"], "pixelsPerUnit", 0.01f, 100000);
    if (entry.contains("pivot")) recipe.pivot = r.ReadVector(entry["pivot"], "pivot");
    if (entry.contains("border")) {
        const json& b = entry["border"];
        if (!b.is_array() || b.size() != 4) {
            r.Fail("\"border\" should be [left, bottom, right, top] in pixels");
        } else {
            recipe.border = {r.ReadNumber(b[0], "border", 0, 4096), r.ReadNumber(b[1], "border", 0, 4096),
                             r.ReadNumber(b[2], "border", 0, 4096), r.ReadNumber(b[3], "border", 0, 4096)};
        }
    }
    if (entry.contains("physicsShape")) ReadPhysics(r, entry["physicsShape"], recipe);

    if (entry.contains("layers")) {
        if (entry.contains("emoji") || entry.contains("shape") || entry.contains("file")) {
            r.Fail("has both \"layers\" and a drawing of its own; put the drawing in a layer");
        } else if (!entry["layers"].is_array() || entry["layers"].empty()) {
            r.Fail("\"layers\" should be a list of layers");
        } else {
            // The loop runs only while nothing has failed, so an error found after reading a layer
            // belongs to that layer and gets the right prefix. Numbers start at 1: index 0 is
            // reported as "layer 1: ".
            for (size_t i = 0; i < entry["layers"].size() && r.ok(); ++i) {
                const json& lj = entry["layers"][i];
                std::string where = "layer " + std::to_string(i + 1) + ": ";
                if (!lj.is_object()) {
                    // The prefix is already in this message, and the break keeps it from being
                    // added again below.
                    r.Fail(where + "should be an object");
                    break;
                }
                ArtLayer layer;
                ReadKind(r, lj, layer, name);
                ReadPlacement(r, lj, layer);
                if (!r.ok()) {
                    r.error = where + r.error;
                    break;
                }
                // Keys of all three kinds pass here, so a "radius" on an emoji layer gives no
                // warning, whereas on an emoji entry without layers it does.
                WarnUnknown(lj, {&kPlacementKeys, &kEmojiKeys, &kShapeKeys, &kFileKeys}, where, warnings);
                recipe.layers.push_back(std::move(layer));
            }
        }
        WarnUnknown(entry, {&kSpriteKeys}, "", warnings);
    } else {
        ArtLayer layer;
        ReadKind(r, entry, layer, name);
        const std::set<std::string>* kind = layer.kind == ArtLayer::Kind::Emoji ? &kEmojiKeys
                                            : layer.kind == ArtLayer::Kind::File ? &kFileKeys
                                                                                 : &kShapeKeys;
        // Placement keys are not offered: "offset" or "rotation" on a sprite without layers draws
        // a warning. "size" passes as a sprite key.
        WarnUnknown(entry, {&kSpriteKeys, kind}, "", warnings);
        recipe.layers.push_back(std::move(layer));
    }
    if (!r.ok()) {
        error = r.error;
        // A refused entry reports its error alone. The list is emptied whole, including anything
        // the caller had in it.
        warnings.clear();
        return std::nullopt;
    }
    return recipe;
}

}  // namespace engine
