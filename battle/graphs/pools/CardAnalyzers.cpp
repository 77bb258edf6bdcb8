/*
 * Decides whether a card fits the filters of a card pool. A Validate method checks that the
 * blackboard and the key are there, reads the value and returns an empty string when the card
 * passes, or the reason when it does not. The type and rarity analyzers supply a name to one
 * shared flag test; the others compare numbers, lists or colour bits themselves. Filter lists are
 * mostly dereferenced unchecked, so they must be set before Validate runs, which IsValid tests for
 * colours and keywords.
 */
#include "battle/graphs/pools/CardAnalyzers.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/protocol/BBValueConversion.h"
#include "common/MathUtils.h"

#include "battle/protocol/BBVariables.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordModel.h"

namespace Corvane {
namespace {

// A value with no enumerator of its own, such as a combination of flags, comes out as its number
// instead of failing.
template <class E>
std::string EnumName(E t) {
  const char* name = boost::describe::enum_to_string(t, nullptr);
  return name ? name : std::to_string(static_cast<int32_t>(t));
}

// Accepts digits alone: an empty text or one with a sign, such as "-1", is not decimal. Callers
// rely on this so that std::stoi has something it can parse.
bool IsDecimal(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

// The card's value is turned into a name by CardName and then parsed as a pool flag, so the two
// enums are tied by the spelling of their members, not by their numbers. A name the pool enum
// lacks is reported as a failed cast.
template <class Proxy>
std::string PoolFlagAnalyzer<Proxy>::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey(_variable)) return _missing;
  const std::string name = CardName(card);
  Proxy flag{};
  if (!boost::describe::enum_from_string(name.c_str(), flag))
    return "Cannot cast " + name + " as " +
           (std::is_same_v<Proxy, SharedConstants::ProxyCardTypeForPools> ? "ProxyCardTypeForPools"
                                                                          : "ProxyCardRarityForPools");
  // One shared bit is enough. With a mask of 6, a flag of 4 gives 4 and passes, while a flag of 1
  // gives 0 and is a mismatch.
  if ((static_cast<int32_t>(flag) & static_cast<int32_t>(_valid)) == 0)
    return std::string(_mismatch) + ": " + name + " vs " + Names();
  return {};
}

// Lists the enumerators that share a bit with the mask, in the order the enum describes them. An
// enumerator of value zero never appears.
template <class Proxy>
std::string PoolFlagAnalyzer<Proxy>::Names() const {
  std::string out;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Proxy>>([&](auto D) {
    if ((static_cast<int32_t>(D.value) & static_cast<int32_t>(_valid)) == 0) return;
    if (!out.empty()) out += ", ";
    out += D.name;
  });
  return out;
}

template <class Proxy>
int PoolFlagAnalyzer<Proxy>::BitCount() const {
  // std::popcount takes unsigned types only, hence the cast.
  return std::popcount(static_cast<uint32_t>(_valid));
}

// The member templates are defined in this source file, so the two instantiations are made here
// for other files to link against.
template class PoolFlagAnalyzer<SharedConstants::ProxyCardTypeForPools>;
template class PoolFlagAnalyzer<SharedConstants::ProxyCardRarityForPools>;

// Reads the blackboard without a check; Validate calls it after making sure that the blackboard
// and the variable exist.
std::string CardTypeAnalyzer::CardName(const CardQueryData& card) const {
  return EnumName(card.Blackboard->GetValue<SharedConstants::CardType>("CardType"));
}

std::string RarityAnalyzer::CardName(const CardQueryData& card) const {
  std::string text = card.Blackboard->GetValue<std::string>("Rarity");
  // The rarity may arrive as a name or as a number in text. Nine digits at most keep the value
  // within int32 (999999999 is below 2147483647), so std::stoi cannot overflow; a longer number
  // stays as text.
  if (IsDecimal(text) && text.size() < 10)
    text = EnumName(static_cast<SharedConstants::CardRarity>(std::stoi(text)));
  return text;
}

std::string LegendaryAnalyzer::Validate(const CardQueryData& card) const {
  // A card without the value counts as not legendary: it fails a search for legendary cards and
  // passes a search for the others.
  if (!card.Blackboard || !card.Blackboard->ContainsKey("IsLegendary"))
    return ValidLegendaryStatus ? "IsLegendary not found in blackboard (looking for legendary cards)" : "";
  const VariableValue& raw = *card.Blackboard->VariablesMap.find("IsLegendary");
  bool legendary = false;
  // For integers just 1 means legendary, so 2 does not. Other types go through ConvertToBool, and
  // a value it cannot convert counts as not legendary.
  if (const auto* i = raw.get_if<int32_t>()) {
    legendary = *i == 1;
  } else if (const auto* l = raw.get_if<int64_t>()) {
    legendary = *l == 1;
  } else {
    std::any scratch;
    legendary = ConvertToBool(raw.AsAny(scratch)).value_or(false);
  }
  if (legendary == ValidLegendaryStatus) return {};
  return ValidLegendaryStatus ? "Card isn't legendary'" : "Card is legendary";
}

bool NumericalCardFilter::Evaluate(int32_t number) const {
  // A list of specific values takes over completely: with {1, 3} the number 3 passes and 2 fails,
  // whatever Relationship and Threshold say.
  if (!SpecificValues.empty())
    return std::find(SpecificValues.begin(), SpecificValues.end(), number) != SpecificValues.end();
  return MathUtils::Compare(Relationship, static_cast<float>(number), static_cast<float>(Threshold));
}

// Builds the phrase that follows "cards that" in the mismatch text, such as "have cost at most 3"
// or "have power of [1,2]". A relationship without a wording here puts the bare number after the
// verb.
std::string NumericalCardFilter::ToString() const {
  using K = SharedConstants::CardNumericalFilterType;
  using L = SharedConstants::LogicSigns;
  std::string out = FilterType == K::ByManaCost     ? "have cost "
                    : FilterType == K::ByPower      ? "have power "
                    : FilterType == K::ByHealth     ? "have health "
                    : FilterType == K::ByColorCount ? "have color count "
                                                    : "";
  if (!SpecificValues.empty()) {
    out += "of [";
    for (std::size_t i = 0; i < SpecificValues.size(); ++i)
      out += (i ? "," : "") + std::to_string(SpecificValues[i]);
    return out + "]";
  }
  out += Relationship == L::LessThanEqualTo      ? "at most "
         : Relationship == L::LessThan           ? "less than "
         : Relationship == L::GreaterThanEqualTo ? "at least "
         : Relationship == L::GreaterThan        ? "greater than "
         : Relationship == L::NotEqual           ? "not equal to "
                                                 : "";
  return out + std::to_string(Threshold);
}

std::string NumericalCardAnalyzer::Validate(const CardQueryData& card) const {
  using K = SharedConstants::CardNumericalFilterType;
  const char* variable = nullptr;
  const char* missing = nullptr;
  // Picks the blackboard key and the message for its absence together. An unknown filter kind
  // throws before the card is looked at.
  switch (Filter->FilterType) {
    case K::ByManaCost:
      variable = "ManaCost", missing = "Mana cost not found in blackboard";
      break;
    case K::ByPower:
      variable = "Power", missing = "Power not found in blackboard";
      break;
    case K::ByHealth:
      variable = "Health", missing = "Health not found in blackboard";
      break;
    case K::ByColorCount:
      variable = "Color", missing = "Card color not found in blackboard";
      break;
    default:
      throw std::out_of_range("numerical filter kind " +
                              std::to_string(static_cast<int32_t>(Filter->FilterType)));
  }
  if (!card.Blackboard || !card.Blackboard->ContainsKey(variable)) return missing;
  // The colour count is the number of bits set in the card's colour flags: a value of 5 has two
  // bits set and counts as 2. The other kinds read an integer directly.
  const int32_t number =
      Filter->FilterType == K::ByColorCount
          ? std::popcount(static_cast<uint32_t>(card.Blackboard->GetValue<SharedConstants::Color>("Color")))
          : card.Blackboard->GetValue<int32_t>(variable);
  if (Filter->Evaluate(number)) return {};
  return "Numerical mismatch: looking for cards that " + Filter->ToString() + ", but found " +
         std::to_string(number);
}

std::string CardSubTypeAnalyzer::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("SubType"))
    return "Card subtype not found in blackboard";
  const auto own = card.Blackboard->GetValue<platform::graph::ListRef<SharedConstants::SubType>>("SubType");
  // One subtype in common is enough. A key that is present with a null list skips the search and
  // ends in the mismatch text with no names for the card.
  if (own)
    for (SharedConstants::SubType t : *ValidCardSubTypes)
      if (std::find(own->begin(), own->end(), t) != own->end()) return {};
  auto joined = [](const platform::graph::ListRef<SharedConstants::SubType>& list) {
    std::string out;
    for (std::size_t i = 0; list && i < list->size(); ++i) out += (i ? ", " : "") + EnumName((*list)[i]);
    return out;
  };
  return "Card subtype mismatch: " + joined(own) + " vs " + joined(ValidCardSubTypes);
}

