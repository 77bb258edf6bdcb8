/*
 * Turns one bot asset into SQL text and checks its ids and hero. Cards come in through
 * FromBlackboard, which copies a template's variables into a plain struct, and go out as rows
 * through ToDeckInventoryInsertString. The bot-player exports share one tuple from
 * BotPlayerValues, and whatever needs the hero goes through Hero(), which throws when there is
 * none. No export calls IsValid, so a caller who wants those checks runs it first. Only the
 * inventory export changes the asset, leaving Deck sorted.
 */
#include "devtools/BotPlayerData.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>

#include "app/Localization.h"
#include "common/SqlLiteral.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Guid.h"
#include "platform/graph/Blackboard.h"

ENGINE_TYPE(Corvane::BotPlayerData, engine::DataAsset);

namespace Corvane {

namespace {

using Rarity = SharedConstants::CardRarity;
using Color = SharedConstants::Color;

template <class E>
std::string EnumName(E value) {
  // The null default marks a value without a described name; it is then written as its number
  // instead of building a string from null.
  const char* name = boost::describe::enum_to_string(value, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(value));
}

// A text for a "-- " comment: a line break would end the comment and let
// the rest run as SQL.
std::string CommentText(std::string text) {
  // Each character is replaced by itself, so a "\r\n" pair becomes two blanks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

template <class E>
std::optional<E> ReadEnum(const platform::graph::Blackboard& b, std::string_view name) {
  // The enumeration is tried first, then the integer, which is cast without a range check. A
  // variable found as neither gives no value, which the sort and the rarity counts treat
  // differently from a zero.
  if (const E* e = b.GetValue<E>(name)) return *e;
  if (const int32_t* i = b.GetValue<int32_t>(name)) return static_cast<E>(*i);
  return std::nullopt;
}

std::string ColorLetters(int32_t colors) {
  std::string letters;
  for (Color c : {Color::Colorless, Color::White, Color::Blue, Color::Black, Color::Red, Color::Green}) {
    const int32_t bit = static_cast<int32_t>(c);
    // A colour whose value is zero has no bit to test, so it never adds a letter.
    if (bit == 0 || (colors & bit) == 0) continue;
    // Blue is written as U because Black already takes the B.
    letters += c == Color::Blue ? 'U' : EnumName(c)[0];
  }
  return letters;
}

// The integer after the last "_" of a card object's name (0 without one).
int64_t NameNumber(const std::string& name) {
  const auto pos = name.rfind('_');
  if (pos == std::string::npos) return 0;
  int64_t n = 0;
  const char* first = name.data() + pos + 1;
  // A failed parse leaves n at 0, and parsing stops at the first character that is no digit:
  // "Card_12b" gives 12, "Card_x" gives 0.
  std::from_chars(first, name.data() + name.size(), n);
  return n;
}

}  // namespace

BotDeckCard BotDeckCard::FromBlackboard(const platform::graph::Blackboard& blackboard) {
  BotDeckCard card;
  card.ObjectName = blackboard.gameObject().name();
  // Without an "ID" variable the card keeps an empty Id; nothing is reported here.
  if (const std::string* id = blackboard.GetValue<std::string>("ID")) card.Id = *id;
  card.Rarity = ReadEnum<SharedConstants::CardRarity>(blackboard, "Rarity");
  if (const int32_t* mana = blackboard.GetValue<int32_t>("ManaCost")) card.ManaCost = *mana;
  if (auto color = ReadEnum<SharedConstants::Color>(blackboard, "Color"))
    card.Color = static_cast<int32_t>(*color);
  return card;
}

const std::vector<SharedConstants::MatchType> BotPlayerData::BotMatchTypeSortOrder = {
    SharedConstants::MatchType::Default,   SharedConstants::MatchType::EasyBots,
    SharedConstants::MatchType::TEST_BOT,  SharedConstants::MatchType::Practice,
    SharedConstants::MatchType::NUE1,      SharedConstants::MatchType::NUE2,
    SharedConstants::MatchType::TUTORIAL1, SharedConstants::MatchType::TUTORIAL2,
    SharedConstants::MatchType::TUTORIAL3, SharedConstants::MatchType::TUTORIAL4,
    SharedConstants::MatchType::TUTORIAL5};

const std::vector<std::string> BotPlayerData::BotNameSortOrder = {"Pyrelle", "Halder", "Miren",  "Sedrine",
                                                                  "Lioma",   "Rukan",  "Dolmak", "Nauvi"};

// Each asset starts with its own copy of this map, so editing one asset's overrides leaves the
// others alone. Types not listed, such as Default and Practice, fall back to their enumeration
// name in GetDeckName.
std::map<SharedConstants::MatchType, std::string> BotPlayerData::DefaultOverrides() {
  using M = SharedConstants::MatchType;
  return {{M::EasyBots, "Easy"},       {M::TEST_BOT, "Test"},       {M::TUTORIAL1, "Tutorial1"},
          {M::TUTORIAL2, "Tutorial2"}, {M::TUTORIAL3, "Tutorial3"}, {M::TUTORIAL4, "Tutorial4"},
          {M::TUTORIAL5, "Tutorial5"}};
}

bool BotPlayerData::IsValid(std::string& errorMessage) const {
  // The result is read from the message, so text left by an earlier call would make a valid asset
  // fail. All checks run and later ones overwrite: a bad Id together with no wayrider reports the
  // wayrider.
  errorMessage.clear();
  if (!engine::Guid::Parse(Id)) errorMessage = "ID must parse to a GUID";
  if (!engine::Guid::Parse(DeckId)) errorMessage = "Deck ID must parse to a GUID";
  if (!Wayrider) errorMessage = "Bot wayrider must be specified";
  return errorMessage.empty();
}

const WayriderInfo& BotPlayerData::Hero() const {
  if (!Wayrider) throw std::invalid_argument("Bot wayrider must be specified");
  return *Wayrider;
}

std::string BotPlayerData::HeroName() const { return Hero().name(); }

std::string BotPlayerData::GetDeckName() const {
  auto it = MatchTypeStringOverrides.find(MatchType);
  // EasyBots with a hero named Miren gives "EasyMiren".
  return (it != MatchTypeStringOverrides.end() ? it->second : EnumName(MatchType)) + HeroName();
}

std::string BotPlayerData::GetLocKey(const BotDeckCard& card) { return card.ObjectName + "_Name"; }

std::string BotPlayerData::CardName(const BotDeckCard& card) const {
  const std::string key = GetLocKey(card);
  const std::string text = Localize ? Localize(key) : Localization::GetLocalizedString(key);
  // Getting the key back means there is no translation. For "Card_12" the key is "Card_12_Name",
  // and the object name is shown instead of that key.
  return text != key ? text : card.ObjectName;
}

std::string BotPlayerData::ToPlayerProfileInsertString() const {
  // Just the parenthesized row, with no INSERT, comma or semicolon; the caller adds those, and any
  // separator must come before the "-- " comment text.
  return "(" + SqlLiteral(Id, "Id") + ", " + SqlLiteral(ExternalId, "ExternalId") + ", 0, 0, 0, 0, 0, 0)";
}

std::string BotPlayerData::ToPlayerProfileCommentString() const {
  return " -- " + CommentText(GetDeckName());
}

std::string BotPlayerData::ToDeckInsertString() const {
  return "(" + SqlLiteral(DeckId, "DeckId") + ", " + SqlLiteral(Id, "Id") + ", " +
         SqlLiteral(Hero().WayriderId, "Wayrider.Id") + ", " + SqlLiteral(GetDeckName(), "deck name") + ")";
}

std::string BotPlayerData::BotPlayerValues() const {
  // The order of values must match the column list in ToSqliteInsertString. The match type goes in
  // under its enumeration name, not the override used for deck names.
  return "(" + SqlLiteral(Id, "Id") + ", " + SqlLiteral(ExternalId, "ExternalId") + ", " +
         SqlLiteral(DeckId, "DeckId") + ", " + SqlLiteral(Hero().WayriderId, "Wayrider.Id") + ", " +
         SqlLiteral(HeroName(), "Wayrider.Name") + ", " + SqlLiteral(EnumName(MatchType), "MatchType") +
         ", '{}')";
}

std::string BotPlayerData::ToBotPlayerInsertString() const { return BotPlayerValues(); }

std::string BotPlayerData::ToSqliteInsertString() const {
  return std::string("INSERT INTO ") + BotPlayerTableName + " (" + PlayerIdColumnName + ", " +
         ExternalPlayerIdColumnName + ", " + DeckIdColumnName + ", " + WayriderIdColumnName + ", " +
         NameColumnName + ", " + GameModeColumnName + ", " + ParameterColumnName + ")" + " VALUES " +
         BotPlayerValues();
}

std::string BotPlayerData::ToDeckInventoryInsertString() {
  // An empty deck gives no SQL at all, not even the DELETE, so rows already stored for it stay.
  if (Deck.empty()) return {};
  std::map<Rarity, int> counts;
  for (const BotDeckCard& card : Deck) {
    // Cards without a rarity are missing from these totals but still get their row below.
    if (card.Rarity) ++counts[*card.Rarity];
  }
  const std::string deckName = GetDeckName();
  // Deleting the deck's rows first lets the export be run again without doubling them. The closing
  // "--" opens a comment that the rarity totals fill, for example " C: [3] R: [2]".
  std::string sql = std::string("DELETE FROM ") + DeckInventoryTableName + " WHERE " + DeckIdColumnName +
                    " = " + SqlLiteral(DeckId, "DeckId") + "; --";
  for (Rarity r :
       {Rarity::Signature, Rarity::Base, Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Mythic}) {
    auto it = counts.find(r);
    if (it == counts.end()) continue;
    sql += " " + std::string(1, EnumName(r)[0]) + ": [" + std::to_string(it->second) + "]";
  }
  // The leading line break ends the totals comment; without it the INSERT would be part of that
  // comment.
  sql += std::string("\nINSERT INTO ") + DeckInventoryTableName + " (" + DeckIdColumnName + ", " +
         CardIdColumnName + ", " + VariationTypeIdColumnName + ") VALUES -- " + CommentText(deckName);

  // Card order, first difference decides: no mana cost first, lower cost;
  // no colour first, fewer colours, lower colour value; unlocalized first;
  // two localized names ordinally; two unlocalized by the number after the
  // last "_" of their object names.
  struct Keyed {
    BotDeckCard card;
    std::optional<std::string> localized;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(Deck.size());
  for (BotDeckCard& card : Deck) {
    const std::string name = CardName(card);
    // Names are looked up once per card before sorting, so the comparison makes no localization
    // calls. A translation equal to the object name counts as unlocalized.
    keyed.push_back({card, name != card.ObjectName ? std::optional<std::string>(name) : std::nullopt});
  }
  // Being stable, the sort keeps cards that tie on everything in their deck order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Presence is compared before value, so the dereferences that follow are reached with both
    // sides set or both missing. Costs none, 2, 0 sort as none, 0, 2.
    if (a.card.ManaCost.has_value() != b.card.ManaCost.has_value()) return !a.card.ManaCost.has_value();
    if (a.card.ManaCost && *a.card.ManaCost != *b.card.ManaCost) return *a.card.ManaCost < *b.card.ManaCost;
    if (a.card.Color.has_value() != b.card.Color.has_value()) return !a.card.Color.has_value();
    if (a.card.Color) {
      // The number of colours outranks the value: a set of 3 has two bits and sorts after a single
      // colour of 4.
      const int ca = std::popcount(static_cast<uint32_t>(*a.card.Color));
      const int cb = std::popcount(static_cast<uint32_t>(*b.card.Color));
      if (ca != cb) return ca < cb;
      if (*a.card.Color != *b.card.Color) return *a.card.Color < *b.card.Color;
    }
    if (a.localized.has_value() != b.localized.has_value()) return !a.localized.has_value();
    if (a.localized) return *a.localized < *b.localized;
    // Comparing numbers puts "Card_2" before "Card_10", which comparing text would reverse.
    return NameNumber(a.card.ObjectName) < NameNumber(b.card.ObjectName);
  });
  for (size_t i = 0; i < keyed.size(); ++i) {
    Deck[i] = keyed[i].card;
    const BotDeckCard& card = Deck[i];
    sql += "\n  (" + SqlLiteral(DeckId, "DeckId") + ", " + SqlLiteral(card.Id, "card ID") + ", 0)";
    // The comma or semicolon has to come before the "-- " comment, which would otherwise swallow
    // it.
    sql += i + 1 == keyed.size() ? ";" : ",";
    // A missing cost is shown as 0 here, though it sorts ahead of a real 0.
    sql += " -- " + std::to_string(card.ManaCost.value_or(0)) + " " + ColorLetters(card.Color.value_or(0)) +
           " " + CommentText(keyed[i].localized.value_or(card.ObjectName));
  }
  return sql;
}

}  // namespace Corvane
