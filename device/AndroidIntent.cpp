/*
 * Keeps one process-wide link and its extras behind a single mutex, which each call holds from
 * start to end.
 */
#include "device/AndroidIntent.h"

namespace Corvane {

std::optional<std::string> AndroidIntent::DataString() {
  std::lock_guard lock(_mutex);
  return _data;
}

void AndroidIntent::SetDataString(std::optional<std::string> data) {
  std::lock_guard lock(_mutex);
  _data = std::move(data);
  _extras.reset();
}

bool AndroidIntent::HasExtras() {
  std::lock_guard lock(_mutex);
  return _extras.has_value();
}

bool AndroidIntent::GetBooleanExtra(const std::string& name) {
  std::lock_guard lock(_mutex);
  if (!_extras) return false;
  const auto found = _extras->find(name);
  // A name stored as false reads the same as a missing one.
  return found != _extras->end() && found->second;
}

void AndroidIntent::PutExtra(const std::string& name, bool value) {
  std::lock_guard lock(_mutex);
  // Creates the bundle even for a false value, so HasExtras then returns true.
  if (!_extras) _extras.emplace();
  (*_extras)[name] = value;
}

}  // namespace Corvane
