#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/SharedConstants.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {

// A card message the client refuses: what() names the message, the living
// id and the reason, e.g. "MoveCard 105: unknown zone 99". A handler throws
// it before it changes anything, so nothing is left half-done; the pump's
// guard logs it and the match goes on with the next message.
class CardMessageRefused : public std::runtime_error {
 public:
  CardMessageRefused(std::string_view message, int32_t livingId, std::string_view reason)
      : std::runtime_error(std::string(message) + " " + std::to_string(livingId) + ": " +
                           std::string(reason)),
        Message(message),
        LivingID(livingId),
        Reason(reason) {}
  std::string Message;
  int32_t LivingID = 0;
  std::string Reason;
};

namespace CardHandlers {

// Whether the value is one of the card locations (the wire reads any
// integer into the enumeration).
inline bool IsKnownZone(SharedConstants::CardLocation zone) {
  const auto v = static_cast<int32_t>(zone);
  return v >= static_cast<int32_t>(SharedConstants::CardLocation::Deck) &&
         v <= static_cast<int32_t>(SharedConstants::CardLocation::Resolving);
}

inline void RequireZone(std::string_view message, int32_t livingId, SharedConstants::CardLocation zone) {
  if (!IsKnownZone(zone))
    throw CardMessageRefused(message, livingId, "unknown zone " + std::to_string(static_cast<int32_t>(zone)));
}
inline void RequireZone(std::string_view message, int32_t livingId,
                        const std::optional<SharedConstants::CardLocation>& zone) {
  if (zone) RequireZone(message, livingId, *zone);
}

// A slot of a row of `total` slots: 0 <= index < total.
inline void RequireSlot(std::string_view message, int32_t livingId, const std::optional<int32_t>& index,
                        const std::optional<int32_t>& total) {
  if (total && *total <= 0)
    throw CardMessageRefused(message, livingId, "a row of " + std::to_string(*total) + " slots");
  if (index && (*index < 0 || (total && *index >= *total)))
    throw CardMessageRefused(message, livingId,
                             "slot " + std::to_string(*index) + " outside a row of " +
                                 (total ? std::to_string(*total) : std::string("unknown size")));
}

// The card, bound to the hub; MissingBattleObjectError naming the message
// when the state holds no card under the id.
inline std::shared_ptr<ClientCard> RequireCard(ClientStateBehaviour& state, int32_t livingId,
                                               std::string_view message) {
  std::shared_ptr<ClientCard> card = state.RequireNetObject<ClientCard>(livingId, message);
  card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  if (!card->Player()) throw CardMessageRefused(message, livingId, "the card has no owner");
  return card;
}

}  // namespace CardHandlers
}  // namespace Corvane
