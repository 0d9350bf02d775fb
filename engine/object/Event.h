#pragma once
// Multicast events. Handlers run in the order added; duplicates are kept; removing takes the most
// recent matching handler; a dispatch works on a snapshot taken when it starts (handlers may remove
// themselves or others; that takes effect from the next dispatch); a handler
// bound to an owner object is dropped once that owner is destroyed.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    // Copying an event copies nothing: listeners belong to the instance they were added to.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    int Add(Fn fn) { return Push(std::move(fn), nullptr, {}, nullptr); }

    // A plain function; removable by the same pointer.
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    int Add(F fn) {
        Key k{};
        std::memcpy(k.data(), &fn, sizeof fn);
        return Push(fn, nullptr, k, reinterpret_cast<const void*>(1));
    }

    // A member function of an engine object; dropped when the object is destroyed, removable by
    // (owner, member).
    template <class O, class M>
        requires std::is_member_function_pointer_v<M>
    int Add(O* owner, M member) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &member, sizeof member);
        return Push([owner, member](Args... a) { (owner->*member)(a...); }, owner->Life(), k, owner);
    }

    // A callable bound to an owner object: dropped once the owner is destroyed.
    template <class O>
    int AddOwned(O* owner, Fn fn) {
        return Push(std::move(fn), owner->Life(), {}, nullptr);
    }

    void Remove(int token) {
        for (size_t i = handlers_.size(); i-- > 0;)
            if (handlers_[i]->token == token) {
                handlers_.erase(handlers_.begin() + static_cast<long>(i));
                return;
            }
    }

    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    void Remove(F fn) {
        Key k{};
        std::memcpy(k.data(), &fn, sizeof fn);
        RemoveMatching(reinterpret_cast<const void*>(1), k);
    }

    template <class O, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(O* owner, M member) {
        Key k{};
        std::memcpy(k.data(), &member, sizeof member);
        RemoveMatching(owner, k);
    }

    // Removes every handler bound to the owner.
    void RemoveOwner(const Object* owner) {
        std::erase_if(handlers_, [&](auto& h) { return h->owner && h->owner->object == owner; });
    }

    void Clear() { handlers_.clear(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& h : snapshot) {
            if (h->owner && !h->owner->object) continue;
            h->fn(args...);
        }
        const_cast<Event*>(this)->DropDead();
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Live handlers (owners destroyed since do not count).
    int Count() const {
        int n = 0;
        for (auto& h : handlers_)
            if (!h->owner || h->owner->object) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 16>;
    struct Handler {
        int token;
        Fn fn;
        std::shared_ptr<ObjectLife> owner;
        Key key;
        const void* keyOwner;
    };

    int Push(Fn fn, std::shared_ptr<ObjectLife> owner, Key key, const void* keyOwner) {
        auto h = std::make_shared<Handler>();
        h->token = nextToken_++;
        h->fn = std::move(fn);
        h->owner = std::move(owner);
        h->key = key;
        h->keyOwner = keyOwner;
        handlers_.push_back(h);
        return h->token;
    }

    void RemoveMatching(const void* keyOwner, const Key& k) {
        for (size_t i = handlers_.size(); i-- > 0;)
            if (handlers_[i]->keyOwner == keyOwner && handlers_[i]->key == k) {
                handlers_.erase(handlers_.begin() + static_cast<long>(i));
                return;
            }
    }

    void DropDead() {
        std::erase_if(handlers_, [](auto& h) { return h->owner && !h->owner->object; });
    }

    std::vector<std::shared_ptr<Handler>> handlers_;
    int nextToken_ = 1;
};

}  // namespace engine
