#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The quests' replies and an event enrolment's.
template Family Reply(const char*, ApiResponse<Mirelle::Quest::PlayerQuestResponse>);
template Family Reply(const char*, ApiResponse<Net::EnrollmentResponse>);

}  // namespace Corvane::Test
