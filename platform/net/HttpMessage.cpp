#include "platform/net/HttpMessage.h"

#include <algorithm>

namespace platform::net {

bool HttpHeaders::NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value)});
}

void HttpHeaders::Set(std::string_view name, std::string value) {
  auto first = std::find_if(fields_.begin(), fields_.end(),
                            [&](const HttpField& f) { return NameEquals(f.name, name); });
  if (first == fields_.end()) {
    fields_.push_back({std::string(name), std::move(value)});
    return;
  }
  first->value = std::move(value);
  auto index = first - fields_.begin();
  fields_.erase(std::remove_if(fields_.begin() + index + 1, fields_.end(),
                               [&](const HttpField& f) { return NameEquals(f.name, name); }),
                fields_.end());
}

void HttpHeaders::Remove(std::string_view name) {
  fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                               [&](const HttpField& f) { return NameEquals(f.name, name); }),
                fields_.end());
}

bool HttpHeaders::Has(std::string_view name) const { return Get(name).has_value(); }

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  for (const auto& f : fields_) {
    if (NameEquals(f.name, name)) return f.value;
  }
  return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& f : fields_) {
    if (NameEquals(f.name, name)) values.push_back(f.value);
  }
  return values;
}

std::string HttpHeaders::ToString() const {
  std::string text;
  for (const auto& f : fields_) {
    text += f.name;
    text += ": ";
    text += f.value;
    text += "\r\n";
  }
  return text;
}

bool HttpResponse::IsRedirect() const {
  switch (status) {
    case 301: case 302: case 303: case 307: case 308:
      return headers.Has("Location");
    default:
      return false;
  }
}

}  // namespace platform::net
