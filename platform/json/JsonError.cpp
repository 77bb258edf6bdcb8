/*
 * Builds the text of a JSON read or write error along with the member path to the fault. The error
 * starts with its detail alone; as it travels outward, each Prefix call puts one more step in
 * front of the path, so the innermost step must be added first. Rebuild then refreshes the message
 * that what() returns.
 */
#include "platform/json/JsonError.h"

#include <stdexcept>
#include <utility>

#include <boost/system/system_error.hpp>

#include "engine/Utf8.h"

namespace platform::json {

namespace detail {

std::string_view Shorten(std::string_view name, bool& cut) {
  constexpr std::size_t kMax = 64;
  cut = name.size() > kMax;
  if (!cut) return name;
  // name[64], the first byte left out, decides the cut. With 63 ASCII bytes before a two-byte
  // character, it is a continuation byte, so n drops to 63 and the whole character goes.
  std::size_t n = kMax;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;  // keep UTF-8 sequences whole
  return name.substr(0, n);
}

// A name for a member path: shortened, and every byte that is not part of
// valid UTF-8 shown as \xNN, so that the message itself is valid text.
std::string PathName(std::string_view name, bool& cut) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string_view shown = Shorten(name, cut);
  std::string out;
  while (!shown.empty()) {
    const std::size_t bad = engine::utf8::FindInvalid(shown);
    out.append(shown.substr(0, bad));
    if (bad == std::string_view::npos) break;
    const auto c = static_cast<unsigned char>(shown[bad]);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    shown.remove_prefix(bad + 1);
  }
  return out;
}

// Call only while an exception is being handled: a bare throw with none active ends the program
// through std::terminate.
void RethrowFromHook() {
  try {
    throw;
  } catch (const JsonError&) {
    throw;
  } catch (const boost::system::system_error& e) {
    throw JsonError(ErrorText(e));
  } catch (const std::invalid_argument& e) {
    throw JsonError(e.what());
  } catch (const std::out_of_range& e) {
    throw JsonError(e.what());
  } catch (const std::length_error& e) {
    throw JsonError(e.what());
  }
}

}  // namespace detail

JsonError::JsonError(std::string detail) : std::runtime_error(detail), detail_(std::move(detail)) { Rebuild(); }

void JsonError::PrefixMember(std::string_view name) {
  bool cut = false;
  std::string p = detail::PathName(name, cut);
  if (cut) p += "...";
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::PrefixIndex(std::size_t index) {
  std::string p = "[" + std::to_string(index) + "]";
  // A dot separates the index from a member name but not from another bracket: index 2 before
  // "cost" gives "[2].cost", before "[1]" gives "[2][1]".
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::PrefixKey(std::string_view key) {
  bool cut = false;
  std::string p = "[\"";
  for (char c : detail::PathName(key, cut)) {
    // The backslash of an escape made by PathName is doubled too, so a stray byte FF in a key
    // shows as \\xFF.
    if (c == '"' || c == '\\') p += '\\';
    p += c;
  }
  p += cut ? "...\"]" : "\"]";
  if (!path_.empty() && path_.front() != '[') p += '.';
  path_ = p + path_;
  Rebuild();
}

void JsonError::Rebuild() { message_ = path_.empty() ? detail_ : path_ + ": " + detail_; }

}  // namespace platform::json
