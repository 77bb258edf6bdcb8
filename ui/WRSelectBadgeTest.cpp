/*
 * Checks the badge's rule as a pure function, from a table of modes, currency amounts and rosters,
 * without creating a component or a view model.
 */
#include "ui/WRSelectBadge.h"

#include <gtest/gtest.h>

#include "decks/WayriderResponse.h"
#include "progression/events/Mode.h"

namespace Corvane {
namespace {

using RunBasedEvents::ModeType;

TEST(WRSelectBadgeTest, TheBadgeShowsOnlyInTheStandardModeWithCurrencyAndAHeroToUnlock) {
  WayriderResponse owned, locked;
  owned.Owned = true;
  locked.Owned = false;
  struct Case {
    const char* name;
    std::optional<ModeType> mode;
    int32_t wrBucks;
    std::vector<WayriderResponse> roster;
    bool shown;
  };
  // Only the first row meets all three conditions. Each other row breaks exactly one of them, so a
  // failure points to the condition that is no longer tested.
  const std::vector<Case> cases = {
      {"standard, one unit, one hero to unlock", ModeType::Standard, 1, {owned, locked}, true},
      {"standard, no currency", ModeType::Standard, 0, {owned, locked}, false},
      {"standard, negative currency", ModeType::Standard, -5, {locked}, false},
      {"every hero owned", ModeType::Standard, 40, {owned, owned}, false},
      {"an empty roster", ModeType::Standard, 40, {}, false},
      {"training", ModeType::Training, 40, {locked}, false},
      {"event", ModeType::Event, 40, {locked}, false},
      {"no mode answer", std::nullopt, 40, {locked}, false},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since all rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WRSelectBadge::ShowsBadge(c.mode, c.wrBucks, c.roster), c.shown);
  }
}

}  // namespace
}  // namespace Corvane
