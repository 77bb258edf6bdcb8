// Battle snapshots as a rejoin or a desync check reads them
// (SerializableGameState::FromJson): players with zones whose entries may be
// null, pawns, artifacts, lands and blackboards with keyword grants and stat
// buffs, global enchantments and history.
//
// Properties: only JsonError escapes the reader; a snapshot that was read
// prints, takes the client-visibility cut and compares with itself without
// failing, as matching when its living ids are unique (players, and pawns
// within a player); it writes a text that reads back to a snapshot writing
// the same text (doubles within a few steps in the last place), and the
// read-back copy compares with it without failing.
//
// Known: the comparison pairs players and pawns with the first entry of the
// same living id, so a snapshot that repeats an id (no battle does) need not
// match itself.

#include <cstdint>
#include <set>
#include <string>

#include "battle/state/snapshot/CompareStateContext.h"
#include "battle/state/snapshot/SerializableGameState.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Corvane::CompareStateContext;
using Corvane::SerializableGameState;

template <class Records>
bool UniqueLivingIds(const Records& records) {
  std::set<int32_t> seen;
  for (const auto& r : records)
    if (!seen.insert(r.LivingID).second) return false;
  return true;
}

bool UniqueLivingIds(const SerializableGameState& s) {
  if (!UniqueLivingIds(s.Players)) return false;
  for (const auto& p : s.Players)
    if (!UniqueLivingIds(p.Pawns)) return false;
  return true;
}

void CompareWithItself(const SerializableGameState& s) {
  const CompareStateContext context(s, s);
  if (!UniqueLivingIds(s)) return;
  if (!context.Matching) std::fprintf(stderr, "%s\n", fuzz::Excerpt(context.Details()).c_str());
  FUZZ_CHECK(context.Matching);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SerializableGameState read;
  try {
    read = SerializableGameState::FromJson(fuzz::Text(data, size));
  } catch (const platform::json::JsonError&) {
    return 0;
  }
  (void)read.ToString();
  CompareWithItself(read);

  const std::string written = read.ToJson();
  SerializableGameState again;
  try {
    again = SerializableGameState::FromJson(written);
  } catch (const platform::json::JsonError& e) {
    std::fprintf(stderr, "written snapshot does not read back: %s\n%s\n", e.what(),
                 fuzz::Excerpt(written).c_str());
    FUZZ_CHECK(!"written snapshot reads back");
  }
  fuzz::CheckSameText(written, again.ToJson());
  // The comparison runs to its end on the copy (doubles may have moved).
  (void)CompareStateContext(read, again).Details();

  for (const auto& player : read.Players) {
    SerializableGameState cut = again;
    cut.EditForClientVisibility(player.LivingID);
    (void)cut.ToString();
    (void)cut.ToJson();
  }
  return 0;
}
