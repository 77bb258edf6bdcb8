#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/view/CardBehaviour.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
class ParticleSystem;
class MeshText;
class UiMeshText;
struct TypeInfo;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class AgentProxy;
class PointOfInterest;
struct MaterialSet;

// What a card face asks of the battle about its card: whether it can be
// cast now and whose it is. Menus have none: their cards never glow.
class ICardBattleFacts {
 public:
  virtual ~ICardBattleFacts() = default;
  virtual bool CanBeCast(const NetCard& card) const = 0;
  // The owner has a side view on the board, and whether it is the local
  // player's.
  virtual bool OwnerHasBoardView(const NetCard& card) const = 0;
  virtual bool OwnerIsLocal(const NetCard& card) const = 0;
  // The heroes of the battle start (true) or stop (false) looking at the
  // point.
  virtual void ShowPointOfInterest(const engine::Ref<engine::Component>& point, bool shown) const = 0;
};

// The face of a card: everything drawn from its data. Its proxy object (the
// card's graph host and identity) is made from the card's template at
// Initialize; stats, mana, glows, material effects, frame and colour
// textures and texts follow the bound card.
//
// Rules:
// - Every text a face writes passes CardFaceTexts::ForDisplay.
// - Content faults (a missing frame renderer, an unknown card type or
//   colour, a rarity without an icon, a missing portrait material) draw the
//   fallback and log one error for the card; the face still initialises.
// - Optional template parts (glows, texts, badges, signature parts) are
//   tested before use; their absence skips the step.
// Main thread only.
class CardDetail : public CardBehaviour {
 public:
  using EffectType = GameConstants::MaterialEffectType;
  using CardType = SharedConstants::CardType;

  // The glows a face shows for one state of its card.
  struct GlowDecision {
    bool playable, conditionMet, ineffective, drag;
    bool operator==(const GlowDecision&) const = default;
  };
  static GlowDecision DecideGlows(bool castable, bool dragging, bool hasValidTargets,
                                  bool conditionMetVariable);

  struct SignatureElements {
    engine::Ref<engine::MeshRenderer> Frame, Banner;
    engine::Ref<engine::MeshText> BannerText;
    engine::Ref<engine::MeshRenderer> Mana, Power, Toughness;
  };

  engine::Ref<engine::MeshText> _manaCostTextMesh, _nameTextMesh, _cardtypeTextMesh, _descriptionTextMesh;
  engine::Ref<engine::UiMeshText> _createdByTextMesh;
  engine::Ref<engine::GameObject> _createdByContainer;
  engine::Ref<engine::GameObject> _glowEffectPlayable, _glowEffectConditionMet, _glowEffectIneffective,
      _glowEffectDrag;
  engine::Ref<engine::MeshRenderer> _glowEffectsOverlay;
  engine::Ref<engine::MeshRenderer> _symbolCardColour;
  std::vector<engine::Ref<engine::GameObject>> _outsideEdgeGlow;
  SignatureElements _signatureElements;
  engine::Ref<engine::MeshRenderer> _rarity;
  engine::Ref<engine::MeshRenderer> _shadow;
  engine::Ref<engine::GameObject> _loadingSpinner, _newBadge;
  std::vector<engine::Ref<engine::MeshRenderer>> PortraitBreakoutMeshes, PortraitBackgroundMeshes,
      PortraitImageInHand;
  bool IsAnOverlayCard = false;
  bool _isLegendary = false;
  // The battle's answers; none in menus.
  const ICardBattleFacts* BattleFacts = nullptr;
  int32_t BaseManaCost = 0;
  EffectType currentEffectType = EffectType::Normal;
  engine::Event<CardDetail&> OnClick;

  const char* ClassName() const override { return "CardDetail"; }
  // The signature parts a template leaves unset are found among the face's
  // descendants by their names ("Frame", "Banner", "BannerText", "Mana",
  // "Power", "Toughness").
  void FindSignatureElements();

  engine::Routine Initialize(std::shared_ptr<NetCard> card, engine::Ref<engine::GameObject> proxyTemplate,
                             std::string variant) override;
  void Uninitialize() override;
  void SetVisible(bool visible) override;

  bool Initialized() const { return _initialized; }
  const std::string& TolvarID() const { return _tolvarID; }
  engine::Ref<AgentProxy> Proxy() const { return _proxyAgent; }
  platform::graph::Blackboard* Blackboard() const;
  const std::string& HexDimColor() const { return _hexDimColor; }

