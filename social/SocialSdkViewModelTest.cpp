/*
 * Checks the view model base without a running service: the immediate failure when online play is
 * off, and the handling of failed answers and error codes.
 */
#include "social/SocialSdkViewModel.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "social/OnlineServiceBase.h"
#include "social/SocialSdkErrorSettings.h"

namespace Corvane::UI::Teams {
namespace {

// Two models on one host, so a test can tell the shared flag from state of a single instance. The
// flag is static and outlives both, hence the reset before and after each test.
class SocialViewModel : public ::testing::Test {
 protected:
  SocialViewModel() {
    SocialSdkViewModel::ResetSharedFlagForTesting();
    host = engine::GameObject::Create("Teams");
    a = host->AddComponent<SocialSdkViewModel>();
    b = host->AddComponent<SocialSdkViewModel>();
  }
  ~SocialViewModel() override {
    engine::Object::DestroyImmediate(host);
    SocialSdkViewModel::ResetSharedFlagForTesting();
  }
  engine::Ref<engine::GameObject> host;
  engine::Ref<SocialSdkViewModel> a, b;
};

TEST_F(SocialViewModel, WithOnlinePlayOffTheWaitFailsAtOnceAndMarksEveryModel) {
  struct Service final : Net::OnlineServiceBase {};
  Service service;
  std::vector<std::string> trace;
  auto wait = a->WhenAvailable(
      &service, [&] { trace.push_back("available"); }, [&] { trace.push_back("error"); });
  // One step is enough: OnlineEnabled is unset here, and that branch finishes without awaiting
  // anything.
  wait.MoveNext();
  EXPECT_THAT(trace, ::testing::ElementsAre("error"));
  EXPECT_TRUE(a->WasUnavailable());
  EXPECT_TRUE(b->WasUnavailable()) << "the flag is shared";
  // The override changes only what b reads; the shared flag stays true.
  b->WasUnavailableOverride = false;
  EXPECT_FALSE(b->WasUnavailable());
}

TEST_F(SocialViewModel, ErrorsRunTheCallbackAndCodesWithoutAnEntryShowNothing) {
  std::vector<std::string> trace;
  EXPECT_FALSE(a->HandleError(Net::SocialSdkResponse<>{}, [&] { trace.push_back("error"); }));
  Net::SocialSdkResponse<> failed;
  failed.Error = Net::SocialSdkError{};
  EXPECT_TRUE(a->HandleError(failed, [&] { trace.push_back("error"); }));
  // A failure without a callback still returns true, and the trace below keeps its single entry.
  EXPECT_TRUE(a->HandleError(failed, nullptr));
  EXPECT_THAT(trace, ::testing::ElementsAre("error"));
  // No settings asset is assigned yet, so the lookup is not reached.
  EXPECT_FALSE(a->ShowErrorPopup(Net::SocialSdkErrorCode::NOT_SUBSCRIBED));
  a->_errorSettings = engine::DataAsset::CreateInstance<SocialSdkErrorSettings>();
  a->_errorSettings->SocialSdkErrorCodeMapping[Net::SocialSdkErrorCode::UNKNOWN_ERROR] = ErrorSettingsEntry{};
  EXPECT_FALSE(a->ShowErrorPopup(Net::SocialSdkErrorCode::UNKNOWN_ERROR))
      << "an empty body key shows nothing";
  // The map now holds UNKNOWN_ERROR alone, so this code finds no entry.
  EXPECT_FALSE(a->ShowErrorPopup(Net::SocialSdkErrorCode::NOT_SUBSCRIBED));
}

}  // namespace
}  // namespace Corvane::UI::Teams
