#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GameConstants.h"
#include "social/IPresenceServiceProvider.h"
#include "social/TeamRecords.h"

namespace Corvane::UI::Teams {

// The roster of a team as its recycling list shows it: a heading, the
// members best first, and (own team only) a second heading with the pending
// join requests. The own team shows presence, mute state and the rank
// actions the player's rank allows; another team's roster is read-only, with
// a rank badge on its best member. Main thread only.
class TeamsRoster {
 public:
  enum class RosterMenuState : int32_t { Uninitialized = 0, MyTeam = 1, OtherTeam = 2 };
  enum class Category : int32_t { Members = 0, PendingInvites = 1, TotalMembers = 2 };
  using Entry = std::shared_ptr<Net::TeamRosterEntry>;

  // What a list index shows.
  struct Row {
    enum class Kind { None, Heading, Player } kind = Kind::None;
    std::string templateName;  // "UserCategory", "UserEntry" or empty
    Category category = Category::Members;
    int32_t onlineCount = 0, totalCount = 0, pendingInvites = 0;
    Entry entry;
    int32_t position = 0;  // within its region (members or pending), from 0
    std::optional<Net::PresenceStatus> presence;
    bool muted = false;
    bool rankBadge = false;
  };

  // Which controls a player row shows.
  struct Buttons {
    bool promote = false, demote = false, kick = false, accept = false, deny = false, mute = false,
         unmute = false;
    bool operator==(const Buttons&) const = default;
  };

  // A rank action's question: the texts of its header and body keys.
  struct Confirmation {
    std::string header, body;
    enum class Then { ChangeRank, Kick, Mute } then = Then::ChangeRank;
    GameConstants::TeamRank newRank = GameConstants::TeamRank::None;
  };

  RosterMenuState State = RosterMenuState::Uninitialized;
  std::string LocalPlayerId;
  int32_t TeamRosterSizeMax = 0;
  Entry MyEntry;
  std::vector<Entry> SortedTeamMembers, SortedPendingMembers;
  std::vector<std::string> MutedPlayers;
  std::vector<Net::PresenceStatus> PresenceList;

  void InitializeMyTeam() { State = RosterMenuState::MyTeam; }
  void InitializeOtherTeam() { State = RosterMenuState::OtherTeam; }
  GameConstants::TeamRank MyRank() const { return MyEntry ? MyEntry->Rank : GameConstants::TeamRank::None; }

  // Negative when a comes first, positive when b does, 0 when equal.
  static int UserSort(const Net::TeamRosterEntry& a, const Net::TeamRosterEntry& b);
  // Takes a loaded team: members sorted, and for the own team the player's
  // entry and the pending requests. False (with an assertion) when the own
  // team's roster lacks the player.
  bool ApplyTeam(const Net::TeamInfo& team);

  int32_t ItemCount() const;
  Row RowAt(int32_t index) const;
  std::string GetElementTemplateName(int32_t index) const { return RowAt(index).templateName; }

  static bool CanPromote(GameConstants::TeamRank rank, GameConstants::TeamRank myRank);
  static bool CanDemote(GameConstants::TeamRank rank, GameConstants::TeamRank myRank);
  static bool CanKick(GameConstants::TeamRank rank, GameConstants::TeamRank myRank);
  Buttons ButtonsFor(const Net::TeamRosterEntry& entry, bool muted) const;

  static std::pair<std::string, std::string> CategoryTexts(Category type, int32_t onlineCount,
                                                           int32_t totalCount, int32_t pendingInvites);
  // None for a promotion of the leader or a demotion below pending.
  static std::optional<Confirmation> Promote(const Net::TeamRosterEntry& target);
  static std::optional<Confirmation> Demote(const Net::TeamRosterEntry& target);
  static Confirmation Mute(const Net::TeamRosterEntry& target);

  // What a player row shows of presence: the "Offline" look and its text.
  // No status: not offline, no text; offline with a last-active time: the
  // time since then.
  struct PresenceView {
    bool offline = false;
    std::string text;
  };
  static PresenceView PresenceFor(const std::optional<Net::PresenceStatus>& status,
                                  const std::optional<DateTime>& lastActiveAt, DateTime now);

  // A live status: replaces the player's or is appended. Returns the member
  // it is about, if any, so a shown row can update.
  Entry HandlePresenceUpdated(const Net::PresenceStatus& presence);

 private:
  std::optional<Net::PresenceStatus> PresenceOf(const std::string& id) const;
};

}  // namespace Corvane::UI::Teams
