#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/INueControlMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Tutorial gating: which action the player may take next.
class EnableAction : public NetMessage, public IClientMessage, public ISubjectMessage, public INueControlMessage {
 public:
  enum class ActionType : int32_t { All = 0, Cast = 1, Target = 2, Attack = 3, AttackWithoutPhase = 4, Defend = 5, Use = 6, Power = 7, Trick = 8, Pass = 9, Offrails = 10, AttackAll = 11 };
  BOOST_DESCRIBE_NESTED_ENUM(ActionType, All, Cast, Target, Attack, AttackWithoutPhase, Defend, Use, Power, Trick, Pass, Offrails, AttackAll)

  EnableAction() : NetMessage(IDs::EnableAction) {}

  // All 0, Cast 1, Target 2, Attack 3, AttackWithoutPhase 4, Defend 5, Use 6, Power 7, Trick 8, Pass 9,
  // Offrails 10, AttackAll 11.
  EnableAction::ActionType Action = {};
  // Living ids of the objects the action applies to (cards to cast, pawns to attack or block with, the
  // artifact to use).
  std::vector<int32_t> Sources;
  // Card definition ids; for Cast, when not empty, the sources are the local hand cards whose "ID" variable
  // is in this list instead of "Sources".
  std::vector<std::string> SourceGuids;
  // The one allowed target (the spell target for Cast, the attacker to block for Defend, the artifact's
  // target for Use).
  std::optional<int32_t> Target;

  int32_t Subject() const override { return Sources.empty() ? 0 : Sources.front(); }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(EnableAction, (NetMessage), (Action, Sources, SourceGuids, Target), (), ())
};

CORVANE_JSON(EnableAction, AsIs, (Action, AnyInteger))

}  // namespace Corvane
