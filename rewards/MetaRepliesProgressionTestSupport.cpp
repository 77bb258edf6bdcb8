#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The quests', the forge's and the leagues' replies.
template Family Reply(const char*, ApiResponse<Mirelle::Quest::PlayerQuestResponse>);
template Family Reply(const char*, ApiResponse<ForgeResponse>);
template Family Reply(const char*, ApiResponse<std::vector<League>>);

}  // namespace Corvane::Test
