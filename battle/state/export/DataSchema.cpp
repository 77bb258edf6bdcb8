/*
 * Builds the SQL text for one content template, as a PostgreSQL upsert or a SQLite insert. The
 * base constructor checks the ID and assembles JsonData from the blackboard and the graphs; the
 * derived constructors then pull the variables their kind needs out of the stored template. The
 * insert methods only read those fields, turn them into literals and fill numbered placeholders
 * through Format, so the order of each argument list must match the numbers in its statement.
 * Missing or mistyped variables surface during construction, before any SQL is made.
 */
#include "battle/state/export/DataSchema.h"

#include <map>
#include <stdexcept>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json/serialize.hpp>

#include "common/Format.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "common/SqlLiteral.h"
#include "platform/json/Json.h"

namespace Corvane {

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. Doubling the backslash in a\b puts two at index 1 and goes on from index 3.
// The searched text must not be empty, or the loop would match forever.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Gives the described member name, or the number as text when the value has none, so a numeric
// value that EnumValue or EnumOf let through still prints.
template <class E>
std::string NameOf(E e) {
  const char* n = boost::describe::enum_to_string(e, nullptr);
  return n ? n : std::to_string(static_cast<int32_t>(e));
}

// Accepts a number as it stands or a member name, like EnumOf in the template loader, but its
// error shows the offending value after the variable's name.
template <class E>
E EnumValue(const boost::json::value& v, std::string_view what) {
  if (const auto* n = v.if_int64()) return static_cast<E>(*n);
  if (const auto* s = v.if_string()) {
    E e{};
    if (boost::describe::enum_from_string(s->c_str(), e)) return e;
  }
  throw std::runtime_error(std::string(what) + ": " + platform::json::Serialize(v) + " is no member");
}

// Writes a value at the current position without indenting its first line, because the caller has
// already placed it after a key or an indent. Contents go one level deeper and the closing bracket
// returns to this level: {"a":[1]} at depth 0 puts "a" after two blanks, 1 after four, the "]"
// after two and the "}" after none.
void Pretty(const boost::json::value& v, std::string& out, int depth) {
  const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string close(static_cast<std::size_t>(depth) * 2, ' ');
  if (const auto* o = v.if_object()) {
    // Empty objects and arrays stay on one line; the general path would put a blank line between
    // their brackets.
    if (o->empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [k, value] : *o) {
      if (!first) out += ",\n";
      first = false;
      // The key is serialized as a JSON string so that quotes and control characters in it stay
      // escaped.
      out += indent + boost::json::serialize(boost::json::string_view(k)) + ": ";
      Pretty(value, out, depth + 1);
    }
    out += "\n" + close + "}";
  } else if (const auto* a = v.if_array()) {
    if (a->empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (i) out += ",\n";
      out += indent;
      Pretty((*a)[i], out, depth + 1);
    }
    out += "\n" + close + "]";
  } else {
    out += platform::json::Serialize(v);
  }
}

// Used for the boolean slots of the PostgreSQL statements; the SQLite statements write 1 or 0
// instead.
const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// The template is moved into _template first, and everything after reads it from there, since
// Require and Find look only at the member.
DataSchema::DataSchema(ContentTemplate t) : _template(std::move(t)) {
  const auto& id = Require("ID", "{0} doesn't have an ID on it");
  // Require accepts a variable that is present but JSON null, so the type is tested separately.
  if (!id.is_string()) throw std::runtime_error(_template.TolvarID + ": ID is no text");
  ID = id.as_string();
  // Works on a copy, so the stored blackboard does not gain the "graphs" entry.
  boost::json::object doc = _template.Blackboard;
  boost::json::array graphs;
  std::map<std::string, int32_t> counts;
  for (const auto& g : _template.Graphs) {
    // Owners without a graph are skipped before counting and use up no index.
    if (g.graph.is_null()) continue;
    // A new trigger starts at -1 and is raised before use, so its first graph gets 0. Triggers A,
    // A, B in this order give the indexes 0, 1, 0.
    auto [it, fresh] = counts.try_emplace(g.trigger, -1);
    const int32_t index = ++it->second;
    graphs.push_back(boost::json::object{{"graph", g.graph}, {"ownerTrigger", g.trigger}, {"graphIndex", index}});
  }
  // Written even when there are no graphs, as an empty array, and it replaces a blackboard
  // variable that is also called "graphs".
  doc["graphs"] = std::move(graphs);
  JsonData = ReplaceAll(platform::json::Serialize(doc), "\r\n", "\n");
}

// Returns null only when the name is absent; a variable holding JSON null still yields a pointer.
// The pointer leads into _template.Blackboard and holds only as long as that object is not
// changed.
const boost::json::value* DataSchema::Find(std::string_view name) const {
  const auto it = _template.Blackboard.find(name);
  return it == _template.Blackboard.end() ? nullptr : &it->value();
}

const boost::json::value& DataSchema::Require(std::string_view name, std::string_view assertFormat) const {
  const auto* v = Find(name);
  Tolvar::Log::AssertNotNull(v, assertFormat, _template.TolvarID);
  // Throws on its own account after the assertion, so a null pointer never reaches the dereference
  // below.
  if (!v) throw std::runtime_error(Format(assertFormat, _template.TolvarID));
  return *v;
}

// Neither pass adds a character the other looks for, so the result does not hinge on their order.
// The text it's \n, with a literal backslash, becomes it''s \\n.
std::string DataSchema::PrepJsonForSqlInsert(const std::string& json) {
  return ReplaceAll(ReplaceAll(json, "\\", "\\\\"), "'", "''");
}

// Throws when the text does not parse. Going through the parser also means that the old spacing is
// dropped rather than kept.
std::string DataSchema::ToPrettyJson(const std::string& json) {
  std::string out;
  Pretty(platform::json::Parse(json), out, 0);
  return out;
}

// Indented, then quoted: preparing first would break JSON that holds escapes.
std::string DataSchema::PostgresJson() const { return SqlLiteral(ToPrettyJson(JsonData), "json_data"); }

// As it is: backslashes and "$" are content ("$type", escapes).
std::string DataSchema::SqliteJson() const { return SqlLiteral(JsonData, "json_data"); }

// By the time this body runs, the base has consumed t, so the code reads _template and the lookup
// helpers instead of the parameter.
CardsDataSchema::CardsDataSchema(ContentTemplate t) : DataSchema(std::move(t)) {
  CardType = EnumValue<SharedConstants::CardType>(Require("CardType", "{0} doesn't have a card type"), "CardType");
  for (const auto& s : Require("SubType", "{0} doesn't have a sub type").as_array())
    SubType.push_back(EnumValue<SharedConstants::SubType>(s, "SubType"));
  const auto* cost = Find("ManaCost");
  // A land takes no cost from the file: Cost keeps its default of 0, and a ManaCost that is
  // present only triggers the assertion. Every other type must have one.
  if (CardType == SharedConstants::CardType::Land) {
    Tolvar::Log::Assert(cost == nullptr, "{0} is a land but has a mana cost", _template.TolvarID);
  } else {
    Cost = Require("ManaCost", "{0} doesn't have a mana cost").to_number<int32_t>();
  }
  // Power and Health are optional and stay 0 when absent, but a value that is no number, or does
  // not fit int32_t, throws.
  if (const auto* p = Find("Power")) Power = p->to_number<int32_t>();
  if (const auto* h = Find("Health")) Health = h->to_number<int32_t>();
  Keywords = std::string(NullValue);
  if (const auto* k = Find(SharedConstants::KeyWordsKey); k && k->is_array() && !k->as_array().empty()) {
    std::string names;
    for (const auto& m : k->as_array()) {
      // An entry may be the keyword itself or an object that carries it under "Keyword"; both
      // forms may be mixed in one list.
      const auto& keyword = m.is_object() && m.as_object().contains("Keyword") ? m.at("Keyword") : m;
      names += NameOf(EnumValue<SharedConstants::KeyWords>(keyword, "KeyWords")) + ",";
    }
    // Each name was added with a comma after it, so two keywords A and B read "A,B," here and lose
    // the last character.
    if (names.ends_with(",")) names.pop_back();
    Keywords = names;
  }
  // Lenient where the keywords are strict: an entry without a text LocsID is left out silently,
  // while an unknown keyword throws.
  if (const auto* tips = Find(SharedConstants::TooltipList); tips && tips->is_array())
    for (const auto& tip : tips->as_array())
      if (tip.is_object() && tip.as_object().contains("LocsID") && tip.at("LocsID").is_string())
        Tooltips.emplace_back(tip.at("LocsID").as_string());
}

// The position in args is the placeholder number, from {0} for the id to {18} for the JSON. A new
// column therefore needs a matching change in the column list, the VALUES list, the update list
// and args, and an argument inserted in the middle shifts all the later numbers. Without subtypes
// the slot is an unquoted NULL, while an empty tooltip list becomes empty quoted text.
std::string CardsDataSchema::ToInsertString() const {
  const auto& t = _template;
  std::string subTypes;
  for (std::size_t i = 0; i < SubType.size(); ++i) subTypes += (i ? "," : "") + NameOf(SubType[i]);
  std::string tooltips;
  for (std::size_t i = 0; i < Tooltips.size(); ++i) tooltips += (i ? "," : "") + Tooltips[i];
  const std::string id = SqlLiteral(ID, "id");
  const std::vector<std::string> args = {
      id,
      SqlLiteral(t.TolvarID, "tolvar_id"),
      SqlLiteral(NameOf(CardType), "card_type"),
      SubType.empty() ? std::string(NullValue) : SqlLiteral(subTypes, "card_sub_type"),
      std::to_string(Cost),
      std::to_string(Power),
      std::to_string(Health),
      std::to_string(static_cast<int32_t>(t.Color)),
      SqlLiteral(NameOf(t.Rarity), "rarity"),
      t.WayriderID.empty() ? std::string(NullValue) : SqlLiteral(t.WayriderID, "wayrider_id"),
      Bool(t.Legendary),
      std::to_string(static_cast<int32_t>(t.SetID)),
      SqlLiteral(Keywords, "keywords"),
      SqlLiteral(tooltips, "tooltips"),
      t.AdditionalSet ? SqlLiteral(NameOf(*t.AdditionalSet), "set_icon_override") : std::string("null"),
      t.AdditionalRarity ? SqlLiteral(NameOf(*t.AdditionalRarity), "rarity_icon_override") : std::string("null"),
      std::to_string(t.AllowedCount),
      Bool(t.Visible),
      PostgresJson(),
  };
  // The card row comes first, followed by the rows that refer to it through card_id. Running the
  // text again updates the card and its JSON but leaves existing variation rows alone.
  return Format(
      "INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, "
      "legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES\n"
      "({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}, {17})\n"
      "ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = "
      "EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = "
      "EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, "
      "set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = "
      "EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = "
      "EXCLUDED.allowed_count, visible = EXCLUDED.visible;\n"
      "INSERT INTO card_variations (card_id, variation_type_id) VALUES ({0}, 0) ON CONFLICT DO NOTHING;\n"
      "INSERT INTO card_variations (card_id, variation_type_id) VALUES ({0}, 1) ON CONFLICT DO NOTHING;\n"
      "INSERT INTO card_json_data (card_id, json_data) VALUES ({0}, {18}) ON CONFLICT (card_id) DO UPDATE SET json_data "
      "= EXCLUDED.json_data;",
      args);
}

// Here the JSON sits in the card row itself instead of in card_json_data, and there is no conflict
// clause, so an existing row is not updated.
std::string CardsDataSchema::ToSqliteInsertString() const {
  const auto& t = _template;
  return Format("INSERT INTO cards (id, tolvar_id, color, json_data, visible, set_id) VALUES ({0}, {1}, {2}, {3}, {4}, "
                "{5});",
                std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(t.TolvarID, "tolvar_id"),
                                         std::to_string(static_cast<int32_t>(t.Color)), SqliteJson(),
                                         t.Visible ? "1" : "0", std::to_string(static_cast<int32_t>(t.SetID))});
}

