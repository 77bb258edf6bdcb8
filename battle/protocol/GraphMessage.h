#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/json/value.hpp>

#include "battle/protocol/NetMessage.h"
#include "battle/protocol/TaskMessageList.h"

namespace Corvane {

// A battle message that also carries the results of the server's graph tasks:
// nested battle messages, each either a message in its JSON object form or a
// string holding such a JSON text, handled in order before the message itself.
class GraphMessage : public NetMessage {
 public:
  // Takes only the id of the given message: the nested list is not copied;
  // the time stamp and provisional index are new.
  explicit GraphMessage(const GraphMessage* copyMsg) : NetMessage(copyMsg->ID) {}

  std::optional<TaskMessageList> SerializedTaskMessages;

  // Decodes the nested elements in list order. Elements that do not decode,
  // decode to nothing, or would nest graph messages deeper than the limit
  // (this message being at `depth`) are logged under "NetMessageIn" and
  // skipped.
  std::vector<std::shared_ptr<NetMessage>> DecodeSerializedTaskMessages(int32_t depth = 1) const;

  BOOST_DESCRIBE_CLASS(GraphMessage, (NetMessage), (SerializedTaskMessages), (), ())

 protected:
  explicit GraphMessage(IDs id) : NetMessage(id) {}
  GraphMessage(const GraphMessage&) = default;
  GraphMessage& operator=(const GraphMessage&) = default;
};

}  // namespace Corvane
