#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The store's and the rewards' replies.
template Family Reply(const char*, ApiResponse<StoreInventory>);
template Family Reply(const char*, ApiResponse<std::vector<LockerItem>>);
template Family Reply(const char*, InfluenceResponse);

}  // namespace Corvane::Test