// Rarity is written by name but color and set as numbers. Unlike cards, the JSON is a column of
// the same row, so one statement is enough.
std::string PawnsDataSchema::ToInsertString() const {
  const auto& t = _template;
  return Format(
      "INSERT INTO pawns (id, tolvar_id, color, rarity, wayrider_id, legendary, set_id, allowed_count, visible, "
      "json_data) VALUES\n"
      "({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, \n"
      "{9}) \n"
      "ON CONFLICT (id) DO UPDATE SET color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = "
      "EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary,set_id = EXCLUDED.set_id, allowed_count = "
      "EXCLUDED.allowed_count, visible = EXCLUDED.visible, json_data = EXCLUDED.json_data;",
      std::vector<std::string>{
          SqlLiteral(ID, "id"), SqlLiteral(t.TolvarID, "tolvar_id"), std::to_string(static_cast<int32_t>(t.Color)),
          SqlLiteral(NameOf(t.Rarity), "rarity"),
          t.WayriderID.empty() ? std::string(NullValue) : SqlLiteral(t.WayriderID, "wayrider_id"), Bool(t.Legendary),
          std::to_string(static_cast<int32_t>(t.SetID)), std::to_string(t.AllowedCount), Bool(t.Visible),
          PostgresJson()});
}

std::string PawnsDataSchema::ToSqliteInsertString() const {
  return Format("INSERT INTO pawns (id, tolvar_id, json_data) VALUES ({0}, {1}, {2});",
                std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(_template.TolvarID, "tolvar_id"),
                                         SqliteJson()});
}

