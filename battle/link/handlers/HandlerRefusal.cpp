#include "battle/link/handlers/HandlerRefusal.h"

namespace Corvane {

HandlerRefusal::HandlerRefusal(std::string_view message, int64_t livingId, std::string_view reason)
    : std::runtime_error(std::string(message) + " refused: object " + std::to_string(livingId) + ": " +
                         std::string(reason)),
      _message(message),
      _livingId(livingId),
      _reason(reason) {}

namespace Refuse {

void UnlessValidId(std::string_view message, int64_t livingId) {
  if (livingId <= 0) throw HandlerRefusal(message, livingId, "living ids start at 1");
  if (livingId > INT32_MAX) throw HandlerRefusal(message, livingId, "living ids end at 2147483647");
}

void UnlessNewId(const NetGameState& state, std::string_view message, int32_t livingId) {
  UnlessValidId(message, livingId);
  if (std::shared_ptr<NetObject> found = state.FindNetObject(livingId))
    throw HandlerRefusal(message, livingId,
                         "the id is taken by a " + NetGameState::SimpleTypeName(typeid(*found)));
}

std::string WhyNot(const NetObject* found, const std::type_info& wanted) {
  if (!found) return "no object has this id";
  return "is a " + NetGameState::SimpleTypeName(typeid(*found)) + ", not a " +
         NetGameState::SimpleTypeName(wanted);
}

void UnlessSameCount(std::string_view message, std::string_view lists, std::size_t a, std::size_t b) {
  if (a != b)
    throw HandlerRefusal(
        message, 0,
        std::string(lists) + " differ in length (" + std::to_string(a) + " and " + std::to_string(b) + ")");
}

}  // namespace Refuse
}  // namespace Corvane
