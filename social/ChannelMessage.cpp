/*
 * Classifies channel messages by their runtime type, with no stored kind field: system messages
 * are whatever is not one of three listed types, and a consolidated run takes its kind from its
 * first entry.
 */
#include "social/ChannelMessage.h"

#include "social/SystemMessages.h"

namespace Corvane::Net {

bool ChannelMessage::IsSystemMessage() const {
  // A new kind written by players has to be added here, or it counts as a system message.
  return !dynamic_cast<const ChatMessage*>(this) && !dynamic_cast<const DeckShareMessage*>(this) &&
         !dynamic_cast<const ConsolidatedMessage*>(this);
}

bool ChannelMessage::IsConsolidatedMessage() const { return dynamic_cast<const ConsolidatedMessage*>(this); }

template <class T>
bool ConsolidatedMessage::FirstIs() const {
  // Later entries are not looked at, so whoever builds the run must keep it uniform. An empty run,
  // or a null first entry, matches no kind.
  return !Messages.empty() && dynamic_cast<const T*>(Messages.front().get());
}

bool ConsolidatedMessage::IsJoinType() const { return FirstIs<PlayerJoinedMessage>(); }
bool ConsolidatedMessage::IsLeaveType() const { return FirstIs<PlayerLeftMessage>(); }
bool ConsolidatedMessage::IsKickType() const { return FirstIs<PlayerKickedMessage>(); }
bool ConsolidatedMessage::IsPromoteType() const { return FirstIs<PlayerPromotedMessage>(); }
bool ConsolidatedMessage::IsDemoteType() const { return FirstIs<PlayerDemotedMessage>(); }
bool ConsolidatedMessage::IsAdminKickType() const { return FirstIs<AdminPlayerKickedMessage>(); }
bool ConsolidatedMessage::IsAdminPromoteType() const { return FirstIs<AdminPlayerPromotedMessage>(); }
bool ConsolidatedMessage::IsAdminDemoteType() const { return FirstIs<AdminPlayerDemotedMessage>(); }

}  // namespace Corvane::Net
