#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The opponent closes an inspect view.
class ReceiveInspectDismiss : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  ReceiveInspectDismiss() : NetMessage(IDs::ReceiveInspectDismiss) {}
  ReceiveInspectDismiss(int32_t livingId, std::optional<std::string> cardGuid)
      : NetMessage(IDs::ReceiveInspectDismiss), LivingId(livingId), CardGuid(std::move(cardGuid)) {}

  // The inspected object (card, pawn, artifact or hero).
  int32_t LivingId = 0;
  // The card GUID of the inspected card when known; null otherwise.
  std::optional<std::string> CardGuid;

  int32_t Subject() const override { return LivingId; }

  BOOST_DESCRIBE_CLASS(ReceiveInspectDismiss, (NetMessage), (LivingId, CardGuid), (), ())
};

}  // namespace Corvane
