#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The forge's and a league chest's replies.
template Family Reply(const char*, ApiResponse<ForgeResponse>);
template Family Reply(const char*, ApiResponse<PlayerChestProgressResponse>);

}  // namespace Corvane::Test
