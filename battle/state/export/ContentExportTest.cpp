/*
 * Tests the SQL export from whole content folders down to single statements. The first tests
 * compare the source tree's content with golden files byte for byte; the later ones build small
 * templates in memory, pass them to a schema and look for pieces of the SQL or JSON. A BattleWorld
 * is set up where an asset is created or logged assertions are counted. Column order and spacing
 * are part of the expected texts, so a change to a statement's layout has to be made here and in
 * the golden files together.
 */
#include "battle/state/export/ContentExport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include <gtest/gtest.h>

#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/export/CardSetSettings.h"
#include "battle/state/export/CardThesaurus.h"
#include "battle/state/export/DataSchema.h"
#include "common/Preferences.h"
#include "engine/DataAsset.h"
#include "platform/json/Json.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() { return source_tree::Folder(); }

// Binary mode keeps line endings as they are for the comparison. A file that cannot be opened
// gives empty text and no error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A card template with the variables a card needs, and the given extras.
ContentTemplate Card(boost::json::object extra = {}) {
  ContentTemplate t;
  t.TolvarID = "Design_01";
  t.Blackboard = {{"ID", "card-1"}, {"CardType", 0}, {"SubType", boost::json::array{}}, {"ManaCost", 2}};
  for (auto& [k, v] : extra) t.Blackboard[k] = v;
  return t;
}

TEST(ContentExportTest, ContentSetMatchesTheGoldenSql) {
  const fs::path golden = SourceDir() / "battle/state/export/golden";
  const fs::path cards = SourceDir() / "content/cards";
  // The flag picks the dialect: false gives the PostgreSQL statements, true the SQLite ones, from
  // the same templates.
  EXPECT_EQ(ExportCardsSql(cards, false), ReadFile(golden / "cards.postgres.sql"));
  EXPECT_EQ(ExportCardsSql(cards, true), ReadFile(golden / "cards.sqlite.sql"));
}

TEST(ContentExportTest, CardSetRowsComeFromTheCardSetAsset) {
  const fs::path file = SourceDir() / "content/Preferences/CardSetSettings.json";
  EXPECT_EQ(ExportCardSetsSql(file),
            ReadFile(SourceDir() / "battle/state/export/golden/card_sets.sqlite.sql"));

  // The client's asset reads the same file as its override.
  Corvane::Test::BattleWorld world;
  auto asset = engine::DataAsset::CreateInstance<CardSetSettings>();
  const auto members = platform::json::Parse(ReadFile(file)).as_object();
  EXPECT_EQ(Tolvar::Preferences::ApplyOverride(*asset, members, "CardSetSettings"), 0);
  // The size is asserted before the list is indexed, so a failed override ends the test here and
  // not in a read past the end.
  ASSERT_EQ(asset->SetSettings.size(), 9u);
  EXPECT_EQ(asset->SetSettings[1].Set, GameConstants::CardSet::Kelmar);
  engine::Destroy(asset);

  struct Case {
    bool visible, canLoad, packed;
  };
  // The four pairs cover the whole table of visible or loadable. The expected row changes with
  // visible alone, which shows that CanLoad has no part in it.
  for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, true},
                       Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.visible) + std::to_string(c.canLoad));
    const CardSetSettings::CardSetSetting set{GameConstants::CardSet::Cut, c.visible, c.canLoad};
    EXPECT_EQ(set.ShouldBeInAssetBundles(), c.packed);
    EXPECT_EQ(set.ToSqliteInsertString(),
              std::string("INSERT INTO card_sets (id, name, visible) VALUES (-4, 'Cut', ") +
                  (c.visible ? "1" : "0") + ");");
  }

  // The process id in the folder name keeps test runs at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("corvane-sets-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The files fail at different steps: the member is missing, the set's name is unknown, the text
  // does not parse. Each error must still hold the file's path.
  const std::pair<const char*, const char*> bad[] = {
      {"no list", R"({"Sets":[]})"},
      {"unknown set", R"({"SetSettings":[{"Set":"Nowhere","Visible":true}]})"},
      {"not JSON", R"({"SetSettings":[)"},
  };
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name);
    const fs::path f = dir / (std::string(name) + ".json");
    std::ofstream(f) << text;
    try {
      (void)ExportCardSetsSql(f);
      FAIL() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(f.string()), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
  // The folder is gone by now, so the file cannot be opened and the export throws before it parses
  // anything.
  EXPECT_THROW((void)ExportCardSetsSql(dir / "missing.json"), std::runtime_error);

  const CardThesaurus names{"Design_01", "Stone Warden", "stone-warden", true, false};
  EXPECT_EQ(names.ToString(), "stone-warden\tStone Warden\tDesign_01");
}

