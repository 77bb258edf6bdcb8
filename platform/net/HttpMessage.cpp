/*
 * Keeps headers as an ordered list of fields whose names match without regard to case, and checks
 * names, values and methods before they are put on the wire. The lookups and edits of HttpHeaders
 * all compare through NameEquals and scan the list from the front. Add and Set do not check their
 * input; the functions ending in Problem do, and return an empty string when there is nothing
 * wrong.
 */
#include "platform/net/HttpMessage.h"

#include <algorithm>

namespace platform::net {

// Folds only A to Z, independent of the locale; bytes outside ASCII must match exactly.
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

// The first match keeps its place and its spelling, and later ones are dropped: with A: 1, B: 2,
// a: 3, setting "a" to 9 leaves A: 9, B: 2. A name not yet present goes to the end.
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

// True also for a header with an empty value.
bool HttpHeaders::Has(std::string_view name) const { return Get(name).has_value(); }

// With repeated fields this gives the first; GetAll gives them all in order.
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

// Each field ends in CR LF, but the blank line that closes a header block is not added.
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

namespace {

bool IsTokenChar(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

// Makes a name fit for a one-line message: quotes, backslashes, control bytes and non-ASCII bytes
// become \x and two hex digits, so CR gives \x0D. The limit of 64 counts bytes of the name, not of
// the escaped text.
std::string QuotedForMessage(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  const std::size_t shown = std::min<std::size_t>(name.size(), 64);
  for (std::size_t i = 0; i < shown; ++i) {
    // Without the cast, a byte such as 0xC3 could be negative as a char, and the shift would index
    // outside kHex.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (shown < name.size()) out += "...";
  out += '"';
  return out;
}

namespace {

// Why a value cannot be sent, or empty.
std::string_view ValueFault(std::string_view value) {
  for (char c : value) {
    if (c == '\r' || c == '\n') return "holds a line break (CR or LF)";
    if (c == '\0') return "holds a NUL byte";
  }
  return {};
}

}  // namespace

bool IsHttpToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
           return IsTokenChar(static_cast<unsigned char>(c));
         });
}

// The name is checked first, so the second message quotes only a valid name. The value itself
// never appears in the text, since it may be a credential.
std::string HeaderProblem(std::string_view name, std::string_view value) {
  if (!IsHttpToken(name)) return "the header name " + QuotedForMessage(name) + " is not a valid header name";
  if (auto fault = ValueFault(value); !fault.empty())
    return "the value of header " + QuotedForMessage(name) + " " + std::string(fault);
  return {};
}

std::string MethodProblem(std::string_view method) {
  if (!IsHttpToken(method)) return "the method " + QuotedForMessage(method) + " is not a valid method name";
  return {};
}

std::string CookieProblem(std::string_view name, std::string_view value) {
  if (!IsHttpToken(name)) return "the cookie name " + QuotedForMessage(name) + " is not a valid cookie name";
  if (auto fault = ValueFault(value); !fault.empty())
    return "the value of cookie " + QuotedForMessage(name) + " " + std::string(fault);
  // In a Cookie header the semicolon separates pairs: the value "1; b=2" for a would be read as
  // two cookies.
  if (value.find(';') != std::string_view::npos)
    return "the value of cookie " + QuotedForMessage(name) + " holds \";\", which would start another cookie";
  return {};
}

// Without a Location there is nowhere to go, so such a reply does not count. Other 3xx codes, such
// as 304, do not count either.
bool HttpResponse::IsRedirect() const {
  switch (status) {
    case 301: case 302: case 303: case 307: case 308:
      return headers.Has("Location");
    default:
      return false;
  }
}

}  // namespace platform::net
