#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SharedConstants.h"
#include "platform/graph/ValueType.h"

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
    return card.IsVisibleInCollection ? std::string() : "the card is not visible in the collection";
  }

 protected:
  std::string GetDescriptor() const override { return "are visible"; }
};

}  // namespace Corvane
