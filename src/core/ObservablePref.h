#pragma once
// Observables whose value lives in the preference store under a key: bound once (which reads the store),
// they write and save the whole store on every change, and re-read when the store reports outside changes.
// Typed forms: ObservablePrefInt, ObservablePrefBool, ObservablePrefFloat, ObservablePrefString,
// ObservablePrefDateTime; ObservablePrefDictionary hands them out for keys under one prefix.
#include <map>
#include <memory>
#include <string>

#include "src/core/Observable.h"
#include "src/core/QFPlayerPrefs.h"

namespace nookery {

template <class T>
class ObservablePref : public Observable<T> {
public:
    ObservablePref() = default;
    ObservablePref(const ObservablePref&) = delete;
    ObservablePref& operator=(const ObservablePref&) = delete;
    ~ObservablePref() override { guard_.reset(); }

    // Binds to the key: reads it, saves on every change, re-reads when the store reports changed keys.
    void Initialize(const std::string& k, const T& def) {
        key = k;
        defaultValue = def;
        LoadPref();
        this->AddObserver([this] { SavePref(); });
        std::weak_ptr<ObservablePref*> weak = guard_;
        // The store may outlive this object; the listener then does nothing.
        Quillforge::QFPlayerPrefs::AddKeyChangeListener([weak](const std::vector<std::string>&) {
            if (auto self = weak.lock()) (*self)->LoadPref();
        });
    }
    void Save() { SavePref(); }
    virtual void LoadPref() = 0;
    virtual void SavePref() = 0;

    std::string key;
    T defaultValue{};

private:
    std::shared_ptr<ObservablePref*> guard_ = std::make_shared<ObservablePref*>(this);
};

#define NOOKERY_OBSERVABLE_PREF(Name, T, Get, Set)                                                 \
    class Name : public ObservablePref<T> {                                                        \
    public:                                                                                        \
        Name() = default;                                                                          \
        Name(const std::string& k, const T& def = T{}) { Initialize(k, def); }                     \
        void LoadPref() override { this->value = Quillforge::QFPlayerPrefs::Get(key, defaultValue); } \
        void SavePref() override {                                                                 \
            Quillforge::QFPlayerPrefs::Set(key, this->value);                                      \
            Quillforge::QFPlayerPrefs::Save();                                                     \
        }                                                                                          \
        std::string TypeName() const override { return #Name; }                                    \
    };

NOOKERY_OBSERVABLE_PREF(ObservablePrefInt, int, GetInt, SetInt)
NOOKERY_OBSERVABLE_PREF(ObservablePrefBool, bool, GetBool, SetBool)
NOOKERY_OBSERVABLE_PREF(ObservablePrefFloat, float, GetFloat, SetFloat)
NOOKERY_OBSERVABLE_PREF(ObservablePrefString, std::string, GetString, SetString)
NOOKERY_OBSERVABLE_PREF(ObservablePrefDateTime, DateTime, GetDate, SetDate)
#undef NOOKERY_OBSERVABLE_PREF

template <class TObservable, class TValue>
class ObservablePrefDictionary {
public:
    ObservablePrefDictionary(std::string keyPrefix, TValue defaultValue)
        : keyPrefix(std::move(keyPrefix)), defaultValue(std::move(defaultValue)) {}

    // The observable for keyPrefix + key (no separator added), made and bound on first use.
    TObservable& operator[](const std::string& key) {
        std::string full = keyPrefix + key;
        auto it = values.find(full);
        if (it != values.end()) return *it->second;
        auto made = std::make_unique<TObservable>();
        made->Initialize(full, defaultValue);
        return *values.emplace(full, std::move(made)).first->second;
    }

    std::map<std::string, std::unique_ptr<TObservable>> values;
    std::string keyPrefix;
    TValue defaultValue;
};

}  // namespace nookery
