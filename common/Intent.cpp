/*
 * Keeps a scene name together with a list of typed extras, searched from the front by exact key.
 * An intent is a handle on one shared state, so an extra put through one copy shows in its other
 * copies. An empty handle still answers a scene name, but reaching for its extras throws.
 */
#include "common/Intent.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

namespace Tolvar {

void Intent::ExtrasMap::Add(std::string key, std::any value) {
  if (ContainsKey(key)) throw std::invalid_argument("An extra with the key '" + key + "' has already been added");
  _entries.emplace_back(std::move(key), std::move(value));
}

void Intent::ExtrasMap::Put(std::string key, std::any value) {
  for (auto& e : _entries) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  _entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so adding or removing an extra can invalidate it.
const std::any* Intent::ExtrasMap::Find(std::string_view key) const {
  for (const auto& e : _entries)
    if (e.first == key) return &e.second;
  return nullptr;
}

bool Intent::ExtrasMap::Remove(std::string_view key) {
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it->first == key) {
      _entries.erase(it);
      return true;
    }
  }
  return false;
}

Intent::Intent(std::string sceneName, std::shared_ptr<ExtrasMap> extras)
    : _state(std::make_shared<State>(
          State{std::move(sceneName), extras ? std::move(extras) : std::make_shared<ExtrasMap>()})) {}

// A null name becomes "", which still makes a real intent with its own extras, unlike a
// default-made one.
Intent::Intent(const char* sceneName) : Intent(std::string(sceneName ? sceneName : "")) {}

const std::string& Intent::SceneName() const {
  static const std::string empty;
  return _state ? _state->sceneName : empty;
}

Intent::ExtrasMap& Intent::Extras() const {
  if (!_state) throw std::logic_error("the intent is empty");
  return *_state->extras;
}

const std::shared_ptr<Intent::ExtrasMap>& Intent::ExtrasPtr() const {
  if (!_state) throw std::logic_error("the intent is empty");
  return _state->extras;
}

// any_cast matches the exact stored type without converting: an int32_t 5 gives "5", while an
// unsigned 5 falls through to its type name. A null C string reads as "null", like no value.
std::string Intent::ValueText(const std::any& value) {
  if (!value.has_value()) return "null";
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "null";
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
  if (const auto* i = std::any_cast<int32_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
  if (const auto* f = std::any_cast<float>(&value)) return fmt::format("{}", *f);
  if (const auto* d = std::any_cast<double>(&value)) return fmt::format("{}", *d);
  return value.type().name();
}

}  // namespace Tolvar
