/*
 * Turns JSON values into C++ fields through one template, ReadValue, which picks its branch at
 * compile time from the field's type. FieldReader is the visitor handed to a class's Fields(): for
 * each listed name it looks up the key and calls ReadValue, which in turn builds a nested
 * FieldReader for a plain struct, so the two recurse into each other. One ReadContext is passed by
 * reference down the whole descent and carries the message location, the reference resolver and
 * the rejected flag. CloneFieldsOf stands apart: it copies fields between live objects and
 * involves no JSON.
 */
#pragma once
// Reading serialised fields from JSON (scenes, prefabs, data assets), with one clear log line per
// bad value naming the file, object and field; the field keeps its default and loading goes on.
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldRange.h"
#include "engine/reflect/Visit.h"

namespace engine {

using Json = nlohmann::json;

class ReadContext {
public:
    std::string file;       // the file being read, for messages
    std::string object;     // the scene object or asset being read
    std::string component;  // the component type being read
    // Steps from the outermost field to the value being read, pushed and popped around each nested
    // read. While the third element of a list field "points" is read, it holds "points", "[2]".
    std::vector<std::string> path;
    int errorCount = 0;
    bool rejected = false;  // a value ruled the component being read out (see FieldRange)

    // Turns a reference value into an object of (at least) the wanted type, or null. Set by the
    // loader; without one, only asset paths resolve.
    std::function<Object*(const Json& value, const TypeInfo& want)> resolver;

    void Error(const std::string& what);
    void Warning(const std::string& what);
    std::string Where() const;
    Object* Resolve(const Json& value, const TypeInfo& want);
};

template <class T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx);

// Holds references to the JSON object and the context, so both must outlive the reader.
class FieldReader {
public:
    FieldReader(const Json& object, ReadContext& ctx) : obj_(object), ctx_(ctx) {}

    template <class T>
    void operator()(const char* name, T& field) {
        // Recorded before the lookup, so a field counts as known whether or not the file sets it;
        // UnknownKeys can then report just the keys that no field listed.
        seen_.insert(name);
        if (!obj_.is_object()) return;
        auto it = obj_.find(name);
        // A missing key is no error: the field keeps the value it already had.
        if (it == obj_.end()) return;
        ctx_.path.push_back(name);
        // The result can be ignored here because a failed read leaves its message in the context,
        // and the remaining fields are still to be read.
        ReadValue(*it, field, ctx_);
        ctx_.path.pop_back();
    }
    template <class T>
    void operator()(const char* name, T& field, const FieldRange& range) {
        seen_.insert(name);
        if (!obj_.is_object()) return;
        auto it = obj_.find(name);
        if (it == obj_.end()) return;
        ctx_.path.push_back(name);
        // The range is checked on the raw JSON before anything is written, so a value outside it
        // never reaches the field.
        if (CheckFieldRange(*it, range, ctx_)) ReadValue(*it, field, ctx_);
        ctx_.path.pop_back();
    }

    // Keys present in the JSON object that no field claimed (typos in scene files).
    std::vector<std::string> UnknownKeys(const std::set<std::string>& ignore = {}) const;

private:
    const Json& obj_;
    ReadContext& ctx_;
    std::set<std::string> seen_;
};

// Custom field types provide, found by argument-dependent lookup:
//   bool EngineRead(const engine::Json&, T&, engine::ReadContext&);
template <class T>
concept HasCustomRead = requires(const Json& j, T& t, ReadContext& c) {
    { EngineRead(j, t, c) } -> std::same_as<bool>;
};

bool EngineRead(const Json& j, Vector2& v, ReadContext& ctx);
bool EngineRead(const Json& j, Vector3& v, ReadContext& ctx);
bool EngineRead(const Json& j, Vector4& v, ReadContext& ctx);
bool EngineRead(const Json& j, Vector2Int& v, ReadContext& ctx);
bool EngineRead(const Json& j, Quaternion& v, ReadContext& ctx);  // Euler degrees [x, y, z] or a number (z)
bool EngineRead(const Json& j, Color& v, ReadContext& ctx);       // [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
bool EngineRead(const Json& j, Rect& v, ReadContext& ctx);        // [x, y, w, h]
bool EngineRead(const Json& j, Bounds& v, ReadContext& ctx);      // {"center": [..], "size": [..]}

std::string JsonTypeName(const Json& j);

