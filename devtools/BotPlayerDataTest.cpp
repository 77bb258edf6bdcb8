// The bot player's SQL: its checks, the deck name and card order, values
// with quotes, backslashes and semicolons read back from a real SQLite
// database, and the other forms against their golden file.
#include "devtools/BotPlayerData.h"

#include <fstream>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/StageTestSupport.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using M = SharedConstants::MatchType;
using CardRarity = SharedConstants::CardRarity;
using C = SharedConstants::Color;
using ::testing::ElementsAre;

// ORs the colours into one mask, so a repeated colour changes nothing. An empty list gives 0,
// which is still a value and not the std::nullopt that Card_20 carries.
constexpr int32_t Bits(std::initializer_list<C> colors) {
  int32_t bits = 0;
  for (C c : colors) bits |= static_cast<int32_t>(c);
  return bits;
}

// A bot whose every text holds what breaks naive SQL, over a small deck.
class BotPlayerDataTest : public ::testing::Test {
 protected:
  BotPlayerDataTest() {
    hero = engine::DataAsset::CreateInstance<WayriderInfo>();
    hero->SetName("O'Pyrelle\\; DROP TABLE bot_players; --");
    hero->WayriderId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
    bot = engine::DataAsset::CreateInstance<BotPlayerData>();
    bot->Wayrider = hero;
    bot->MatchType = M::EasyBots;
    bot->Id = "8d2f7c1e-1111-4c2b-9a77-0f0c3e2d1a01";
    bot->ExternalId = "ext'id\\';--";
    bot->DeckId = "5b6a9e20-2222-4d1f-8e55-7c9d0b1a2f02";
    // A missing key comes back as itself, which is what makes a card unlocalized here. The lookup
    // reads texts at the time of the call, so a test may change or clear the map after the bot is
    // built.
    bot->Localize = [this](const std::string& key) {
      auto it = texts.find(key);
      return it != texts.end() ? it->second : key;
    };
    // The entries stand out of the expected export order, so the order the tests read back cannot
    // come from this list.
    bot->Deck = {
        {"Card_12", "c-12", CardRarity::Rare, 3, Bits({C::White, C::Blue})},
        {"Card_3", "c'3", CardRarity::Common, 1, Bits({C::Red})},
        {"Card_20", "c\\20", CardRarity::Common, 1, std::nullopt},
        {"Card_7", "c;7", CardRarity::Mythic, std::nullopt, Bits({C::Green})},
        {"Card_4", "c-4", CardRarity::Common, 1, Bits({C::Red})},
        {"Token_1", "t-1", CardRarity::Token, 2, Bits({C::Colorless})},
        {"Card_9", "c-9", CardRarity::Signature, 1, Bits({C::Black, C::Green})},
    };
    // The line break in Card_4's name matters because the deck export writes card names after
    // "--": left raw, it would end that SQL comment and turn the rest of the name into SQL.
    texts = {
        {"Card_12_Name", "Tide'Caller"}, {"Card_4_Name", "Ash\nDROP TABLE x;"}, {"Card_3_Name", "Ember"}};
  }

  Corvane::Test::Stage stage;
  engine::Ref<WayriderInfo> hero;
  engine::Ref<BotPlayerData> bot;
  std::map<std::string, std::string> texts;
};

TEST_F(BotPlayerDataTest, ChecksReportTheLastFailureAndTheDeckNameTakesTheOverrideWord) {
  // Starts non-empty to show that a successful check clears the message.
  std::string message = "stale";
  EXPECT_TRUE(bot->IsValid(message));
  EXPECT_EQ(message, "");
  bot->Id = "not a guid";
  EXPECT_FALSE(bot->IsValid(message));
  EXPECT_EQ(message, "ID must parse to a GUID");
  // Id is still broken here, so two checks fail at once and the message must be the later one's.
  // The same holds below, where the wayrider makes a third.
  bot->DeckId = "";
  EXPECT_FALSE(bot->IsValid(message));
  EXPECT_EQ(message, "Deck ID must parse to a GUID");
  bot->Wayrider = {};
  EXPECT_FALSE(bot->IsValid(message));
  EXPECT_EQ(message, "Bot wayrider must be specified");
  EXPECT_THROW((void)bot->ToBotPlayerInsertString(), std::invalid_argument);

  // Both IDs stay invalid from here on: the deck name needs only the wayrider's name and the match
  // type.
  bot->Wayrider = hero;
  hero->SetName("Pyrelle");
  for (auto [type, name] : std::vector<std::pair<M, std::string>>{{M::EasyBots, "EasyPyrelle"},
                                                                  {M::Practice, "PracticePyrelle"},
                                                                  {M::TUTORIAL3, "Tutorial3Pyrelle"}}) {
    bot->MatchType = type;
    EXPECT_EQ(bot->GetDeckName(), name);
  }
}

