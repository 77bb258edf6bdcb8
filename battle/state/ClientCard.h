#pragma once

#include "battle/state/NetCard.h"
#include "engine/Object.h"

namespace Corvane {

class ClientProxy;

// The client's kind of battle card. It has no view yet, so the hub's
// operations on a card's view (hiding it when played, recycling it at the
// game's end) find none and do nothing.
class ClientCard final : public NetCard {
 public:
  // The graph proxy the card's detail view carries; absent without one.
  engine::Ref<ClientProxy> ProxyObject;
};

}  // namespace Corvane
