#pragma once

#include "engine/math/Vector2.h"

namespace Corvane {

// Atlas cells (u, v) of the card shader family: the frame cell of each card
// type by finish, the mask cell that blends a second colour, the skill
// signature cells by colour and the colour symbols. Every coordinate is a
// whole number from 0 to 3.
struct CardDesignConstants {
  using V = engine::Vector2;
  static constexpr V CREATURE_STANDARD{0, 0}, CREATURE_STANDARD_SIGNATURE{1, 0}, CREATURE_STANDARD_FOIL{2, 0},
      CREATURE_LEGENDARY{1, 3}, CREATURE_LEGENDARY_FOIL{3, 2}, MASK_CARD_CREATURE{2, 3},
      MASK_CARD_LEGENDARY_CREATURE{3, 3};
  static constexpr V ARTIFACT_STANDARD{0, 3}, ARTIFACT_STANDARD_SIGNATURE{1, 3}, ARTIFACT_STANDARD_FOIL{2, 3},
      ARTIFACT_LEGENDARY{0, 3}, ARTIFACT_LEGENDARY_FOIL{2, 2}, MASK_CARD_ARTIFACT{0, 3},
      MASK_CARD_LEGENDARY_ARTIFACT{1, 3};
  static constexpr V LAND_STANDARD{3, 3}, LAND_STANDARD_SIGNATURE{0, 2}, LAND_STANDARD_FOIL{1, 2},
      LAND_LEGENDARY{1, 2}, LAND_LEGENDARY_FOIL{3, 1}, MASK_CARD_LAND{0, 2}, MASK_CARD_LEGENDARY_LAND{1, 2};
  static constexpr V SORCERY_STANDARD{2, 2}, SORCERY_STANDARD_SIGNATURE{3, 2}, SORCERY_STANDARD_FOIL{0, 1},
      SORCERY_LEGENDARY{3, 3}, SORCERY_LEGENDARY_FOIL{1, 1}, MASK_CARD_SORCERY{0, 1},
      MASK_CARD_LEGENDARY_SORCERY{1, 1};
  static constexpr V TRICK_STANDARD{1, 1}, TRICK_STANDARD_SIGNATURE{2, 1}, TRICK_STANDARD_FOIL{3, 1},
      TRICK_LEGENDARY{2, 1}, TRICK_LEGENDARY_FOIL{0, 2}, MASK_CARD_TRICK{2, 1},
      MASK_CARD_LEGENDARY_TRICK{3, 1};
  static constexpr V SKILL_STANDARD{3, 0}, SKILL_LEGENDARY{2, 3}, SKILL_LEGENDARY_FOIL{0, 1},
      MASK_CARD_SKILL{2, 2}, MASK_CARD_LEGENDARY_SKILL{3, 2};
  // Each signature cell has a twin of the same value named with _FOIL; the
  // lookup reads the twin.
  static constexpr V SKILL_STANDARD_SIGNATURE_WHITE{0, 3}, SKILL_STANDARD_SIGNATURE_WHITE_FOIL{0, 3},
      SKILL_STANDARD_SIGNATURE_BLUE{2, 3}, SKILL_STANDARD_SIGNATURE_BLUE_FOIL{2, 3},
      SKILL_STANDARD_SIGNATURE_BLACK{0, 2}, SKILL_STANDARD_SIGNATURE_BLACK_FOIL{0, 2},
      SKILL_STANDARD_SIGNATURE_RED{2, 2}, SKILL_STANDARD_SIGNATURE_RED_FOIL{2, 2},
      SKILL_STANDARD_SIGNATURE_GREEN{0, 1}, SKILL_STANDARD_SIGNATURE_GREEN_FOIL{0, 1},
      SKILL_STANDARD_SIGNATURE_COLORLESS{2, 1}, SKILL_STANDARD_SIGNATURE_COLORLESS_FOIL{2, 1};
  static constexpr V SYMBOL_WHITE{0, 3}, SYMBOL_BLUE{2, 3}, SYMBOL_BLACK{1, 3}, SYMBOL_RED{0, 2},
      SYMBOL_GREEN{1, 2}, SYMBOL_COLORLESS{3, 3};
};

// Mask cells of board pawns (the legendary creature cell is read by no rule:
// a creature's mask does not depend on the legendary flag).
struct PawnDesignConstants {
  static constexpr engine::Vector2 PAWN_MASK_ARTIFACT{0, 3}, PAWN_MASK_ARTIFACT_LEGENDARY{1, 3},
      PAWN_MASK_CREATURE{2, 3}, PAWN_MASK_CREATURE_LEGENDARY{2, 3};
};

}  // namespace Corvane
