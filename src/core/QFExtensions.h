#pragma once
// Extension helpers of the shared code: random picks, list and dictionary conveniences, child clearing,
// angles, case-insensitive search and alpha setters. Randomness comes from engine::Random.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "src/core/Exceptions.h"

namespace Quillforge {

// The text an element is compared by: objects by their ToString, texts as they are, numbers in decimal.
template <class T>
std::string ItemText(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
            return v ? v->ToString() : "null";
        else
            return v ? std::to_string(reinterpret_cast<uintptr_t>(v)) : "null";
    } else if constexpr (requires { v.get(); }) {
        return ItemText(v.get());
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else {
        return v.ToString();
    }
}

class QFExtensions {
public:
    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        if (list.empty()) throw nookery::IndexOutOfRangeException("Cannot select a random item from an empty list");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // A random element whose text (trimmed, "(Clone)" removed) differs from the comparator's; after 100
    // tries any element. Without a comparator (nullptr) the first draw.
    template <class T, class C>
    static const T& RandomItemExcept(const std::vector<T>& list, const C& comparator) {
        if (list.empty()) throw nookery::IndexOutOfRangeException("Cannot select a random item from an empty list");
        if constexpr (std::is_null_pointer_v<C>) {
            return RandomItem(list);
        } else {
            std::string avoid = Normalised(ItemText(comparator));
            for (int i = 0; i < 100; ++i) {
                const T& item = RandomItem(list);
                if (Normalised(ItemText(item)) != avoid) return item;
            }
            return RandomItem(list);
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        for (int i = 0; i < n - 1; ++i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::Range(i, n))]);
    }

    template <class T>
    static T RemoveLast(std::vector<T>& list) {
        if (list.empty()) throw nookery::IndexOutOfRangeException();
        T v = std::move(list.back());
        list.pop_back();
        return v;
    }

    template <class T, class U>
    static int GetItemIndex(const std::vector<T>& list, const U& searchItem, int defaultIndex = 0) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == searchItem) return static_cast<int>(i);
        return defaultIndex;
    }

    template <class M, class K>
    static typename M::mapped_type GetOrDefault(const M& dict, const K& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename M::mapped_type{} : it->second;
    }

    template <class M, class K>
    static typename M::mapped_type& GetOrInsertNew(M& dict, const K& key) {
        auto it = dict.find(key);
        if (it != dict.end()) return it->second;
        return dict.emplace(key, typename M::mapped_type{}).first->second;
    }

    template <class M, class K>
    static bool Remove(M& dict, const K& key, typename M::mapped_type& value) {
        auto it = dict.find(key);
        if (it == dict.end()) return false;
        value = std::move(it->second);
        dict.erase(it);
        return true;
    }

    // Adds the pairs of `from` to `to` in order; a key already in `to` is replaced only when asked.
    template <class K, class V>
    static void AddCollection(std::vector<std::pair<K, V>>& to, const std::vector<std::pair<K, V>>* from,
                              bool overwriteExisting) {
        if (!from) return;
        for (auto& p : *from) {
            auto it = std::find_if(to.begin(), to.end(), [&](auto& q) { return q.first == p.first; });
            if (it != to.end()) {
                if (!overwriteExisting) continue;
                to.erase(it);
            }
            to.push_back(p);
        }
    }

    // Destroys every child's object, last child first (at the end of the frame).
    static void ClearChildren(engine::Transform* transform) {
        if (!transform) return;
        auto children = transform->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy((*it)->gameObject());
    }

    static float Angle(engine::Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
    static float AngleRadians(engine::Vector2 v) { return std::atan2(v.y, v.x); }

    // Case-insensitive (letters of the ASCII range) search of `value` in `text`.
    static bool ContainsIgnoreCase(const std::string& text, const std::string& value) {
        auto lower = [](std::string s) {
            for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s;
        };
        return lower(text).find(lower(value)) != std::string::npos;
    }

    // Any graphic with an engine::Color `color` (images, sprite renderers, text labels): the alpha changes,
    // red, green and blue stay; an absent graphic is left alone.
    template <class G>
        requires requires(G* g) { g->color.a; }
    static void SetAlpha(G* graphic, float alpha) {
        if (graphic) graphic->color.a = alpha;
    }

private:
    static std::string Normalised(std::string s) {
        for (size_t p; (p = s.find("(Clone)")) != std::string::npos;) s.erase(p, 7);
        size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }
};

}  // namespace Quillforge
