#include "platform/json/JsonError.h"

#include <utility>

namespace platform::json {

JsonError::JsonError(std::string detail) : std::runtime_error(detail), detail_(std::move(detail)) { Rebuild(); }

void JsonError::PrefixMember(std::string_view name) {
  std::string p(name);
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::PrefixIndex(std::size_t index) {
  std::string p = "[" + std::to_string(index) + "]";
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::PrefixKey(std::string_view key) {
  std::string p = "[\"";
  for (char c : key) {
    if (c == '"' || c == '\\') p += '\\';
    p += c;
  }
  p += "\"]";
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::Rebuild() { message_ = path_.empty() ? detail_ : path_ + ": " + detail_; }

}  // namespace platform::json
