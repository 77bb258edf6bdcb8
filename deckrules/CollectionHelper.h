/*
 * Builds a vector from its arguments in the order given, forwarding each so that temporaries are
 * moved.
 */
#pragma once

#include <type_traits>
#include <vector>

namespace MirelleCommon::Utils {

struct CollectionHelper {
    // A new list of the given items.
    template <class T, class... Rest>
    static std::vector<std::decay_t<T>> AsList(T&& first, Rest&&... rest)
    {
        // The first argument alone fixes the element type; the others must convert to it.
        std::vector<std::decay_t<T>> list;
        list.reserve(1 + sizeof...(Rest));
        list.push_back(std::forward<T>(first));
        (list.push_back(std::forward<Rest>(rest)), ...);
        return list;
    }
};

} // namespace MirelleCommon::Utils
