/*
 * Takes the influence view model through a failed request, a reply without rewards, a full meter
 * and an empty reply, checking which request it keeps and when the waiting rewards leave it.
 */
#include "rewards/InfluenceViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
namespace json = boost::json;

class InfluenceViewModelTest : public MetaTest {};

TEST_F(InfluenceViewModelTest, RewardsOfAFullMeterAreHandedOutOnceAndAnEmptyReplyKeepsThem) {
  auto vm = Add<InfluenceViewModel>();
  int drops = 0;
  vm->OnInvalidateInfluence.Add(this, [&] { ++drops; });

  store.FailNext("influence", ScriptedReply::Text("down", 500));
  auto faulted = vm->GetCurrentInfluence();
  ASSERT_TRUE(Await(faulted));
  EXPECT_TRUE(faulted->IsFaulted());
  auto first = vm->GetCurrentInfluence();
  EXPECT_NE(first, faulted) << "a faulted request is replaced";
  ASSERT_TRUE(Await(first));
  // No reply has been set in this test yet, so 0.25 is the progress the test gateway starts with.
  EXPECT_FLOAT_EQ(first->Result().Progress, 0.25f);
  EXPECT_FALSE(vm->HasLockerItems());
  EXPECT_EQ(vm->GetCurrentInfluence(), first);

  store.Set("influence",
            json::parse(R"({"progress":1,"lockerItems":[{"lockerId":"i-1","sku":{"SkuId":"s"}}]})"));
  // Setting the store is not enough: without this the kept request would be returned and the new
  // reply never fetched.
  vm->InvalidateInfluence();
  EXPECT_EQ(drops, 1);
  auto full = vm->GetCurrentInfluence();
  ASSERT_TRUE(Await(full));
  EXPECT_TRUE(vm->HasLockerItems());

  store.Set("influence", json::parse(R"({"progress":0.1,"lockerItems":[]})"));
  vm->InvalidateInfluence();
  auto later = vm->GetCurrentInfluence();
  ASSERT_TRUE(Await(later));
  EXPECT_TRUE(vm->HasLockerItems()) << "an empty list leaves the waiting rewards";
  const auto rewards = vm->GetLockerItems();
  ASSERT_EQ(rewards.size(), 1u);
  // The item comes from the full reply, two requests after the failed one; the empty reply since
  // then has not touched it.
  EXPECT_EQ(rewards[0].LockerId, "i-1");
  EXPECT_TRUE(vm->GetLockerItems().empty()) << "handed out once";
  EXPECT_FALSE(vm->HasLockerItems());
}

}  // namespace
}  // namespace Corvane::Test
