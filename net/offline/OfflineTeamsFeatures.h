#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/offline/OfflineEndpointRegistry.h"
#include "social/TeamRecords.h"

namespace Corvane {

struct UserData;

// The emulated teams service: teams created or joined in memory, all
// sharing one fake roster, and the registry's muted list. The current team
// is the last of Teams; endpoints that work on "the current team or a
// default team" use a new default team, not stored, while Teams is empty.
class OfflineEndpointRegistry::TeamsFeature final : public DevFeature<TeamsDevelopmentSettings> {
 public:
  // One team as the emulation keeps it: its roster is a shared list.
  struct Team {
    Net::TeamHeaderInfo HeaderInfo;
    std::shared_ptr<std::vector<Net::TeamRosterEntry>> Roster;
    Net::TeamInfo Info() const { return Net::TeamInfo{HeaderInfo, *Roster}; }
  };

  static constexpr const char* kChannelName = "test-teams-offline-channel";
  static constexpr const char* kEventChannelName = "test-teams-offline-event-channel";

  TeamsFeature();
  ~TeamsFeature() override;
  std::string Name() const override { return "teams"; }

  // The fake roster every team of the emulation shares; rebuilt by each
  // construction of the feature.
  static std::shared_ptr<std::vector<Net::TeamRosterEntry>>& DefaultOfflineRoster();
  std::vector<std::string> wayriderProfilePortraitKeys;
  std::string LocalPlayerId;
  std::vector<Team> Teams;

  Team CreateDefaultTeam();
  // The current team, or a new default team (not stored) when there is none.
  Team CurrentOrDefault();
  // Appends to the current team's roster; throws std::out_of_range without one.
  void AddTestRosterEntry(const Net::TeamRosterEntry& entry);
  PlayerIcon Icon(std::size_t portrait) const;
  void OnReceivedUserData(const UserData& data);
  std::string RandomBadgeId(std::mt19937& random) const;
};

// The emulated donations (material requests), each answered with random
// requests. Its endpoints are named by whole paths.
class OfflineEndpointRegistry::TeamsCraftingFeature final
    : public DevFeature<TeamsCraftingDevelopmentSettings> {
 public:
  TeamsCraftingFeature();
  ~TeamsCraftingFeature() override;
  std::string Name() const override { return "teams/crafting"; }
  std::string LocalPlayerId;
  void OnReceivedUserData(const UserData& data);
};

// The persona id of the signed-in account, or empty when any link to it is
// missing.
std::string OfflineSignedInPersonaId();

}  // namespace Corvane
