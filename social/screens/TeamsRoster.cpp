/*
 * Turns a team's roster into sorted lists and works out what the rows of the roster menu show and
 * offer. ApplyTeam fills the member and pending lists; ItemCount and RowAt read them as one flat
 * list with headings and must agree on its layout. State decides much of the rest: pending
 * players, muted marks and rank actions belong to MyTeam. Promote, Demote and Mute only build a
 * confirmation, with its texts and what follows from it.
 */
#include "social/screens/TeamsRoster.h"

#include <algorithm>

#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsWidgets.h"

namespace Corvane::UI::Teams {

namespace {

using Rank = GameConstants::TeamRank;
using Harrowfen::Localization::LocalizationSource;

template <class T>
int Descending(T a, T b) {
  return a > b ? -1 : (a < b ? 1 : 0);
}

bool IsPending(const Net::TeamRosterEntry& e) { return e.InviteStatus != Net::InviteStatus::None; }

}  // namespace

// Compares points, rank and level, higher first, then join time, earlier first; a negative result
// puts a ahead. A player with 120 points precedes one with 90 whatever their ranks. If either join
// time is missing, the pair ties.
int TeamsRoster::UserSort(const Net::TeamRosterEntry& a, const Net::TeamRosterEntry& b) {
  if (int c = Descending(a.LeaguePoints, b.LeaguePoints)) return c;
  if (int c = Descending(static_cast<int32_t>(a.Rank), static_cast<int32_t>(b.Rank))) return c;
  if (int c = Descending(a.Level, b.Level)) return c;
  if (!a.JoinTimestamp || !b.JoinTimestamp) return 0;
  // Whole seconds, truncated: joins less than a second apart are equal.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(*a.JoinTimestamp - *b.JoinTimestamp).count();
  return seconds < 0 ? -1 : (seconds > 0 ? 1 : 0);
}

// An entry with a rank is a member even if it also carries an invite status; one without is
// pending only while a side has yet to respond. Outside MyTeam the pending list stays empty,
// MyEntry is left as it was and the result is true. In MyTeam, false means the local player was
// not found, though the lists are filled all the same.
bool TeamsRoster::ApplyTeam(const Net::TeamInfo& team) {
  auto sorted = [](std::vector<Entry> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return UserSort(*a, *b) < 0; });
    return list;
  };
  std::vector<Entry> members, pending;
  Entry mine;
  for (const auto& e : team.Roster) {
    auto entry = std::make_shared<Net::TeamRosterEntry>(e);
    // An empty LocalPlayerId must match nobody, or an entry without an id would pass for the local
    // player.
    if (e.ExternalPlayerId == LocalPlayerId && !LocalPlayerId.empty()) mine = entry;
    if (e.Rank != Rank::None)
      members.push_back(entry);
    else if (e.InviteStatus == Net::InviteStatus::PlayerToRespond ||
             e.InviteStatus == Net::InviteStatus::TeamToRespond)
      pending.push_back(entry);
  }
  SortedTeamMembers = sorted(std::move(members));
  SortedPendingMembers.clear();
  if (State != RosterMenuState::MyTeam) return true;
  Tolvar::Log::Assert(static_cast<bool>(mine), "My PlayerId not found in the Teams roster");
  MyEntry = mine;
  SortedPendingMembers = sorted(std::move(pending));
  return static_cast<bool>(mine);
}

// Headings count as rows: three members give 4, and two pending players raise that to 7.
int32_t TeamsRoster::ItemCount() const {
  const auto m = static_cast<int32_t>(SortedTeamMembers.size());
  const auto p = static_cast<int32_t>(SortedPendingMembers.size());
  return p == 0 ? m + 1 : m + p + 2;
}

std::optional<Net::PresenceStatus> TeamsRoster::PresenceOf(const std::string& id) const {
  for (const auto& s : PresenceList)
    if (s.ExternalPlayerId == id) return s;
  return std::nullopt;
}

// With three members and two pending players, row 0 is the member heading, 1 to 3 the members, 4
// the pending heading, 5 and 6 the pending players. An index outside the list gives a default Row.
TeamsRoster::Row TeamsRoster::RowAt(int32_t index) const {
  const auto m = static_cast<int32_t>(SortedTeamMembers.size());
  const auto p = static_cast<int32_t>(SortedPendingMembers.size());
  const bool own = State == RosterMenuState::MyTeam;
  Row row;
  if (index == 0) {
    row.kind = Row::Kind::Heading;
    row.templateName = "UserCategory";
    row.category = own ? Category::Members : Category::TotalMembers;
    row.onlineCount = m;
    row.totalCount = TeamRosterSizeMax;
    return row;
  }
  auto player = [&](const Entry& entry, int32_t position, bool withPresence) {
    row.kind = Row::Kind::Player;
    row.templateName = "UserEntry";
    row.entry = entry;
    row.position = position;
    if (withPresence) row.presence = PresenceOf(entry->ExternalPlayerId);
    row.muted = own && std::find(MutedPlayers.begin(), MutedPlayers.end(), entry->ExternalPlayerId) !=
                           MutedPlayers.end();
    row.rankBadge = !own && position == 0;
    return row;
  };
  if (index >= 1 && index <= m) return player(SortedTeamMembers[index - 1], index - 1, true);
  if (p > 0 && index == m + 1) {
    row.kind = Row::Kind::Heading;
    row.templateName = "UserCategory";
    row.category = Category::PendingInvites;
    row.pendingInvites = p;
    return row;
  }
  if (p > 0 && index >= m + 2 && index <= m + p + 1)
    return player(SortedPendingMembers[index - m - 2], index - m - 2, false);
  return row;
}

