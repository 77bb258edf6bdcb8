/*
 * Checks the search rules on plain values, with no dialog, server or frame loop. Two helpers build
 * summaries and answers, and the tests feed them to TeamSearchView and to the button and figure
 * calculations. The paging test is one long sequence in which each step relies on the state left
 * by the one before. The others are independent of each other and mostly run through tables of
 * cases.
 */
#include "social/screens/TeamSearchView.h"

#include <gtest/gtest.h>

#include "social/TeamRecords.h"

namespace {

using namespace Corvane;
using Corvane::UI::Teams::TeamInfoFigures;
using Corvane::UI::Teams::TeamSearchView;
using Corvane::UI::Teams::TeamSummaryButtons;
using Privacy = GameConstants::TeamPrivacy;

// The same text serves as team id and unique name; the filter for the own team looks at the unique
// name.
Net::TeamSummary Summary(std::string unique, Privacy privacy = Privacy::Open, int32_t members = 1) {
  Net::TeamSummary s;
  s.TeamId = unique;
  s.UniqueName = unique;
  s.Privacy = privacy;
  s.MemberCount = members;
  return s;
}

Net::TeamsSearchResponse Page(std::vector<Net::TeamSummary> hits, bool atTheEnd = false) {
  Net::TeamsSearchResponse r;
  r.TeamSummaries = std::move(hits);
  r.AtTheEnd = atTheEnd;
  // Far from any real offset here, so code that read it would fail the offset checks below.
  r.Offset = 999;  // never used
  return r;
}

// The offset goes 0, 1, 3 and 4 over the three answers, although the list ends with just three
// teams.
TEST(TeamSearchViewTest, PagesStartWhereTheLastEndedCountingTheOwnTeam) {
  TeamSearchView view;
  view._searchRequestEntryLimit = 2;
  view._maxRosterSize = 30;
  view._playerTeamId = "Mine#0001";
  auto first = view.SearchTeamsDefault();
  EXPECT_EQ(first.Limit, 2);
  EXPECT_EQ(first.MaximumMembers, 30);
  EXPECT_TRUE(first.OnlyJoinable);
  view.BeginSearch();
  // The one hit is the player's own team, so nothing is left to show, but the offset still moves
  // to 1.
  EXPECT_TRUE(view.UpdateSearchResults(Page({Summary("Mine#0001")}))) << "only the own team: nothing found";
  EXPECT_EQ(view._scrollOffset, 1);
  auto next = view.NextPage();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Offset, 1);
  // The call above claimed the page load and PageFinished has not been called yet.
  EXPECT_FALSE(view.NextPage()) << "page loads never overlap";
  EXPECT_FALSE(view.UpdateSearchResults(Page({Summary("A#1"), Summary("B#2")})));
  view.PageFinished();
  EXPECT_EQ(view._scrollOffset, 3);
  EXPECT_EQ(view._teamSummaries.size(), 2u);
  // The last page still adds its team; only the bumper goes off.
  view.UpdateSearchResults(Page({Summary("C#3")}, true));
  view.PageFinished();
  EXPECT_FALSE(view._showBumper);
  EXPECT_FALSE(view.NextPage()) << "at the end the bumper no longer loads";

  // "x" is no number and becomes 1, the empty maximum becomes the limit of 30, and the toggle
  // being on turns OnlyJoinable off.
  auto own = view.PrepareSearchRequest(true, {"dra", "x", "", true});
  EXPECT_EQ(own.NameFilter, "dra");
  EXPECT_EQ(own.MinimumMembers, 1);
  EXPECT_EQ(own.MaximumMembers, 30);
  EXPECT_FALSE(own.OnlyJoinable);
  // The empty form is ignored here because a cached request exists.
  EXPECT_EQ(view.PrepareSearchRequest(false, {}).NameFilter, "dra") << "a page reuses the cached request";
}

// The limit is 30 in each case. "20" and "5" appear twice, so that just the edited field decides
// between 20, 20 and 5, 5. Two empty texts both become 1, since an unreadable maximum is not taken
// as the limit here.
TEST(TeamSearchViewTest, MemberCountFieldsClampAndTheEditedOneWins) {
  struct Case {
    const char *min, *max;
    bool editedMin;
    int32_t wantMin, wantMax;
  };
  const Case cases[] = {
      {"abc", "10", true, 1, 10},       {"0", "10", true, 1, 10}, {"-4", "99", false, 1, 30},
      {"20", "5", true, 20, 20},        {"20", "5", false, 5, 5}, {"", "", true, 1, 1},
      {"99999999999", "3", true, 1, 3}, {" 7 ", "8", true, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " / " + c.max);
    auto [min, max] = TeamSearchView::CheckNumberFieldInput(c.min, c.max, c.editedMin, 30);
    EXPECT_EQ(min, c.wantMin);
    EXPECT_EQ(max, c.wantMax);
  }
}

TEST(TeamSearchViewTest, RowsOfferJoinOrRequestOnlyWithRoom) {
  struct Case {
    Privacy privacy;
    int32_t members, limit;
    bool join, request;
  };
  // The same 30 members are full at a limit of 30 and have room at 40. A limit of 0, as before the
  // configuration is known, offers nothing even for an open team.
  for (const Case& c : {Case{Privacy::Open, 5, 30, true, false}, Case{Privacy::Private, 5, 30, false, true},
                        Case{Privacy::Closed, 5, 30, false, false}, Case{Privacy::Open, 30, 30, false, false},
                        Case{Privacy::Open, 30, 40, true, false}, Case{Privacy::Open, 0, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.privacy) << " " << c.members << "/" << c.limit);
    auto b = TeamSummaryButtons::For(Summary("T#1", c.privacy, c.members), c.limit);
    EXPECT_EQ(b.join, c.join);
    EXPECT_EQ(b.request, c.request);
  }
}

// Three entries have a join time and two do not, so the member count is 3 while the average
// divides by all 5.
TEST(TeamSearchViewTest, TheInfoPopupCountsJoinedMembersAndAveragesEveryEntry) {
  Net::TeamInfo team;
  for (int level : {10, 11, 12}) {
    Net::TeamRosterEntry e;
    e.Level = level;
    // The presence of a time is what counts, so a default value will do.
    e.JoinTimestamp = DateTime{};
    team.Roster.push_back(e);
  }
  for (int level : {1, 1}) {
    Net::TeamRosterEntry e;
    e.Level = level;
    team.Roster.push_back(e);
  }
  auto f = TeamInfoFigures::For(team);
  EXPECT_EQ(f.totalMembers, 3);
  EXPECT_EQ(f.averageLevel, 7);  // 35 / 5
  team.Roster = {team.Roster[0], team.Roster[1]};
  // Levels 10 and 13 add up to 23, and half of that falls between two whole numbers; cutting off
  // the fraction would give 11.
  team.Roster[1].Level = 13;
  EXPECT_EQ(TeamInfoFigures::For(team).averageLevel, 12) << "11.5 rounds to even";
  EXPECT_EQ(TeamInfoFigures::For(Net::TeamInfo{}).averageLevel, 0)
      << "an empty roster does not divide by zero";
}

}  // namespace
