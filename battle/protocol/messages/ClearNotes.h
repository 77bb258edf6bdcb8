/*
 * Defines a client message without fields of its own, so its type id alone carries the request.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/INueControlMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Clears the tutorial notes.
class ClearNotes : public NetMessage, public IClientMessage, public INueControlMessage {
 public:
  ClearNotes() : NetMessage(IDs::ClearNotes) {}
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // The member lists are empty, but NetMessage is still named as the base.
  BOOST_DESCRIBE_CLASS(ClearNotes, (NetMessage), (), (), ())
};

}  // namespace Corvane
