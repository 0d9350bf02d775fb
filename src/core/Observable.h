#pragma once
// A value with change listeners. Writing an equal value does nothing; otherwise the value is stored first
// and then every listener runs, in the order added. Find resolves "Type.Property" to an observable held by
// a singleton (see ObservableRegistry).
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/object/Event.h"
#include "src/core/DateTime.h"
#include "src/core/Exceptions.h"

namespace nookery {

// What every observable offers to the registry: its text and the name of its class.
class ObservableBase {
public:
    virtual ~ObservableBase() = default;
    virtual std::string ToString() const = 0;
    virtual std::string TypeName() const = 0;
};

template <class T>
std::string ValueTypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, DateTime>) return "DateTime";
    else return typeid(T).name();
}

template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_same_v<T, DateTime>) return v.ToString();
    else if constexpr (std::is_arithmetic_v<T>) return fmt::format("{}", v);
    else return "?";
}

// Steps 1 to 8 of Find: the observable named by "Type.Property", or the error.
struct FoundObservable {
    ObservableBase* value;
    std::string type, property;
};
FoundObservable FindObservable(std::optional<std::string_view> parameter);

template <class T>
class Observable : public ObservableBase {
public:
    using ValueChangedEvent = engine::Event<>;

    Observable() = default;
    explicit Observable(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(const T& v) {
        if (v == value) return;
        value = v;
        onValueChanged.Invoke();
    }
    operator const T&() const { return value; }

    // The same listener added twice runs twice; removal takes its most recent addition.
    template <class F>
    int AddObserver(F&& observer) {
        return onValueChanged.Add(std::forward<F>(observer));
    }
    template <class O, class M>
    int AddObserver(O* owner, M member) {
        return onValueChanged.Add(owner, member);
    }
    void RemoveObserver(int token) { onValueChanged.Remove(token); }
    void RemoveObserver(void (*observer)()) { onValueChanged.Remove(observer); }
    template <class O, class M>
    void RemoveObserver(O* owner, M member) {
        onValueChanged.Remove(owner, member);
    }

    std::string ToString() const override { return ValueText(value); }
    std::string TypeName() const override { return "Observable<" + ValueTypeName<T>() + ">"; }

    static Observable<T>& Find(std::optional<std::string_view> parameter) {
        FoundObservable f = FindObservable(parameter);
        auto* typed = dynamic_cast<Observable<T>*>(f.value);
        if (!typed)
            throw InvalidCastException(fmt::format("Property ({0}) in ({1}) of type ({2}) could not be cast to ({3})",
                                                   f.property, f.type, f.value->TypeName(),
                                                   "Observable<" + ValueTypeName<T>() + ">"));
        return *typed;
    }

    T value{};
    ValueChangedEvent onValueChanged;
};

}  // namespace nookery
