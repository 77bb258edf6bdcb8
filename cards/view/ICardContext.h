#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class BBVariables;
class CardDetail;

// Which card a card view shows and how the view is finished: CardId is the
// card's GUID, Variant its finish ("Foil", may be empty); Apply runs on the
// ready view as the last step of a load.
class ICardContext {
 public:
  virtual ~ICardContext() = default;
  virtual std::string CardId() const = 0;
  virtual std::string Variant() const = 0;
  virtual engine::Routine Apply(engine::Ref<CardDetail> detail) = 0;
};

// A context that brings the card's variable map itself: a loader uses it as
// it is instead of reading the card's definition.
class IBbVariablesProviderContext {
 public:
  virtual ~IBbVariablesProviderContext() = default;
  virtual std::shared_ptr<BBVariables> BbVariables() const = 0;
};

// A card the player owns or is offered; its view gets the plain look.
class OwnedCardContext : public ICardContext {
 public:
  OwnedCardContext(std::string id, std::string variant, int32_t /*count*/ = 0)
      : _cardId(std::move(id)), _variant(std::move(variant)) {}
  std::string CardId() const override { return _cardId; }
  std::string Variant() const override { return _variant; }
  engine::Routine Apply(engine::Ref<CardDetail> detail) override;

 private:
  std::string _cardId, _variant;
};

}  // namespace Corvane
