#pragma once
// The names Observable::Find resolves: singleton types with their Instance accessor and the observable
// properties they offer. A manager registers once, in its .cpp:
//   static const bool reg = nookery::ObservableRegistry::Singleton<RoomManager>("RoomManager") &&
//       nookery::ObservableRegistry::Property<RoomManager>("RoomManager", "soundOn", &RoomManager::soundOn);
#include <functional>
#include <optional>
#include <string>

#include "src/core/Observable.h"

namespace nookery {

class ObservableRegistry {
public:
    using InstanceFn = std::function<void*()>;                // the instance, or null
    using PropertyFn = std::function<ObservableBase*(void*)>;  // may throw; null when empty

    // A type; without an instance accessor Find reports that it has no Instance.
    static bool Type(const std::string& typeName, std::optional<InstanceFn> instance);
    static bool AddProperty(const std::string& typeName, const std::string& property, PropertyFn get);
    static void Remove(const std::string& typeName);

    template <class S>
    static bool Singleton(const std::string& typeName) {
        return Type(typeName, InstanceFn([] { return static_cast<void*>(S::Instance()); }));
    }
    template <class S, class O>
    static bool Property(const std::string& typeName, const std::string& property, O S::*member) {
        return AddProperty(typeName, property,
                           [member](void* inst) -> ObservableBase* { return &(static_cast<S*>(inst)->*member); });
    }
};

}  // namespace nookery