// Gives "have subtype [A]" for one entry and "have subtypes [A or B]" for two.
std::string CardSubTypeAnalyzer::GetDescriptor() const {
  std::string names;
  for (std::size_t i = 0; i < ValidCardSubTypes->size(); ++i)
    names += (i ? " or " : "") + EnumName((*ValidCardSubTypes)[i]);
  return std::string("have subtype") + (ValidCardSubTypes->size() > 1 ? "s" : "") + " [" + names + "]";
}

// Passes any card whose ID differs from the excluded one; a card without an ID is turned down,
// since it cannot be compared.
std::string CardExcluder::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("ID")) return "the card has no ID";
  return card.Blackboard->GetValue<std::string>("ID") == _excluded ? "the card is " + _excluded
                                                                   : std::string();
}

namespace {

// Joins the names of the set colours with a slash. Zero matches no enumerator and becomes
// "Colorless".
std::string ColorNames(SharedConstants::Color colors) {
  std::string out;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<SharedConstants::Color>>([&](auto D) {
    if (static_cast<int32_t>(D.value) == 0 ||
        (static_cast<int32_t>(D.value) & static_cast<int32_t>(colors)) == 0)
      return;
    out += (out.empty() ? "" : "/") + std::string(D.name);
  });
  return out.empty() ? "Colorless" : out;
}

}  // namespace

