#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The store's and the rewards' replies, a league chest's among them.
template Family Reply(const char*, ApiResponse<StoreInventory>);
template Family Reply(const char*, ApiResponse<std::vector<LockerItem>>);
template Family Reply(const char*, InfluenceResponse);
template Family Reply(const char*, ApiResponse<PlayerChestProgressResponse>);

}  // namespace Corvane::Test
