/*
 * Checks the roster's rules on hand-built teams, without a screen, list widget or network. Member
 * and Pending build the entries, ApplyTeam sorts them into regions, and the tests read the outcome
 * through row lookups, button sets and texts. Tests that compare wording install their own text
 * source first, so the expected strings do not depend on the game's translations.
 */
#include "social/screens/TeamsRoster.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"

namespace {

using namespace Corvane;
using Corvane::UI::Teams::TeamsRoster;
using Rank = GameConstants::TeamRank;
using Net::InviteStatus;
using Net::TeamRosterEntry;

// The id doubles as the display name, so it can be looked for in confirmation texts. Without
// joinedSeconds the join time is left unset; fractions of a second are kept, which the sorting
// test relies on.
TeamRosterEntry Member(std::string id, Rank rank, int32_t points = 0, int32_t level = 0,
                       std::optional<double> joinedSeconds = std::nullopt) {
  TeamRosterEntry e;
  e.ExternalPlayerId = id;
  e.DisplayName = id;
  e.Rank = rank;
  e.LeaguePoints = points;
  e.Level = level;
  if (joinedSeconds)
    e.JoinTimestamp =
        DateTime(std::chrono::duration_cast<DateTimeTicks>(std::chrono::duration<double>(*joinedSeconds)));
  return e;
}
TeamRosterEntry Pending(std::string id, InviteStatus status) {
  TeamRosterEntry e = Member(id, Rank::None);
  e.InviteStatus = status;
  return e;
}

// Joins the ids without a separator, so "xme" means x first, then me.
std::string Order(const std::vector<TeamsRoster::Entry>& list) {
  std::string out;
  for (const auto& e : list) out += e->ExternalPlayerId;
  return out;
}

TEST(TeamsRosterTest, MembersSortByPointsRankLevelThenJoinTime) {
  struct Case {
    const char* name;
    TeamRosterEntry a, b;
    int expected;
  };
  // Each row ties on the keys named before its own. In the second, level 99 does not help a Member
  // against an Officer with the same 5 points; in the fifth, joins at 10.9 and 10 seconds count as
  // the same second.
  const Case cases[] = {
      {"more points first", Member("a", Rank::Member, 5), Member("b", Rank::Leader, 9), 1},
      {"then the higher rank", Member("a", Rank::Officer, 5), Member("b", Rank::Member, 5, 99), -1},
      {"then the higher level", Member("a", Rank::Member, 5, 3), Member("b", Rank::Member, 5, 4), 1},
      {"then the earlier join", Member("a", Rank::Member, 5, 4, 10), Member("b", Rank::Member, 5, 4, 20), -1},
      {"joins under a second apart are equal", Member("a", Rank::Member, 5, 4, 10.9),
       Member("b", Rank::Member, 5, 4, 10), 0},
      {"no join time compares equal", Member("a", Rank::Member, 5, 4), Member("b", Rank::Member, 5, 4, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TeamsRoster::UserSort(c.a, c.b), c.expected);
    // Swapping the arguments has to flip the sign, which a sort needs for a consistent order. The
    // exact values 1 and -1 are checked, not just the sign.
    EXPECT_EQ(TeamsRoster::UserSort(c.b, c.a), -c.expected);
  }
}

TEST(TeamsRosterTest, TheListHasAHeadingMembersAndThePendingRegion) {
  TeamsRoster roster;
  roster.LocalPlayerId = "me";
  roster.TeamRosterSizeMax = 30;
  roster.InitializeMyTeam();
  Net::TeamInfo team;
  // The leader has 1 point and x has 9, so x must come first despite the lower rank.
  team.Roster = {Member("me", Rank::Leader, 1), Member("x", Rank::Member, 9),
                 Pending("p", InviteStatus::TeamToRespond), Pending("n", InviteStatus::None)};
  ASSERT_TRUE(roster.ApplyTeam(team));
  EXPECT_EQ(Order(roster.SortedTeamMembers), "xme");
  EXPECT_EQ(Order(roster.SortedPendingMembers), "p")
      << "an entry without an invite status is in neither region";
  // Heading, two members, second heading and one request make 5; the entry with status None adds
  // nothing.
  ASSERT_EQ(roster.ItemCount(), 5);
  std::vector<std::string> templates;
  // Runs one index past each end: -1 and 5 must give an empty name instead of failing.
  for (int i = -1; i <= 5; ++i) templates.push_back(roster.GetElementTemplateName(i));
  EXPECT_EQ(templates, (std::vector<std::string>{"", "UserCategory", "UserEntry", "UserEntry", "UserCategory",
                                                 "UserEntry", ""}));
  auto heading = roster.RowAt(0);
  // Two members out of a maximum of 30; the pending request does not count towards the 2.
  EXPECT_EQ(TeamsRoster::CategoryTexts(heading.category, heading.onlineCount, heading.totalCount, 0).second,
            "2/30");
  EXPECT_EQ(roster.RowAt(3).category, TeamsRoster::Category::PendingInvites);
  EXPECT_EQ(roster.RowAt(4).entry->ExternalPlayerId, "p");
  EXPECT_FALSE(roster.RowAt(1).rankBadge);

  // Removes both entries that are not members. With no requests left the second heading goes too,
  // leaving one heading and two members.
  team.Roster.pop_back();
  team.Roster.pop_back();
  roster.ApplyTeam(team);
  EXPECT_EQ(roster.ItemCount(), 3);
}

TEST(TeamsRosterTest, AnotherTeamShowsNoPendingRequestsAndABadgeOnItsBestMember) {
  TeamsRoster roster;
  roster.LocalPlayerId = "me";
  roster.InitializeOtherTeam();
  roster.PresenceList = {Net::PresenceStatus("x", Net::PresenceToken::Online)};
  Net::TeamInfo team;
  team.Roster = {Member("x", Rank::Leader, 9), Member("y", Rank::Member, 1),
                 Pending("p", InviteStatus::TeamToRespond)};
  ASSERT_TRUE(roster.ApplyTeam(team)) << "another team's roster need not hold the player";
  // One heading and two members: the request from p is not listed for another team.
  EXPECT_EQ(roster.ItemCount(), 3);
  EXPECT_EQ(roster.RowAt(0).category, TeamsRoster::Category::TotalMembers);
  EXPECT_TRUE(roster.RowAt(1).rankBadge);
  EXPECT_FALSE(roster.RowAt(2).rankBadge);
  // Mute is the one control that remains on a read-only roster.
  EXPECT_EQ(roster.ButtonsFor(*roster.RowAt(2).entry, false), (TeamsRoster::Buttons{.mute = true}));
}

TEST(TeamsRosterTest, RankActionsFollowThePermissionMatrix) {
  using B = TeamsRoster::Buttons;
  struct Case {
    Rank mine, theirs;
    B buttons;
  };
  // In these cases a Member can be kicked but not demoted and an Officer demoted but not kicked,
  // so a leader removes an officer in two steps. An officer has no rank action on equals or on the
  // leader.
  const Case cases[] = {
      {Rank::Member, Rank::Member, B{.mute = true}},
      {Rank::Member, Rank::Officer, B{.mute = true}},
      {Rank::Officer, Rank::Member, B{.promote = true, .kick = true, .mute = true}},
      {Rank::Officer, Rank::Officer, B{.mute = true}},
      {Rank::Officer, Rank::Leader, B{.mute = true}},
      {Rank::Leader, Rank::Member, B{.promote = true, .kick = true, .mute = true}},
      {Rank::Leader, Rank::Officer, B{.promote = true, .demote = true, .mute = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mine) << " on " << static_cast<int>(c.theirs));
    TeamsRoster roster;
    roster.LocalPlayerId = "me";
    roster.InitializeMyTeam();
    Net::TeamInfo team;
    team.Roster = {Member("me", c.mine), Member("x", c.theirs)};
    ASSERT_TRUE(roster.ApplyTeam(team));
    // The entry is built anew instead of taken from the roster, so the buttons must follow from
    // its values, not from which object it is.
    EXPECT_EQ(roster.ButtonsFor(Member("x", c.theirs), false), c.buttons);
    EXPECT_EQ(roster.ButtonsFor(*roster.MyEntry, false), B{}) << "the own row has no controls";
  }
  // No team is applied here, so MyEntry is null and MyRank gives None; the request still gets its
  // two answers. It is passed as muted, yet shows no unmute button.
  TeamsRoster roster;
  roster.LocalPlayerId = "me";
  roster.InitializeMyTeam();
  EXPECT_EQ(roster.ButtonsFor(Pending("p", InviteStatus::TeamToRespond), true),
            (B{.accept = true, .deny = true}));
  EXPECT_EQ(roster.ButtonsFor(Member("x", Rank::Member), true), B{.unmute = true});
}

TEST(TeamsRosterTest, ConfirmationsNameTheTargetAndTheNextRank) {
  Corvane::Test::ScopedTextSource texts{{"teamConfirmationLeader", "Make {0} leader?"},
                                        {"teamConfirmationPromote", "Promote {0}?"},
                                        {"teamConfirmationKick", "Kick {0}?"},
                                        {"teamConfirmationDemote", "Demote {0}?"}};
  // Promoting an Officer hands over the lead, so it has a text of its own instead of the usual
  // promotion question.
  auto officer = TeamsRoster::Promote(Member("Ann", Rank::Officer));
  ASSERT_TRUE(officer);
  EXPECT_EQ(officer->body, "Make Ann leader?");
  EXPECT_EQ(officer->newRank, Rank::Leader);
  EXPECT_EQ(TeamsRoster::Promote(Member("Ann", Rank::Member))->body, "Promote Ann?");
  EXPECT_FALSE(TeamsRoster::Promote(Member("Ann", Rank::Leader)));
  // Below Member there is no rank to demote to, so the same call turns into a kick; a target with
  // rank None gets no question at all.
  auto kick = TeamsRoster::Demote(Member("Bo", Rank::Member));
  EXPECT_EQ(kick->then, TeamsRoster::Confirmation::Then::Kick);
  EXPECT_EQ(kick->body, "Kick Bo?");
  EXPECT_EQ(TeamsRoster::Demote(Member("Bo", Rank::Officer))->newRank, Rank::Member);
  EXPECT_FALSE(TeamsRoster::Demote(Member("Bo", Rank::None)));
}

TEST(TeamsRosterTest, EmptyAndHugeRostersLayOutAndAMissingPlayerIsRefused) {
  TeamsRoster roster;
  roster.LocalPlayerId = "me";
  roster.InitializeMyTeam();
  // An empty team lacks the player, so it is refused, but the list still shows its heading: one
  // item, and index 1 is already past the end.
  EXPECT_FALSE(roster.ApplyTeam(Net::TeamInfo{}));
  EXPECT_EQ(roster.ItemCount(), 1);
  EXPECT_EQ(roster.GetElementTemplateName(1), "");
  Net::TeamInfo big;
  // The remainders produce many ties, so the later sort keys get used: players 0 and 85 both have
  // 0 points and level 0, and only their join times differ.
  for (int i = 0; i < 1000; ++i)
    big.Roster.push_back(Member(std::to_string(i), Rank::Member, i % 17, i % 5, i));
  big.Roster.push_back(Member("me", Rank::Leader));
  ASSERT_TRUE(roster.ApplyTeam(big));
  // 1000 generated members, the player and one heading.
  EXPECT_EQ(roster.ItemCount(), 1002);
  for (std::size_t i = 1; i < roster.SortedTeamMembers.size(); ++i)
    ASSERT_LE(TeamsRoster::UserSort(*roster.SortedTeamMembers[i - 1], *roster.SortedTeamMembers[i]), 0);
}

TEST(TeamsRosterTest, PresenceReadsOnlineOfflineOrTheTimeSinceLastActive) {
  Corvane::Test::ScopedTextSource texts{
      {"presenceOnline", "Online"}, {"presenceOffline", "Offline"}, {"lastTimeActivedHours", "{0} h ago"}};
  // Lies 100 hours after the zero time, so taking off 3 hours still gives a valid earlier time.
  const DateTime now = DateTime{} + std::chrono::hours(100);
  using P = Net::PresenceToken;
  // Packs both results into one string, with "offline:" in front when the offline look is set.
  auto view = [&](std::optional<P> token, std::optional<DateTime> last) {
    std::optional<Net::PresenceStatus> status;
    if (token) status = Net::PresenceStatus("x", *token);
    auto v = TeamsRoster::PresenceFor(status, last, now);
    return std::string(v.offline ? "offline:" : "") + v.text;
  };
  // Without a status nothing is shown, even though a last-active time is known; an online player's
  // last-active time is ignored as well.
  EXPECT_EQ(view(std::nullopt, now), "");
  EXPECT_EQ(view(P::Online, now - std::chrono::hours(3)), "Online");
  EXPECT_EQ(view(P::Offline, now - std::chrono::hours(3)), "offline:3 h ago");
  EXPECT_EQ(view(P::Offline, std::nullopt), "offline:Offline");
}

TEST(TeamsRosterTest, LivePresenceReplacesOrAddsAndNamesTheMember) {
  TeamsRoster roster;
  roster.InitializeOtherTeam();
  Net::TeamInfo team;
  team.Roster = {Member("x", Rank::Member)};
  roster.ApplyTeam(team);
  // The first status for x is appended to the empty list and the second replaces it. The one for z
  // matches no member, so null comes back, but it is stored: hence two statuses, with x still
  // first and now Offline.
  EXPECT_EQ(
      roster.HandlePresenceUpdated(Net::PresenceStatus("x", Net::PresenceToken::Online))->ExternalPlayerId,
      "x");
  EXPECT_EQ(roster.HandlePresenceUpdated(Net::PresenceStatus("x", Net::PresenceToken::Offline)),
            roster.SortedTeamMembers[0]);
  EXPECT_EQ(roster.HandlePresenceUpdated(Net::PresenceStatus("z", Net::PresenceToken::Online)), nullptr);
  ASSERT_EQ(roster.PresenceList.size(), 2u);
  EXPECT_EQ(roster.PresenceList[0].Token, Net::PresenceToken::Offline);
}

}  // namespace
