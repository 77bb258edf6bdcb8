#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The events' replies: the list and one event.
template Family Reply(const char*, ApiResponse<Net::EventClientResponse>);
template Family Reply(const char*, ApiResponse<Net::EventClientView>);

}  // namespace Corvane::Test
