/*
 * Chooses atlas cells, frame indices and material values for cards and board pawns. The lookups
 * map type, colour and finish to a cell or index, while the two atlas builders write into property
 * blocks shared by the whole process and leave applying them to others. The effect and stat
 * setters work directly on a renderer: they read its block, change some values and write it back.
 * Rarity cells come from the shared preferences, which have to be filled before the rarity builder
 * can find a match.
 */
#include "cards/view/CardDesignProperties.h"

#include <optional>

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>
#include <stdexcept>

#include "battle/graphs/ClientProxy.h"
#include "cards/view/CardDesignConstants.h"
#include "cards/view/CardTweaker.h"
#include "common/Format.h"
#include "common/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Corvane {
namespace {

using C = CardDesignConstants;
using AtlasCell = engine::Vector2;
using CardType = SharedConstants::CardType;
using Color = SharedConstants::Color;
using State = CardDesignProperties::CardPawnPropertyState;

// The cells of one card type, in the order of the constants' table.
struct TypeCells {
  // CellsOf fills these by position and they share one type, so a swapped pair would still compile
  // and show the wrong cell.
  AtlasCell standard, signature, foil, legendary, legendaryFoil, mask, maskLegendary;
};

// Gives none for a value outside the listed types; the lookups then return a default cell.
std::optional<TypeCells> CellsOf(CardType type) {
  switch (type) {
    case CardType::Creature:
      return TypeCells{C::CREATURE_STANDARD,           C::CREATURE_STANDARD_SIGNATURE,
                       C::CREATURE_STANDARD_FOIL,      C::CREATURE_LEGENDARY,
                       C::CREATURE_LEGENDARY_FOIL,     C::MASK_CARD_CREATURE,
                       C::MASK_CARD_LEGENDARY_CREATURE};
    case CardType::Artifact:
      return TypeCells{C::ARTIFACT_STANDARD,           C::ARTIFACT_STANDARD_SIGNATURE,
                       C::ARTIFACT_STANDARD_FOIL,      C::ARTIFACT_LEGENDARY,
                       C::ARTIFACT_LEGENDARY_FOIL,     C::MASK_CARD_ARTIFACT,
                       C::MASK_CARD_LEGENDARY_ARTIFACT};
    case CardType::Land:
      return TypeCells{C::LAND_STANDARD,           C::LAND_STANDARD_SIGNATURE, C::LAND_STANDARD_FOIL,
                       C::LAND_LEGENDARY,          C::LAND_LEGENDARY_FOIL,     C::MASK_CARD_LAND,
                       C::MASK_CARD_LEGENDARY_LAND};
    case CardType::Sorcery:
      return TypeCells{C::SORCERY_STANDARD,           C::SORCERY_STANDARD_SIGNATURE, C::SORCERY_STANDARD_FOIL,
                       C::SORCERY_LEGENDARY,          C::SORCERY_LEGENDARY_FOIL,     C::MASK_CARD_SORCERY,
                       C::MASK_CARD_LEGENDARY_SORCERY};
    case CardType::Trick:
      return TypeCells{C::TRICK_STANDARD,           C::TRICK_STANDARD_SIGNATURE, C::TRICK_STANDARD_FOIL,
                       C::TRICK_LEGENDARY,          C::TRICK_LEGENDARY_FOIL,     C::MASK_CARD_TRICK,
                       C::MASK_CARD_LEGENDARY_TRICK};
    case CardType::Skill:
      // The skill's signature and foil cells go by colour instead.
      return TypeCells{C::SKILL_STANDARD,
                       {},
                       {},
                       C::SKILL_LEGENDARY,
                       C::SKILL_LEGENDARY_FOIL,
                       C::MASK_CARD_SKILL,
                       C::MASK_CARD_LEGENDARY_SKILL};
  }
  return std::nullopt;
}

// Knows single colours only; a combined colour has no symbol of its own and gives none.
std::optional<AtlasCell> SymbolOf(Color color) {
  switch (color) {
    case Color::White:
      return C::SYMBOL_WHITE;
    case Color::Blue:
      return C::SYMBOL_BLUE;
    case Color::Black:
      return C::SYMBOL_BLACK;
    case Color::Red:
      return C::SYMBOL_RED;
    case Color::Green:
      return C::SYMBOL_GREEN;
    case Color::Colorless:
      return C::SYMBOL_COLORLESS;
  }
  return std::nullopt;
}

int32_t Id(std::string_view name) { return engine::Shader::PropertyToID(name); }

}  // namespace

