/*
 * Pins the wire format of the event records and the loader's handling of them. The first test
 * passes complete JSON texts to ExpectGolden, the second checks absent values, enum forms and what
 * is written back, and the third feeds parsed rewards into the loader. A renamed key or a changed
 * enum number shows up here as a text mismatch.
 */
#include "progression/events/EventRecords.h"

#include <gtest/gtest.h>

#include "net/FeatureConfigs.h"
#include "net/FeatureUnlockedResponse.h"
#include "platform/json/Json.h"
#include "progression/events/EventRecordsTestSupport.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

using namespace Corvane::Net;
namespace pj = platform::json;

TEST(EventRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  // The SKU keys start with a capital although the surrounding record uses lower camel case: the
  // outer record's naming option does not reach into the nested descriptor.
  const std::string sku =
      R"({"SkuId":"r","Name":"","UiAsset":"CurrencySkuAsset","AssetBundle":"skus","MetaData":null})";
  // The larger texts are built from this one, so a changed EventData key also breaks the view,
  // completed and response checks below.
  const std::string data =
      R"({"id":"e-1","matchType":"Default","texturePack":"ember","nameLocKey":"n","nameShortLocKey":"ns",)"
      R"("descriptionLocKey":"d","descriptionShortLocKey":"ds","rulesLocKey":"r","entryFeeCost":100,)"
      R"("entryFeeCurrencyType":"Gems","maxWins":7,"maxLosses":3,"endTime":2000,"cutoffTime":null,)"
      R"("rewards":[{"winNumber":1,"sku":)" +
      sku + R"(}],"bannedWayriderIds":["b"],"availableWayriderIds":["a"]})";
  ExpectGolden<EventData>(data);
  const std::string deck = R"({"wayriderId":"w","land":{"cardId":"l","count":1,"variationId":""},)"
                           R"("cards":[{"cardId":"c","count":2,"variationId":"Foil"}],"cardColors":[2]})";
  ExpectGolden<EventDeck>(deck);
  const std::string view = R"({"eventData":)" + data +
                           R"(,"playerEnrollmentId":"p","joined":true,"currentWins":2,"currentLosses":1,)"
                           R"("enrollmentState":3,"freePlaysRemaining":1,"deck":)" +
                           deck + "}";
  ExpectGolden<EventClientView>(view);
  const std::string completed =
      R"({"eventData":)" + data + R"(,"playerEnrollmentId":"p","finalWins":7,"finalLosses":0})";
  ExpectGolden<CompletedEvent>(completed);
  ExpectGolden<EventClientResponse>(R"({"activeEvents":[)" + view + R"(],"completedEvents":[)" + completed +
                                    "]}");
  ExpectGolden<EnrollmentResponse>(R"({"playerEnrollmentId":"p","enrollmentState":1})");
  // SelectWayriderOptionRequest is declared without CaseInsensitive, and Id has no CORVANE_JSON
  // options at all; both pass false here.
  ExpectGolden<SelectWayriderOptionRequest>(R"({"playerEnrollmentId":"p","deckId":"d","packetId":null})",
                                            false);
  ExpectGolden<Id>(R"({"id":"e-1"})", false);
  ExpectGolden<EventsConfig>(R"({"featureUnlockLevel":5,"cutoffTimeOffsetHours":2})", false);
  ExpectGolden<FeatureUnlockedResponse>(R"({"unlocked":true})", false);
}

TEST(EventRecordsTest, EventRecordsKeepAbsentTimesAbsentAndTheFeeCurrencyByName) {
  // Most EventData keys are left out on purpose, so the read also proves that a partial record is
  // accepted.
  const auto response = pj::Read<EventClientResponse>(
      R"({"activeEvents":[{"eventData":{"id":"e","matchType":"Default","entryFeeCurrencyType":"Gems",)"
      R"("endTime":null,"maxWins":3},"joined":true,"enrollmentState":3,"deck":{"wayriderId":"h",)"
      R"("cardColors":[1,16],"land":{"cardId":"l","count":1}}}],"completedEvents":[]})");
  // An assertion rather than an expectation, because the next line indexes the first element.
  ASSERT_EQ(response.ActiveEvents.size(), 1u);
  const EventClientView& view = response.ActiveEvents[0];
  EXPECT_FALSE(view.EventData.EndTime) << "null stays absent";
  EXPECT_FALSE(view.EventData.CutoffTime) << "missing stays absent";
  EXPECT_EQ(view.EventData.EntryFeeCurrencyType, CurrencyType::Gems);
  EXPECT_EQ(view.enrollmentState, EnrollmentState::ReadyToPlay);
  // Stops the test before the optional deck is dereferenced.
  ASSERT_TRUE(view.Deck);
  EXPECT_EQ(view.Deck->CardColors, (std::vector<int32_t>{1, 16}));
  // The value does not fit in 32 bits, so this also guards the 64-bit type of the time fields.
  EXPECT_EQ(pj::Read<EventData>(R"({"endTime":1700000000000})").EndTime, 1'700'000'000'000);
  const std::string written = pj::Write(view.EventData);
  EXPECT_NE(written.find(R"("entryFeeCurrencyType":"Gems")"), std::string::npos) << written;
  // An absent time is written as an explicit null and its key is not dropped.
  EXPECT_NE(written.find(R"("endTime":null)"), std::string::npos) << written;
  EXPECT_EQ(pj::Write(SelectWayriderOptionRequest{"run", "deck", std::nullopt}),
            R"({"playerEnrollmentId":"run","deckId":"deck","packetId":null})");
  EXPECT_EQ(pj::Write(Id("x")), R"({"id":"x"})");
  // The constructor sets only the id, so the state is written as its default 0, NotEnrolled.
  EXPECT_EQ(pj::Write(EnrollmentResponse("run")), R"({"playerEnrollmentId":"run","enrollmentState":0})");
  EXPECT_TRUE(
      pj::Read<EventClientResponse>(R"({"activeEvents":[],"completedEvents":[]})").ActiveEvents.empty());
}

TEST(EventRecordsTest, TheLoaderMakesClientRecordsInPayloadOrder) {
  EXPECT_EQ(RunBasedEvents::RunBasedEventsLoader::GetEventTypeFromMatchType("Default"), EventType::Standard);
  // The match type is compared with case: "default" is not "Default" and falls through to the
  // enchantment type.
  EXPECT_EQ(RunBasedEvents::RunBasedEventsLoader::GetEventTypeFromMatchType("default"),
            EventType::Enchantment);
  RunBasedEvents::EventInfo info;
  // Two rewards share win 2 and the last one belongs to win 1, so merging or sorting in the loader
  // would change the checks below.
  RunBasedEvents::RunBasedEventsLoader::LoadProgress(
      info,
      pj::Read<std::vector<EventRewardClientView>>(
          R"([{"winNumber":2,"sku":{"SkuId":"a"}},{"winNumber":2,"sku":{"SkuId":"b"}},{"winNumber":1}])"));
  ASSERT_EQ(info.ProgressRewards.size(), 3u);
  EXPECT_EQ(info.ProgressRewards[1].Sku.Id, "b") << "equal win numbers are all kept, in order";
  // The reward for win 1 is still last, which shows that payload order is kept and not win order.
  EXPECT_EQ(info.ProgressRewards[2].RewardPosition, 1);
}

}  // namespace
}  // namespace Corvane::Test
