/*
 * Builds a note's one-line description and holds the JSON instantiations paired with the extern
 * lines in Note.h.
 */
#include "battle/protocol/messages/Note.h"

#include "common/Format.h"
#include "platform/json/Json.h"

namespace Corvane {

std::string Note::ToInfoString() const {
  const auto number = [](auto e) { return std::to_string(static_cast<int32_t>(e)); };
  const auto optional = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string(); };
  // Type comes before Style, unlike the field order. NetObject, PointerLeft, MiddleCenter,
  // component None and Source 12 begin "Note 2 5 4 66 :12/"; an absent Source leaves nothing after
  // the colon.
  return Format("Note {0} {1} {2} {3} :{4}/{5} \"{6}\" {7}/{8}", number(Type), number(Style), number(Position),
                number(Component), optional(Source), SourceGuid, Text, Duration, Delay);
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::Note::StyleType);
PLATFORM_JSON_INSTANTIATE(Corvane::Note::PointerLocation);
