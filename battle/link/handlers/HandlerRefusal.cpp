/*
 * Turns the checks a handler makes on a message's ids, zones, slots and list lengths into
 * HandlerRefusal exceptions that carry the message, the object id and the reason. A check that
 * finds nothing wrong returns quietly, so a handler can call several in a row before its first
 * change. The object checks start with the id's range and only then look the object up in the
 * NetGameState. Binding an owned card to the hub is the one change made here, after its checks
 * have passed.
 */
#include "battle/link/handlers/HandlerRefusal.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {

HandlerRefusal::HandlerRefusal(std::string_view message, int64_t livingId, std::string_view reason)
    : std::runtime_error(std::string(message) + " refused: object " + std::to_string(livingId) + ": " +
                         std::string(reason)),
      _message(message),
      _livingId(livingId),
      _reason(reason) {}

namespace Refuse {

// The id comes in as 64 bits so that a value too big for a living id can be refused by name
// instead of being cut down: 2147483648 is refused here, and 0 or -1 by the line before.
void UnlessValidId(std::string_view message, int64_t livingId) {
  if (livingId <= 0) throw HandlerRefusal(message, livingId, "living ids start at 1");
  if (livingId > INT32_MAX) throw HandlerRefusal(message, livingId, "living ids end at 2147483647");
}

void UnlessNewId(const NetGameState& state, std::string_view message, int32_t livingId) {
  UnlessValidId(message, livingId);
  if (std::shared_ptr<NetObject> found = state.FindNetObject(livingId)) {
    // typeid on a reference to a polymorphic object gives its real type, so the reason names the
    // registered kind and not NetObject.
    const NetObject& taken = *found;
    throw HandlerRefusal(message, livingId,
                         "the id is taken by a " + NetGameState::SimpleTypeName(typeid(taken)));
  }
}

std::string WhyNot(const NetObject* found, const std::type_info& wanted) {
  if (!found) return "no object has this id";
  return "is a " + NetGameState::SimpleTypeName(typeid(*found)) + ", not a " +
         NetGameState::SimpleTypeName(wanted);
}

// The refusal belongs to the message as a whole and to no object, so it is thrown with id 0.
void UnlessSameCount(std::string_view message, std::string_view lists, std::size_t a, std::size_t b) {
  if (a != b)
    throw HandlerRefusal(
        message, 0,
        std::string(lists) + " differ in length (" + std::to_string(a) + " and " + std::to_string(b) + ")");
}

bool IsKnownZone(SharedConstants::CardLocation zone) {
  const auto v = static_cast<int32_t>(zone);
  // A range test with both ends included: Deck and Resolving themselves pass.
  return v >= static_cast<int32_t>(SharedConstants::CardLocation::Deck) &&
         v <= static_cast<int32_t>(SharedConstants::CardLocation::Resolving);
}

void UnlessKnownZone(std::string_view message, int32_t livingId, SharedConstants::CardLocation zone) {
  if (!IsKnownZone(zone))
    throw HandlerRefusal(message, livingId, "unknown zone " + std::to_string(static_cast<int32_t>(zone)));
}

void UnlessKnownZone(std::string_view message, int32_t livingId,
                     const std::optional<SharedConstants::CardLocation>& zone) {
  if (zone) UnlessKnownZone(message, livingId, *zone);
}

void UnlessSlotInRow(std::string_view message, int32_t livingId, const std::optional<int32_t>& index,
                     const std::optional<int32_t>& total) {
  if (total && *total <= 0)
    throw HandlerRefusal(message, livingId, "a row of " + std::to_string(*total) + " slots");
  // With no total only a negative index is refused. With a total of 3, slots 0 to 2 pass and slot
  // 3 is refused.
  if (index && (*index < 0 || (total && *index >= *total)))
    throw HandlerRefusal(message, livingId,
                         "slot " + std::to_string(*index) + " outside a row of " +
                             (total ? std::to_string(*total) : std::string("unknown size")));
}

std::shared_ptr<ClientCard> UnlessOwnedCard(ClientStateBehaviour& state, std::string_view message,
                                            int32_t livingId) {
  std::shared_ptr<ClientCard> card = UnlessFound<ClientCard>(state.NetState(), message, livingId);
  if (!card->Player()) throw HandlerRefusal(message, livingId, "the card has no owner");
  // Bound last, so a card refused for having no owner keeps the client state it had.
  card->SetClientState(engine::Ref<ClientStateBehaviour>(&state));
  return card;
}

}  // namespace Refuse
}  // namespace Corvane
