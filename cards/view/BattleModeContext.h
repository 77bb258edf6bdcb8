#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cards/view/ICardContext.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// A card of the running battle, read from its battle object's variable map,
// which it shares (never copies): "CardID" (else "ID") names the card,
// "VariantId" its finish and "LivingID" the object (0 without one).
class BattleModeContext : public ICardContext, public IBbVariablesProviderContext {
 public:
  BattleModeContext(std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer);
  BattleModeContext(const platform::graph::Blackboard& blackboard, bool ownerIsLocalPlayer)
      : BattleModeContext(CopyBlackboard(blackboard), ownerIsLocalPlayer) {}
  // Every variable of the blackboard under its own name with its value.
  static std::shared_ptr<BBVariables> CopyBlackboard(const platform::graph::Blackboard& blackboard);

  std::string CardId() const override { return _cardId; }
  std::string Variant() const override { return _variant.value_or(""); }
  engine::Routine Apply(engine::Ref<CardDetail> detail) override;
  std::shared_ptr<BBVariables> BbVariables() const override { return _bbVariables; }

  // The view's description as the battle changed it; a replaced text
  // switches the frame (full art when it is empty).
  void CheckAndApplyBattleModeDescription();

  int32_t LivingId = 0;
  bool OwnerIsLocalPlayer = false;

 private:
  std::string _cardId;
  std::optional<std::string> _variant;
  std::shared_ptr<BBVariables> _bbVariables;
  engine::Ref<CardDetail> _detail;
};

}  // namespace Corvane
