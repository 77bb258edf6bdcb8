#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Corvane {

class AgentProxy;
struct CardTweaker;

// The rarity icon cell of each (card set, rarity); an entry missing for a
// card leaves a warning and the fallback cell.
struct CardRarityPreferences {
  struct Rarity {
    GameConstants::Rarity rarityType = GameConstants::Rarity::Base;
    engine::Vector2 uvCoordinate;
  };
  struct CardSet {
    GameConstants::CardSet cardSetName = GameConstants::CardSet::Base;
    std::vector<Rarity> rarityIcons;
  };
  std::vector<CardSet> cardSets;

  // Reads the cells from their content document
  // (content/Preferences/CardRarityPreferences.json):
  //   {"CardSets": [{"Set": "Kelmar", "Rarities": [{"Rarity": "Rare", "Cell": [u, v]}]}]}
  // sets and rarities by name. Throws std::runtime_error naming the first
  // entry that does not read.
  static CardRarityPreferences Read(const boost::json::value& doc);
};

// The selection rules of the card shader family: which atlas cells, frame
// indices and colours a card or pawn shows, written as shader property
// overrides.
//
// Rules:
// - The frame, rarity and colour-symbol blocks are shared by every card face:
//   each call fills one and applies it to its renderers at once, so a value
//   of an earlier card survives only in a property the next call leaves.
// - Material effects and swirl colours read the renderer's own block, change
//   it and write it back, so their properties add up and no material is
//   ever copied.
// - Unknown card types and composite colours select (0, 0) and no symbol.
// Main thread only.
class CardDesignProperties {
 public:
  using Color = SharedConstants::Color;
  using CardType = SharedConstants::CardType;
  using EffectType = GameConstants::MaterialEffectType;

  enum class CardMeshComponent : int32_t { Rarity = 0, Other = 1, SymbolColor = 2, Mana = 3 };
  // The colour state of a mana or stat symbol. A mana cost: equal to, above
  // or below its base; Armed for an armed trick. A stat: Expensive below its
  // reference (damaged, lowered), Cheap above, Inert plain.
  enum class CardPawnPropertyState : int32_t { Equal = 0, Expensive = 1, Cheap = 2, Armed = 3, Inert = 4 };
  enum class PawnType : int32_t { Artifact = 0, Creature = 1 };

  struct CardFrameShaderData {
    int32_t frameIndex = 0;
    engine::Ref<engine::Texture> texture;
    int32_t textureSamplerId = 0;
    engine::Vector2 uvCoordinates, foilCoordinates, multiColorCoordinates;
  };

  // Shader property ids, registered once from their names.
  struct Ids {
    int32_t cardMaskMultiColorIndex, cardMaskQuad_U, cardMaskQuad_V, cardFrameSelection_A, propIdTypeA_U,
        propIdTypeA_V, cardFrameSelection_B, propIdTypeB_U, propIdTypeB_V, foilToggle, foilQuad_U, foilQuad_V,
        extraCardFrameSampler_A, extraCardFrameSampler_B, extraCardFrameSampler_C, manaSwirlBGColorShaderId,
        manaSwirlTrailColorShaderId, frameDarkeningVariableShaderId, portraitImageDarkeningVariableShaderId,
        textDarkeningVariableShaderId, desaturationVariableShaderId, manaActive, totalColors, rarityU,
        rarityV;
  };
  static const Ids& ids();
  static constexpr engine::Color defaultCardDarkening{1, 1, 1, 1};

  static engine::MaterialPropertyBlock& framePropertyBlock();
  static engine::MaterialPropertyBlock& rarityPropertyBlock();
  static engine::MaterialPropertyBlock& colorSymbolPropertyBlock();
  static CardRarityPreferences& rarityPreferences();

  // The colours of the enumeration, in its order, that belong to a card of
  // colour value `color`: equal to it or sharing a bit (so Colorless only
  // belongs to a colourless card).
  static std::vector<Color> ColorsOf(Color color);

  static engine::Vector2 AtlasLookup(Color currentColor, CardType cardType, bool isLegendary,
                                     bool isSignature, bool isFoil);
  static engine::Vector2 AtlasLegendaryLookup(CardType cardType, bool isFoil);
  static engine::Vector2 AtlasSkillFoilSignatureLookup(Color currentColor, bool isSignature);
  static engine::Vector2 FrameMaskLookup(CardType cardType, bool isLegendary);
  static CardFrameShaderData ShaderFrameSelection(int32_t colorStep, Color currentColor, CardType cardType,
                                                  bool isLegendary, bool isSignature, bool isFoil,
                                                  const CardTweaker& cardTweaker);

  // "_UV_U_<k>" and "_UV_V_<k>" to the colour's symbol cell (none for a
  // composite value), then "_TotalColors" = k.
  static void AtlasCardColorSymbolBuilder(Color currentColor, int32_t colorIndex);
  // "_UV_U", "_UV_V" of the rarity block from the preferences; the last match
  // wins. Without a match the warning is logged and false returned; the
  // block keeps its cell.
  static bool AtlasCardRarityBuilder(GameConstants::Rarity rarity, GameConstants::CardSet set,
                                     bool isSignature, bool isLegendary, GameConstants::Rarity fallbackRarity,
                                     const AgentProxy* proxyAgent);

  static void SetCardEffectsPropertyBlock(CardMeshComponent meshType, engine::MeshRenderer& renderer,
                                          EffectType effectType, CardPawnPropertyState state,
                                          bool isLegendary);
  static void SetMaterialBlockEffects(engine::MeshRenderer& renderer, CardPawnPropertyState state,
                                      EffectType effectType);
  static void SetStatsMaterialBlock(engine::MeshRenderer& renderer, CardPawnPropertyState state);
  static void SetStatsMaterialBlock(engine::MeshRenderer& renderer, int32_t matIndex, bool isMana,
                                    CardPawnPropertyState state, EffectType effectType,
                                    const std::string& name);

  // The mana state of a cost against its base cost.
  static CardPawnPropertyState ManaState(int32_t current, int32_t base);
  // The colour state of a stat. With isHealth a value other than the maximum
  // is Expensive (damaged); at the maximum, above the base is Cheap, else
  // Inert. Without isHealth: below the base Expensive, above Cheap, else
  // Inert.
  static CardPawnPropertyState StatState(int32_t current, int32_t base, bool isHealth, int32_t max);

  static engine::Vector2 ShaderPawnMaskRegionSelection(PawnType pawnType, bool isLegendary);
  static CardFrameShaderData ShaderPawnFrameSelection(int32_t colorStep, Color currentColor,
                                                      PawnType pawnType, const AgentProxy& pawn);
  static int32_t ShaderPawnFrameIndexSelection(PawnType pawnType, bool isLegendary, bool isFoil);
};

}  // namespace Corvane