// Name and Full Name are optional and stay empty when absent; a value that is no text throws.
WayriderDataSchema::WayriderDataSchema(ContentTemplate t) : DataSchema(std::move(t)) {
  if (const auto* c = Find("Color")) Color = static_cast<SharedConstants::Color>(c->to_number<int32_t>());
  if (const auto* n = Find("Name")) Name = n->as_string();
  if (const auto* f = Find("Full Name")) FullName = f->as_string();
  // These two come from the template's host properties, not from the blackboard, so the template's
  // defaults replace the ones in this class.
  Visible = _template.Visible;
  SortOrder = _template.SortOrder;
}

// The update assigns one row of values to another by position, so both column lists have to keep
// the same order. The JSON goes to a table of its own, under the same id.
std::string WayriderDataSchema::ToInsertString() const {
  return Format(
      "INSERT INTO wayriders (id, name, full_name, color, sort_order, visible) VALUES \n"
      "({0}, {1}, {2}, {3}, {4}, {5})\n"
      "ON CONFLICT (id) DO UPDATE SET (name, full_name, color, sort_order, visible) = (EXCLUDED.name, "
      "EXCLUDED.full_name, EXCLUDED.color, EXCLUDED.sort_order, EXCLUDED.visible);\n"
      "INSERT INTO wayrider_json_data (wayrider_id, json_data) VALUES ({0}, {6}) ON CONFLICT (wayrider_id) DO UPDATE "
      "SET json_data = EXCLUDED.json_data;\n",
      std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(Name, "name"), SqlLiteral(FullName, "full_name"),
                               std::to_string(static_cast<int32_t>(Color)), std::to_string(SortOrder), Bool(Visible),
                               PostgresJson()});
}

