/*
 * Checks deck codes in both directions with an encoder whose texts come from a fixed table. The
 * tests cover the text Export writes, a round trip over many decks, which line Import picks out of
 * surrounding text, and which payloads it refuses. Body unpacks a code line, so expectations are
 * written against the plain body instead of compressed bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/EncodingUtils.h"
#include "decks/DeckEncoder.h"
#include "decks/WayriderMapper.h"
#include "decks/WayriderTestIds.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Gzip.h"

namespace Corvane {
namespace {

using Scripts::Util::EncodingUtils;

using Test::kRukan;
using Test::kTarvik;
const std::string kBrosk = "42f51058-0729-4780-80c9-d2ed167258c0";
const std::string kValcor = "4bef0d68-bb9b-4ca6-86ef-1c4f4ac80484";

DeckEncoder MakeEncoder() {
  // Static, so the capture-free lambda can still use the table after this function returns;
  // std::less<> lets find take the string_view key without building a string.
  static const std::map<std::string, std::string, std::less<>> texts = {
      {"cardLabel", "Card"},     {"landLabel", "Land"},      {"wayriderLabel", "Hero"},
      {"playerLabel", "Player"}, {"WRID" + kRukan, "Rukan"}, {"land1_Name", "Ash Field"},
      {"c1_Name", "Ember Imp"},  {"c2_Name", "Stone Wall"},
  };
  return DeckEncoder([](std::string_view key) {
    const auto it = texts.find(key);
    return it == texts.end() ? std::string(key) : it->second;
  });
}

// Dereferences without a check, so pass only text that has a code line.
std::string Body(std::string_view text) {
  return EncodingUtils::DecodeAndUnzip(*DeckEncoder::GetEncodedDeckStr(text));
}

TEST(DeckEncoderTest, ExportWritesCommentLinesThenTheCodeLine) {
  const DeckEncoder encoder = MakeEncoder();
  // Each entry is id, cost, count: c2 costs 3 and has no copies. The comments show the count, not
  // the cost.
  const std::string text = encoder.Export("Ana", kRukan, "land1", {{"c1", 2, 2}, {"c2", 3, 0}, {"c9", 1, 1}});
  const std::string comments =
      "## Player Ana\n"
      "## Hero Rukan\n"
      "## Land Ash Field\n"
      "## Card 2, Ember Imp\n"
      "## Card 0, Stone Wall\n"  // a count of 0 keeps its comment, writes no body line
      "## Card 1, c9_Name\n";
  ASSERT_TRUE(text.starts_with(comments + "DV1"));
  EXPECT_EQ(text.find('\n', comments.size()), std::string::npos);  // code line last, no line feed after it
  EXPECT_EQ(Body(text), "RK\nland1\nc1\nc1\nc9");

  const std::string bare = encoder.Export(std::nullopt, std::nullopt, std::nullopt, {{"c1", 1, 1}});
  EXPECT_TRUE(bare.starts_with("## Player --\n## Hero --\n## Land --\n## Card 1, Ember Imp\nDV1"));
  // The leading line feed closes the empty hero line, which keeps c1 from being read as the hero.
  EXPECT_EQ(Body(bare), "\nc1");
  // This hero's id is written in full, and with no land or cards it is the whole body, without a
  // line feed.
  EXPECT_EQ(DeckEncoder::BuildDeckStr(kTarvik, std::nullopt, {}), kTarvik);
}

// Every deck of a small collection, through the code and back.
TEST(DeckEncoderTest, EveryFixtureDeckReadsBackAsWritten) {
  struct Deck {
    std::optional<std::string> hero;
    std::optional<std::string> land;
    std::vector<ExportDeckEntry> cards;
  };
  std::vector<Deck> decks;
  for (const auto& [hero, shortId] : WayriderMapper::IdToShortMap())
    decks.push_back({hero, "land-" + shortId, {{"c1", 1, 3}, {"c2", 2, 1}, {"c-" + shortId, 5, 2}}});
  for (const std::string& hero :
       {kTarvik, kBrosk, kValcor, std::string("0943717C-E0C4-47B1-8BC2-8FC987BD1222")})
    decks.push_back({hero, std::nullopt, {{"c1", 1, 2}}});
  decks.push_back({std::nullopt, "land1", {}});
  // The land takes one line, c1 with count 0 none and c2 the other 99.
  decks.push_back({kRukan, "land1", {{"c1", 1, 0}, {"c2", 1, 99}}});  // 100 id lines: the most a code holds

  const DeckEncoder encoder = MakeEncoder();
  for (const Deck& deck : decks) {
    SCOPED_TRACE(deck.hero.value_or("no hero"));
    const auto read = encoder.Import(encoder.Export("p", deck.hero, deck.land, deck.cards));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->WayriderId, deck.hero);
    std::vector<std::string> expected;
    if (deck.land) expected.push_back(*deck.land);
    // Clamped at 0 because insert takes an unsigned count, and a negative one would convert to a
    // huge number.
    for (const ExportDeckEntry& entry : deck.cards)
      expected.insert(expected.end(), std::max(entry.Count, 0), entry.TolvarId);
    EXPECT_EQ(read->Cards, expected);
  }
  EXPECT_EQ(WayriderMapper::MapToShortId("0943717C-E0C4-47B1-8BC2-8FC987BD1222"),
            "0943717C-E0C4-47B1-8BC2-8FC987BD1222");
  // Short ids match by case: "rk" passes through unchanged and is not taken for RK.
  EXPECT_EQ(WayriderMapper::MapFromShortId("rk"), "rk");
  EXPECT_EQ(WayriderMapper::MapFromShortId(""), std::nullopt);
  EXPECT_EQ(WayriderMapper::MapToShortId(std::nullopt), "");
}

TEST(DeckEncoderTest, OnlyTheFirstCodeLineIsRead) {
  const DeckEncoder encoder = MakeEncoder();
  const std::string code = "DV1" + EncodingUtils::ZipAndEncode("RK\nc1\nc2");
  // Differs from code in hero and cards, so reading the wrong line would fail the checks.
  const std::string other = "DV1" + EncodingUtils::ZipAndEncode("DK\nc3");
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> hero;  // none: unreadable
  };
  // With CR LF the payload keeps a trailing carriage return, since lines are split at the line
  // feed alone; Import must still read it.
  const Case cases[] = {
      {"the code line alone", code, kRukan},
      {"edited comments around it", "## Spieler Ana\nhello\n" + code + "\ntrailing words", kRukan},
      {"two code lines", "## x\n" + code + "\n" + other, kRukan},
      {"CR LF line ends", "## Player Ana\r\n" + code + "\r\n## end", kRukan},
      {"lower-case prefix is no code line", "dv1" + code.substr(3), std::nullopt},
      {"prefix not at the line start", " " + code, std::nullopt},
      {"no code line", "## Player Ana\n## Hero Rukan", std::nullopt},
      {"empty text", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = encoder.Import(c.text);
    EXPECT_EQ(read.has_value(), c.hero.has_value());
    EXPECT_EQ(encoder.CanImport(c.text), c.hero.has_value());
    if (read && c.hero) {
      EXPECT_EQ(read->WayriderId, c.hero);
      EXPECT_EQ(read->Cards, (std::vector<std::string>{"c1", "c2"}));
    }
  }
  EXPECT_FALSE(encoder.Import(std::nullopt));
}

TEST(DeckEncoderTest, DamagedCodesAreRefused) {
  std::string ids = "RK";
  // RK is the hero line and does not count, so these 101 ids are one past MaxCardIds.
  for (int i = 0; i < 101; ++i) ids += "\nc1";
  const auto gzip = platform::codec::GzipCompress(std::string_view("RK\nc1\nc2\nc3"));
  // A gzip stream ends in an 8-byte trailer of checksum and length. Dropping 6 bytes cuts into
  // that trailer alone, so the compressed data is whole and the read must still fail.
  const std::vector<std::uint8_t> truncated(gzip.begin(), gzip.end() - 6);
  // Ten megabytes of one byte inflate from a few kilobytes.
  const std::string bomb =
      platform::codec::Base64Encode(platform::codec::GzipCompress(std::string(10 << 20, 'c')));
  struct Case {
    const char* name;
    std::string code;
    bool canImport;
  };
  // CanImport is true throughout because it looks for the prefix and does not decode; even a bare
  // "DV1" has a payload, an empty one. The encoded-limit case has 65 * 1024 = 66560 characters
  // after the prefix, against a limit of 65536.
  const Case cases[] = {
      {"not Base64", "DV1@@@not-base64@@@", true},
      {"Base64 of no gzip", "DV1" + platform::codec::Base64Encode(std::string_view("RK\nc1")), true},
      {"truncated gzip", "DV1" + platform::codec::Base64Encode(truncated), true},
      {"a gzip bomb", "DV1" + bomb, true},
      {"text past the encoded limit", "DV1" + std::string(65 * 1024, 'A'), true},
      {"101 card ids", "DV1" + EncodingUtils::ZipAndEncode(ids), true},
      {"a JSON deck is no id list", "DV1" + EncodingUtils::ZipAndEncode(R"({"cards":7})"), true},
      {"empty payload", "DV1", true},
  };
  const DeckEncoder encoder = MakeEncoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encoder.CanImport(c.code), c.canImport);
    const auto read = encoder.Import(c.code);
    // Compared as a string_view, since == on two char pointers would compare addresses. The JSON
    // has no line feed, so ParseDeckStr takes all of it as the hero line.
    if (std::string_view(c.name) == "a JSON deck is no id list") {
      // Read as one id line with no cards: resolving the deck refuses it later.
      ASSERT_TRUE(read);
      EXPECT_TRUE(read->Cards.empty());
    } else {
      EXPECT_FALSE(read);
    }
  }
}

}  // namespace
}  // namespace Corvane