std::string ColorFilterData::ToString() const {
  const char* mode = boost::describe::enum_to_string(FilterMode, nullptr);
  return ColorNames(Colors) + " (" + (mode ? mode : std::to_string(static_cast<int32_t>(FilterMode))) + ")";
}

// Strict wants the same set of colours, Inclusive at least the wanted ones. With 3 wanted, a card
// of 7 passes Inclusive (7 & 3 is 3) but not Strict. With 0 wanted, Inclusive takes every card and
// Strict just the colourless ones.
bool ColorFilterData::Accepts(SharedConstants::Color card) const {
  const auto want = static_cast<int32_t>(Colors);
  const auto have = static_cast<int32_t>(card);
  switch (FilterMode) {
    case ColorFilterMode::Strict:
      return have == want;
    case ColorFilterMode::Inclusive:
      return (have & want) == want;
  }
  throw std::out_of_range("colour filter mode " + std::to_string(static_cast<int32_t>(FilterMode)));
}

// A single null filter makes the whole analyzer invalid, as does an absent or empty list.
bool ColorAnalyzer::IsValid() const {
  return Filters && !Filters->empty() &&
         std::all_of(Filters->begin(), Filters->end(), [](const auto& f) { return f != nullptr; });
}

std::string ColorAnalyzer::GetFilterDescription() const {
  std::string out;
  for (std::size_t i = 0; Filters && i < Filters->size(); ++i)
    out += (i ? " or " : "") + ((*Filters)[i] ? (*Filters)[i]->ToString() : std::string());
  return out;
}

std::string ColorAnalyzer::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("Color")) return "Card color not found in blackboard";
  const auto colors = card.Blackboard->GetValue<SharedConstants::Color>("Color");
  // The filters are alternatives, so the first one that accepts the card ends the search.
  for (const auto& f : *Filters)
    if (f && f->Accepts(colors)) return {};
  return "Card color mismatch: " + ColorNames(colors) + " vs " + GetFilterDescription();
}

// One non-empty inner list is enough here, even beside absent or empty ones.
bool KeyWordAnalyzer::IsValid() const {
  return ValidKeyWords && std::any_of(ValidKeyWords->begin(), ValidKeyWords->end(),
                                      [](const auto& inner) { return inner && !inner->empty(); });
}

