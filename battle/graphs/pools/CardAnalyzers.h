#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "platform/graph/ValueType.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

class ImmutableBBVariables;

// One card of the canon card data as a pool query sees it.
struct CardQueryData {
  // The card's variable map; a record without one fails every predicate
  // that reads a variable.
  std::shared_ptr<const ImmutableBBVariables> Blackboard;
  bool IsVisibleInCollection = true;
};

// A predicate over card records. An analyzer that is not configured
// (IsValid false) passes every card and describes nothing; otherwise it
// passes a card when Validate gives no reason. Descriptors are phrases that
// follow "Get cards that " in a pool's info text.
class ICardAnalyzer {
 public:
  virtual ~ICardAnalyzer() = default;
  virtual bool IsValid() const = 0;
  virtual bool IsMatch(const CardQueryData& card) const = 0;
  // Empty for a pass, else why the card fails.
  virtual std::string Validate(const CardQueryData& card) const = 0;
  virtual std::optional<std::string> GetCardDescriptor() const = 0;
  virtual bool ShouldShowDescriptor() const = 0;
};

class BaseCardAnalyzer : public ICardAnalyzer {
 public:
  bool HideDescription = false;

  bool IsValid() const override { return true; }
  bool IsMatch(const CardQueryData& card) const override { return !IsValid() || Validate(card).empty(); }
  std::optional<std::string> GetCardDescriptor() const override {
    if (!IsValid() || HideDescription) return std::nullopt;
    return GetDescriptor();
  }
  bool ShouldShowDescriptor() const override { return !HideDescription; }

 protected:
  virtual std::string GetDescriptor() const = 0;
};

// Passes cards with one of the listed subtypes (the list is kept by
// reference: later changes apply).
class CardSubTypeAnalyzer final : public BaseCardAnalyzer {
 public:
  explicit CardSubTypeAnalyzer(platform::graph::ListRef<SharedConstants::SubType> valid)
      : ValidCardSubTypes(std::move(valid)) {}
  platform::graph::ListRef<SharedConstants::SubType> ValidCardSubTypes;

  bool IsValid() const override { return ValidCardSubTypes && !ValidCardSubTypes->empty(); }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  std::string GetDescriptor() const override;
};

// Passes every card but the one of an id.
class CardExcluder final : public BaseCardAnalyzer {
 public:
  explicit CardExcluder(std::string excluded) : _excluded(std::move(excluded)) {}
  bool IsValid() const override { return !_excluded.empty(); }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  std::string GetDescriptor() const override { return "aren't " + _excluded; }

 private:
  std::string _excluded;
};

// Passes the cards shown in the collection.
class CardVisibilityAnalyzer final : public BaseCardAnalyzer {
 public:
  std::string Validate(const CardQueryData& card) const override {
    return card.IsVisibleInCollection ? std::string() : "Not visible";
  }

 protected:
  std::string GetDescriptor() const override { return "are visible"; }
};

// A card whose pool flag (named like its type or rarity) is in a flag set.
// A set of 0 is not configured.
template <class Proxy>
class PoolFlagAnalyzer : public BaseCardAnalyzer {
 public:
  bool IsValid() const override { return static_cast<int32_t>(_valid) != 0; }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  PoolFlagAnalyzer(Proxy valid, const char* variable, const char* missing, const char* mismatch)
      : _valid(valid), _variable(variable), _missing(missing), _mismatch(mismatch) {}
  // The name the card's variable gives (a type or rarity name).
  virtual std::string CardName(const CardQueryData& card) const = 0;
  // The names of the set's flags in ascending order, joined with ", ".
  std::string Names() const;
  int BitCount() const;

  Proxy _valid;
  const char* _variable;
  const char* _missing;
  const char* _mismatch;
};

// Passes creatures, artifacts, sorceries and tricks whose flag is in the set;
// lands and skills have no flag and never pass.
class CardTypeAnalyzer final : public PoolFlagAnalyzer<SharedConstants::ProxyCardTypeForPools> {
 public:
  explicit CardTypeAnalyzer(SharedConstants::ProxyCardTypeForPools valid)
      : PoolFlagAnalyzer(valid, "CardType", "Card type not found in Blackboard", "Card type mismatch") {}

 protected:
  std::string CardName(const CardQueryData& card) const override;
  std::string GetDescriptor() const override {
    return std::string("have type") + (BitCount() >= 2 ? "s" : "") + " [" + Names() + "]";
  }
};

// Passes cards of a rarity in the set; "Rarity" is a name or its number.
class RarityAnalyzer final : public PoolFlagAnalyzer<SharedConstants::ProxyCardRarityForPools> {
 public:
  explicit RarityAnalyzer(SharedConstants::ProxyCardRarityForPools valid)
      : PoolFlagAnalyzer(valid, "Rarity", "Rarity not found in blackboard", "Rarity mismatch") {}

