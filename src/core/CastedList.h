/*
 * Presents a vector of one element type as a list of another without copying it. Each read, write
 * and search passes through CastElement, in one direction or the other, so a pointer of the wrong
 * class shows up as an exception at the element concerned, not when the view is made. Changes made
 * through the view land in the base vector, which must outlive the view and its enumerators.
 */
#pragma once
// A list view with element type TTo over a list of TFrom (pointers related by inheritance, or plain values):
// reads cast each element to TTo, writes and searches cast the argument back. It owns no elements.
//   auto view = ListExtensions::CastList<Derived*>(baseList);
#include <iterator>
#include <type_traits>
#include <vector>

#include "src/core/Exceptions.h"

namespace nookery {

namespace detail {
template <class To, class From>
To CastElement(const From& v) {
    if constexpr (std::is_pointer_v<To> && std::is_pointer_v<From>) {
        if (!v) return nullptr;  // an empty element stays empty
        // An upcast is settled at compile time and cannot fail; only the other branch needs a
        // runtime check, and with it a polymorphic source class.
        if constexpr (std::is_convertible_v<From, To>) {
            return v;
        } else {
            To t = dynamic_cast<To>(v);
            if (!t) throw InvalidCastException("Specified cast is not valid.");
            return t;
        }
    } else {
        // Plain values follow static_cast, so a double 2.9 read as int gives 2.
        return static_cast<To>(v);
    }
}
}  // namespace detail

// Enumerates the base list, casting each element as it is read.
template <class TTo, class TFrom>
class CastedEnumerator {
public:
    using BaseEnumerator = typename std::vector<TFrom>::const_iterator;
    using iterator_category = std::forward_iterator_tag;
    using value_type = TTo;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TTo;
    explicit CastedEnumerator(BaseEnumerator it) : it_(it) {}
    // Gives a value, not a reference, so assigning to a loop variable leaves the base list
    // unchanged.
    TTo operator*() const { return detail::CastElement<TTo>(*it_); }
    CastedEnumerator& operator++() {
        ++it_;
        return *this;
    }
    bool operator==(const CastedEnumerator& o) const { return it_ == o.it_; }

private:
    BaseEnumerator it_;
};

template <class TTo, class TFrom>
class CastedList {
public:
    explicit CastedList(std::vector<TFrom>& base) : BaseList(&base) {}
    std::vector<TFrom>* BaseList;

    // The checked at() throws for an index outside the list; a negative one becomes a huge size_t
    // and throws too.
    TTo operator[](int index) const { return detail::CastElement<TTo>(BaseList->at(static_cast<size_t>(index))); }
    void Set(int index, const TTo& v) { BaseList->at(static_cast<size_t>(index)) = detail::CastElement<TFrom>(v); }
    int Count() const { return static_cast<int>(BaseList->size()); }
    bool IsReadOnly() const { return false; }
    void Add(const TTo& v) { BaseList->push_back(detail::CastElement<TFrom>(v)); }
    // The index is not checked and must lie in 0 to Count(); Count() appends.
    void Insert(int index, const TTo& v) {
        BaseList->insert(BaseList->begin() + index, detail::CastElement<TFrom>(v));
    }
    bool Contains(const TTo& v) const { return IndexOf(v) >= 0; }
    int IndexOf(const TTo& v) const {
        // Comparison happens in TFrom, so an int view over doubles holding 2.5 reads 2 yet finds
        // no 2. For pointers this cast may throw where v is not a TFrom, instead of giving -1.
        TFrom f = detail::CastElement<TFrom>(v);
        for (size_t i = 0; i < BaseList->size(); ++i)
            if ((*BaseList)[i] == f) return static_cast<int>(i);
        return -1;
    }
    // Takes out the first match only; later duplicates stay.
    bool Remove(const TTo& v) {
        int i = IndexOf(v);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    void RemoveAt(int index) { BaseList->erase(BaseList->begin() + index); }
    void Clear() { BaseList->clear(); }
    // Copies elements uncast and grows a short target: 3 elements at arrayIndex 1 into an array of
    // 2 resize it to 4. arrayIndex must not be negative.
    void CopyTo(std::vector<TFrom>& array, int arrayIndex) const {
        if (array.size() < static_cast<size_t>(arrayIndex) + BaseList->size())
            array.resize(static_cast<size_t>(arrayIndex) + BaseList->size());
        std::copy(BaseList->begin(), BaseList->end(), array.begin() + arrayIndex);
    }
    // Adding or removing elements during enumeration can invalidate these iterators, as with any
    // vector.
    CastedEnumerator<TTo, TFrom> begin() const { return CastedEnumerator<TTo, TFrom>(BaseList->cbegin()); }
    CastedEnumerator<TTo, TFrom> end() const { return CastedEnumerator<TTo, TFrom>(BaseList->cend()); }
};

class ListExtensions {
public:
    template <class TTo, class TFrom>
    static CastedList<TTo, TFrom> CastList(std::vector<TFrom>& list) {
        return CastedList<TTo, TFrom>(list);
    }
};

}  // namespace nookery