const CardDesignProperties::Ids& CardDesignProperties::ids() {
  // Filled by position, so this order has to match the fields of Ids; a name inserted in the
  // middle would shift the ones after it. The ids are resolved once, on the first call.
  static const Ids ids{Id("_CardMaskMultiColorIndex"),
                       Id("_CardMask_UQuad"),
                       Id("_CardMask_VQuad"),
                       Id("_CardFrameSelection_A"),
                       Id("_TypeA_U"),
                       Id("_TypeA_V"),
                       Id("_CardFrameSelection_B"),
                       Id("_TypeB_U"),
                       Id("_TypeB_V"),
                       Id("_FoilToggle"),
                       Id("_Foil_UQuad"),
                       Id("_Foil_VQuad"),
                       Id("_ExtraCardFrameSampler_A"),
                       Id("_ExtraCardFrameSampler_B"),
                       Id("_ExtraCardFrameSampler_C"),
                       Id("_BkgColor"),
                       Id("_TrailCol"),
                       Id("_Color"),
                       Id("_darken_color"),
                       Id("_FaceColor"),
                       Id("_sat_color"),
                       Id("_ManaActive"),
                       Id("_TotalColors"),
                       Id("_UV_U"),
                       Id("_UV_V")};
  return ids;
}

// One block serves the whole process: a value written for one card stays in it until another write
// replaces it. The rarity and colour symbol blocks below work the same way.
engine::MaterialPropertyBlock& CardDesignProperties::framePropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}
engine::MaterialPropertyBlock& CardDesignProperties::rarityPropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}
engine::MaterialPropertyBlock& CardDesignProperties::colorSymbolPropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}
// Stops with an exception at the first entry that does not fit. The result is built in a local
// value, so a failed read hands out nothing half filled.
CardRarityPreferences CardRarityPreferences::Read(const boost::json::value& doc) {
  // Always throws, and the code after each check relies on that: it uses the pointers just tested
  // without testing them again.
  auto fail = [](const std::string& why) { throw std::runtime_error("rarity icons: " + why); };
  const boost::json::object* root = doc.if_object();
  // A document that is not an object leaves this null and so fails with the same message as a
  // missing list.
  const boost::json::value* sets = root ? root->if_contains("CardSets") : nullptr;
  if (!sets || !sets->is_array()) fail("\"CardSets\" is not a list");
  CardRarityPreferences read;
  for (const boost::json::value& s : sets->as_array()) {
    const boost::json::object* set = s.if_object();
    const boost::json::value* name = set ? set->if_contains("Set") : nullptr;
    const boost::json::value* rarities = set ? set->if_contains("Rarities") : nullptr;
    CardSet entry;
    // The name is checked before the rarities because the later messages quote it.
    if (!name || !name->is_string() ||
        !boost::describe::enum_from_string(std::string(name->as_string()).c_str(), entry.cardSetName))
      fail("a card set without a known \"Set\"");
    if (!rarities || !rarities->is_array())
      fail("the set " + std::string(name->as_string()) + " has no \"Rarities\"");
    for (const boost::json::value& r : rarities->as_array()) {
      const boost::json::object* icon = r.if_object();
      const boost::json::value* rarity = icon ? icon->if_contains("Rarity") : nullptr;
      const boost::json::value* cell = icon ? icon->if_contains("Cell") : nullptr;
      Rarity cellOf;
      if (!rarity || !rarity->is_string() ||
          !boost::describe::enum_from_string(std::string(rarity->as_string()).c_str(), cellOf.rarityType))
        fail("a rarity of the set " + std::string(name->as_string()) + " without a known \"Rarity\"");
      // The cell has to hold exactly two numbers, whole or fractional: [2, 1] becomes x 2 and y 1.
      if (!cell || !cell->is_array() || cell->as_array().size() != 2 || !cell->as_array()[0].is_number() ||
          !cell->as_array()[1].is_number())
        fail("the rarity " + std::string(rarity->as_string()) + " of the set " +
             std::string(name->as_string()) + " has no \"Cell\" [u, v]");
      cellOf.uvCoordinate = {static_cast<float>(cell->as_array()[0].to_number<double>()),
                             static_cast<float>(cell->as_array()[1].to_number<double>())};
      entry.rarityIcons.push_back(cellOf);
    }
    read.cardSets.push_back(std::move(entry));
  }
  return read;
}

