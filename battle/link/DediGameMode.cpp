#include "battle/link/DediGameMode.h"

#include "platform/json/Json.h"

namespace Corvane {

DediGameMode DediGameMode::FromJson(std::string_view text) { return platform::json::Read<DediGameMode>(text); }

namespace {

bool IsTypeDefault(const boost::json::value& m) {
  return m.is_null() || (m.is_bool() && !m.as_bool()) || (m.is_int64() && m.as_int64() == 0) ||
         (m.is_uint64() && m.as_uint64() == 0) || (m.is_array() && m.as_array().empty());
}

}  // namespace

std::string DediGameMode::ToJson(const DediGameMode& mode) {
  static const boost::json::object defaults = platform::json::ToValue(DediGameMode{}).as_object();
  boost::json::value v = platform::json::ToValue(mode);
  boost::json::object out;
  for (const auto& member : v.as_object()) {
    // A field at its type's default is left out, unless reading it back would
    // then give the mode's own, different default (ShuffleDeck false would
    // come back true).
    const boost::json::value* fallback = defaults.if_contains(member.key());
    bool readsBackTheSame = !fallback || IsTypeDefault(*fallback);
    if (IsTypeDefault(member.value()) && readsBackTheSame) continue;
    out.emplace(member.key(), member.value());
  }
  return platform::json::Serialize(out);
}

std::unordered_map<std::string, DediGameMode>& DediGameMode::Registry() {
  static std::unordered_map<std::string, DediGameMode> registry;
  return registry;
}

}  // namespace Corvane
