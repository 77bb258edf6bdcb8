#pragma once

#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brennic::Platform::Sdk::Model {

// A map whose every single read, write and removal is atomic.
template <class K, class V>
class ConcurrentMap {
 public:
  ConcurrentMap() = default;
  ConcurrentMap(const ConcurrentMap& other) : map_(other.Snapshot()) {}
  ConcurrentMap& operator=(const ConcurrentMap& other) {
    if (this != &other) {
      auto copy = other.Snapshot();
      std::lock_guard lock(mu_);
      map_ = std::move(copy);
    }
    return *this;
  }

  std::optional<V> TryGet(const K& key) const {
    std::lock_guard lock(mu_);
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }
  bool Contains(const K& key) const {
    std::lock_guard lock(mu_);
    return map_.count(key) != 0;
  }
  void Set(const K& key, V value) {
    std::lock_guard lock(mu_);
    map_[key] = std::move(value);
  }
  // Adds when the key is not there yet; false when it was.
  bool TryAdd(const K& key, V value) {
    std::lock_guard lock(mu_);
    return map_.emplace(key, std::move(value)).second;
  }
  std::optional<V> TryRemove(const K& key) {
    std::lock_guard lock(mu_);
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    V value = std::move(it->second);
    map_.erase(it);
    return value;
  }
  // Removes and returns every entry for which pred(key, value) holds.
  template <class Pred>
  std::vector<std::pair<K, V>> RemoveIf(Pred pred) {
    std::vector<std::pair<K, V>> removed;
    std::lock_guard lock(mu_);
    for (auto it = map_.begin(); it != map_.end();) {
      if (pred(it->first, it->second)) {
        removed.emplace_back(it->first, std::move(it->second));
        it = map_.erase(it);
      } else {
        ++it;
      }
    }
    return removed;
  }
  // Replaces every entry at once.
  void ReplaceWith(std::unordered_map<K, V> entries) {
    std::lock_guard lock(mu_);
    map_ = std::move(entries);
  }
  void Clear() {
    std::lock_guard lock(mu_);
    map_.clear();
  }
  std::size_t size() const {
    std::lock_guard lock(mu_);
    return map_.size();
  }
  std::unordered_map<K, V> Snapshot() const {
    std::lock_guard lock(mu_);
    return map_;
  }
  std::vector<V> Values() const {
    std::lock_guard lock(mu_);
    std::vector<V> out;
    out.reserve(map_.size());
    for (const auto& [k, v] : map_) out.push_back(v);
    return out;
  }

 private:
  mutable std::mutex mu_;
  std::unordered_map<K, V> map_;
};

}  // namespace Brennic::Platform::Sdk::Model
