#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The events' and the leagues' replies.
template Family Reply(const char*, ApiResponse<std::vector<League>>);
template Family Reply(const char*, ApiResponse<Net::EventClientResponse>);
template Family Reply(const char*, ApiResponse<Net::EventClientView>);
template Family Reply(const char*, ApiResponse<Net::EnrollmentResponse>);

}  // namespace Corvane::Test