template <class T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx) {
    // The order of the branches matters. bool is itself an integral type, so it must be caught
    // before the integer branch, and a type with both EngineRead and Fields() is read by
    // EngineRead because that test comes first.
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        // Whole numbers count as flags: 0 is false, any other is true. A number written as 1.0 is
        // a float in JSON and is refused.
        if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
        ctx.Error("expected true or false, got " + JsonTypeName(j));
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            long long v = j.get<long long>();
            // The upper bound is compared as unsigned so that it also works for 64-bit unsigned
            // types. The v > 0 guard keeps negatives out of that comparison, where -5 would turn
            // into a huge number. For an 8-bit unsigned field, 300 fails the upper test (above
            // 255) and -1 the lower one.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
                ctx.Error("number " + std::to_string(v) + " out of range");
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // A float is accepted only if it has no fraction: 3.0 survives the round trip through
            // an integer and is stored as 3, while 2.5 comes back as 2.0 and falls to the error
            // below.
            if (d == static_cast<double>(static_cast<long long>(d))) { out = static_cast<T>(d); return true; }
        }
        ctx.Error("expected a whole number, got " + JsonTypeName(j));
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) { out = j.get<T>(); return true; }
        ctx.Error("expected a number, got " + JsonTypeName(j));
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) { out = static_cast<T>(j.get<long long>()); return true; }
        // Names are accepted only for enums that satisfy NamedEnum; for others a text falls
        // through to the error below.
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                if (auto v = EnumParse<T>(j.get<std::string>())) { out = *v; return true; }
                ctx.Error("\"" + j.get<std::string>() + "\" is not a value of " + ShortTypeName(typeid(T)));
                return false;
            }
        }
        ctx.Error("expected an enumeration value, got " + JsonTypeName(j));
        return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        // An explicit null empties the text, overriding a non-empty default, whereas leaving the
        // key out keeps the default.
        if (j.is_null()) { out.clear(); return true; }
        ctx.Error("expected a text, got " + JsonTypeName(j));
        return false;
    } else if constexpr (IsVectorType<T>::value) {
        if (!j.is_array()) { ctx.Error("expected a list, got " + JsonTypeName(j)); return false; }
        // Built aside and moved in at the end, so the file's list replaces the default list as a
        // whole instead of being appended to it.
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            ctx.path.push_back("[" + std::to_string(i) + "]");
            bool ok = ReadValue(j[i], e, ctx);
            ctx.path.pop_back();
            // An element that fails to read still takes its slot, as a value-initialised entry or
            // whatever was read of it, so later elements keep their index. Lists of bool differ:
            // there a failed element is dropped.
            if (ok || !std::is_same_v<typename T::value_type, bool>) result.push_back(std::move(e));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStdArrayType<T>::value) {
        if (!j.is_array()) { ctx.Error("expected a list, got " + JsonTypeName(j)); return false; }
        // The size is fixed, so surplus JSON elements are ignored and slots the file does not
        // reach keep their defaults. For an array of 3, a list of 2 sets slots 0 and 1 and leaves
        // slot 2.
        for (size_t i = 0; i < out.size() && i < j.size(); ++i) ReadValue(j[i], out[i], ctx);
        return true;
    } else if constexpr (IsStringMapType<T>::value) {
        if (!j.is_object()) { ctx.Error("expected an object, got " + JsonTypeName(j)); return false; }
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type e{};
            ctx.path.push_back(it.key());
            // Entries are merged into the existing map: keys from the file overwrite, default
            // entries not named in the file stay, and an entry that fails to read is not stored.
            if (ReadValue(it.value(), e, ctx)) out[it.key()] = std::move(e);
            ctx.path.pop_back();
        }
        return true;
    } else if constexpr (IsOptionalType<T>::value) {
        if (j.is_null()) { out.reset(); return true; }
        typename T::value_type e{};
        // Reading into a local first means a bad value leaves the optional as it was, neither
        // emptied nor half filled.
        if (!ReadValue(j, e, ctx)) return false;
        out = std::move(e);
        return true;
    } else if constexpr (IsRefType<T>::value) {
        using U = typename T::element_type;
        if (j.is_null()) { out = nullptr; return true; }
        Object* o = ctx.Resolve(j, TypeOf<U>());
        if (!o) return false;
        // The resolved object is checked again against the field's own type, so a resolver that
        // returns another class ends in an error and the reference is left unchanged.
        U* u = dynamic_cast<U*>(o);
        if (!u) {
            ctx.Error("reference " + j.dump() + " is a " + o->TypeName() + ", not a " + TypeOf<U>().name);
            return false;
        }
        out = u;
        return true;
    } else if constexpr (HasCustomRead<T>) {
        return EngineRead(j, out, ctx);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) { ctx.Error("expected an object, got " + JsonTypeName(j)); return false; }
        FieldReader r(j, ctx);
        out.Fields(r);
        // Unknown keys only warn. The struct counts as read even if some of its fields failed,
        // since each failure was reported where it happened.
        for (auto& k : r.UnknownKeys()) ctx.Warning("unknown field \"" + k + "\"");
        return true;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "this field type cannot be read from a file");
        return false;
    }
}

template <class T>
void CloneFieldsOf(T& self, Object& source, CloneContext& ctx) {
    std::vector<void*> ptrs;
    // The source lists the addresses of its fields, then the same walk over self consumes them one
    // by one. The pointers carry no type, so both walks must visit the same fields in the same
    // order, which holds when the source is of class T.
    source.CollectFieldPointers(ptrs);
    CloneApplier a{ptrs, 0, ctx};
    VisitAllFields<T>(self, a);
}

}  // namespace engine
