#include "rewards/MetaRepliesTestSupport.h"

namespace Corvane::Test {

// The store's, the rewards' and the leagues' replies.
template Family Reply(const char*, ApiResponse<StoreInventory>);
template Family Reply(const char*, ApiResponse<std::vector<LockerItem>>);
template Family Reply(const char*, InfluenceResponse);
template Family Reply(const char*, ApiResponse<std::vector<League>>);

}  // namespace Corvane::Test
