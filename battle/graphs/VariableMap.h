#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane {

// The entries of a variable map: names (exact, case-sensitive) to values, in
// the order the names were first set. Setting a present name replaces its
// value in place. Small maps are searched in order; from 16 names on, a hash
// index keeps lookups constant whatever a message holds.
class VariableMap {
 public:
  using Entry = std::pair<std::string, std::any>;

  bool contains(std::string_view name) const { return IndexOf(name) != npos; }
  const std::any* find(std::string_view name) const;
  std::any* find(std::string_view name);
  void set(std::string_view name, std::any value);
  // Adds an entry for a name the map does not hold, without looking for it:
  // the caller knows the name is new (each member of one JSON object read
  // into an empty map, for example).
  void add(std::string_view name, std::any value);
  // False when the name is absent; the others keep their order.
  bool erase(std::string_view name);
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void reserve(std::size_t n) { _entries.reserve(n); }

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kIndexFrom = 16;
  std::size_t IndexOf(std::string_view name) const;

  std::vector<Entry> _entries;
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> _index;
};

}  // namespace Corvane
