// What opened packs brought: the per-rarity completion, foils and
// legendaries, the card list and the CSV file's layout.
#include "devtools/PackOpeningTally.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/TempFolderTestSupport.h"
#include "platform/codec/Csv.h"

namespace Corvane {
namespace {

using R = GameConstants::Rarity;
using Rows = std::vector<std::vector<std::string>>;
using ::testing::ElementsAre;

// A pool of four cards and a collection of two commons (one twice, one foil
// copy), a rare, and an epic; no mythic at all.
class PackOpeningTallyTest : public ::testing::Test {
 protected:
  // The totals come to 3 commons, 1 rare, 1 epic, no mythic and 1 foil. The token is dropped
  // before its foil is counted.
  PackOpeningTallyTest() {
    tally.AddToPool("c1", "T_C1", "Ember", R::Common, false);
    // The comma and the quotes in this name make the CSV writer quote the field and double its
    // quotes.
    tally.AddToPool("c2", "T_C2", "Ash, \"the\" Grey", R::Common, false);
    tally.AddToPool("r1", "T_R1", "Tide", R::Rare, true);
    tally.AddToPool("e1", "T_E1", "Storm", R::Epic, false);
    tally.AddToPool("c1", "T_other", "Duplicate", R::Mythic, true);  // a pool id counts once
    for (auto [id, rarity, variant] :
         std::vector<std::tuple<std::string, R, std::string>>{{"c1", R::Common, ""},
                                                              {"c1", R::Common, "Foil"},
                                                              {"c2", R::Common, ""},
                                                              {"r1", R::Rare, ""},
                                                              {"e1", R::Epic, ""},
                                                              {"t1", R::Token, "Foil"}}) {
      tally.AddBaseEntry(id, rarity, variant);
    }
  }
  PackOpeningTally tally;
};

// Commons reach 3 of 3 through two c1 copies and one c2. The extra c1 raises only the count in its
// row.
TEST_F(PackOpeningTallyTest, FoundCardsCountAgainstTheirRarityAndTheFoilsOfTheCollection) {
  tally.RecordCard("c1", "");
  tally.RecordCard("c1", "Foil");
  tally.RecordCard("c1", "");  // a third copy: the collection expects two
  tally.RecordCard("r1", "");
  // An id outside the pool leaves its mark in the log only: no row, no total.
  tally.RecordCard("nope", "");
  tally.RecordCard("c2", "");

  struct Case {
    R rarity;
    std::string ratio, percent;
  };
  // The mythic case has a total of 0 and checks that the percentage does not divide by it.
  for (const Case& c : std::vector<Case>{{R::Common, "3/3", "100.00%"},
                                         {R::Rare, "1/1", "100.00%"},
                                         {R::Epic, "0/1", "0.00%"},
                                         {R::Mythic, "0/0", "0.00%"}}) {
    SCOPED_TRACE(PackOpeningTally::RarityText(c.rarity));
    EXPECT_EQ(tally.RarityFigures(c.rarity).ratio, c.ratio);
    EXPECT_EQ(tally.RarityFigures(c.rarity).percent, c.percent);
  }
  EXPECT_EQ(tally.FoilFigures().ratio, "1/1");
  EXPECT_EQ(tally.FoilFigures().percent, "100.00%");
  // Only r1 is legendary in the pool. The duplicate c1 entry was marked legendary too, so a higher
  // count would mean it had replaced the first one.
  EXPECT_EQ(tally.LegendariesOpened(), 1);
  EXPECT_EQ(tally.LogText(), "Agent proxy cannot be found for card nope\n");
  // Rows keep the order of first finds. Ember still shows the foil mark although its last copy was
  // a plain one.
  EXPECT_EQ(tally.CardListText(),
            "3\tC\tNL\t F \tEmber\n"
            "1\tR\t L \tNF\tTide\n"
            "1\tC\tNL\tNF\tAsh, \"the\" Grey\n");
}

TEST_F(PackOpeningTallyTest, PercentagesKeepTwoDecimalsAndTheTextsNameEveryRarity) {
  // A tally of its own, with one epic expected three times, gives thirds that have to be rounded:
  // 33.33 down and 66.67 up.
  PackOpeningTally thirds;
  thirds.AddToPool("e", "T_E", "E", R::Epic, false);
  for (int i = 0; i < 3; ++i) thirds.AddBaseEntry("e", R::Epic, "");
  thirds.RecordCard("e", "");
  EXPECT_EQ(thirds.RarityFigures(R::Epic).percent, "33.33%");
  thirds.RecordCard("e", "");
  EXPECT_EQ(thirds.RarityFigures(R::Epic).percent, "66.67%");
  // No foil was ever added, so the zero total must give 0.00% here as well.
  EXPECT_EQ(thirds.FoilFigures().percent, "0.00%");

  // The last three rarities have no letter of their own and share the fallback text.
  const std::vector<std::pair<R, std::string>> texts = {
      {R::Common, "C"}, {R::Rare, "R"},   {R::Epic, "E"},      {R::Mythic, "M"},
      {R::Base, "UN"},  {R::Token, "UN"}, {R::Signature, "UN"}};
  for (const auto& [rarity, text] : texts) EXPECT_EQ(PackOpeningTally::RarityText(rarity), text);
}

TEST_F(PackOpeningTallyTest, TheCsvFileHoldsTheSummaryThenTheCardsAndReadsBack) {
  // The collection's only foil is a c1, so this foil c2 shows the mark in its row while the foil
  // figure stays 0/1. It still counts as the one expected c2, which makes commons 1/3.
  tally.RecordCard("c2", "Foil");
  tally.RecordCard("r1", "");
  const std::filesystem::path folder = Corvane::Test::MakeUniqueTempFolder("corvane-packs");
  std::tm t{};
  // The fields follow std::tm: the year less 1900, and month 0 for January. The stamp is then
  // 2026, 1, 5, 9, 3, 7 run together.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 3;
  t.tm_sec = 7;
  const auto path = PackOpeningTally::CsvPath(folder, 3, t);
  EXPECT_EQ(path.filename(), "CardPacks_3_TS202615937.csv");
  std::string error;
  ASSERT_TRUE(tally.WriteCsv(path, 3, error)) << error;
  // Reading in binary compares the line breaks exactly as they are on disk.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Texts with outer blanks, such as " F ", are expected in quotes, while NF stays bare.
  EXPECT_EQ(text.str(),
            "Total Packs Opened,3\n"
            "Common Completed,1/3,33.33%\n"
            "Rare Completed,1/1,100.00%\n"
            "Epic Completed,0/1,0.00%\n"
            "Mythic Completed,0/0,0.00%\n"
            "Foil Completed,0/1,0.00%\n"
            "\n"
            "Count,Rarity,Legendary,FoilPresent,CardName\n"
            "1,C,NL,\" F \",\"Ash, \"\"the\"\" Grey\"\n"
            "1,R,\" L \",NF,Tide\n");
  const Rows rows = platform::codec::ReadCsv(text.str());
  // Ten lines were written: six summary records, the blank one, the header and two cards.
  ASSERT_EQ(rows.size(), 9u);  // the empty record reads as no row
  EXPECT_THAT(rows.back(), ElementsAre("1", "R", " L ", "NF", "Tide"));

  // The subfolder does not exist and WriteCsv does not create it, so opening the file fails and
  // the reason is filled in.
  EXPECT_FALSE(tally.WriteCsv(folder / "missing" / "x.csv", 3, error));
  EXPECT_THAT(error, ::testing::HasSubstr("cannot open"));
  std::filesystem::remove_all(folder);
}

TEST_F(PackOpeningTallyTest, ResetForgetsThePoolAndTotalsButKeepsTheLegendaryCount) {
  tally.RecordCard("r1", "");
  tally.Reset();
  EXPECT_EQ(tally.RarityFigures(R::Common).ratio, "0/0");
  EXPECT_EQ(tally.CardListText(), "");
  EXPECT_EQ(tally.LegendariesOpened(), 1);
  // The pool is empty after the reset, so an id that was known before is now logged as missing.
  tally.RecordCard("r1", "");
  EXPECT_EQ(tally.LogText(), "Agent proxy cannot be found for card r1\n");
}

}  // namespace
}  // namespace Corvane
