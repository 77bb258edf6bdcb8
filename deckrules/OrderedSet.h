// A small set that keeps insertion order (reason codes are reported in the
// order the rules gave them). Lookups are linear: these sets hold a handful
// of entries.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace MirelleCommon::Utils {

template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items)
    {
        for (const T& item : items) {
            insert(item);
        }
    }

    // Adds the item unless present; true when it was new.
    bool insert(const T& item)
    {
        if (contains(item)) {
            return false;
        }
        _items.push_back(item);
        return true;
    }

    bool insert(T&& item)
    {
        if (contains(item)) {
            return false;
        }
        _items.push_back(std::move(item));
        return true;
    }

    bool contains(const T& item) const
    {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // The items in insertion order.
    const std::vector<T>& Values() const { return _items; }
    // Hands the items over, leaving the set empty.
    std::vector<T> Release() { return std::exchange(_items, {}); }

private:
    std::vector<T> _items;
};

} // namespace MirelleCommon::Utils
