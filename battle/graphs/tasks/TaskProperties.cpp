/*
 * Reads typed values out of a task's catalogue fields and derives results from them, giving
 * nullopt when a needed field is absent or of another type.
 */
#include "battle/graphs/tasks/TaskProperties.h"

#include <any>
#include <cstdint>

#include "battle/graphs/tasks/TaskCatalogue.h"
#include "platform/graph/ValueType.h"

namespace Corvane {
namespace {

template <class T>
std::optional<T> ValueOf(const CatalogueFields& fields, std::string_view field) {
  std::optional<std::any> v = fields.Value(field);
  // The pointer form of any_cast yields null on a type mismatch instead of throwing.
  const T* p = v ? std::any_cast<T>(&*v) : nullptr;
  if (!p) return std::nullopt;
  return *p;
}

}  // namespace

std::optional<bool> GotoHand(const CatalogueFields& drawCard) {
  std::optional<bool> notGotoHand = ValueOf<bool>(drawCard, "NotGotoHand");
  if (!notGotoHand) return std::nullopt;
  // The stored flag is negative: true gives false.
  return !*notGotoHand;
}

std::optional<std::string> Content(const CatalogueFields& logMessage) {
  std::optional<std::string> message = ValueOf<std::string>(logMessage, "Message");
  std::optional<platform::graph::ListRef<int32_t>> data =
      ValueOf<platform::graph::ListRef<int32_t>>(logMessage, "Data");
  if (!message || !data) return std::nullopt;
  std::string out = *message + ": ";
  // A list reference that tests false, like an empty list, leaves just the prefix: "Hit" gives
  // "Hit: ", and with ids 3 and 7 "Hit: 3, 7".
  if (*data) {
    bool first = true;
    for (int32_t id : **data) {
      if (!first) out += ", ";
      out += std::to_string(id);
      first = false;
    }
  }
  return out;
}

}  // namespace Corvane
