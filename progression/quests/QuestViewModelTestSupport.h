#pragma once

#include <cstdint>
#include <string>

#include "common/DynamicRef.h"
#include "common/MetaGameEnums.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/PlayerQuest.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {

// A quest record with only what the ordering and the shown-quests cache read.
inline Mirelle::Quest::PlayerQuest Quest(std::string name, SharedConstants::QuestType type,
                                         int64_t assigned = 0, bool finished = false) {
  Mirelle::Quest::PlayerQuest q;
  q.Name = std::move(name);
  q.QuestType = type;
  q.assigned = assigned;
  q.Finished = finished;
  return q;
}

// The quest and forge view models against the local gateway, with the
// inventory beside them; set up once the quest view model can be found.
class QuestViewModelTest : public MetaTest {
 protected:
  QuestViewModelTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    inventory = Add<InventoryViewModel>();
    quests = Add<QuestViewModel>();
    forge = Add<ForgeViewModel>();
    ASSERT_TRUE(RunUntil([&] { return DynamicRef<>::SearchByType<QuestViewModel>()->HasValue(); }));
    Frame();
  }
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<QuestViewModel> quests;
  engine::Ref<ForgeViewModel> forge;
};

}  // namespace Corvane::Test