// Relies on the numeric order of the ranks: the target must stand below the local player, so
// equals cannot act on each other.
bool TeamsRoster::CanPromote(Rank rank, Rank myRank) {
  return rank < myRank && (rank == Rank::Member || rank == Rank::Officer);
}
bool TeamsRoster::CanDemote(Rank rank, Rank myRank) { return rank < myRank && rank == Rank::Officer; }
bool TeamsRoster::CanKick(Rank rank, Rank myRank) { return rank < myRank && rank == Rank::Member; }

// The early return leaves a pending entry with accept and deny at most. The local player's own
// entry gets no buttons. Mute and unmute, unlike the rank actions, do not depend on State.
TeamsRoster::Buttons TeamsRoster::ButtonsFor(const Net::TeamRosterEntry& entry, bool muted) const {
  Buttons b;
  const bool interaction = State == RosterMenuState::MyTeam;
  const bool local = entry.ExternalPlayerId == LocalPlayerId;
  if (IsPending(entry)) {
    b.accept = b.deny = interaction && !local;
    return b;
  }
  if (interaction && !local) {
    b.promote = CanPromote(entry.Rank, MyRank());
    b.demote = CanDemote(entry.Rank, MyRank());
    b.kick = CanKick(entry.Rank, MyRank());
  }
  if (!local) {
    b.mute = !muted;
    b.unmute = muted;
  }
  return b;
}

// A pending count of 2 reads "(2)"; counts of 12 and 30 read "12/30".
std::pair<std::string, std::string> TeamsRoster::CategoryTexts(Category type, int32_t onlineCount,
                                                               int32_t totalCount, int32_t pendingInvites) {
  if (type == Category::PendingInvites) {
    Tolvar::Log::Assert(pendingInvites > 0, "Pending invites should be greater than 0.");
    return {TeamsWidgets::Text("teamPendingInvites"), Format("({0})", pendingInvites)};
  }
  return {TeamsWidgets::Text(type == Category::Members ? "teamMembersCurrent" : "teamMembers"),
          Format("{0}/{1}", onlineCount, totalCount)};
}

std::optional<TeamsRoster::Confirmation> TeamsRoster::Promote(const Net::TeamRosterEntry& target) {
  if (target.Rank >= Rank::Leader) {
    Tolvar::Log::Assert(false, "Error trying to promote a player higher than TeamRank.Leader");
    return std::nullopt;
  }
  const std::string name = target.DisplayName.value_or(std::string());
  Confirmation c;
  c.header = TeamsWidgets::Text("Promote");
  c.body = Format(
      TeamsWidgets::Text(target.Rank == Rank::Officer ? "teamConfirmationLeader" : "teamConfirmationPromote"),
      name);
  c.newRank = static_cast<Rank>(static_cast<int32_t>(target.Rank) + 1);
  return c;
}

// A Member is not given a lower rank but a kick confirmation, with newRank left at its default.
// Other ranks above None go down by one numeric step.
std::optional<TeamsRoster::Confirmation> TeamsRoster::Demote(const Net::TeamRosterEntry& target) {
  const std::string name = target.DisplayName.value_or(std::string());
  Confirmation c;
  if (target.Rank == Rank::Member) {
    c.header = TeamsWidgets::Text("Kick");
    c.body = Format(TeamsWidgets::Text("teamConfirmationKick"), name);
    c.then = Confirmation::Then::Kick;
    return c;
  }
  if (target.Rank <= Rank::None) {
    Tolvar::Log::Assert(false, "Error trying to demote a player lower than TeamRank.None");
    return std::nullopt;
  }
  c.header = TeamsWidgets::Text("Demote");
  c.body = Format(TeamsWidgets::Text("teamConfirmationDemote"), name);
  c.newRank = static_cast<Rank>(static_cast<int32_t>(target.Rank) - 1);
  return c;
}

TeamsRoster::Confirmation TeamsRoster::Mute(const Net::TeamRosterEntry& target) {
  Confirmation c;
  c.header = TeamsWidgets::Text("mute");
  c.body = Format(TeamsWidgets::Text("teamConfirmationMute"), target.DisplayName.value_or(std::string()));
  c.then = Confirmation::Then::Mute;
  return c;
}

// The first value is true only for an offline status. The last active time counts only then, and
// replaces the presence text.
TeamsRoster::PresenceView TeamsRoster::PresenceFor(const std::optional<Net::PresenceStatus>& status,
                                                   const std::optional<DateTime>& lastActiveAt,
                                                   DateTime now) {
  if (!status) return {};
  if (status->Token != Net::PresenceToken::Offline) return {false, TeamsHUDRefs::GetPresenceText(*status)};
  if (lastActiveAt) return {true, TeamsHUDRefs::GetLastTimeActive(*lastActiveAt, now)};
  return {true, TeamsHUDRefs::GetPresenceText(*status)};
}

// Overwrites the status held for this id or appends it, so a later RowAt finds it. The result is
// the matching member, or null when the id is not in the member list, as with a pending player;
// the status is stored either way.
TeamsRoster::Entry TeamsRoster::HandlePresenceUpdated(const Net::PresenceStatus& presence) {
  auto it = std::find_if(PresenceList.begin(), PresenceList.end(), [&](const Net::PresenceStatus& s) {
    return s.ExternalPlayerId == presence.ExternalPlayerId;
  });
  if (it != PresenceList.end())
    *it = presence;
  else
    PresenceList.push_back(presence);
  for (const auto& m : SortedTeamMembers)
    if (m->ExternalPlayerId == presence.ExternalPlayerId) return m;
  return nullptr;
}

}  // namespace Corvane::UI::Teams
