/*
 * Tests chat commands in both directions: a built share must parse back to its deck, and damaged
 * or oversized texts must come back as the right InvalidCommand. Results are told apart with
 * dynamic_cast, and an ASSERT on the pointer stops a test before it is dereferenced. Payloads are
 * made by zipping chosen text directly, which allows JSON that no real deck would serialize to.
 * The last two tests pin down how little the version and the quick name check demand.
 */
#include "social/ChatCommand.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/HostileInputTestSupport.h"
#include "common/EncodingUtils.h"
#include "common/ZipUtils.h"
#include "platform/codec/Base64.h"
#include "platform/json/Json.h"

namespace Corvane::Scripts::Util {
namespace {

using E = InvalidCommand::ErrorType;

// Has something in every compared field, including a variation with an empty value. The cost
// counts, two at cost 1 and one at cost 3, add up to the three cards.
ChatSharedDeck SampleDeck() {
  ChatSharedDeck deck = ChatSharedDeck::Create();
  deck.WayriderId = "Pyrelle";
  deck.Name = "Embers";
  deck.Cards = {"land1", "c1", "c2"};
  deck.CardVariations = {{"land1", "v0"}, {"c1", "v1"}, {"c2", ""}};
  deck.CostToCount = {{1, 2}, {3, 1}};
  return deck;
}

// Encodes the text as given, without serializing a deck first, so a case can hold any JSON or
// none.
std::string Zipped(const std::string& text) { return EncodingUtils::ZipAndEncode(text); }

TEST(ChatCommandTest, ABuiltShareParsesBackToTheDeck) {
  const ChatSharedDeck deck = SampleDeck();
  const std::string text = ChatCommand::BuildFor(deck);
  EXPECT_THAT(text, ::testing::StartsWith("!share-deck -v=1 "));
  // "!share-deck -v=1 " is 17 characters long, so the search starts at the payload. A blank in
  // there would split it into several arguments.
  EXPECT_EQ(text.find(' ', 17), std::string::npos);
  EXPECT_TRUE(ChatCommand::IsValidCommand(text));
  const auto parsed = ChatCommand::ParseFrom(text);
  const auto* share = dynamic_cast<const ShareDeckV1Command*>(parsed.get());
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->Deck().WayriderId, deck.WayriderId);
  EXPECT_EQ(share->Deck().Name, deck.Name);
  EXPECT_EQ(share->Deck().ShareId, deck.ShareId);
  EXPECT_EQ(share->Deck().Cards, deck.Cards);
  EXPECT_EQ(share->Deck().CostToCount, deck.CostToCount);
  EXPECT_EQ(share->Deck().CardVariations.size(), 3u);
}

// The expected version tells an absent one, std::nullopt, from an empty one, which is what a text
// rejected for its format reports.
struct ParseCase {
  const char* name;
  std::optional<std::string> text;
  E error;
  std::string commandName;
  std::optional<std::string> version;
};

TEST(ChatCommandTest, MalformedTextsGiveTheirError) {
  // Valid Base64 around plain text, so decoding succeeds and the unzip step is the one to refuse
  // it.
  const std::string payload = platform::codec::Base64Encode(std::string_view("not gzip"));
  // Well-formed JSON, but an array where a deck needs an object.
  const std::string notDeck = Zipped("[1,2,3]");
  // A mebibyte of blanks is 16 times the cap, yet it zips to a small fraction of that, so the
  // encoded text stays under its own limit and the inflated size is what gets caught.
  std::string bomb(1 << 20, ' ');  // inflates past the 64 KiB cap
  bomb = "{\"Name\":\"" + bomb + "\"}";
  // Forty nested arrays, past the JSON depth limit of 32.
  std::string deep(40, '[');
  std::string many = "{\"Cards\":[";
  // Writes "c0" to "c100", which is 101 ids and one more than allowed; each entry after the first
  // brings its own comma.
  for (int i = 0; i < 101; ++i) many += (i ? ",\"c" : "\"c") + std::to_string(i) + "\"";
  many += "]}";
  // The rows follow the order of the parser's checks, from prefix and part count through version,
  // name and argument count to the payload. In "two blanks" the empty part counts as an argument,
  // so there are two and the good payload is not read. The oversized text is 71,680 characters
  // against a limit of 65,536.
  const ParseCase cases[] = {
      {"null", std::nullopt, E::InvalidFormat, "", ""},
      {"no prefix", std::string("share-deck -v=1 x"), E::InvalidFormat, "", ""},
      {"one part", std::string("!share-deck"), E::InvalidFormat, "", ""},
      {"no version", std::string("!share-deck ") + payload, E::MissingVersion, "share-deck", std::nullopt},
      {"bare -v", std::string("!share-deck -v x"), E::MissingVersion, "share-deck", std::nullopt},
      {"unknown", std::string("!dance -v=2 x"), E::UnknownCommand, "dance", "2"},
      {"no argument", std::string("!share-deck -v=1"), E::MissingPayload, "share-deck", "1"},
      {"two arguments", std::string("!share-deck -v=1 a b"), E::MissingPayload, "share-deck", "1"},
      {"two blanks", std::string("!share-deck -v=1  ") + Zipped("{}"), E::MissingPayload, "share-deck", "1"},
      {"not base64", std::string("!share-deck -v=1 %%%"), E::InvalidPayload, "share-deck", "1"},
      {"not gzip", std::string("!share-deck -v=1 ") + payload, E::InvalidPayload, "share-deck", "1"},
      {"not a deck", std::string("!share-deck -v=1 ") + notDeck, E::InvalidPayload, "share-deck", "1"},
      {"compression bomb", std::string("!share-deck -v=1 ") + Zipped(bomb), E::InvalidPayload, "share-deck",
       "1"},
      {"too deep", std::string("!share-deck -v=1 ") + Zipped(deep), E::InvalidPayload, "share-deck", "1"},
      {"101 cards", std::string("!share-deck -v=1 ") + Zipped(many), E::InvalidPayload, "share-deck", "1"},
      {"oversized text", std::string("!share-deck -v=1 ") + std::string(70 * 1024, 'A'), E::InvalidPayload,
       "share-deck", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ChatCommand::ParseFrom(c.text);
    const auto* invalid = dynamic_cast<const InvalidCommand*>(parsed.get());
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->Error(), c.error);
    EXPECT_EQ(invalid->Name(), c.commandName);
    EXPECT_EQ(invalid->Version(), c.version);
  }
}

// A share's payload comes from another player: every hostile deck text,
// zipped as a share carries it, is an invalid payload, never a deck read in
// part or a crash.
TEST(ChatCommandTest, HostileDeckTextsAreInvalidPayloads) {
  const std::string valid = platform::json::Write(SampleDeck());
  // The unchanged text has to parse first; otherwise the rejections below could come from a bad
  // sample and prove nothing.
  const auto good = ChatCommand::ParseFrom(std::string("!share-deck -v=1 ") + Zipped(valid));
  ASSERT_NE(dynamic_cast<const ShareDeckV1Command*>(good.get()), nullptr) << valid;
  for (const Corvane::Test::HostileInput& in : Corvane::Test::HostileJson(valid)) {
    SCOPED_TRACE(in.name);
    // Parsing comes before the skip below, so the skipped inputs still run through the parser and
    // would reveal a crash.
    const auto parsed = ChatCommand::ParseFrom(std::string("!share-deck -v=1 ") + Zipped(in.text));
    // The unzipped text is read with each ill-formed sequence replaced
    // (ZipUtilsTest), so a stray byte makes another member name, which is
    // ignored like any unknown one.
    if (in.name.rfind("invalid UTF-8", 0) == 0) continue;
    const auto* invalid = dynamic_cast<const InvalidCommand*>(parsed.get());
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->Error(), E::InvalidPayload);
  }
}

