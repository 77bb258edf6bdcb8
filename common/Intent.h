#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tolvar {

// A scene to start and the extras handed to it. An intent is a reference:
// copies share one scene name and one map of extras, and two intents are
// equal only when they are the same intent. A default-made intent is empty
// (no intent at all).
class Intent {
 public:
  // The extras of an intent, in the order they were added. An extra whose
  // value is an empty std::any holds "no value".
  class ExtrasMap {
   public:
    using Entry = std::pair<std::string, std::any>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // Adds an extra; the key must not be present yet (std::invalid_argument).
    void Add(std::string key, std::any value);
    // Sets an extra, replacing a present one in its place.
    void Put(std::string key, std::any value);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // The stored value, or nullptr when the key is absent.
    const std::any* Find(std::string_view key) const;
    bool Remove(std::string_view key);
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

   private:
    std::vector<Entry> _entries;
  };

  // The extra key that asks the memory clean-up to reload asset bundles.
  static constexpr const char* ReloadBundles = "reloadBundles";

  Intent() = default;
  // An intent of that scene with these extras: the given map itself, shared,
  // or a fresh empty one when none is given.
  // Also the conversion from a scene name: an intent of that name without extras.
  Intent(std::string sceneName, std::shared_ptr<ExtrasMap> extras = nullptr);  // NOLINT(google-explicit-constructor)
  Intent(const char* sceneName);  // NOLINT(google-explicit-constructor)

  explicit operator bool() const { return _state != nullptr; }
  friend bool operator==(const Intent& a, const Intent& b) { return a._state == b._state; }

  // The scene to load ("" for an empty intent).
  const std::string& SceneName() const;
  // Never absent on a real intent; an empty intent throws std::logic_error.
  ExtrasMap& Extras() const;
  const std::shared_ptr<ExtrasMap>& ExtrasPtr() const;

  void Add(std::string key, std::any value) const { Extras().Add(std::move(key), std::move(value)); }
  void PutExtra(std::string key, std::any value) const { Extras().Put(std::move(key), std::move(value)); }

  // (false, empty) when the key is absent; (true, value) when present, the
  // value being the stored one when it is a T and empty otherwise.
  template <class T>
  std::pair<bool, T> TryGetExtra(std::string_view key) const {
    const std::any* v = Extras().Find(key);
    if (!v) return {false, T{}};
    if (const T* t = std::any_cast<T>(v)) return {true, *t};
    return {true, T{}};
  }

  ExtrasMap::const_iterator begin() const { return Extras().begin(); }
  ExtrasMap::const_iterator end() const { return Extras().end(); }

  // The text form of an extra's value as logs and breadcrumbs show it:
  // "null" for no value; texts, numbers and booleans as written; any other
  // type by its type name.
  static std::string ValueText(const std::any& value);

 private:
  struct State {
    std::string sceneName;
    std::shared_ptr<ExtrasMap> extras;
  };
  std::shared_ptr<State> _state;
};

}  // namespace Tolvar