// Mirrors how Validate reads the nested lists: {{A, B}, {C}} becomes "(A and B) or (C)".
std::string KeyWordAnalyzer::GetFilterDescription() const {
  std::string out;
  for (std::size_t i = 0; ValidKeyWords && i < ValidKeyWords->size(); ++i) {
    out += i ? " or (" : "(";
    const auto& inner = (*ValidKeyWords)[i];
    for (std::size_t k = 0; inner && k < inner->size(); ++k)
      out += (k ? " and " : "") + EnumName((*inner)[k]);
    out += ")";
  }
  return out;
}

std::string KeyWordAnalyzer::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("KeyWords"))
    return "Keywords not found in blackboard";
  std::vector<SharedConstants::KeyWords> own;
  // Collects the plain keywords of the card's models, skipping null ones. A null model list leaves
  // the card with no keywords.
  if (KeywordListRef models = KeywordExtensions::GetKeywords(*card.Blackboard))
    for (const auto& m : *models)
      if (m) own.push_back(m->Keyword);
  for (const auto& inner : *ValidKeyWords) {
    if (!inner) throw std::invalid_argument("a keyword filter holds an absent list");
    // A card passes when it has all the keywords of at least one inner list. std::all_of is true
    // for an empty range, so an empty inner list accepts a card with no keywords.
    if (std::all_of(inner->begin(), inner->end(), [&](SharedConstants::KeyWords k) {
          return std::find(own.begin(), own.end(), k) != own.end();
        }))
      return {};
  }
  std::string names;
  for (std::size_t i = 0; i < own.size(); ++i) names += (i ? ", " : "") + EnumName(own[i]);
  return "Keyword mismatch: " + names + " vs " + GetFilterDescription();
}

std::string CardSetAnalyzer::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("SetId")) return "Set ID not found in blackboard";
  std::string set = card.Blackboard->GetValue<std::string>("SetId");
  // A numeric set id is turned into its enum name, because the comparison below is between names.
  // The limit of nine digits keeps std::stoi in range.
  if (IsDecimal(set) && set.size() < 10) set = EnumName(static_cast<GameConstants::CardSet>(std::stoi(set)));
  std::string names;
  for (std::size_t i = 0; i < ValidCardSets->size(); ++i) {
    const std::string name = EnumName((*ValidCardSets)[i]);
    if (name == set) return {};
    names += (i ? ", " : "") + name;
  }
  return "Card set mismatch: " + set + " vs [" + names + "]";
}

std::string CardSetAnalyzer::GetDescriptor() const {
  using Sets = boost::describe::describe_enumerators<GameConstants::CardSet>;
  const std::size_t members = boost::mp11::mp_size<Sets>::value;
  const char* plural = ValidCardSets->size() >= 2 ? "s" : "";
  std::string names;
  // When more than half of the described sets are valid, naming the ones left out is shorter: with
  // 10 sets and 6 valid, 6 is above 5 and the text lists the other 4.
  if (ValidCardSets->size() > members / 2) {
    // The sets left out, by their values read as unsigned numbers.
    std::vector<std::pair<uint32_t, std::string>> left;
    boost::mp11::mp_for_each<Sets>([&](auto D) {
      if (std::find(ValidCardSets->begin(), ValidCardSets->end(), D.value) == ValidCardSets->end())
        left.emplace_back(static_cast<uint32_t>(D.value), D.name);
    });
    // Pairs sort by their unsigned value first, so a set with a negative value would come last.
    std::sort(left.begin(), left.end());
    for (std::size_t i = 0; i < left.size(); ++i) names += (i ? ", " : "") + left[i].second;
    return std::string("aren't in set") + plural + " [" + names + "]";
  }
  for (std::size_t i = 0; i < ValidCardSets->size(); ++i)
    names += (i ? ", " : "") + EnumName((*ValidCardSets)[i]);
  return std::string("are in set") + plural + " [" + names + "]";
}

// Turns down Signature cards of another wayrider. Cards of other rarities pass, and so does a card
// that lacks either value.
std::string SignatureCardExcluder::Validate(const CardQueryData& card) const {
  if (!card.Blackboard || !card.Blackboard->ContainsKey("Rarity") ||
      !card.Blackboard->ContainsKey("WayriderId"))
    return {};
  if (card.Blackboard->GetValue<std::string>("Rarity") != "Signature") return {};
  const std::string owner = card.Blackboard->GetValue<std::string>("WayriderId");
  if (owner == _wayrider) return {};
  return "Signature card belongs to " + owner + " and we're only interested in ones that belong to " +
         _wayrider;
}

}  // namespace Corvane
