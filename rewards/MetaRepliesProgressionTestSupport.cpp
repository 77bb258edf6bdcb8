#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The quests', the forge's and a league chest's replies.
template Family Reply(const char*, ApiResponse<Mirelle::Quest::PlayerQuestResponse>);
template Family Reply(const char*, ApiResponse<ForgeResponse>);
template Family Reply(const char*, ApiResponse<PlayerChestProgressResponse>);

}  // namespace Corvane::Test
