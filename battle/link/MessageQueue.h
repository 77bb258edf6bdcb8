#pragma once

#include <memory>
#include <string>

#include "battle/link/OrderedQueue.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane::DediShared {

// The ordered queue of battle messages, by "MessageIndex". Its diagnostic
// lines are discarded unless a log callback is given.
class MessageQueue : public OrderedQueue<std::shared_ptr<NetMessage>> {
 public:
  explicit MessageQueue(std::string logKey, LogProc log = {})
      : OrderedQueue(std::move(log)), _logKey(std::move(logKey)) {}

  int32_t GetIndexOf(const std::shared_ptr<NetMessage>& content) const override {
    return content ? content->MessageIndex() : -1;
  }
  const std::string& LogKey() const { return _logKey; }

 protected:
  std::string Describe(const std::shared_ptr<NetMessage>& content) const override {
    return content ? std::string(NetMessage::IdName(content->ID)) : std::string("null");
  }

 private:
  std::string _logKey;
};

}  // namespace Corvane::DediShared