 protected:
  std::string CardName(const CardQueryData& card) const override;
  std::string GetDescriptor() const override {
    return std::string("have rarit") + (BitCount() < 2 ? "y" : "ies") + " [" + Names() + "]";
  }
};

// Passes cards whose legendary status is the one asked for.
class LegendaryAnalyzer final : public BaseCardAnalyzer {
 public:
  explicit LegendaryAnalyzer(bool valid) : ValidLegendaryStatus(valid) {}
  bool ValidLegendaryStatus;
  std::string Validate(const CardQueryData& card) const override;

 protected:
  std::string GetDescriptor() const override {
    return std::string("are ") + (ValidLegendaryStatus ? "" : "not ") + "legendary";
  }
};

// A comparison of a card's number with a threshold, or membership in a list
// of specific values when it has any.
struct NumericalCardFilter {
  SharedConstants::LogicSigns Relationship = SharedConstants::LogicSigns::EqualTo;
  int32_t Threshold = 0;
  SharedConstants::CardNumericalFilterType FilterType = SharedConstants::CardNumericalFilterType::ByManaCost;
  std::vector<int32_t> SpecificValues;

  bool Evaluate(int32_t number) const;
  std::string ToString() const;
};

// Passes cards whose mana cost, power, health or colour count passes the
// filter. A filter kind out of range is an error (std::out_of_range).
class NumericalCardAnalyzer final : public BaseCardAnalyzer {
 public:
  explicit NumericalCardAnalyzer(std::shared_ptr<const NumericalCardFilter> filter)
      : Filter(std::move(filter)) {}
  std::shared_ptr<const NumericalCardFilter> Filter;
  bool IsValid() const override { return Filter != nullptr; }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  std::string GetDescriptor() const override { return Filter->ToString(); }
};

enum class ColorFilterMode : int32_t { Strict = 0, Inclusive = 1 };
BOOST_DESCRIBE_ENUM(ColorFilterMode, Strict, Inclusive)

// Strict: the card's colours are exactly Colors; Inclusive: they include
// every colour of Colors.
struct ColorFilterData {
  SharedConstants::Color Colors = SharedConstants::Color::Colorless;
  ColorFilterMode FilterMode = ColorFilterMode::Strict;
  // "White/Blue (Strict)"; "Colorless" without colours. A mode out of range
  // is an error (std::out_of_range) when a card is tested.
  std::string ToString() const;
  bool Accepts(SharedConstants::Color card) const;
};
BOOST_DESCRIBE_STRUCT(ColorFilterData, (), (Colors, FilterMode))
CORVANE_JSON(ColorFilterData, AsIs, (Colors, AnyInteger))

// Passes cards that one of the entries accepts.
class ColorAnalyzer final : public BaseCardAnalyzer {
 public:
  explicit ColorAnalyzer(platform::graph::ListRef<std::shared_ptr<ColorFilterData>> filters)
      : Filters(std::move(filters)) {}
  platform::graph::ListRef<std::shared_ptr<ColorFilterData>> Filters;
  bool IsValid() const override;
  std::string Validate(const CardQueryData& card) const override;
  std::string GetFilterDescription() const;

 protected:
  std::string GetDescriptor() const override { return "are " + GetFilterDescription(); }
};

// Passes cards that have every keyword of at least one inner list.
class KeyWordAnalyzer final : public BaseCardAnalyzer {
 public:
  using KeywordSets = platform::graph::ListRef<platform::graph::ListRef<SharedConstants::KeyWords>>;
  explicit KeyWordAnalyzer(KeywordSets valid) : ValidKeyWords(std::move(valid)) {}
  KeywordSets ValidKeyWords;
  bool IsValid() const override;
  // An absent inner list is an error (std::invalid_argument) when reached.
  std::string Validate(const CardQueryData& card) const override;
  std::string GetFilterDescription() const;

 protected:
  std::string GetDescriptor() const override { return "have keywords " + GetFilterDescription(); }
};

// Passes cards of a listed set; "SetId" is a set's name or its number.
class CardSetAnalyzer final : public BaseCardAnalyzer {
 public:
  explicit CardSetAnalyzer(platform::graph::ListRef<GameConstants::CardSet> valid)
      : ValidCardSets(std::move(valid)) {}
  platform::graph::ListRef<GameConstants::CardSet> ValidCardSets;
  bool IsValid() const override { return ValidCardSets && !ValidCardSets->empty(); }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  // More than half the sets listed: described by the sets left out.
  std::string GetDescriptor() const override;
};

// Fails only the signature cards of other heroes.
class SignatureCardExcluder final : public BaseCardAnalyzer {
 public:
  explicit SignatureCardExcluder(std::string wayrider) : _wayrider(std::move(wayrider)) {}
  bool IsValid() const override { return !_wayrider.empty(); }
  std::string Validate(const CardQueryData& card) const override;

 protected:
  std::string GetDescriptor() const override {
    return "are only signature cards if they belong to " + _wayrider;
  }

 private:
  std::string _wayrider;
};

}  // namespace Corvane
