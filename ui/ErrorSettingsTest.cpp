/*
 * Maps one error code to a pair of text keys, then checks the lookup for that code, for an
 * unmapped one and for another request type, as well as the equality of entries.
 */
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "ui/ErrorSettings.h"

namespace Corvane {
namespace {

// Creates a new asset on each call, so two entries built from the same key text hold different
// objects and can be equal only by their keys.
engine::Ref<ScriptableObjectLocKeyString> Key(const char* k) {
  auto asset = engine::DataAsset::CreateInstance<ScriptableObjectLocKeyString>();
  asset->Key = k;
  return asset;
}

TEST(ErrorSettingsTest, MappedCodesGiveTheirTextsAndOthersNone) {
  Corvane::Test::Stage stage;
  auto settings = engine::DataAsset::CreateInstance<ErrorSettings>();
  settings->ApiErrorCodeMapping[ApiErrorCode::NOT_ENOUGH_COINS] =
      ErrorSettingsEntry(Key("noCoinsTitle"), Key("noCoinsBody"));
  const auto found = settings->GetError("store", ApiErrorCode::NOT_ENOUGH_COINS);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->TitleKey(), "noCoinsTitle");
  EXPECT_EQ(found->BodyKey(), "noCoinsBody");
  EXPECT_EQ(settings->GetError("social", ApiErrorCode::NOT_ENOUGH_COINS), found)
      << "the request type does not matter";
  EXPECT_FALSE(settings->GetError("store", ApiErrorCode::BAD_INPUT));
  EXPECT_EQ(ErrorSettingsEntry(Key("a"), Key("b")), ErrorSettingsEntry(Key("a"), Key("b")))
      << "equal by keys";
  EXPECT_FALSE(ErrorSettingsEntry(Key("a"), Key("b")) == ErrorSettingsEntry(Key("a"), Key("c")));
}

}  // namespace
}  // namespace Corvane
