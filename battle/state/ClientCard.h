#pragma once

#include "battle/state/NetCard.h"

namespace Corvane {

// The client's kind of battle card. It has no view yet, so the hub's
// operations on a card's view (hiding it when played, recycling it at the
// game's end) find none and do nothing.
class ClientCard final : public NetCard {};

}  // namespace Corvane