TEST(ContentExportTest, EveryQuotedTextGoesThroughTheLiteralHelper) {
  ContentTemplate t = Card({{"ID", "o'neil \\ card"}, {"Text", "say \"hi\" with $type and \\n"}});
  t.WayriderID = "hero's";
  const CardsDataSchema schema(t);
  const std::string pg = schema.ToInsertString();
  EXPECT_NE(pg.find("VALUES\n('o''neil \\ card', 'Design_01', 'Creature', NULL, 2, 0, 0, 0, 'Base', 'hero''s', False,"),
            std::string::npos)
      << pg;
  const std::string lite = schema.ToSqliteInsertString();
  // Backslashes and "$" stay: the JSON reads back as the template wrote it.
  const auto jsonStart = lite.find("'{"), jsonEnd = lite.rfind("}'");
  // The start skips the opening quote and the length reaches up to and including the last brace,
  // so the closing quote is left out.
  std::string json = lite.substr(jsonStart + 1, jsonEnd - jsonStart);
  // Undoes the doubling of quotes. The search goes on one past the quote that was kept, so that it
  // is not paired again: four quotes in a row become two.
  for (std::size_t at = json.find("''"); at != std::string::npos; at = json.find("''", at + 1)) json.erase(at, 1);
  EXPECT_EQ(platform::json::Parse(json).at("Text"), "say \"hi\" with $type and \\n");
  // The indented PostgreSQL JSON still reads too.
  const auto pgJson = pg.substr(pg.rfind("VALUES ('o''neil \\ card', '") + 27);
  // The 27 added above is the length of the text searched for, with its backslash counted once, so
  // pgJson starts at the opening brace. The JSON then runs up to the quote before the conflict
  // clause.
  std::string text = pgJson.substr(0, pgJson.find("') ON CONFLICT"));
  for (std::size_t at = text.find("''"); at != std::string::npos; at = text.find("''", at + 1)) text.erase(at, 1);
  EXPECT_EQ(platform::json::Parse(text).at("ID"), "o'neil \\ card");

  // The length of 3 is given because a C string would end at the NUL and the id would be just "a".
  // The error has to name the id column.
  const CardsDataSchema nul(Card({{"ID", std::string("a\0b", 3)}}));
  try {
    (void)nul.ToInsertString();
    FAIL() << "a NUL went into the SQL";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'id'"), std::string::npos) << e.what();
  }
}

TEST(ContentExportTest, CardSlotsForMissingValues) {
  const std::string plain = CardsDataSchema(Card()).ToInsertString();
  // No keywords: the quoted text NULL; no sub-types: the bare NULL; no icon
  // overrides: null.
  EXPECT_NE(plain.find("'Creature', NULL, 2, 0, 0, 0, 'Base', NULL, False, 0, 'NULL', '', null, null, 3, True)"),
            std::string::npos)
      << plain;
  // Subtypes and keywords may be given as names or as numbers, even mixed in one list: 16 is
  // written as Knight and keyword 2 as Flying. Each list becomes one quoted text joined by commas.
  ContentTemplate t = Card({{"SubType", boost::json::array{"Elf", 16}},
                            {"KeyWords", boost::json::array{boost::json::object{{"Keyword", 2}},
                                                            boost::json::object{{"Keyword", "Reach"}}}},
                            {"Tooltips", boost::json::array{boost::json::object{{"LocsID", "Flying_Tooltip"}},
                                                            boost::json::object{{"LocsID", "Reach_Tooltip"}}}}});
  // These two fill the slots that are null for the plain card above.
  t.AdditionalSet = GameConstants::CardSet::Fennit;
  t.AdditionalRarity = GameConstants::Rarity::Epic;
  const std::string full = CardsDataSchema(t).ToInsertString();
  EXPECT_NE(full.find("'Elf,Knight', 2, 0, 0, 0, 'Base', NULL, False, 0, 'Flying,Reach', 'Flying_Tooltip,Reach_Tooltip', "
                      "'Fennit', 'Epic', 3, True)"),
            std::string::npos)
      << full;
}

