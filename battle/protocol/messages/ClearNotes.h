#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/INueControlMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Clears the tutorial notes.
class ClearNotes : public NetMessage, public IClientMessage, public INueControlMessage {
 public:
  ClearNotes() : NetMessage(IDs::ClearNotes) {}
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ClearNotes, (NetMessage), (), (), ())
};

}  // namespace Corvane
