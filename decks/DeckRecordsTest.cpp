/*
 * Checks the deck records at the two places where their form counts: equality, hashing and
 * conversion between the card types in memory, and their JSON form on the wire. Written records
 * are compared as whole strings, so member names, member order and null handling are all fixed by
 * the tests. Read records come from literal JSON and are checked field by field. Stored feed
 * entries are converted to feed records and one part is written out again. No server is needed.
 */
#include <gtest/gtest.h>

#include "decks/CardVariation.h"
#include "decks/DeckBlock.h"
#include "decks/DeckCard.h"
#include "decks/DeckDisk.h"
#include "decks/DeckResponse.h"
#include "decks/NewDeck.h"
#include "decks/WayriderResponse.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using Color = SharedConstants::Color;
const std::string kA = "11111111-1111-1111-1111-111111111111";
const std::string kB = "22222222-2222-2222-2222-222222222222";

// Pins down how a null variant, a plain pair and a counted entry relate. A null variant becomes
// the empty string on construction, so it compares and hashes like "".
TEST(DeckRecordsTest, CardVariationEqualsOnlyItsOwnKind) {
  const CardVariation nullVariant(kA, static_cast<const char*>(nullptr));
  const CardVariation empty(kA, "");
  EXPECT_EQ(nullVariant.Variant(), "");
  EXPECT_EQ(nullVariant, empty);
  EXPECT_EQ(nullVariant.GetHashCode(), empty.GetHashCode());
  // A bare pair carries no count of its own and reports one copy.
  EXPECT_EQ(nullVariant.Count(), 1);

  const CardVariation foil(kA, "Foil");
  const DeckCard entry(kA, "Foil", 3);
  EXPECT_NE(foil, empty);
  EXPECT_TRUE(foil.VariantEquals(&entry));  // any kind, by id and variant
  EXPECT_FALSE(empty.VariantEquals(&entry));
  EXPECT_FALSE(foil.VariantEquals(nullptr));
  // The hash is taken over id and variant joined without a separator, so changing how they are
  // joined fails here.
  EXPECT_EQ(foil.GetHashCode(), std::hash<std::string>{}(kA + "Foil"));
  EXPECT_EQ(foil.CardGuid(), MirelleCommon::Guid::Parse(kA));
  // Ids are not checked when a pair is built, as the short id "A" further down shows. Only the
  // conversion to a GUID rejects malformed text, and it does so by throwing.
  EXPECT_THROW(CardVariation("not-a-guid", "").CardGuid(), std::invalid_argument);

  // A DeckCard made from a pair takes over id and variant; the count is 1 unless one is given.
  const DeckCard copy(foil), counted(foil, 4);
  EXPECT_EQ(copy.Id(), kA);
  EXPECT_EQ(copy.Variant(), "Foil");
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(counted.Count(), 4);
}

