/*
 * Translates hero ids to short ids and back by scanning one fixed table. Both directions pass
 * unknown text through unchanged, so an id without a short form survives the round trip.
 */
#include "decks/WayriderMapper.h"

namespace Corvane {

const std::vector<std::pair<std::string, std::string>>& WayriderMapper::IdToShortMap() {
  // Built once, on the first call, and shared by both lookups. Each scan stops at its first match,
  // so ids and short ids must both stay unique.
  static const std::vector<std::pair<std::string, std::string>> map = {
      {"0943717c-e0c4-47b1-8bc2-8fc987bd1222", "RK"}, {"7c433850-0728-4c6d-8ea4-73a5761808e9", "DK"},
      {"e5baecdd-f3f7-4926-ba9a-a9a8399e2d73", "QM"}, {"3e7e50ca-5903-4981-814f-c40c90d7a3fa", "PY"},
      {"7cd777f1-b538-4a4d-87e5-122b6371048c", "OV"}, {"f07ccc52-9754-47ed-a3b3-9d720480716a", "KS"},
      {"6882e63e-ec60-46f5-8e84-06477d89be38", "HD"}, {"a47c56f3-c262-4b4e-bf78-a7e289be676c", "MN"},
      {"41235a94-466a-4eee-80b3-4a09df979b1a", "VD"}, {"825ad1ae-f353-46fa-b879-05e7daeb09a6", "SL"},
      {"db1ef94a-0f74-483a-b84b-598950317a03", "NU"}, {"21cdc132-031b-4231-babd-a580aff73d7b", "SR"},
      {"b044bca0-bb7a-4e41-815d-e6b393ed07ff", "EZ"}, {"d0e8ca24-f83a-4960-bfe7-86bbcbb87412", "LM"},
      {"828f5eab-f44e-439b-9584-a18e02302404", "OL"}, {"a9191981-0ef8-4a03-bc2b-814e817b6dc7", "BV"},
      {"03c547c9-4ff7-458d-b8b1-9ae626f0c760", "AR"}, {"fea28ea2-fb54-4661-aa7a-d5a5680f07e0", "OA"},
      {"397967f5-9195-4e45-9c91-c092c3bcf32a", "TS"}, {"07b18386-7035-4253-80dd-80ad8725b0a8", "ZH"},
      {"13f34f9f-4371-4317-ba2d-93190f5cd6ff", "IB"},
  };
  return map;
}

std::string WayriderMapper::MapToShortId(const std::optional<std::string>& wayriderId) {
  if (!wayriderId) return {};
  for (const auto& [id, shortId] : IdToShortMap())
    if (id == *wayriderId) return shortId;
  // The comparison is exact: the first key gives RK, but the same key in upper case is returned
  // whole.
  return *wayriderId;
}

std::optional<std::string> WayriderMapper::MapFromShortId(std::string_view shortId) {
  // Mirrors MapToShortId, which writes a missing id as empty text.
  if (shortId.empty()) return std::nullopt;
  for (const auto& [id, code] : IdToShortMap())
    if (code == shortId) return id;
  return std::string(shortId);
}

}  // namespace Corvane
