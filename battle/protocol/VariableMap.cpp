/*
 * Stores named values in insertion order and finds them by a scan or, in larger maps, through a
 * hash index. A VariableValue settles its form when it is built, unpacking a std::any whose type
 * it can hold directly, and ToAny goes the other way. In VariableMap every lookup passes through
 * IndexOf, and the index holds positions in _entries, so each change to the entries must keep the
 * two in step.
 */
#include "battle/protocol/VariableMap.h"

namespace Corvane {

namespace {

// Moves a value of one of the kinds held in place out of `value` into `out`.
template <class... T>
bool UnpackInto(std::any& value, auto& out) {
  // The fold stops at the first matching type: the comma expression assigns and then yields true.
  // With no match the result is false and value is untouched, so the caller can still move it.
  return ((value.type() == typeid(T) ? (out = std::move(*std::any_cast<T>(&value)), true) : false) || ...);
}

}  // namespace

VariableValue::VariableValue(std::any value) {
  // An empty std::any leaves the first alternative, std::monostate, in place, which has_value()
  // reports as no value.
  if (!value.has_value()) return;
  if (!UnpackInto<bool, int32_t, int64_t, uint64_t, double, std::string, platform::graph::JsonArrayRef,
                  platform::graph::JsonObjectRef>(value, _v))
    _v = std::move(value);
}

const std::type_info& VariableValue::type() const {
  return std::visit(
      [](const auto& v) -> const std::type_info& {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return typeid(void);
        } else if constexpr (std::is_same_v<T, std::any>) {
          // Asks the held std::any for its content's type; typeid(T) here would name std::any
          // itself.
          return v.type();
        } else {
          return typeid(T);
        }
      },
      _v);
}

std::any VariableValue::ToAny() const& {
  return std::visit(
      [](const auto& v) -> std::any {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else {
          // A held std::any is copied as it is, not wrapped in a second one.
          return v;
        }
      },
      _v);
}

std::any VariableValue::ToAny() && {
  return std::visit(
      [](auto& v) -> std::any {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else {
          // The alternative stays selected after the move, so has_value() still gives true on the
          // emptied object.
          return std::move(v);
        }
      },
      _v);
}

std::size_t VariableMap::IndexOf(std::string_view name) const {
  if (_index) {
    // The index is keyed by std::string, so the view is copied into one for the lookup.
    auto it = _index->find(std::string(name));
    return it == _index->end() ? npos : it->second;
  }
  for (std::size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].first == name) return i;
  return npos;
}

const VariableValue* VariableMap::find(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  return i == npos ? nullptr : &_entries[i].second;
}

VariableValue* VariableMap::find(std::string_view name) {
  const std::size_t i = IndexOf(name);
  // The pointer goes into the entry vector: an erase, or an add that makes the vector grow, can
  // leave it dangling.
  return i == npos ? nullptr : &_entries[i].second;
}

void VariableMap::set(std::string_view name, VariableValue value) {
  const std::size_t i = IndexOf(name);
  if (i != npos) {
    _entries[i].second = std::move(value);
    return;
  }
  add(name, std::move(value));
}

void VariableMap::add(std::string_view name, VariableValue value) {
  _entries.emplace_back(std::string(name), std::move(value));
  if (_index) {
    // emplace keeps an existing key, so if a name were added twice the index would point to the
    // first entry, the same one the scan finds.
    _index->emplace(_entries.back().first, _entries.size() - 1);
  } else if (_entries.size() >= kIndexFrom) {
    // Adding the 16th entry builds the index over all 16, with room reserved for 32; up to 15
    // entries the map is scanned.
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
    // Every entry behind the erased one moves down by one: erasing position 3 of 20 shifts 4 to
    // 19, so the positions are all recorded anew. The index stays in use even when fewer than 16
    // entries remain.
    _index->clear();
    for (std::size_t k = 0; k < _entries.size(); ++k) _index->emplace(_entries[k].first, k);
  }
  return true;
}

}  // namespace Corvane