// Written bodies, member for member as the gateway reads them.
TEST(DeckRecordsTest, RecordsWriteTheirWireForms) {
  // One row of the table: a name for the failure message, the text the writer produced and the
  // text expected.
  struct Case {
    const char* name;
    std::string written;
    std::string golden;
  };
  // One foil and one plain card, so the edit-deck row shows that an empty variation is written as
  // "" and not left out.
  const std::vector<CardVariation> pairs = {CardVariation(kA, "Foil"), CardVariation(kB, "")};
  // The new-deck rows differ mainly in their source. No source and a share type without a mapping,
  // such as the value 7, are both written as null and not omitted, a known share type becomes its
  // text, and a string is written as given.
  const Case cases[] = {
      {"card variation", platform::json::Write(CardVariation(kA, "Foil")),
       R"({"cardId":")" + kA + R"(","variationId":"Foil"})"},
      {"deck card", platform::json::Write(DeckCard(kA, "", 2)),
       R"({"cardId":")" + kA + R"(","variationId":"","count":2})"},
      {"edit deck has no id", platform::json::Write(EditDeck({kA, kB}, "deck-7", "Mine", pairs)),
       R"({"cards":[")" + kA + R"(",")" + kB + R"("],"name":"Mine","cardVariations":[{"cardId":")" + kA +
           R"(","variationId":"Foil"},{"cardId":")" + kB + R"(","variationId":""}]})"},
      {"new deck without source", platform::json::Write(NewDeck("N", "H", {kA}, {})),
       R"({"cards":[")" + kA + R"("],"source":null,"name":"N","wayriderId":"H","cardVariations":[]})"},
      {"new deck from the feed", platform::json::Write(NewDeck("N", "H", {}, {}, DeckShareType::DeckFeed)),
       R"({"cards":[],"source":"DeckFeed","name":"N","wayriderId":"H","cardVariations":[]})"},
      {"new deck organic", platform::json::Write(NewDeck("N", "H", {}, {}, std::string("Organic"))),
       R"({"cards":[],"source":"Organic","name":"N","wayriderId":"H","cardVariations":[]})"},
      {"new deck of an unknown share type",
       platform::json::Write(NewDeck("N", "H", {}, {}, static_cast<DeckShareType>(7))),
       R"({"cards":[],"source":null,"name":"N","wayriderId":"H","cardVariations":[]})"},
  };
  // The expectations do not stop the loop, so one run reports each wrong row under its own name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, c.golden);
  }
  // The source text is not always the enumerator's name: Team gives "TeamShare" and ExternalLink
  // gives "External".
  EXPECT_EQ(NewDeck::SourceOf(DeckShareType::Team), "TeamShare");
  EXPECT_EQ(NewDeck::SourceOf(DeckShareType::ExternalLink), "External");
}

// Covers renamed members, absent and null values, and a value of the wrong shape. Colours arrive
// as numbers: the inputs here map 1 to White, 2 to Blue, 4 to Black, 8 to Red and 16 to Green.
TEST(DeckRecordsTest, GatewayRecordsReadTheirWireForms) {
  const auto deck = platform::json::Read<DeckResponse>(
      R"({"cards":[{"cardId":"A","variationId":"Foil","count":2}],"ExternalPlayerId":"p1","id":"d1",)"
      R"("locked":true,"wayriderId":"H","land":{"cardId":"L","variationId":"","count":1},"name":"Mine",)"
      R"("slot":2,"displayCount":40,"maxCount":40,"cardColors":[1,16]})");
  // These two must hold before the entry is dereferenced below, so they end the test on failure.
  ASSERT_TRUE(deck.Cards);
  ASSERT_EQ(deck.Cards->size(), 1u);
  EXPECT_EQ((*deck.Cards)[0].Id(), "A");
  EXPECT_EQ((*deck.Cards)[0].Variant(), "Foil");
  EXPECT_EQ((*deck.Cards)[0].Count(), 2);
  EXPECT_EQ(deck.PlayerId, "p1");
  EXPECT_EQ(deck.Id, "d1");
  EXPECT_TRUE(deck.Locked);
  EXPECT_EQ(deck.Land.Id(), "L");
  EXPECT_EQ(deck.DisplayCount, 40);
  EXPECT_EQ(deck.DeckColors, (std::vector<Color>{Color::White, Color::Green}));
  EXPECT_FALSE(deck.CreatedAt);  // absent

  // Names match without regard to case; null lists read as none.
  const auto other = platform::json::Read<DeckResponse>(R"({"ID":"d2","Cards":null,"createdAt":17})");
  EXPECT_EQ(other.Id, "d2");
  EXPECT_FALSE(other.Cards);
  EXPECT_EQ(other.CreatedAt, 17u);

  const auto received = platform::json::Read<CreateDeckResponse>(
      R"({"wayriderId":"H","name":"","cards":["A","A"],"cardVariations":[{"cardId":"A","variationId":null}],)"
      R"("Colors":[2]})");
  // The list holds one id per copy, so the repeated "A" must survive reading.
  EXPECT_EQ(received.Cards, (std::vector<std::string>{"A", "A"}));
  ASSERT_TRUE(received.CardVariations);
  // A null variationId reads as the empty variation and therefore equals a pair built with "".
  EXPECT_EQ(received.CardVariations->at(0), CardVariation("A", ""));
  EXPECT_EQ(received.Colors, std::vector<Color>{Color::Blue});

  const auto hero = platform::json::Read<WayriderResponse>(
      R"({"id":"H","colors":[4,8],"signatureCards":[{"cardId":"S"}],"enabled":true,"owned":false,)"
      R"("requiredLeague":"Gold","storeSku":{"sku":"hero.h"}})");
  EXPECT_EQ(hero.WayriderId, "H");
  EXPECT_EQ(hero.Colors, (std::vector<Color>{Color::Black, Color::Red}));
  EXPECT_TRUE(hero.Enabled);
  EXPECT_EQ(hero.RequiredLeague, "Gold");
  ASSERT_TRUE(hero.SignatureCards);
  EXPECT_EQ(hero.SignatureCards->size(), 1u);

  EXPECT_EQ(platform::json::Read<DeckConfirmedResponse>(R"({"deckId":"d9"})").DeckId, "d9");
  // Null counts as no list, but an object where a list belongs is an error and is not read as an
  // empty deck.
  EXPECT_THROW(platform::json::Read<DeckResponse>(R"({"cards":{"cardId":"A"}})"), platform::json::JsonError);
}

