/*
 * Walks one scripted service through its whole life, from unscripted through queued answers to
 * Reset, and checks that the shared instances are stable and distinct.
 */
#include "platform/signin/ScriptedSignIn.h"

#include <gtest/gtest.h>

namespace platform::signin {
namespace {

TEST(ScriptedSignIn, EachRequestTakesTheNextResultAndTheLastOneStays) {
  ScriptedSignIn service;
  EXPECT_EQ(service.Next().outcome, Outcome::Cancel) << "unscripted: cancelled";
  service.Script({Outcome::Success, "id-token", "", 3});
  // Zero frames are scripted on purpose, so that the later check sees Next raise them to 1.
  service.Then({Outcome::Failure, "", "network down", 0});
  service.Then({Outcome::Cancel, "", "", 1});
  const SignInResult first = service.Next();
  EXPECT_EQ(first.outcome, Outcome::Success);
  EXPECT_EQ(first.value, "id-token");
  EXPECT_EQ(first.frames, 3);
  const SignInResult second = service.Next();
  EXPECT_EQ(second.outcome, Outcome::Failure);
  EXPECT_EQ(second.error, "network down");
  EXPECT_EQ(second.frames, 1) << "an answer takes at least a frame";
  EXPECT_EQ(service.Next().outcome, Outcome::Cancel);
  EXPECT_EQ(service.Next().outcome, Outcome::Cancel) << "the last result stays";
  // The count takes in the unscripted request: one before Script, then success, failure and two
  // cancels make 5.
  EXPECT_EQ(service.Requests(), 5);
  service.Reset();
  EXPECT_EQ(service.Requests(), 0);
  EXPECT_EQ(&ScriptedSignIn::MobileAccount(), &ScriptedSignIn::MobileAccount());
  EXPECT_NE(&ScriptedSignIn::MobileAccount(), &ScriptedSignIn::DesktopStoreTickets());
}

}  // namespace
}  // namespace platform::signin