// Empty until someone assigns the result of Read to it; until then the rarity builder matches
// nothing.
CardRarityPreferences& CardDesignProperties::rarityPreferences() {
  static CardRarityPreferences preferences;
  return preferences;
}

std::vector<Color> CardDesignProperties::ColorsOf(Color color) {
  std::vector<Color> out;
  const auto value = static_cast<int32_t>(color);
  for (Color c : {Color::Colorless, Color::White, Color::Blue, Color::Black, Color::Red, Color::Green}) {
    // A colour whose value is zero can match only by equality, since its bit test always gives 0.
    // With every colour on its own bit, a value made of Green and Blue gives Blue, then Green: the
    // order is that of the list above.
    if (c == color || (static_cast<int32_t>(c) & value) != 0) out.push_back(c);
  }
  return out;
}

AtlasCell CardDesignProperties::AtlasLookup(Color currentColor, CardType cardType, bool isLegendary,
                                            bool isSignature, bool isFoil) {
  // The order of the tests sets the priority: legendary, then skill, then foil, then signature. A
  // creature that is both foil and signature gets the foil cell (2, 0), and a legendary foil
  // creature gets (3, 2).
  if (isLegendary) return AtlasLegendaryLookup(cardType, isFoil);
  if (cardType == CardType::Skill) {
    // Signature and foil skills share one cell per colour, so the flag passed on makes no
    // difference.
    return isSignature || isFoil ? AtlasSkillFoilSignatureLookup(currentColor, false) : C::SKILL_STANDARD;
  }
  const auto cells = CellsOf(cardType);
  if (!cells) return {};
  if (isFoil) return cells->foil;
  return isSignature ? cells->signature : cells->standard;
}

AtlasCell CardDesignProperties::AtlasLegendaryLookup(CardType cardType, bool isFoil) {
  const auto cells = CellsOf(cardType);
  if (!cells) return {};
  return isFoil ? cells->legendaryFoil : cells->legendary;
}

// A combined colour matches no case and gets the default cell.
AtlasCell CardDesignProperties::AtlasSkillFoilSignatureLookup(Color currentColor, bool /*isSignature*/) {
  switch (currentColor) {
    case Color::White:
      return C::SKILL_STANDARD_SIGNATURE_WHITE_FOIL;
    case Color::Blue:
      return C::SKILL_STANDARD_SIGNATURE_BLUE_FOIL;
    case Color::Black:
      return C::SKILL_STANDARD_SIGNATURE_BLACK_FOIL;
    case Color::Red:
      return C::SKILL_STANDARD_SIGNATURE_RED_FOIL;
    case Color::Green:
      return C::SKILL_STANDARD_SIGNATURE_GREEN_FOIL;
    case Color::Colorless:
      return C::SKILL_STANDARD_SIGNATURE_COLORLESS_FOIL;
  }
  return {};
}

// The mask depends on type and legendary flag alone: a land gives (0, 2), a legendary land (1, 2).
AtlasCell CardDesignProperties::FrameMaskLookup(CardType cardType, bool isLegendary) {
  const auto cells = CellsOf(cardType);
  if (!cells) return {};
  return isLegendary ? cells->maskLegendary : cells->mask;
}

