#include "battle/input/InputTestSupport.h"

#include <boost/json.hpp>

namespace Corvane::Test {

void RecordingInputHost::SendMessage(NetMessage& m) {
  Trace.push_back("send " + m.Serialize());
  Sent.push_back(m.ToJsonObject());
}

std::vector<std::string> RecordingInputHost::SentLines() const {
  std::vector<std::string> out;
  for (const auto& line : Trace)
    if (line.rfind("send ", 0) == 0) out.push_back(line.substr(5));
  return out;
}

}  // namespace Corvane::Test
