/*
 * Parses JSON text into a document under size and depth limits, and writes documents back as
 * compact text. Parsing goes through ParseWith, which takes the storage for the result; writing
 * goes through SerializeTo, which calls itself for nested values and appends to one shared string.
 * Failures are thrown as JsonError, and on the writing side each enclosing level adds its part of
 * the path.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>

#include <boost/json/parser.hpp>

namespace platform::json {

namespace detail {

boost::json::value ParseWith(std::string_view text, const Limits& limits, boost::json::storage_ptr storage) {
  // Checked before the parser sees any byte; a text of exactly maxBytes is still accepted.
  if (text.size() > limits.maxBytes)
    throw JsonError("document of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                    std::to_string(limits.maxBytes) + " bytes");
  boost::json::parse_options options;
  options.max_depth = limits.maxDepth;
  // The parser's own stack of unfinished values; a frame of a few kilobytes
  // fits, so it needs no heap. The parser's first storage is for that stack
  // alone: the value is made in the storage given to reset.
  unsigned char temp[4096];
  boost::json::parser parser({}, options, temp, sizeof temp);
  // The returned value lives in this storage. If the storage_ptr was made from a plain pointer, as
  // Read does with its scratch buffer, the resource must outlive the value.
  parser.reset(std::move(storage));
  boost::system::error_code ec;
  // The call expects one complete text, so a truncated document or extra characters after the
  // value also end up in ec.
  const std::size_t used = parser.write(text.data(), text.size(), ec);
  if (ec) {
    if (ec == boost::json::error::too_deep)
      throw JsonError("document nests deeper than the limit of " + std::to_string(limits.maxDepth) + " levels");
    throw JsonError("invalid JSON at offset " + std::to_string(used) + ": " + ec.message());
  }
  return parser.release();
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Copies unescaped stretches in one go. For a"b the quote at index 1 flushes a, start becomes 2,
// the escape is written, and the final append adds b.
void AppendString(std::string& out, std::string_view s) {
  out += '"';
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Unsigned, so that the bytes of multi-byte UTF-8 characters compare as 0x80 and above and
    // pass through unchanged.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + start, i - start);
    start = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(s.data() + start, s.size() - start);
  out += '"';
}

void AppendDouble(std::string& out, double d, const WriteOptions& options) {
  if (!std::isfinite(d)) {
    if (options.nonFinite == NonFinite::WriteNull) {
      out += "null";
      return;
    }
    ThrowNonFinite();
  }
  char buf[32];
  // Gives the shortest text that reads back to the same double and adds no terminator, hence the
  // length taken from r.ptr. 1e30 comes out as 1e+30, which already has an e and gets no ".0".
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::string_view text(buf, r.ptr - buf);
  out.append(text);
  // Keep a whole double recognisable as a real number ("2.0", not "2").
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

// Appends to out as it goes, so after an exception out still holds the part written so far.
void SerializeTo(std::string& out, const boost::json::value& v, const WriteOptions& options) {
  switch (v.kind()) {
    case boost::json::kind::null:
      out += "null";
      return;
    case boost::json::kind::bool_:
      out += v.get_bool() ? "true" : "false";
      return;
    case boost::json::kind::int64: {
      // The longest 64-bit integers take 20 characters, sign included, so to_chars cannot run out
      // of room.
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, v.get_int64());
      out.append(buf, r.ptr - buf);
      return;
    }
    case boost::json::kind::uint64: {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, v.get_uint64());
      out.append(buf, r.ptr - buf);
      return;
    }
    case boost::json::kind::double_:
      AppendDouble(out, v.get_double(), options);
      return;
    case boost::json::kind::string:
      CheckUtf8(v.get_string(), "text");
      AppendString(out, v.get_string());
      return;
    case boost::json::kind::array: {
      out += '[';
      bool first = true;
      std::size_t i = 0;
      for (const boost::json::value& e : v.get_array()) {
        if (!first) out += ',';
        first = false;
        try {
          SerializeTo(out, e, options);
        } catch (JsonError& err) {
          // The path grows from the inside out while the exception unwinds: for a bad text at
          // cards[2].name, "name" is added first, then index 2, then "cards".
          err.PrefixIndex(i);
          throw;
        }
        ++i;
      }
      out += ']';
      return;
    }
    case boost::json::kind::object: {
      out += '{';
      bool first = true;
      for (const auto& kv : v.get_object()) {
        if (!first) out += ',';
        first = false;
        try {
          // The name is checked inside the try block, so a bad name is reported with its path just
          // as a bad value is.
          CheckUtf8(kv.key(), "member name");
          AppendString(out, kv.key());
          out += ':';
          SerializeTo(out, kv.value(), options);
        } catch (JsonError& err) {
          err.PrefixMember(kv.key());
          throw;
        }
      }
      out += '}';
      return;
    }
  }
}

}  // namespace detail

boost::json::value Parse(std::string_view text, const Limits& limits) {
  return detail::ParseWith(text, limits, {});
}

std::string Serialize(const boost::json::value& v, const WriteOptions& options) {
  // The text is built in a local string, so a caller gets either the whole document or an
  // exception.
  std::string out;
  detail::SerializeTo(out, v, options);
  return out;
}

}  // namespace platform::json