CardDesignProperties::CardFrameShaderData CardDesignProperties::ShaderFrameSelection(
    int32_t colorStep, Color currentColor, CardType cardType, bool isLegendary, bool isSignature, bool isFoil,
    const CardTweaker& cardTweaker) {
  CardFrameShaderData data;
  // The same cards for which AtlasLookup goes by colour. Legendary skills are left out here so
  // that they reach the legendary branch below.
  if (cardType == CardType::Skill && (isSignature || isFoil) && !isLegendary) {
    data.frameIndex = 7;
    return data;
  }
  if (isLegendary) {
    const int32_t samplers[] = {ids().extraCardFrameSampler_A, ids().extraCardFrameSampler_B,
                                ids().extraCardFrameSampler_C};
    // Each colour step has its own frame index and sampler, so that several legendary atlases can
    // be bound together: step 1 gives index 9 and sampler B. Another step keeps the default index
    // and sampler but still gets its texture.
    if (colorStep >= 0 && colorStep <= 2) {
      data.frameIndex = 8 + colorStep;
      data.textureSamplerId = samplers[colorStep];
    }
    data.texture = cardTweaker.LegendaryAtlas(currentColor);
    return data;
  }
  switch (currentColor) {
    case Color::White:
      data.frameIndex = 0;
      break;
    case Color::Blue:
      data.frameIndex = 1;
      break;
    case Color::Black:
      data.frameIndex = 2;
      break;
    case Color::Red:
      data.frameIndex = 3;
      break;
    case Color::Green:
      data.frameIndex = 4;
      break;
    // Colorless and combined colours share this index.
    default:
      data.frameIndex = 5;
      break;
  }
  return data;
}

void CardDesignProperties::AtlasCardColorSymbolBuilder(Color currentColor, int32_t colorIndex) {
  auto& block = colorSymbolPropertyBlock();
  // The property names carry the index: Red at index 2 writes x 0 to "_UV_U_2" and y 2 to
  // "_UV_V_2". Without a symbol the earlier values stay in the shared block.
  if (const auto cell = SymbolOf(currentColor)) {
    const std::string k = std::to_string(colorIndex);
    block.SetFloat("_UV_U_" + k, cell->x);
    block.SetFloat("_UV_V_" + k, cell->y);
  }
  // The total is simply the index of the latest call, so a card's colours have to be added in
  // rising order for the highest index to remain.
  block.SetInt(ids().totalColors, colorIndex);
}

bool CardDesignProperties::AtlasCardRarityBuilder(GameConstants::Rarity rarity, GameConstants::CardSet set,
                                                  bool /*isSignature*/, bool /*isLegendary*/,
                                                  GameConstants::Rarity /*fallbackRarity*/,
                                                  const AgentProxy* proxyAgent) {
  bool matched = false;
  // The search goes on after a match, so with duplicate entries the last one wins. Without a match
  // the shared block keeps the cell of an earlier card, which the caller can tell from the false
  // result.
  for (const auto& entry : rarityPreferences().cardSets) {
    if (entry.cardSetName != set) continue;
    for (const auto& icon : entry.rarityIcons) {
      if (icon.rarityType != rarity) continue;
      rarityPropertyBlock().SetFloat(ids().rarityU, icon.uvCoordinate.x);
      rarityPropertyBlock().SetFloat(ids().rarityV, icon.uvCoordinate.y);
      matched = true;
    }
  }
  if (!matched) {
    // Enumerations are written by name, as the system writes them in texts.
    const std::string r = boost::describe::enum_to_string(rarity, "Unknown");
    // A value without a described name appears as "Unknown" in the message.
    const std::string s = boost::describe::enum_to_string(set, "Unknown");
    // The two messages take set and rarity in opposite order, so their arguments must not be
    // swapped to look alike.
    Tolvar::Log::Warn("Cards", proxyAgent
                                   ? Format("No Rarity has been found for Card ID: {0} Set: {1}, Rarity: {2}",
                                            proxyAgent->TolvarID, s, r)
                                   : Format("No Rarity has been found for Rarity: {0} in Set: {1}", r, s));
  }
  return matched;
}

void CardDesignProperties::SetCardEffectsPropertyBlock(CardMeshComponent /*meshType*/,
                                                       engine::MeshRenderer& renderer, EffectType effectType,
                                                       CardPawnPropertyState /*state*/,
                                                       bool /*isLegendary*/) {
  // Only the renderer and the effect have an influence; the remaining arguments are accepted and
  // ignored.
  SetMaterialBlockEffects(renderer, State::Equal, effectType);
}

