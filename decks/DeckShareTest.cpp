/*
 * Pins the exact JSON of the copy and share reports and of the chat deck, then checks that a chat
 * deck survives encoding and that damaged text is refused. The golden strings fix member names,
 * member order and explicit nulls, so renaming or reordering a described member fails here. The
 * damaged inputs each reach Decode as text, as a chat message would.
 */
#include "decks/DeckShare.h"

#include <gtest/gtest.h>

#include "common/EncodingUtils.h"
#include "engine/math/Guid.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Scripts::Util::EncodingUtils;

TEST(DeckShareTest, ReportsWriteTheirWireForms) {
  const std::vector<CardVariation> cards = {{"A", "Foil"}};
  // The deck part is the same in all the reports, so it is spelled once and spliced into each
  // golden string.
  const std::string info = R"({"wayriderId":"H","cardVariations":[{"cardId":"A","variationId":"Foil"}]})";
  struct Case {
    const char* name;
    std::string written;
    std::string golden;
  };
  // The three copy cases cover the id's routes: "b1" lands in deckBlockId, "s1" in shareId, and
  // "x" in neither. Absent ids are written as null, not left out.
  const Case cases[] = {
      {"copy of a feed deck",
       platform::json::Write(
           DeckCopyRequest(DeckCopyResult::Success, DeckShareType::DeckFeed, "H", cards, "b1")),
       R"({"result":"Success","copyType":"DeckFeed","deckBlockId":"b1","deckInfo":)" + info +
           R"(,"shareId":null})"},
      {"copy of a team deck",
       platform::json::Write(
           DeckCopyRequest(DeckCopyResult::NoAvailableSlot, DeckShareType::Team, "H", cards, "s1")),
       R"({"result":"NoAvailableSlot","copyType":"Team","deckBlockId":null,"deckInfo":)" + info +
           R"(,"shareId":"s1"})"},
      {"copy of a linked deck drops the id",
       platform::json::Write(
           DeckCopyRequest(DeckCopyResult::MissingWayrider, DeckShareType::ExternalLink, "H", cards, "x")),
       R"({"result":"MissingWayrider","copyType":"ExternalLink","deckBlockId":null,"deckInfo":)" + info +
           R"(,"shareId":null})"},
      {"team share", platform::json::Write(DeckShareRequest(DeckShareType::Team, "H", cards, "s1", "t1")),
       R"({"shareType":"Team","teamId":"t1","deckInfo":)" + info + R"(,"shareId":"s1"})"},
      {"share without ids", platform::json::Write(DeckShareRequest(DeckShareType::Team, "H", cards)),
       R"({"shareType":"Team","teamId":null,"deckInfo":)" + info + R"(,"shareId":null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, c.golden);
  }
}

TEST(DeckShareTest, ChatSharesTravelEncodedAndDamagedOnesAreRefused) {
  ChatSharedDeck deck = ChatSharedDeck::Create();
  EXPECT_NE(deck.ShareId, ChatSharedDeck::Create().ShareId);
  ASSERT_EQ(deck.ShareId.size(), 36u);
  // Parsing and printing again yields the canonical text, so equality shows that Create already
  // produced that form.
  EXPECT_EQ(deck.ShareId, engine::Guid::Parse(deck.ShareId)->ToString());  // lower-case hyphenated
  deck.WayriderId = "H";
  deck.Name = "Mine";
  deck.Cards = {"L", "A", "A"};
  deck.CardVariations = {{"L", ""}, {"A", "Foil"}, {"A", "Foil"}};
  deck.DeckColors = {SharedConstants::Color::Red};
  deck.CostToCount = {{2, 2}};
  // Red is written as the number 8 and the cost key 2 as the string "2", because JSON object keys
  // are text.
  EXPECT_EQ(
      platform::json::Write(deck),
      R"({"WayriderId":"H","Name":"Mine","ShareId":")" + deck.ShareId +
          R"(","Cards":["L","A","A"],"CardVariations":[{"cardId":"L","variationId":""},)"
          R"({"cardId":"A","variationId":"Foil"},{"cardId":"A","variationId":"Foil"}],"DeckColors":[8],)"
          R"("CostToCount":{"2":2}})");

  const auto read = ChatSharedDeck::Decode(deck.Encode());
  ASSERT_TRUE(read);
  // Comparing the written forms covers every described member at once, including the share id.
  EXPECT_EQ(platform::json::Write(*read), platform::json::Write(deck));
  const CreateDeckResponse shown = read->ToCreateDeckResponse();
  EXPECT_EQ(shown.Cards, deck.Cards);
  EXPECT_EQ(shown.Colors, deck.DeckColors);

  ChatSharedDeck large = deck;
  // One id above the limit of 100, while the three variations stay within it, so the card count
  // alone causes the refusal.
  large.Cards.assign(101, "A");
  const auto gzip = platform::codec::GzipCompress(std::string_view(platform::json::Write(deck)));
  struct Case {
    const char* name;
    std::string encoded;
  };
  // Each entry fails at a different point. Dropping the last 4 bytes cuts into the gzip trailer,
  // the run of 1,048,576 spaces is tiny until it is unzipped, and the 40 nested brackets are
  // well-formed JSON that is refused for its depth.
  const Case damaged[] = {
      {"bad Base64", "%%%"},
      {"truncated gzip",
       platform::codec::Base64Encode(std::vector<std::uint8_t>(gzip.begin(), gzip.end() - 4))},
      {"gzip bomb", platform::codec::Base64Encode(platform::codec::GzipCompress(std::string(1 << 20, ' ')))},
      {"101 card ids", large.Encode()},
      {"wrong JSON types", EncodingUtils::ZipAndEncode(R"({"Cards":"A","CostToCount":[1]})")},
      {"nested too deep", EncodingUtils::ZipAndEncode(std::string(40, '[') + std::string(40, ']'))},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ChatSharedDeck::Decode(c.encoded));
  }
}

}  // namespace
}  // namespace Corvane
