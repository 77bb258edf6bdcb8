/*
 * Converts a pack's hash between JSON text and 16 bytes, and instantiates the JSON code for the
 * struct. Reading decodes the text pair by pair and reports bad input as a JsonError.
 */
#include "app/BundleBuildInfo.h"

#include <optional>

#include "platform/json/Json.h"
#include "platform/json/JsonError.h"

namespace Corvane {

namespace {

// Combines two digits, high one first, or gives nullopt if either is not hex: 'a' and 'F' make 10
// * 16 + 15 = 175.
std::optional<uint8_t> HexPair(char hi, char lo) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const int h = digit(hi), l = digit(lo);
  if (h < 0 || l < 0) return std::nullopt;
  return static_cast<uint8_t>(h * 16 + l);
}

}  // namespace

void BundleBuildInfo::HashJsonConverter::Read(const boost::json::value& j, engine::Hash128& out,
                                              const platform::json::ReadOptions&) {
  const boost::json::string* text = j.if_string();
  if (!text) throw platform::json::JsonError("expected a hash text");
  // Must precede the loop, which indexes characters up to 31.
  if (text->size() < 32) throw platform::json::JsonError("a hash needs 32 hex digits");
  // Filled locally, so out keeps its value when a later digit throws.
  engine::Hash128 hash;
  for (std::size_t i = 0; i < 16; ++i) {
    const auto byte = HexPair((*text)[2 * i], (*text)[2 * i + 1]);
    if (!byte) throw platform::json::JsonError("a hash holds only hex digits");
    hash.bytes[i] = *byte;
  }
  out = hash;
}

boost::json::value BundleBuildInfo::HashJsonConverter::Write(const engine::Hash128& v,
                                                             const platform::json::WriteOptions&) {
  return boost::json::value(v.ToString());
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::BundleBuildInfo);
