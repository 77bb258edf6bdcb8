#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The events' replies.
template Family Reply(const char*, ApiResponse<Net::EventClientResponse>);
template Family Reply(const char*, ApiResponse<Net::EventClientView>);
template Family Reply(const char*, ApiResponse<Net::EnrollmentResponse>);

}  // namespace Corvane::Test
