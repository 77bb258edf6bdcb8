/*
 * Turns JSON text into a table of event lengths and bank names, or into a single error. Parse
 * checks each value before storing it and stops at the first bad one, so a caller sees a complete
 * table or none. Length then answers lookups on the result.
 */
#include "engine/audio/AudioEventTable.h"

#include <cmath>
#include <initializer_list>

#include <boost/json/parse.hpp>
#include <boost/json/parse_options.hpp>
#include <boost/json/value.hpp>

namespace engine {

namespace {

AudioEventTable::Parsed Fail(std::string error) {
  AudioEventTable::Parsed out;
  out.error = std::move(error);
  return out;
}

// Joins texts. (g++ 12 gives a false -Warray-bounds on `literal + std::string`
// chains here; appending to one string avoids it.)
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// Outside text quoted in an error stays short.
std::string Quote(std::string_view name) {
  // A 300-byte name shows its first 40 bytes followed by three dots.
  constexpr std::size_t kShown = 40;
  return name.size() > kShown ? Cat({"\"", name.substr(0, kShown), "...\""}) : Cat({"\"", name, "\""});
}

bool GoodName(std::string_view name) {
  return !name.empty() && name.size() <= AudioEventTable::kMaxNameLength;
}

}  // namespace

AudioEventTable::Parsed AudioEventTable::Parse(std::string_view json) {
  if (json.size() > kMaxDocumentSize) return Fail("audio table: document larger than 4 MiB");
  boost::json::parse_options options;
  // Bounds the nesting the parser accepts, also inside members that are otherwise ignored.
  options.max_depth = 8;
  // With an error code, bad syntax comes back as a value to report instead of an exception.
  boost::system::error_code ec;
  const boost::json::value doc = boost::json::parse(json, ec, {}, options);
  if (ec) return Fail(Cat({"audio table: not valid JSON (", ec.message(), ")"}));
  if (!doc.is_object()) return Fail("audio table: the document is not an object");
  const auto& root = doc.get_object();

  AudioEventTable table;
  if (const auto* events = root.if_contains("events")) {
    if (!events->is_object()) return Fail("audio table: events: not an object");
    for (const auto& [key, value] : events->get_object()) {
      const std::string_view name = key;
      const std::string where = Cat({"audio table: events.", Quote(name)});
      if (!GoodName(name)) return Fail(Cat({where, ": bad event name"}));
      if (!value.is_number()) return Fail(Cat({where, ": length is not a number"}));
      // Integers and fractions both convert, so -1 and -1.0 each compare equal to kUntilStopped
      // below.
      const double seconds = value.to_number<double>();
      if (!std::isfinite(seconds) || seconds > 1e7) return Fail(Cat({where, ": length out of range"}));
      // -1 passes as the looping mark, while -0.5 or -2 is refused.
      if (seconds < 0.0 && seconds != kUntilStopped) return Fail(Cat({where, ": negative length"}));
      if (!table.events.emplace(std::string(name), static_cast<float>(seconds)).second)
        return Fail(Cat({where, ": listed twice"}));
    }
  }
  if (const auto* banks = root.if_contains("banks")) {
    if (!banks->is_array()) return Fail("audio table: banks: not an array");
    std::size_t i = 0;
    for (const auto& value : banks->get_array()) {
      // The index advances before any check, so the message names the entry at hand: the second
      // one is banks[1].
      const std::string where = Cat({"audio table: banks[", std::to_string(i++), "]"});
      if (!value.is_string()) return Fail(Cat({where, ": not a string"}));
      const std::string_view name = value.get_string();
      if (!GoodName(name)) return Fail(Cat({where, ": bad bank name"}));
      if (!table.banks.emplace(name).second) return Fail(Cat({where, ": ", Quote(name), " listed twice"}));
    }
  }
  Parsed out;
  out.table = std::move(table);
  return out;
}

std::optional<float> AudioEventTable::Length(std::string_view event) const {
  // The map has no lookup by view, hence the temporary string.
  const auto it = events.find(std::string(event));
  if (it == events.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
