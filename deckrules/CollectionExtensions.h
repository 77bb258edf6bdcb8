// Small generic helpers over sets and maps.
#pragma once

#include <type_traits>
#include <utility>

namespace MirelleCommon::Utils {

struct CollectionExtensions {
    // Adds every item; true when every item was new to the set. Works with
    // any set whose insert answers a bool or an (iterator, bool) pair.
    template <class Set, class Items>
    static bool AddRange(Set& set, const Items& items)
    {
        bool allNew = true;
        for (const auto& item : items) {
            auto inserted = set.insert(item);
            if constexpr (std::is_same_v<decltype(inserted), bool>) {
                allNew = inserted && allNew;
            } else {
                allNew = inserted.second && allNew;
            }
        }
        return allNew;
    }

    // The value under key, or fallback when the map has none.
    template <class Map, class Key, class Value>
    static typename Map::mapped_type GetOrDefault(const Map& map, const Key& key, const Value& fallback)
    {
        auto found = map.find(key);
        return found == map.end() ? typename Map::mapped_type(fallback) : found->second;
    }

    template <class Set>
    static bool IsEmpty(const Set& set)
    {
        return set.empty();
    }
};

} // namespace MirelleCommon::Utils
