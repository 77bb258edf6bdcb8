/*
 * Keeps entries in a vector in insertion order and, once there are 16, a hash index from name to
 * position beside it. Every lookup goes through IndexOf, and add and erase keep the index in step
 * with the vector.
 */
#include "battle/graphs/VariableMap.h"

namespace Corvane {

std::size_t VariableMap::IndexOf(std::string_view name) const {
  if (_index) {
    auto it = _index->find(std::string(name));
    return it == _index->end() ? npos : it->second;
  }
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].first == name) return i;
  return npos;
}

const std::any* VariableMap::find(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  return i == npos ? nullptr : &_entries[i].second;
}

std::any* VariableMap::find(std::string_view name) {
  const std::size_t i = IndexOf(name);
  return i == npos ? nullptr : &_entries[i].second;
}

void VariableMap::set(std::string_view name, std::any value) {
  const std::size_t i = IndexOf(name);
  if (i != npos) {
    _entries[i].second = std::move(value);
    return;
  }
  add(name, std::move(value));
}

void VariableMap::add(std::string_view name, std::any value) {
  _entries.emplace_back(std::string(name), std::move(value));
  if (_index) {
    _index->emplace(_entries.back().first, _entries.size() - 1);
  } else if (_entries.size() >= kIndexFrom) {
    // The 16th entry builds the index from the whole vector, the new entry included. The index
    // then stays in use even if erasing brings the map below 16.
    _index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
    _index->reserve(_entries.size() * 2);
    for (std::size_t k = 0; k < _entries.size(); ++k) _index->emplace(_entries[k].first, k);
  }
}

bool VariableMap::erase(std::string_view name) {
  const std::size_t i = IndexOf(name);
  if (i == npos) return false;
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
  if (_index) {
    // Positions after the erased entry drop by one, so the index is rebuilt.
    _index->clear();
    for (std::size_t k = 0; k < _entries.size(); ++k) _index->emplace(_entries[k].first, k);
  }
  return true;
}

}  // namespace Corvane