// Builds a stored entry by hand, leaving Description and HighlightedCards unset to see what the
// conversion makes of them.
TEST(DeckRecordsTest, StoredFeedEntriesConvertToTheFeedRecords) {
  Serialization::DeckBlock_Disk stored;
  stored.DeckBlockId = "b1";
  stored.Name = "Red rush";
  stored.Deck.WayRiderId = "H";
  stored.Deck.Land = {"L", "", 1, Color::Red};
  stored.Deck.Cards = {{"A", "Foil", 2, Color::Red}, {"B", "", 1, Color::Blue}, {"C", "", 3, Color::Red}};

  const Net::DeckBlock block = stored.ToDeckBlock();
  EXPECT_EQ(block.DeckBlockId, "b1");
  EXPECT_FALSE(block.Description);
  EXPECT_TRUE(block.HighlightedCards.empty());  // absent in the asset: empty, not none
  EXPECT_EQ(block.Deck.WayRiderId, "H");
  EXPECT_EQ(block.Deck.Land.Id(), "L");
  ASSERT_EQ(block.Deck.Cards.size(), 3u);
  EXPECT_EQ(block.Deck.Cards[0].Variant(), "Foil");
  EXPECT_EQ(block.Deck.Cards[2].Count(), 3);
  // One colour per card entry, in entry order and with repeats kept. The land is red too but adds
  // nothing: three entries give three colours.
  EXPECT_EQ(block.Deck.CardColors, (std::vector<Color>{Color::Red, Color::Blue, Color::Red}));

  stored.HighlightedCards = std::vector<std::string>{"C", "A"};
  // Once present, the list keeps its stored order, here C before A.
  EXPECT_EQ(stored.ToDeckBlock().HighlightedCards, (std::vector<std::string>{"C", "A"}));
  // The land's colour belongs to the stored form only and does not appear in the written card.
  EXPECT_EQ(platform::json::Write(block.Deck.Land), R"({"cardId":"L","variationId":"","count":1})");
}

TEST(DeckRecordsTest, EventCardEntriesReadThroughTheEntryInterface) {
  const auto entry =
      platform::json::Read<Net::DeckCardInventory>(R"({"cardId":"A","count":3,"variationId":"Foil"})");
  // Reading through the base reference proves that the interface reaches the same values as the
  // record itself.
  const ICardVariantData& data = entry;
  EXPECT_EQ(data.Id(), "A");
  EXPECT_EQ(data.Variant(), "Foil");
  EXPECT_EQ(data.Count(), 3);
  // This record writes count before variationId, the reverse of DeckCard, so the two written forms
  // are not interchangeable as text.
  EXPECT_EQ(platform::json::Write(entry), R"({"cardId":"A","count":3,"variationId":"Foil"})");
}

}  // namespace
}  // namespace Corvane
