/*
 * Works out the hero's colour set from its bits on each call.
 */
#include "deckrules/WayriderEntity.h"

#include "deckrules/ColorUtils.h"

namespace MirelleCommon::Models {

ColorSet WayriderEntity::Colors() const
{
    return ColorUtils::GetColors(Color);
}

} // namespace MirelleCommon::Models
