#pragma once
// Names of enumeration values, for scene files, preference keys and analytics texts.
//
//   enum class Fruit { Apple = 0, Pear = 5 };
//   ENGINE_ENUM(Fruit, Apple, Pear)            // at namespace scope, after the enum
//   struct Box { enum class Size { S, L }; ENGINE_NESTED_ENUM(Size, S, L) };   // inside a class
//
//   engine::EnumName(Fruit::Pear) == "Pear";  engine::EnumParse<Fruit>("Pear") == Fruit::Pear
//
// Or one table that gives both the values and their names (no length limit, each value written once):
//   #define FRUITS(X) X(Apple, 0) X(Pear, 5)
//   enum class Fruit { FRUITS(ENGINE_ENUM_TABLE_VALUE) };
//   ENGINE_ENUM_TABLE(Fruit, FRUITS)          // ENGINE_NESTED_ENUM_TABLE inside a class
//   constexpr int kFruitCount = 0 FRUITS(ENGINE_ENUM_TABLE_COUNT);
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
    std::vector<std::pair<long long, std::string>> values;  // in declaration order
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
    { EngineEnumInfo(p) } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E>
const EnumInfo& EnumInfoOf() {
    return EngineEnumInfo(static_cast<E*>(nullptr));
}

// The value's name; the decimal value when it has no name.
template <class E>
std::string EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (auto& [v, n] : EnumInfoOf<E>().values)
            if (v == static_cast<long long>(value)) return n;
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    for (auto& [v, n] : EnumInfoOf<E>().values)
        if (n == name) return static_cast<E>(v);
    return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (auto& [v, n] : EnumInfoOf<E>().values) out.push_back(static_cast<E>(v));
    return out;
}

template <NamedEnum E>
bool EnumDefined(E value) {
    for (auto& [v, n] : EnumInfoOf<E>().values)
        if (v == static_cast<long long>(value)) return true;
    return false;
}

}  // namespace engine

// Macro plumbing: apply a macro to each argument (up to 128).
#define ENGINE_PP_EXPAND(x) x
#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND4(...) ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
#define ENGINE_PP_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(ENGINE_PP_EXPAND4(ENGINE_PP_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_HELPER(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, ctx, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_HELPER

#define ENGINE_ENUM_ENTRY(Type, name) {static_cast<long long>(Type::name), #name},

#define ENGINE_ENUM(Type, ...)                                                           \
    [[maybe_unused]] inline const ::engine::EnumInfo& EngineEnumInfo(Type*) {           \
        static const ::engine::EnumInfo info{{ENGINE_PP_FOR_EACH(ENGINE_ENUM_ENTRY, Type, __VA_ARGS__)}}; \
        return info;                                                                     \
    }

#define ENGINE_NESTED_ENUM(Type, ...)                                                    \
    friend const ::engine::EnumInfo& EngineEnumInfo(Type*) {                            \
        static const ::engine::EnumInfo info{{ENGINE_PP_FOR_EACH(ENGINE_ENUM_ENTRY, Type, __VA_ARGS__)}}; \
        return info;                                                                     \
    }

#define ENGINE_ENUM_TABLE_VALUE(name, value) name = value,
#define ENGINE_ENUM_TABLE_COUNT(name, value) +1
#define ENGINE_ENUM_TABLE_NUMBER(name, value) value,
#define ENGINE_ENUM_TABLE_ENTRY(name, value) {static_cast<long long>(value), #name},

#define ENGINE_ENUM_TABLE(Type, TABLE)                                                   \
    [[maybe_unused]] inline const ::engine::EnumInfo& EngineEnumInfo(Type*) {           \
        static const ::engine::EnumInfo info{{TABLE(ENGINE_ENUM_TABLE_ENTRY)}};          \
        return info;                                                                     \
    }

#define ENGINE_NESTED_ENUM_TABLE(Type, TABLE)                                            \
    friend const ::engine::EnumInfo& EngineEnumInfo(Type*) {                            \
        static const ::engine::EnumInfo info{{TABLE(ENGINE_ENUM_TABLE_ENTRY)}};          \
        return info;                                                                     \
    }
