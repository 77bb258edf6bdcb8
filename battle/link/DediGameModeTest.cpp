/*
 * Pins down the text forms of a game mode: its JSON, the SQL values built around that JSON, and
 * the literal quoting those values pass through. The JSON tests start from a mode's own defaults,
 * and the SQL test then feeds a mode's JSON through the asset's two insert texts. The last test
 * takes the quoting alone, with inputs that have to be doubled, kept or refused.
 */
#include "battle/link/DediGameMode.h"

#include <gtest/gtest.h>

#include "battle/link/GameModeData.h"
#include "common/SqlLiteral.h"
#include "engine/DataAsset.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// MulliganType appears as 1 although the mode was never changed, because 1 is not the zero of its
// type; CoinFlip is Random, which is 0, and so stays out.
TEST(DediGameMode, DefaultModeWritesOnlyFieldsAwayFromTheirTypesDefault) {
  EXPECT_EQ(DediGameMode::ToJson(DediGameMode{}),
            R"({"ShuffleDeck":true,"MulliganType":1,"UseTimers":true,"PlayerStartingHealth":25,)"
            R"("BotStartingHealth":25,"AurasEnabled":true})");
}

TEST(DediGameMode, ReadsWhatItWritesAndKeepsDefaultsOfMissingFields) {
  DediGameMode mode;
  mode.ShuffleDeck = false;
  mode.ScriptFile = "tutorial_1";
  mode.CoinFlip = CoinFlipType::Player;
  mode.PlayerStartingMana = 3;
  mode.EnchantmentIds = {"e1", "e2"};
  std::string text = DediGameMode::ToJson(mode);
  // The reader starts from the mode's own defaults, so a false ShuffleDeck has to be in the text,
  // while a false IsNue can be dropped and still come back false.
  EXPECT_NE(text.find(R"("ShuffleDeck":false)"), std::string::npos)
      << "left out, it would read back as the mode's default true: " << text;
  EXPECT_EQ(text.find("IsNue"), std::string::npos) << text;

  DediGameMode back = DediGameMode::FromJson(text);
  EXPECT_FALSE(back.ShuffleDeck);
  EXPECT_EQ(DediGameMode::ToJson(back), text);
  EXPECT_EQ(back.ScriptFile, "tutorial_1");
  EXPECT_EQ(back.EnchantmentIds.size(), 2u);
  EXPECT_THROW(DediGameMode::FromJson(R"({"PlayerStartingHealth":"lots"})"), platform::json::JsonError);
}

TEST(GameModeData, InsertTextsQuoteTheModeJsonSafely) {
  auto data = engine::DataAsset::CreateInstance<GameModeData>();
  data->MatchType = SharedConstants::MatchType::TUTORIAL1;
  data->DeckRequired = true;
  data->JsonData.ScriptFile = "it's \\ here";
  std::string json = DediGameMode::ToJson(data->JsonData);
  std::string quoted = SqlLiteral(json, "JsonData");
  // Two encoders act in turn: JSON doubles the backslash, then SqlLiteral doubles the quote and
  // leaves both backslashes alone. The expected texts below reuse SqlLiteral's own result, so this
  // line is the one that checks the escaping independently.
  EXPECT_NE(quoted.find("it''s \\\\ here"), std::string::npos) << quoted;

  EXPECT_EQ(data->ToInsertString(), "('TUTORIAL1', " + quoted + ", '', true)");
  data->DeckRequired = false;
  EXPECT_EQ(data->ToSqliteInsertString(),
            "INSERT INTO game_modes (name, config_data, script, deck_required) VALUES ('TUTORIAL1', " + quoted +
                ", '', 0)");
}

TEST(SqlLiteral, DoublesQuotesKeepsBackslashesAndRefusesNul) {
  struct Case {
    std::string_view text;
    std::string_view quoted;
  } cases[] = {{"", "''"}, {"plain", "'plain'"}, {"O'Brien", "'O''Brien'"}, {"''", "''''''"}, {"a\\'b", "'a\\''b'"}};
  for (const auto& c : cases) EXPECT_EQ(SqlLiteral(c.text, "f"), c.quoted) << c.text;
  try {
    // The length is given because a view made from the bare literal would end at the NUL and hold
    // only "a".
    SqlLiteral(std::string_view("a\0b", 3), "ScriptFile");
    FAIL() << "a NUL must be refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("ScriptFile"), std::string::npos);
  }
}

}  // namespace
}  // namespace Corvane
