#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// What the audio layer knows of a sound project: the events that can be
// posted, with the length of each, and the banks that can be loaded. A JSON
// document of our own; the init table and every file package are one each:
//
//   { "events": { "UI_Global_Inspect": 0.4, "Music_Menu_Loop": -1 },
//     "banks": [ "Init", "PairedBanter_Ana_Bo" ] }
//
// Rules:
// - Event lengths are seconds, finite; 0 ends at the first frame after the
//   post; -1 plays until it is stopped. Any other negative value is an error.
// - Names are non-empty UTF-8 text of at most kMaxNameLength bytes; a name
//   given twice is an error. Both members are optional; others are ignored.
// - The document is at most kMaxDocumentSize bytes. A bad document yields
//   nothing but its error, which names the member.
struct AudioEventTable {
  static constexpr std::size_t kMaxDocumentSize = 4u << 20;
  static constexpr std::size_t kMaxNameLength = 256;
  static constexpr float kUntilStopped = -1.0f;

  std::unordered_map<std::string, float> events;  // name -> seconds (or kUntilStopped)
  std::unordered_set<std::string> banks;

  struct Parsed;
  [[nodiscard]] static Parsed Parse(std::string_view json);

  // Seconds of the event, or none when it is not in the table.
  std::optional<float> Length(std::string_view event) const;
};

struct AudioEventTable::Parsed {
  std::optional<AudioEventTable> table;
  std::string error;  // empty when table holds a value
};

}  // namespace engine
