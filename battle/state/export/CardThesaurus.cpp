/*
 * Puts a card's names on one line, without its flags.
 */
#include "battle/state/export/CardThesaurus.h"

namespace Corvane {

std::string CardThesaurus::ToString() const { return Guid + "\t" + Name + "\t" + TolvarId; }

}  // namespace Corvane