void CardDesignProperties::SetMaterialBlockEffects(engine::MeshRenderer& renderer,
                                                   CardPawnPropertyState /*state*/, EffectType effectType) {
  const CardTweaker& tweaker = CardTweaker::Active();
  const Ids& id = ids();
  engine::MaterialPropertyBlock block;
  // Starting from the renderer's present block keeps the properties that are not set here, such as
  // colours written by the stat setter.
  renderer.GetPropertyBlock(block);
  // These defaults are written even without an effect, which is how an earlier dimming or
  // darkening gets undone.
  float saturation = tweaker.CardDesaturationNormal;
  engine::Color darkening = defaultCardDarkening;
  switch (effectType) {
    case EffectType::Brightened:
      // Brightening is desaturation with the sign turned: a tuning value of 0.3 is written as
      // -0.3.
      saturation = -tweaker.CardBrighteningValue;
      break;
    case EffectType::DimmedAndDarkened:
      saturation = tweaker.CardDesaturationValue;
      darkening = tweaker.CardDarkeningColor;
      break;
    case EffectType::Dimmed:
      saturation = tweaker.CardDesaturationValue;
      break;
    default:
      break;
  }
  block.SetFloat(id.desaturationVariableShaderId, saturation);
  // Frame, portrait and text take the same colour, so the card darkens evenly.
  block.SetColor(id.frameDarkeningVariableShaderId, darkening);
  block.SetColor(id.portraitImageDarkeningVariableShaderId, darkening);
  block.SetColor(id.textDarkeningVariableShaderId, darkening);
  renderer.SetPropertyBlock(block);
}

void CardDesignProperties::SetStatsMaterialBlock(engine::MeshRenderer& renderer,
                                                 CardPawnPropertyState state) {
  // The short form is for stats other than mana, shown without an effect.
  SetStatsMaterialBlock(renderer, 0, false, state, EffectType::None, {});
}

void CardDesignProperties::SetStatsMaterialBlock(engine::MeshRenderer& renderer, int32_t /*matIndex*/,
                                                 bool isMana, CardPawnPropertyState state,
                                                 EffectType effectType, const std::string& /*name*/) {
  const CardTweaker& t = CardTweaker::Active();
  const Ids& id = ids();
  engine::MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  // Switched on before the state is looked at, so that a renderer left inert by an earlier call
  // becomes active again.
  block.SetFloat(id.manaActive, 1.0f);
  auto colors = [&](engine::Color bg, engine::Color trail) {
    block.SetColor(id.manaSwirlBGColorShaderId, bg);
    block.SetColor(id.manaSwirlTrailColorShaderId, trail);
  };
  switch (state) {
    case State::Equal:
      // The effect counts only in this state; the others keep their colours on a dimmed card.
      // Brightened has no colours of its own and uses the normal ones.
      if (effectType == EffectType::Dimmed) {
        colors(t.ManaSwirlBGColorDimmed, t.ManaSwirlTrailsColorDimmed);
      } else if (effectType == EffectType::DimmedAndDarkened) {
        colors(t.ManaSwirlBGColorDimmedAndDarkened, t.ManaSwirlTrailsColorDimmedAndDarkened);
      } else {
        colors(t.ManaSwirlBGColorNormal, t.ManaSwirlTrailsColorNormal);
      }
      break;
    case State::Expensive:
      colors(t.ManaIncreaseColorBackground, t.ManaIncreaseColorTrails);
      break;
    case State::Cheap:
      colors(t.ManaDecreaseColorBackground, t.ManaDecreaseColorTrails);
      break;
    case State::Armed:
      colors(t.ManaSwirlBGColorArmed, t.ManaSwirlTrailsColorArmed);
      break;
    case State::Inert:
      // Only the switch changes; the colours already in the block stay.
      block.SetFloat(id.manaActive, 0.0f);
      break;
  }
  renderer.SetPropertyBlock(block);
  // A mana renderer gets the same block once more under index 1, so both places show the same
  // state.
  if (isMana) renderer.SetPropertyBlock(block, 1);
}

