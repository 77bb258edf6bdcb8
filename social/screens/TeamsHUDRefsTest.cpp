#include "social/screens/TeamsHUDRefs.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "social/TeamRecords.h"

namespace {

using Corvane::DateTime;
using Corvane::UI::Teams::TeamsHUDRefs;

// Adds the time of day to the calendar day's midnight, then casts the span since the Unix epoch to
// the tick unit DateTime is built from.
DateTime Utc(int y, unsigned m, unsigned d, int hh, int mm) {
  using namespace std::chrono;
  auto date = sys_days(year(y) / month(m) / day(d));
  return DateTime(duration_cast<Corvane::DateTimeTicks>((date + hours(hh) + minutes(mm)).time_since_epoch()));
}

TEST(TeamsHUDRefsTest, LastActivityReadsInWholeMinutesHoursAndDays) {
  Corvane::Test::ScopedTextSource texts{{"lastTimeActivedMinutes", "{0} m"},
                                        {"lastTimeActivedHours", "{0} h"},
                                        {"lastTimeActivedDays", "{0} d"},
                                        {"more30daysOffline", "long ago"}};
  const DateTime now = Utc(2026, 12, 28, 12, 0);
  struct Case {
    double minutesAgo;
    const char* text;
  };
  // The cases sit on both sides of each border. 1439 minutes is 23 h 59 min and reads as 23 hours,
  // while 1440 is the first full day; 43200 is exactly 30 days and leaves the day count. An
  // activity five minutes after `now` reads as zero, not as a negative number.
  for (const Case& c : {Case{0, "0 m"}, Case{59.9, "59 m"}, Case{60, "1 h"}, Case{1439, "23 h"},
                        Case{1440, "1 d"}, Case{43199, "29 d"}, Case{43200, "long ago"}, Case{-5, "0 m"}}) {
    SCOPED_TRACE(c.minutesAgo);
    // Minutes are a double so that a case can hold a fraction (59.9 is 59 min 54 s); going from
    // there to whole ticks needs the explicit cast.
    auto ago = std::chrono::duration_cast<Corvane::DateTimeTicks>(
        std::chrono::duration<double, std::ratio<60>>(c.minutesAgo));
    EXPECT_EQ(TeamsHUDRefs::GetLastTimeActive(now - ago, now), c.text);
  }
}

TEST(TeamsHUDRefsTest, ChatTimesShowTheTimeTheDayNameOrTheDate) {
  const DateTime now = Utc(2026, 12, 28, 18, 30);  // a Monday
  struct Case {
    const char* name;
    DateTime at;
    const char* text;
  };
  // An unknown locale code reads as the invariant culture.
  const Case cases[] = {
      {"same day", Utc(2026, 12, 28, 15, 4), "15:04"},
      {"yesterday", Utc(2026, 12, 27, 23, 59), "Sun 23:59"},
      {"5.0 days back", now - std::chrono::days(5), "Wed 18:30"},
      {"5.01 days back", now - std::chrono::days(5) - std::chrono::minutes(15), "2026-12-23 18:15"},
  };
  // "yesterday" lies only 18 h 31 min back and still gets a day name, because the calendar day
  // decides, not a span of 24 hours. Exactly five days keeps the day name; 15 minutes more gives
  // the date.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TeamsHUDRefs::GetLocalizedTimestamp(c.at, now, "zz_ZZ", "UTC"), c.text);
  }
  // In December Paris is one hour ahead of UTC, so the two times are 00:30 and 01:30 on the 29th
  // there.
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedTimestamp(Utc(2026, 12, 28, 23, 30), Utc(2026, 12, 29, 0, 30), "zz_ZZ",
                                                "Europe/Paris"),
            "00:30")
      << "days are local days: two UTC days, one day in Paris";
  // Only the difference is checked, so the test doesn't depend on how the culture data spells a
  // French day.
  EXPECT_NE(TeamsHUDRefs::GetLocalizedTimestamp(Utc(2026, 12, 27, 15, 4), now, "fr_FR", "UTC"),
            TeamsHUDRefs::GetLocalizedTimestamp(Utc(2026, 12, 27, 15, 4), now, "zz_ZZ", "UTC"))
      << "a known culture names its days its own way";
}

TEST(TeamsHUDRefsTest, TheTeamNumberIsTheUniqueNameFromItsFirstHash) {
  struct Case {
    const char* unique;
    const char* number;
  };
  // "#0000" stands in only when there is no hash at all, as in an empty name; a lone "#" is found
  // and returned as it is. Later hashes stay part of the number.
  for (const Case& c : {Case{"Dragons#0042", "#0042"}, Case{"Dragons", "#0000"}, Case{"A#B#C", "#B#C"},
                        Case{"", "#0000"}, Case{"#", "#"}}) {
    SCOPED_TRACE(c.unique);
    Corvane::Net::TeamInfo info;
    info.HeaderInfo.UniqueName = c.unique;
    EXPECT_EQ(TeamsHUDRefs::GetUniqueTeamId(&info), c.number);
  }
  EXPECT_EQ(TeamsHUDRefs::GetUniqueTeamId(nullptr), "");
}

TEST(TeamsHUDRefsTest, RanksAndPrivacyNameTheirKeys) {
  Corvane::Test::ScopedTextSource texts{{"teamPending", "Pending"}, {"teamMember", "Member"},
                                        {"teamOfficer", "Officer"}, {"teamLeader", "Leader"},
                                        {"teamPrivate", "Private"}, {"teamOpen", "Open"},
                                        {"teamClosed", "Closed"},   {"teamLevel", "Lv {0}"}};
  using Rank = Corvane::GameConstants::TeamRank;
  using Privacy = Corvane::GameConstants::TeamPrivacy;
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedRank(Rank::None), "Pending");
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedRank(Rank::Leader), "Leader");
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedRank(static_cast<Rank>(9)), "");
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedTeamStatus(Privacy::Private), "Private");
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedTeamStatus(Privacy::Open), "Open");
  // A privacy cast from 7 reads as closed, whereas the rank cast from 9 gives an empty text.
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedTeamStatus(static_cast<Privacy>(7)), "Closed");
  EXPECT_EQ(TeamsHUDRefs::GetLocalizedLevel(12), "Lv 12");
}

}  // namespace
