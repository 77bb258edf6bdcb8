/*
 * Decides which quest types count as pinned and holds the JSON instantiations for three of the
 * header's enums.
 */
#include "common/MetaGameEnums.h"
#include "platform/json/Json.h"

namespace Corvane::SharedConstants {

bool IsPinned(QuestType questType) {
  return questType == QuestType::Pinned || questType == QuestType::NUE || questType == QuestType::Daily;
}

}  // namespace Corvane::SharedConstants

// Keep these in step with the PLATFORM_JSON_EXTERN lines in the header.
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MatchType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QuestGoal);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QuestType);