TEST(ChatCommandTest, AnyVersionWithAGoodPayloadIsVersionOne) {
  // The parser does not compare the version, so a 7 with a readable payload is accepted.
  const std::string text = "!share-deck -v=7 " + EncodingUtils::SerializeZipAndEncode(SampleDeck());
  const auto parsed = ChatCommand::ParseFrom(text);
  ASSERT_NE(dynamic_cast<const ShareDeckV1Command*>(parsed.get()), nullptr);
  // The 1 comes from ShareDeckV1Command's constructor; the 7 in the text is not kept.
  EXPECT_EQ(parsed->Version(), "1");
}

TEST(ChatCommandTest, ValidCommandOnlyLooksAtTheName) {
  EXPECT_TRUE(ChatCommand::IsValidCommand(std::string("!share-deck anything garbage")));
  EXPECT_FALSE(ChatCommand::IsValidCommand(std::string("!dance -v=1 x")));
  // False although the name is known: without a blank after it there is nothing that could be a
  // version or payload.
  EXPECT_FALSE(ChatCommand::IsValidCommand(std::string("!share-deck")));
  EXPECT_FALSE(ChatCommand::IsValidCommand(std::nullopt));
  // The prefix alone is enough for IsCommandString, which makes it weaker than IsValidCommand.
  EXPECT_TRUE(ChatCommand::IsCommandString(std::string("!")));
  EXPECT_EQ(ChatCommand::BuildCommandForVersion("share-deck", "1"), "!share-deck -v=1");
}

}  // namespace
}  // namespace Corvane::Scripts::Util