// With a base cost of 3, a current cost of 2 is Cheap, 4 is Expensive and 3 is Equal.
CardDesignProperties::CardPawnPropertyState CardDesignProperties::ManaState(int32_t current, int32_t base) {
  if (current == base) return State::Equal;
  return current < base ? State::Cheap : State::Expensive;
}

// Borrows the mana states for stats: Expensive marks a lowered value, Cheap a raised one and Inert
// an unchanged one. Equal is never returned.
CardDesignProperties::CardPawnPropertyState CardDesignProperties::StatState(int32_t current, int32_t base,
                                                                            bool isHealth, int32_t max) {
  if (isHealth) {
    // Damage is tested before the comparison with the base. With base 3 and max 5, a health of 4
    // is Expensive although it is above the base, while 5 is Cheap; with base and max both 3, a
    // health of 3 is Inert.
    if (current != max) return State::Expensive;
    return current > base ? State::Cheap : State::Inert;
  }
  // Here max plays no part: with base 2, a value of 1 is Expensive and 3 is Cheap.
  if (current < base) return State::Expensive;
  return current > base ? State::Cheap : State::Inert;
}

// Pawn types other than creature and artifact get a default cell.
AtlasCell CardDesignProperties::ShaderPawnMaskRegionSelection(PawnType pawnType, bool isLegendary) {
  if (pawnType == PawnType::Creature) return PawnDesignConstants::PAWN_MASK_CREATURE;
  if (pawnType == PawnType::Artifact) {
    return isLegendary ? PawnDesignConstants::PAWN_MASK_ARTIFACT_LEGENDARY
                       : PawnDesignConstants::PAWN_MASK_ARTIFACT;
  }
  return {};
}

CardDesignProperties::CardFrameShaderData CardDesignProperties::ShaderPawnFrameSelection(
    int32_t /*colorStep*/, Color currentColor, PawnType pawnType, const AgentProxy& pawn) {
  // Columns: standard, signature, creature foil, creature foil legendary.
  struct Row {
    Color color;
    AtlasCell cells[4];
  };
  // One row for each single colour, with the cells in the column order given above.
  static constexpr Row rows[] = {
      {Color::White, {{0, 3}, {1, 3}, {0, 3}, {1, 3}}}, {Color::Blue, {{2, 3}, {3, 3}, {1, 3}, {2, 3}}},
      {Color::Black, {{0, 2}, {1, 2}, {2, 3}, {1, 2}}}, {Color::Red, {{2, 2}, {3, 2}, {3, 3}, {3, 2}}},
      {Color::Green, {{0, 1}, {1, 1}, {0, 2}, {1, 1}}}, {Color::Colorless, {{2, 1}, {3, 1}, {1, 2}, {3, 1}}},
  };
  CardFrameShaderData data;
  if (pawnType != PawnType::Artifact && pawnType != PawnType::Creature) return data;
  const bool signature = pawn.Rarity == GameConstants::Rarity::Signature;
  int column = 0;
  // Foil goes before signature for creatures, so a red legendary foil creature takes column 3, the
  // cell (3, 2). An artifact has no foil column: a blue signature artifact takes column 1, (3, 3),
  // but its foil version falls back to column 0, (2, 3).
  if (pawnType == PawnType::Creature && pawn.Foil) {
    column = pawn.Legendary ? 3 : 2;
  } else if (signature && !(pawnType == PawnType::Artifact && pawn.Foil)) {
    column = 1;
  }
  for (const Row& row : rows) {
    // A combined colour equals no row, and the coordinates keep their default.
    if (row.color == currentColor) data.uvCoordinates = row.cells[column];
  }
  return data;
}

int32_t CardDesignProperties::ShaderPawnFrameIndexSelection(PawnType pawnType, bool isLegendary,
                                                            bool isFoil) {
  if (pawnType == PawnType::Artifact) return isLegendary ? 0 : 1;
  if (pawnType == PawnType::Creature) {
    // Legendary is tested before foil, so a legendary foil creature gives 4, not 2.
    if (isLegendary) return 4;
    return isFoil ? 2 : 3;
  }
  // Marks a pawn type without a frame; callers have to check for it before using the result as an
  // index.
  return -1;
}

}  // namespace Corvane
