/*
 * Builds the chat's view of an open duel by joining the duel message with the requestor's roster
 * entry. The message supplies the ids and the creation time, the roster the name, icon and flags.
 */
#include "social/DuelRequestBlock.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "platform/json/Json.h"
#include "social/SystemMessages.h"
#include "social/TeamRecords.h"

namespace Corvane::Net {

void DuelRequestBlock::Init(const DuelRequestMessage& duelRequestMessage, const TeamInfo* teamInfo) {
  const TeamRosterEntry* entry = nullptr;
  if (teamInfo) {
    const auto& roster = teamInfo->Roster;
    auto it = std::find_if(roster.begin(), roster.end(), [&](const TeamRosterEntry& e) {
      return e.ExternalPlayerId == duelRequestMessage.RequestorExternalPlayerId;
    });
    // Points into the team's own roster, so it is good just for this call; what the block keeps is
    // taken from it below.
    if (it != roster.end()) entry = &*it;
  }
  RequestorExternalPlayerId = duelRequestMessage.RequestorExternalPlayerId;
  DisplayName = entry ? entry->DisplayName.value_or(std::string()) : std::string();
  DuelID = duelRequestMessage.DuelId;
  // An empty icon value asks for the default portrait.
  if (PortraitSource) WayrderPortrait = PortraitSource(entry ? entry->PlayerIcon.Value : std::string());
  CreatedAt = duelRequestMessage.Timestamp();
  // A duel created at 12:00 expires at 12:15.
  ExpiresAt = CreatedAt + std::chrono::duration_cast<DateTimeTicks>(Lifetime);
  Developer = entry && entry->Developer;
  BetaUser = entry && entry->BetaUser;
}

}  // namespace Corvane::Net

PLATFORM_JSON_INSTANTIATE(Corvane::Net::GetDuelsRequests);
