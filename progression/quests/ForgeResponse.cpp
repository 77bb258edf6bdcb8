/*
 * Builds the text form of a forge option and instantiates the JSON code that the header declares
 * extern for the three forge types.
 */
#include "progression/quests/ForgeResponse.h"

#include "common/Format.h"
#include "platform/json/Json.h"

namespace Corvane {

std::string ForgeOptionResponse::ToString() const {
  // An inactive option with sku a, asset Card and progress 2 of 5 gives "[FR a Card ?False 2/5]".
  return Format("[FR {0} {1} ?{2} {3}/{4}]", Sku.Id, Sku.UiAsset, Active ? "True" : "False",
                std::to_string(Progress), std::to_string(Goal));
}

}  // namespace Corvane

PLATFORM_JSON_INSTANTIATE(Corvane::ForgeOptionResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::ForgeResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::SelectForgeRequest);