std::string WayriderDataSchema::ToSqliteInsertString() const {
  return Format("INSERT INTO wayriders (id, name, json_data) VALUES ({0}, {1}, {2});",
                std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(Name, "name"), SqliteJson()});
}

// Name is mandatory here, unlike for a wayrider, and the type test gives an error with the design
// id for a name that is present but no text.
EnchantmentDataSchema::EnchantmentDataSchema(ContentTemplate t) : DataSchema(std::move(t)) {
  const auto& name = Require("Name", "{0} doesn't have a name");
  if (!name.is_string()) throw std::runtime_error(_template.TolvarID + ": Name is no text");
  Name = name.as_string();
}

// {2} appears twice, so the whole indented JSON literal is written out once for the insert and
// once for the update.
std::string EnchantmentDataSchema::ToInsertString() const {
  return Format("INSERT INTO enchantments (id, enchantment_name, json_data) VALUES ({0}, {1}, {2}) ON CONFLICT (id) "
                "DO UPDATE SET json_data = {2};\n\n",
                std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(Name, "enchantment_name"), PostgresJson()});
}

// Uses the compact JSON, where the PostgreSQL form above uses the indented one.
std::string EnchantmentDataSchema::ToSqliteInsertString() const {
  return Format("INSERT INTO enchantments (id, enchantment_name, json_data) VALUES ({0}, {1}, {2});",
                std::vector<std::string>{SqlLiteral(ID, "id"), SqlLiteral(Name, "enchantment_name"), SqliteJson()});
}

// The set's number is the id and its member name the name. A set without a described name gets its
// number in both places, the second time as quoted text.
std::string CardSetSqliteInsertString(GameConstants::CardSet set, bool visible) {
  return Format("INSERT INTO card_sets (id, name, visible) VALUES ({0}, {1}, {2});",
                std::vector<std::string>{std::to_string(static_cast<int32_t>(set)), SqlLiteral(NameOf(set), "name"),
                                         visible ? "1" : "0"});
}

}  // namespace Corvane
