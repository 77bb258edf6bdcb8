#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/Sprite.h"

namespace Corvane {

// A map from a key to a picture as templates store it: two lists of the
// same length, the keys and their pictures; entries beyond the shorter list
// are ignored. The first entry of a key wins.
template <class K>
struct SkuSpriteMap {
  std::vector<K> Keys;
  std::vector<engine::Ref<engine::Sprite>> Values;

  std::size_t size() const { return std::min(Keys.size(), Values.size()); }
  bool empty() const { return size() == 0; }
  // Whether the map has an entry for key (its picture may be absent).
  bool Contains(const K& key) const { return IndexOf(key) < size(); }
  engine::Ref<engine::Sprite> Find(const K& key) const {
    const std::size_t i = IndexOf(key);
    return i < size() ? Values[i] : engine::Ref<engine::Sprite>();
  }
  void Set(K key, engine::Ref<engine::Sprite> sprite) {
    Keys.resize(size());
    Values.resize(size());
    const std::size_t i = IndexOf(key);
    if (i < size()) {
      Values[i] = std::move(sprite);
      return;
    }
    Keys.push_back(std::move(key));
    Values.push_back(std::move(sprite));
  }

 private:
  std::size_t IndexOf(const K& key) const {
    const std::size_t n = size();
    for (std::size_t i = 0; i < n; ++i)
      if (Keys[i] == key) return i;
    return n;
  }
};

}  // namespace Corvane
