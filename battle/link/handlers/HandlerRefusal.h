#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "battle/state/NetGameState.h"
#include "common/BattleEnums.h"

namespace Corvane {

class ClientCard;
class ClientStateBehaviour;

// A battle message the client refuses because of what it names: an object
// that does not exist, exists already, is of another kind or has already
// left the board, or an id no object can have. The handler throws it before
// it changes anything, so nothing is left half made; the pump's guard logs
// the line and the match goes on with the next message, e.g.
//   "RemovePawn refused: object 31: the pawn has already left the board"
class HandlerRefusal : public std::runtime_error {
 public:
  HandlerRefusal(std::string_view message, int64_t livingId, std::string_view reason);

  const std::string& Message() const { return _message; }
  int64_t LivingID() const { return _livingId; }
  const std::string& Reason() const { return _reason; }

 private:
  std::string _message;
  int64_t _livingId;
  std::string _reason;
};

namespace Refuse {

// The server gives living ids from 1 up: 0 and negative ids are refused.
void UnlessValidId(std::string_view message, int64_t livingId);
// A new object's id: valid and not registered yet (as any kind).
void UnlessNewId(const NetGameState& state, std::string_view message, int32_t livingId);
// "no object has this id" or "is a ClientCard, not a ClientPawn".
std::string WhyNot(const NetObject* found, const std::type_info& wanted);

// The registered object of kind T under the id; otherwise refused. role
// names what the id stands for in the message ("owner"), when it is not
// the message's own subject.
template <class T>
std::shared_ptr<T> UnlessFound(const NetGameState& state, std::string_view message, int32_t livingId,
                               std::string_view role = {}) {
  UnlessValidId(message, livingId);
  std::shared_ptr<NetObject> found = state.FindNetObject(livingId);
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(found);
  if (!typed) {
    const std::string why = WhyNot(found.get(), typeid(T));
    throw HandlerRefusal(message, livingId, role.empty() ? why : std::string(role) + ": " + why);
  }
  return typed;
}

// Parallel lists of a message must be as long as each other.
void UnlessSameCount(std::string_view message, std::string_view lists, std::size_t a, std::size_t b);

// Whether the value is one of the card locations (the wire reads any
// integer into the enumeration).
bool IsKnownZone(SharedConstants::CardLocation zone);
// The card's zone is one of the card locations; an absent zone passes.
void UnlessKnownZone(std::string_view message, int32_t livingId, SharedConstants::CardLocation zone);
void UnlessKnownZone(std::string_view message, int32_t livingId,
                     const std::optional<SharedConstants::CardLocation>& zone);
// A slot of a row of `total` slots: 0 <= index < total.
void UnlessSlotInRow(std::string_view message, int32_t livingId, const std::optional<int32_t>& index,
                     const std::optional<int32_t>& total);
// The card under the id with an owner, bound to the hub.
std::shared_ptr<ClientCard> UnlessOwnedCard(ClientStateBehaviour& state, std::string_view message,
                                            int32_t livingId);

}  // namespace Refuse

}  // namespace Corvane
