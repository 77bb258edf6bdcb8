#include "device/AndroidIntent.h"

namespace Corvane {

std::optional<std::string> AndroidIntent::DataString() {
  std::lock_guard lock(_mutex);
  return _data;
}

void AndroidIntent::SetDataString(std::optional<std::string> data) {
  std::lock_guard lock(_mutex);
  _data = std::move(data);
}

}  // namespace Corvane