  // The net card's current cost; 0 with the assertion when unbound.
  int32_t ManaCost() const;
  // Writes the net card's current cost (not the value given), then glows.
  void SetManaCost(int32_t value);
  void HideMana();
  bool ManaHidden() const { return _hideMana; }
  void SetLoading(bool loading);
  bool Loading() const { return _loading; }
  void SetShowNewBadge(bool show);
  void SetShowShadow(bool show);
  // Rejected (std::out_of_range) outside the glow list.
  void TurnOnEdgeGlow(int32_t rarity);

  virtual void ApplyEffectsOnCard(EffectType effectType);
  virtual void UpdateCardGlow();
  virtual void DisableCardGlow();
  void OnBeginOverlayGlow();
  void OnEndOverlayGlow();
  void BeginTargetGlow();

  bool HasValidTargets() const;
  bool CanBeCastWithNoTarget() const;
  bool AcquiresTargetsInGraph() const;

  // The frame, colour-symbol and rarity blocks from the proxy's identity.
  void SetColorMaterials();
  void UpdateFrameTextures(bool isSignature, bool isLegendary, std::optional<CardType> cardType,
                           SharedConstants::Color color, bool isFoil, const CardTweaker& cardTweaker);
  // The portrait materials of one finish; a missing set or material keeps
  // the template's and logs one error.
  void ApplyPortraitMaterial(const MaterialSet* set);

  // The pain-cost effect at the mana anchor while the card has Paincast.
  void UpdatePaincastVfx();
  // The blank effect under the animator's object, made on first use.
  void ShowBlanked(bool value);
  // The heroes look at a card just shown in battle: a point of interest of
  // level 1.1 on its visual part, until the spring has brought the card to
  // its destination and five times the tuning's delay after a presentation
  // has passed.
  void StartHeroAttention();
  engine::Routine IKWhenSpawning(engine::Ref<PointOfInterest> point);
  // The server turned the card into another: the target's stats, cost,
  // portrait, colour and texts; the new cost becomes the base cost.
  engine::Routine TransformCardVisuals(engine::Ref<platform::graph::Blackboard> target);

  // Plays the proxy's graphs whose class is exactly the trigger type, one
  // after another, then reports the run complete.
  engine::Routine RunBehaviourTree(const engine::TypeInfo* triggerType);

  // Texts.
  std::string GetLocalizedName() const;
  const std::string& Description() const { return _description; }
  void SetDescription(std::string value);
  void RefreshDescription();
  bool OverwriteDescriptionIfModified(int32_t livingID);
  void ChangeCardDescription(const std::vector<int32_t>* extraParameters);
  void DimDescriptionColorUsingTags(bool toDim);
  std::string ResetToLocalizedDescription();
  bool WantCreatedBy() const { return _wantCreatedBy; }
  void SetWantCreatedBy(bool want);
  void RefreshCreatedBy();
  std::optional<std::string> CreatedByText() const;
  void WriteNameAndTypeLine();

 protected:
  // The localized name into the name text.
  void WriteName();
  // Logs a content fault of this card once per kind.
  void ContentError(const std::string& what);
  std::optional<CardType> BlackboardCardType() const;
  void WriteText(engine::MeshText* text, const std::string& value, const char* field);
  // Takes the point of interest off the heroes' views and destroys it.
  void DropPointOfInterest();

  std::string _description;
  std::string _hexDimColor = "#00000000";
  bool _hideMana = false;
  engine::Color _originalManaTextColor{0, 0, 0, 0};

 private:
  engine::Ref<AgentProxy> _proxyAgent;
  std::string _tolvarID;
  bool _initialized = false;
  bool _loading = false, _showNewBadge = false, _showShadow = true, _wantCreatedBy = false;
  std::vector<std::string> _loggedFaults;
  engine::Ref<engine::ParticleSystem> _paincastVfx, _blankEffect;

 public:
  BOOST_DESCRIBE_CLASS(CardDetail, (CardBehaviour),
                       (_manaCostTextMesh, _nameTextMesh, _cardtypeTextMesh, _descriptionTextMesh,
                        _createdByTextMesh, _createdByContainer, _glowEffectPlayable, _glowEffectConditionMet,
                        _glowEffectIneffective, _glowEffectDrag, _glowEffectsOverlay, _symbolCardColour,
                        _outsideEdgeGlow, _rarity, _shadow, _loadingSpinner, _newBadge,
                        PortraitBreakoutMeshes, PortraitBackgroundMeshes, PortraitImageInHand,
                        IsAnOverlayCard, _isLegendary),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::CardDetail);