TEST(ContentExportTest, GraphsAreIndexedPerTriggerAndMissingVariablesFail) {
  ContentTemplate t = Card();
  const auto graph = boost::json::value{{"nodes", boost::json::array{}}};
  // The index counts within a trigger and the null graph takes no number: OnPlay gets 0, OnDeath
  // gets 0, the third entry is left out and the last OnPlay gets 1. Three of the four entries
  // remain.
  t.Graphs = {{"OnPlay", graph}, {"OnDeath", graph}, {"OnPlay", nullptr}, {"OnPlay", graph}};
  const auto json = platform::json::Parse(CardsDataSchema(t).JsonData);
  const auto& graphs = json.at("graphs").as_array();
  ASSERT_EQ(graphs.size(), 3u);
  EXPECT_EQ(graphs[0].at("graphIndex"), 0);
  EXPECT_EQ(graphs[1].at("graphIndex"), 0);
  EXPECT_EQ(graphs[2].at("ownerTrigger"), "OnPlay");
  EXPECT_EQ(graphs[2].at("graphIndex"), 1);

  Corvane::Test::BattleWorld world;
  struct Case {
    const char* name;
    boost::json::object blackboard;
    std::string assertion;
  };
  // Each case adds the variable that the one before it lacked, so the checks are met in their
  // order: id, card type, subtype, mana cost. A new required variable has to be added to the later
  // cases too.
  const Case cases[] = {
      {"no id", {{"CardType", 0}}, "Design_01 doesn't have an ID on it"},
      {"no card type", {{"ID", "x"}}, "Design_01 doesn't have a card type"},
      {"no sub type", {{"ID", "x"}, {"CardType", 0}}, "Design_01 doesn't have a sub type"},
      {"no mana cost", {{"ID", "x"}, {"CardType", 2}, {"SubType", boost::json::array{}}},
       "Design_01 doesn't have a mana cost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContentTemplate bad;
    bad.TolvarID = "Design_01";
    bad.Blackboard = c.blackboard;
    EXPECT_THROW(CardsDataSchema{bad}, std::runtime_error);
    ASSERT_FALSE(world.assertions().empty());
    // Assertions pile up over the loop, so the last one is the one this case raised.
    EXPECT_NE(world.assertions().back().find(c.assertion), std::string::npos) << world.assertions().back();
  }
  ContentTemplate land;
  land.TolvarID = "Land_01";
  // A land with a mana cost is not refused: the cost of 1 is read as 0 and one assertion is
  // logged, unlike the missing variables above, which throw.
  land.Blackboard = {{"ID", "l"}, {"CardType", 4}, {"SubType", boost::json::array{}}, {"ManaCost", 1}};
  const std::size_t before = world.assertions().size();
  EXPECT_EQ(CardsDataSchema(land).Cost, 0);
  ASSERT_EQ(world.assertions().size(), before + 1);
  EXPECT_NE(world.assertions().back().find("Land_01 is a land but has a mana cost"), std::string::npos);
}

TEST(ContentExportTest, OtherTemplateKindsAndCardSets) {
  ContentTemplate hero;
  hero.Blackboard = {{"ID", "hero-1"}, {"Name", "Ash"}, {"Full Name", "Ash of the Vale"}, {"Color", 4}};
  hero.SortOrder = 2;
  const WayriderDataSchema w(hero);
  const std::string pg = w.ToInsertString();
  // Compares the insert up to the conflict clause; the end of the statement is checked on its own
  // below.
  EXPECT_EQ(pg.substr(0, pg.find("\nON CONFLICT")),
            "INSERT INTO wayriders (id, name, full_name, color, sort_order, visible) VALUES \n"
            "('hero-1', 'Ash', 'Ash of the Vale', 4, 2, True)");
  EXPECT_TRUE(pg.ends_with("SET json_data = EXCLUDED.json_data;\n"));
  // The SQLite row has fewer columns, and its JSON is compact, with the members in the template's
  // order and an empty graphs list at the end.
  EXPECT_EQ(w.ToSqliteInsertString(),
            "INSERT INTO wayriders (id, name, json_data) VALUES ('hero-1', 'Ash', '{\"ID\":\"hero-1\",\"Name\":\"Ash\","
            "\"Full Name\":\"Ash of the Vale\",\"Color\":4,\"graphs\":[]}');");

  ContentTemplate ench;
  ench.Blackboard = {{"ID", "e-1"}, {"Name", "Mist"}};
  const std::string e = EnchantmentDataSchema(ench).ToInsertString();
  // The indented JSON stands twice in the statement, once as the inserted value and once in the
  // update, so both copies must match the template.
  EXPECT_EQ(e,
            "INSERT INTO enchantments (id, enchantment_name, json_data) VALUES ('e-1', 'Mist', '{\n  \"ID\": \"e-1\",\n"
            "  \"Name\": \"Mist\",\n  \"graphs\": []\n}') ON CONFLICT (id) DO UPDATE SET json_data = '{\n  \"ID\": "
            "\"e-1\",\n  \"Name\": \"Mist\",\n  \"graphs\": []\n}';\n\n");

  ContentTemplate pawn;
  pawn.TolvarID = "P_1";
  pawn.Blackboard = {{"ID", "p-1"}};
  EXPECT_EQ(PawnsDataSchema(pawn).ToSqliteInsertString(),
            "INSERT INTO pawns (id, tolvar_id, json_data) VALUES ('p-1', 'P_1', '{\"ID\":\"p-1\",\"graphs\":[]}');");
  // The id is the number of the enum member, which can be negative, and visible is written as 0 or
  // 1.
  EXPECT_EQ(CardSetSqliteInsertString(GameConstants::CardSet::Debug, false),
            "INSERT INTO card_sets (id, name, visible) VALUES (-2, 'Debug', 0);");
}

}  // namespace
}  // namespace Corvane
