/*
 * Turns the nested messages a graph message carries into message objects, keeping their order. A
 * bad element costs only itself, because it is logged and the loop goes on to the next.
 */
#include "battle/protocol/GraphMessage.h"

#include <exception>

#include "common/Log.h"

namespace Corvane {

std::vector<std::shared_ptr<NetMessage>> GraphMessage::DecodeSerializedTaskMessages(int32_t depth) const {
  std::vector<std::shared_ptr<NetMessage>> decoded;
  if (!SerializedTaskMessages) return decoded;
  const int32_t maxNesting = Limits().maxGraphNesting;
  for (std::size_t i = 0; i < SerializedTaskMessages->size(); ++i) {
    // The elements sit one level below this message: with a limit of 4, a message at depth 4
    // decodes none of them and logs each one.
    if (depth + 1 > maxNesting) {
      Tolvar::Log::Error(NetMessageIncoming, "Skipping a nested message of " + std::string(IdName(ID)) +
                                                 ": graph messages nest deeper than " + std::to_string(maxNesting));
      continue;
    }
    try {
      std::shared_ptr<NetMessage> message = SerializedTaskMessages->Decode(i);
      if (message) {
        decoded.push_back(std::move(message));
      } else {
        Tolvar::Log::Error(NetMessageIncoming, "Skipping nested message " + std::to_string(i) + " of " +
                                                   std::string(IdName(ID)) + ": it has no client message class");
      }
    } catch (const std::exception& e) {
      Tolvar::Log::Exception(NetMessageIncoming, e);
    }
  }
  return decoded;
}

}  // namespace Corvane