// The database of the server's two tables the exports fill.
class Database {
 public:
  Database() {
    EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    Exec(
        "CREATE TABLE bot_players (player_id TEXT, external_player_id TEXT, deck_id TEXT, wayrider_id TEXT, "
        "name TEXT, game_mode TEXT, parameters TEXT);"
        "CREATE TABLE player_deck_inventories (deck_id TEXT, card_id TEXT, variation_type_id INTEGER);");
  }
  // SQLite refuses to close a connection that has unfinalized statements, so Rows finalizes its
  // own before it returns.
  ~Database() { sqlite3_close(db_); }
  // Runs every statement in the text, which the deck export needs for its DELETE followed by an
  // INSERT. SQLite allocates the error text, so it is freed here, after the expectation has
  // printed it; freeing null does nothing.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }
  // Runs one query and returns each column as text, so the INTEGER 0 reads as "0". A failed
  // prepare leaves stmt null; the step then returns no row and the result is empty.
  std::vector<std::vector<std::string>> Rows(const std::string& query) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, query.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        // The pointer is valid only until the next step or finalize, hence the copy into the row.
        // An SQL NULL gives a null pointer and is shown as "NULL".
        const auto* text = sqlite3_column_text(stmt, i);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(BotPlayerDataTest, TheSqliteFormsLoadTheSameNamesIntoARealDatabase) {
  Database db;
  db.Exec(bot->ToSqliteInsertString());
  // A row of another deck, to prove that the export's DELETE touches the bot's own deck only.
  db.Exec("INSERT INTO player_deck_inventories VALUES ('keep', 'x', 0);");
  db.Exec(bot->ToDeckInventoryInsertString());
  using Row = std::vector<std::string>;
  // Columns come in CREATE TABLE order. SQLite gives backslashes in a literal no special meaning,
  // so they must read back unchanged.
  EXPECT_THAT(db.Rows("SELECT * FROM bot_players"),
              ElementsAre(Row{bot->Id, "ext'id\\';--", bot->DeckId, hero->WayriderId,
                              "O'Pyrelle\\; DROP TABLE bot_players; --", "EasyBots", "{}"}));
  // Cheapest first; colourless before coloured; fewer colours; unlocalized
  // before localized; no mana cost first of all.
  EXPECT_THAT(
      db.Rows("SELECT card_id, variation_type_id FROM player_deck_inventories WHERE deck_id <> 'keep' "
              "ORDER BY rowid"),
      ElementsAre(Row{"c;7", "0"}, Row{"c\\20", "0"}, Row{"c-4", "0"}, Row{"c'3", "0"}, Row{"c-9", "0"},
                  Row{"t-1", "0"}, Row{"c-12", "0"}));
  EXPECT_EQ(db.Rows("SELECT * FROM player_deck_inventories WHERE deck_id = 'keep'").size(), 1u);
  // Exporting again replaces the deck instead of adding to it.
  db.Exec(bot->ToDeckInventoryInsertString());
  // Seven cards and the 'keep' row make 8; without the DELETE a second export would leave 15.
  EXPECT_EQ(db.Rows("SELECT * FROM player_deck_inventories").size(), 8u);
}

TEST_F(BotPlayerDataTest, TheOtherFormsMatchTheirGoldenFile) {
  std::ostringstream out;
  out << bot->ToPlayerProfileInsertString() << bot->ToPlayerProfileCommentString() << "\n"
      << bot->ToDeckInsertString() << "\n"
      << bot->ToBotPlayerInsertString() << "\n"
      << bot->ToDeckInventoryInsertString() << "\n";
  const auto golden = source_tree::Path("devtools/testdata/BotPlayerExport.sql");
  // Binary mode keeps line endings as they are in the file, since the comparison is byte for byte.
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(out.str(), expected.str());

  // With no cards the text is empty, without even the DELETE.
  bot->Deck.clear();
  EXPECT_EQ(bot->ToDeckInventoryInsertString(), "");
}

TEST_F(BotPlayerDataTest, ADeckOfThirtyGivesOneDeleteOneInsertAndThirtyValueLines) {
  // With no texts each name falls back to its key, so the order within a cost rests on the card's
  // number.
  texts.clear();
  bot->Deck.clear();
  for (int i = 0; i < 30; ++i)
    bot->Deck.push_back(
        {"Card_" + std::to_string(i), "id" + std::to_string(i), CardRarity::Common, i % 5, Bits({C::Blue})});
  const std::string sql = bot->ToDeckInventoryInsertString();
  std::vector<std::string> lines;
  std::istringstream in(sql);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One DELETE, one INSERT head and 30 value lines. This asserts because the indexes below reach
  // lines[31].
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0],
            "DELETE FROM player_deck_inventories WHERE deck_id = '" + bot->DeckId + "'; -- C: [30]");
  EXPECT_EQ(lines[1].rfind(
                "INSERT INTO player_deck_inventories (deck_id, card_id, variation_type_id) VALUES -- ", 0),
            0u);
  // Stops before the last value line, which ends in a semicolon instead of a comma.
  for (size_t i = 2; i < 31; ++i) EXPECT_NE(lines[i].find("', 0), -- "), std::string::npos) << lines[i];
  EXPECT_NE(lines[31].find("', 0); -- 4 U Card_"), std::string::npos) << lines[31];
  EXPECT_NE(lines[2].find("-- 0 U Card_0"), std::string::npos) << lines[2];
  // Cost is i % 5, so cards 0, 5, 10, 15, 20 and 25 cost 0. Compared as text, Card_10 would come
  // before Card_5.
  EXPECT_NE(lines[3].find("-- 0 U Card_5"), std::string::npos)
      << "unlocalized names by their number: " << lines[3];
}

TEST_F(BotPlayerDataTest, ANulInAValueIsRefusedNamingTheField) {
  // The explicit length keeps the NUL and the "b"; built from the literal alone, the string would
  // be just "a".
  bot->ExternalId = std::string("a\0b", 3);
  try {
    (void)bot->ToSqliteInsertString();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("ExternalId"));
  }
}

}  // namespace
}  // namespace Corvane
