/*
 * Replaces secret values in text meant for the log and leaves the rest readable. Three passes run
 * one after the other, each over the previous one's output: quoted JSON members, name=value
 * fields, then credentials after a scheme name. Each pass copies character by character until its
 * whole pattern matches, keeps the name and writes a fixed mask for the value.
 */
#include "platform_sdk/HttpUtilities/Redaction.h"

#include <array>
#include <cstddef>

namespace Brennic::Platform::Sdk::HttpUtilities {
namespace {

constexpr std::string_view kRedacted = "[redacted]";
// Used for both JSON members and form fields, and matched without regard to case.
constexpr std::array<std::string_view, 7> kMembers = {"password",   "refresh_token", "access_token", "ticket",
                                                      "authKey",    "publishKey",    "subscribeKey"};
constexpr std::array<std::string_view, 2> kSchemes = {"Bearer", "Basic"};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether text at pos starts with name, ignoring case.
bool StartsWithName(std::string_view text, std::size_t pos, std::string_view name) {
  // pos must not exceed the text's size, or the unsigned subtraction would wrap and the loop would
  // read past the end.
  if (text.size() - pos < name.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) {
    if (Lower(text[pos + k]) != Lower(name[k])) return false;
  }
  return true;
}

// The length of the first of names found at pos (0 for none).
template <std::size_t N>
std::size_t NameAt(std::string_view text, std::size_t pos, const std::array<std::string_view, N>& names) {
  // The first match wins, so a name that begins with another listed name would have to stand
  // before it.
  for (auto name : names) {
    if (StartsWithName(text, pos, name)) return name.size();
  }
  return 0;
}

std::size_t SkipSpace(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return pos;
}

// "name" <space> : <space> "value" -> the value "[redacted]".
std::string RedactJsonMembers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    const std::size_t n = NameAt(text, i + 1, kMembers);
    std::size_t p = i + 1 + n;
    // The closing quote must follow directly, so "ticket_id" is not taken for "ticket".
    if (n == 0 || p >= text.size() || text[p] != '"') {
      out += text[i++];
      continue;
    }
    p = SkipSpace(text, p + 1);
    if (p >= text.size() || text[p] != ':') {
      // On a mismatch only this one character is copied, so the scan resumes inside the text just
      // examined and misses no later match.
      out += text[i++];
      continue;
    }
    p = SkipSpace(text, p + 1);
    if (p >= text.size() || text[p] != '"') {
      out += text[i++];
      continue;
    }
    // Copies the name, the colon and the spacing exactly as they were.
    out.append(text.substr(i, p - i));
    out += '"';
    out += kRedacted;
    out += '"';
    // The value's end: the first quote that no backslash escapes. Without one
    // the rest of the text is the value.
    std::size_t q = p + 1;
    while (q < text.size() && text[q] != '"') q += (text[q] == '\\') ? 2 : 1;
    // A backslash at the very end moves q one past the text, hence the comparison with >=. An
    // unfinished value is dropped whole behind the mask.
    if (q >= text.size()) return out;
    i = q + 1;
  }
  return out;
}

// name=value (a name not preceded by a word character) -> name=[redacted];
// the value ends at "&", white space or a quote.
std::string RedactFormFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Keeps "myticket=5" as it is, while "?ticket=5" becomes "?ticket=[redacted]".
    const bool boundary = i == 0 || !IsWordChar(text[i - 1]);
    const std::size_t n = boundary && IsWordChar(text[i]) ? NameAt(text, i, kMembers) : 0;
    if (n == 0 || i + n >= text.size() || text[i + n] != '=') {
      out += text[i++];
      continue;
    }
    out.append(text.substr(i, n + 1));
    out += kRedacted;
    i += n + 1;
    while (i < text.size() && text[i] != '&' && text[i] != '"' && !IsSpace(text[i])) ++i;
  }
  return out;
}

bool EndsCredential(char c) { return IsSpace(c) || c == '"' || c == '\'' || c == ',' || c == ';'; }

// Bearer|Basic <space> credential -> the credential "[redacted]".
std::string RedactCredentials(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const bool boundary = i == 0 || !IsWordChar(text[i - 1]);
    const std::size_t n = boundary && IsWordChar(text[i]) ? NameAt(text, i, kSchemes) : 0;
    const std::size_t value = n == 0 ? 0 : SkipSpace(text, i + n);
    // White space and a credential must both follow the scheme, so "Bearer" as the last word, or
    // as the start of a longer one, is copied unchanged.
    if (n == 0 || value == i + n || value >= text.size() || EndsCredential(text[value])) {
      out += text[i++];
      continue;
    }
    out.append(text.substr(i, value - i));
    out += kRedacted;
    i = value;
    while (i < text.size() && !EndsCredential(text[i])) ++i;
  }
  return out;
}

}  // namespace

std::string Redact(std::string_view text) {
  // The mask holds no space, quote or "&", so a later pass can take it in whole: "Bearer
  // ticket=abc" becomes "Bearer ticket=[redacted]" and then "Bearer [redacted]".
  return RedactCredentials(RedactFormFields(RedactJsonMembers(text)));
}

}  // namespace Brennic::Platform::Sdk::HttpUtilities
