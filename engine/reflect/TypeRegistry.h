#pragma once
// Class names to type records, so files can name the component and asset types they hold.
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class TypeRegistry {
public:
    static bool Register(const TypeInfo& info);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine

#ifndef ENGINE_PP_CAT
#define ENGINE_PP_CAT2(a, b) a##b
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT2(a, b)
#endif

// In the class's .cpp (needs engine/reflect/FieldIO.h): defines the field functions that
// ENGINE_OBJECT declared and registers the class under its short name.
#define ENGINE_REGISTER(Type)                                                                   \
    void Type::ReadFields(::engine::FieldReader& r) { ::engine::VisitAllFields<Type>(*this, r); } \
    void Type::CollectFieldPointers(std::vector<void*>& out) {                                  \
        ::engine::PointerCollector c{out};                                                      \
        ::engine::VisitAllFields<Type>(*this, c);                                               \
    }                                                                                           \
    void Type::CloneFieldsFrom(::engine::Object& source, ::engine::CloneContext& ctx) {         \
        ::engine::CloneFieldsOf<Type>(*this, source, ctx);                                      \
    }                                                                                           \
    static const bool ENGINE_PP_CAT(engine_registered_, __LINE__) =                             \
        ::engine::TypeRegistry::Register(::engine::TypeOf<Type>());

// Registers a class that used ENGINE_OBJECT_INLINE (a template instance or a test's own class).
#define ENGINE_REGISTER_INLINE(Type)                                 \
    static const bool ENGINE_PP_CAT(engine_registered_, __LINE__) = \
        ::engine::TypeRegistry::Register(::engine::TypeOf<Type>());
