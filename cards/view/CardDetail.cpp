/*
 * Draws a card's face from two sources: the net card, which gives live stats and cost, and the
 * blackboard of a proxy object, which gives type, targets and flags. Initialize makes the proxy,
 * awaits the base class, then writes cost, texts, frame materials and description; Uninitialize
 * undoes this and destroys the proxy. The localized texts are looked up by keys that start with
 * _tolvarID, so it has to be set before they are written. _description holds the current text
 * before display processing, and the dimming and reset methods start from it. Frame, colour-symbol
 * and rarity values pass through property blocks shared between cards, so they are filled and
 * assigned in one go.
 */
#include "cards/view/CardDetail.h"

#include <algorithm>
#include <stdexcept>

#include "battle/board/SpringFollow.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/state/KeywordsUtils.h"
#include "battle/state/NetCard.h"
#include "battle/state/NetPlayer.h"
#include "cards/view/BlackboardReads.h"
#include "cards/view/CardDesignProperties.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/LocalizedText.h"
#include "common/Log.h"

#include "cards/view/ArtifactCard.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardPools.h"
#include "cards/view/VisualComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"

#include "cards/view/CardTweaker.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {
namespace {

using Color = SharedConstants::Color;
using State = CardDesignProperties::CardPawnPropertyState;

// Tries the enum type itself first, then a 32-bit and a 64-bit integer. The integer is cast
// without a range check, so a stored 99 comes back as an enum value with no name; a caller that
// indexes by the result has to check it, as UpdateFrameTextures does with IsKnownType. A null
// blackboard, a missing variable or one of another type gives nullopt.
template <class E>
std::optional<E> ReadEnum(const platform::graph::Blackboard* bb, std::string_view name) {
  if (!bb) return std::nullopt;
  platform::graph::Variable* v = bb->FindVariable(name);
  if (!v) return std::nullopt;
  if (const E* e = v->As<E>()) return *e;
  if (const int32_t* i = v->As<int32_t>()) return static_cast<E>(*i);
  if (const int64_t* l = v->As<int64_t>()) return static_cast<E>(*l);
  return std::nullopt;
}

// False covers four cases: no blackboard, no variable, a variable that is not a bool, and a stored
// false. The optional present flag separates out the first two; it is true for a variable of any
// type.
bool ReadBool(const platform::graph::Blackboard* bb, std::string_view name, bool* present = nullptr) {
  platform::graph::Variable* v = bb ? bb->FindVariable(name) : nullptr;
  if (present) *present = v != nullptr;
  const bool* b = v ? v->As<bool>() : nullptr;
  return b && *b;
}

// Gives nullopt only when the blackboard or the variable is missing. A variable that exists but is
// not a string gives an empty string.
std::optional<std::string> ReadString(const platform::graph::Blackboard* bb, std::string_view name) {
  platform::graph::Variable* v = bb ? bb->FindVariable(name) : nullptr;
  if (!v) return std::nullopt;
  if (const std::string* s = v->As<std::string>()) return *s;
  return std::string();
}

// Accepts 0 up to and including Skill. An enumerator placed after Skill would count as unknown
// until this bound is moved.
bool IsKnownType(SharedConstants::CardType t) {
  return static_cast<int32_t>(t) >= 0 &&
         static_cast<int32_t>(t) <= static_cast<int32_t>(SharedConstants::CardType::Skill);
}

// Clears the low five bits and requires that nothing is left, so 0 to 31 pass: 5 (00101) is
// accepted, 32 (100000) is not, and neither is a negative value.
bool IsKnownColorValue(Color c) { return (static_cast<int32_t>(c) & ~31) == 0; }

// The localized description expanded with the card's live keywords; the raw
// text when the keyword engine refuses it.
std::string Expand(std::string text, const NetCard* card, const platform::graph::Blackboard* bb,
                   bool needId) {
  try {
    // The net card's own variables come before the blackboard. With needId set, a map without "ID"
    // is passed over and the blackboard is used. With neither source the text is returned as it
    // came.
    if (card && card->BBVariables && (!needId || card->BBVariables->ContainsKey("ID"))) {
      return Keywords::Utils::ParseString(std::move(text), *card->BBVariables);
    }
    if (bb) return Keywords::Utils::ParseString(std::move(text), *bb);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Cards", std::string("A card description could not be expanded: ") + e.what());
  }
  return text;
}

// Passes the text on without moving it, because the return after the catch hands it back when the
// call throws.
std::string ReplaceKeywords(std::string text) {
  try {
    return Keywords::Utils::ReplaceKeywordsFromText(text, nullptr, nullptr);
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Cards", std::string("A card description could not be expanded: ") + e.what());
  }
  return text;
}

// The whole number the store holds under the name, or the fallback.
int32_t IntOr(const platform::graph::Blackboard& bb, const char* name, int32_t fallback) {
  const int32_t* v = bb.GetValue<int32_t>(name);
  return v ? *v : fallback;
}

}  // namespace

// At most one of playable, conditionMet and ineffective is true, and each needs a castable card
// that is not being dragged. Missing targets win over a met condition: castable, not dragged, no
// targets, condition met gives ineffective alone. With targets the same card gives conditionMet
// alone, and without the condition playable alone. The drag glow follows dragging whether or not
// the card is castable.
CardDetail::GlowDecision CardDetail::DecideGlows(bool castable, bool dragging, bool hasValidTargets,
                                                 bool conditionMetVariable) {
  const bool ineffective = castable && !dragging && !hasValidTargets;
  const bool conditionMet = castable && !dragging && !ineffective && conditionMetVariable;
  return GlowDecision{castable && !dragging && !ineffective && !conditionMet, conditionMet, ineffective,
                      dragging};
}

// The face does not own the result. It is null before Initialize has made the proxy and after
// Uninitialize has dropped it, so callers test it or use the readers above, which accept null.
platform::graph::Blackboard* CardDetail::Blackboard() const {
  return _proxyAgent ? _proxyAgent->Blackboard() : nullptr;
}

// The message text itself is the key for "already logged", so it should stay the same for one kind
// of fault; putting a changing value into it would log again for each value. This only logs:
// drawing the fallback is up to the caller.
void CardDetail::ContentError(const std::string& what) {
  if (std::find(_loggedFaults.begin(), _loggedFaults.end(), what) != _loggedFaults.end()) return;
  _loggedFaults.push_back(what);
  Tolvar::Log::Error(
      "Cards", Format("Card {0}: {1}; drawn with the fallback", CardFaceTexts::ForLog(_tolvarID), what));
}

std::optional<SharedConstants::CardType> CardDetail::BlackboardCardType() const {
  return ReadEnum<CardType>(Blackboard(), "CardType");
}

// A null text mesh is skipped, so callers can pass optional template parts without testing them.
void CardDetail::WriteText(engine::MeshText* text, const std::string& value, const char* field) {
  if (text) text->SetText(CardFaceTexts::ForDisplay(value, _tolvarID, field));
}

void CardDetail::FindSignatureElements() {
  auto find = [this](const char* name) -> engine::GameObject* {
    for (const auto& t : gameObject().GetComponentsInChildren<engine::Transform>(true)) {
      if (t && t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
  };
  auto renderer = [&](engine::Ref<engine::MeshRenderer>& slot, const char* name) {
    // A slot that is already set is kept, so references made in the template win over the search
    // by name, and calling this again for a reused face changes nothing that was found before.
    if (slot) return;
    if (engine::GameObject* g = find(name)) slot = g->GetComponent<engine::MeshRenderer>();
  };
  renderer(_signatureElements.Frame, "Frame");
  renderer(_signatureElements.Banner, "Banner");
  renderer(_signatureElements.Mana, "Mana");
  renderer(_signatureElements.Power, "Power");
  renderer(_signatureElements.Toughness, "Toughness");
  if (!_signatureElements.BannerText) {
    if (engine::GameObject* g = find("BannerText"))
      _signatureElements.BannerText = g->GetComponent<engine::MeshText>();
  }
}

engine::Routine CardDetail::Initialize(std::shared_ptr<NetCard> card,
                                       engine::Ref<engine::GameObject> proxyTemplate, std::string variant) {
  // Hidden until RefreshCreatedBy decides whether there is a line to show, so the text of a card
  // drawn earlier does not appear meanwhile.
  if (_createdByContainer) _createdByContainer->SetActive(false);
  // The list belongs to one binding of the face; without clearing it, a fault of the next card
  // with the same message would go unlogged.
  _loggedFaults.clear();
  FindSignatureElements();
  if (proxyTemplate) {
    engine::Ref<engine::GameObject> proxyObject = engine::Instantiate(*proxyTemplate, &transform(), false);
    if (proxyObject) _proxyAgent = proxyObject->GetComponent<AgentProxy>();
    // A copy of a template starts with an empty blackboard: the definition's
    // variables are taken over from the template.
    auto from = proxyTemplate->GetComponent<platform::graph::Blackboard>();
    auto to = proxyObject ? proxyObject->GetComponent<platform::graph::Blackboard>()
                          : engine::Ref<platform::graph::Blackboard>();
    // Copies only into an empty blackboard, so a copy that already carries its variables gets no
    // second set. The protected flag is carried over with each variable.
    if (from && to && to->size() == 0) {
      for (const auto& v : from->variables()) {
        if (v) to->AddVariable(v->name(), v->value(), v->isProtected());
      }
    }
  }
  co_await CardBehaviour::Initialize(card, {}, {});
  // Leaving here keeps _initialized false, so Uninitialize later takes its short path, which just
  // destroys the proxy.
  if (!_proxyAgent || !card) co_return;
  if (_manaCostTextMesh) {
    _originalManaTextColor = _manaCostTextMesh->color();
    // Set before SetManaCost, because that call ends in ApplyEffectsOnCard, which compares the
    // current cost with BaseManaCost to choose the look of the number.
    BaseManaCost = card->BaseManaCost();
    SetManaCost(card->ManaCost());
    _hideMana = false;
  }
  // Has to come before the name, type line and description, whose localization keys or log labels
  // use it.
  _tolvarID = _proxyAgent->TolvarID;
  if (Blackboard()) {
    WriteNameAndTypeLine();
    // Runs after _hideMana was reset above; the other way round, the reset would let SetVisible
    // show the cost again.
    if (ReadBool(Blackboard(), "AbilityImplementationCard")) HideMana();
    UpdatePaincastVfx();
  }
  // The caller's variant wins. The net card's "VariantId" is looked at only when the argument is
  // empty.
  if (variant.empty() && card->BBVariables && card->BBVariables->ContainsKey("VariantId")) {
    std::string v;
    if (card->BBVariables->TryGetValue<std::string>("VariantId", v)) variant = v;
  }
  // Set before SetColorMaterials, which reads the foil flag from the proxy and not from the
  // variant.
  _proxyAgent->Foil = variant == CardMaterialSets::FoilName;
  SetColorMaterials();
  // _initialized becomes true only with a bound net card. The hero look also needs a battle and an
  // active face, so menus skip it but still get their description.
  if (ClientCard()) {
    if (BattleFacts && isActiveAndEnabled()) StartHeroAttention();
    RefreshDescription();
    _initialized = true;
  }
}

// Works in two ways. A face that never finished Initialize only destroys its proxy; a finished one
// also restores the mana display, glows and shadow and removes the effects it made. A second call
// finds _initialized false and no proxy, and so does nothing.
void CardDetail::Uninitialize() {
  if (!_initialized) {
    if (_proxyAgent) engine::Destroy(engine::Ref<engine::Object>(&_proxyAgent->gameObject()));
    _proxyAgent = {};
    return;
  }
  CardBehaviour::Uninitialize();
  if (_signatureElements.Mana) _signatureElements.Mana->SetEnabled(true);
  if (_manaCostTextMesh) {
    _manaCostTextMesh->SetEnabled(true);
    // Puts back the colour saved in Initialize, so the next card on this face does not start with
    // a tint left by this one.
    _manaCostTextMesh->SetColor(_originalManaTextColor);
  }
  DisableCardGlow();
  if (_glowEffectsOverlay) _glowEffectsOverlay->gameObject().SetActive(false);
  for (const auto& glow : _outsideEdgeGlow) {
    if (glow) glow->SetActive(false);
  }
  _tolvarID.clear();
  _initialized = false;
  SetShowShadow(true);
  DropPointOfInterest();
  if (_paincastVfx) engine::Destroy(engine::Ref<engine::Object>(&_paincastVfx->gameObject()));
  _paincastVfx = {};
  if (_proxyAgent) {
    // Detached first, so the proxy is no longer among the face's descendants when this returns,
    // whenever the destruction takes effect. FindSignatureElements searches those descendants by
    // name on the next Initialize.
    _proxyAgent->transform().SetParent(nullptr, true);
    engine::Destroy(engine::Ref<engine::Object>(&_proxyAgent->gameObject()));
  }
  _proxyAgent = {};
}

void CardDetail::SetVisible(bool visible) {
  CardBehaviour::SetVisible(visible);
  // A cost hidden by HideMana is left alone here; otherwise making the face visible would bring it
  // back.
  if (_manaCostTextMesh && !_hideMana) _manaCostTextMesh->SetEnabled(visible);
  for (auto* text : {_nameTextMesh.get(), _cardtypeTextMesh.get(), _descriptionTextMesh.get()}) {
    if (text) text->SetEnabled(visible);
  }
  if (_createdByContainer) _createdByContainer->SetActive(visible);
}

int32_t CardDetail::ManaCost() const {
  auto card = ClientCard();
  Tolvar::Log::AssertNotNull(card, "Attempting to get ManaCost on card without net backing");
  return card ? card->ManaCost() : 0;
}

// The argument is ignored and the number comes from the net card, so changing the cost means
// changing the net card first. The glows are refreshed even when there is no mana text.
void CardDetail::SetManaCost(int32_t) {
  if (auto card = ClientCard(); card && _manaCostTextMesh)
    _manaCostTextMesh->SetText(std::to_string(card->ManaCost()));
  UpdateCardGlow();
}

// The flag outlives the two switches: it is what stops a later SetVisible(true) from showing the
// cost text again.
void CardDetail::HideMana() {
  if (_signatureElements.Mana) _signatureElements.Mana->SetEnabled(false);
  if (_manaCostTextMesh) _manaCostTextMesh->SetEnabled(false);
  _hideMana = true;
}

// The spinner and the portrait are opposites: one is on exactly when the other is off. Frame here
// is a member inherited from the base and switched as an object, not the renderer in
// _signatureElements.Frame.
void CardDetail::SetLoading(bool loading) {
  _loading = loading;
  if (_loadingSpinner) _loadingSpinner->SetActive(loading);
  for (const auto* list : {&PortraitBreakoutMeshes, &PortraitBackgroundMeshes, &PortraitImageInHand}) {
    for (const auto& r : *list) {
      if (r) r->SetEnabled(!loading);
    }
  }
  if (Frame) Frame->SetActive(!loading);
}

void CardDetail::SetShowNewBadge(bool show) {
  _showNewBadge = show;
  if (_newBadge) _newBadge->SetActive(show);
}

void CardDetail::SetShowShadow(bool show) {
  _showShadow = show;
  if (_shadow) _shadow->SetEnabled(show);
}

// The rarity is used directly as an index. With four entries 0 to 3 are accepted, while -1 and 4
// throw. An empty entry inside the range is skipped without an error. Glows turned on earlier stay
// on; Uninitialize turns them all off.
void CardDetail::TurnOnEdgeGlow(int32_t rarity) {
  if (rarity < 0 || static_cast<std::size_t>(rarity) >= _outsideEdgeGlow.size()) {
    throw std::out_of_range(Format("No edge glow for rarity {0}", rarity));
  }
  if (_outsideEdgeGlow[static_cast<std::size_t>(rarity)])
    _outsideEdgeGlow[static_cast<std::size_t>(rarity)]->SetActive(true);
}

void CardDetail::ApplyEffectsOnCard(EffectType effectType) {
  auto card = ClientCard();
  // Without a net card there is no cost to compare, so the neutral state is used.
  const State state = card ? CardDesignProperties::ManaState(card->ManaCost(), BaseManaCost) : State::Equal;
  for (const auto& renderer : CardMeshs) {
    if (!renderer) continue;
    // Parts are recognised by being the same renderer as a signature slot. Null entries were
    // skipped above, so an unset slot matches nothing and its part is treated as an ordinary mesh.
    // Power and toughness get only the stats block, the others also the card effects block.
    if (renderer == _signatureElements.Mana) {
      CardDesignProperties::SetCardEffectsPropertyBlock(CardDesignProperties::CardMeshComponent::Mana,
                                                        *renderer, effectType, state, _isLegendary);
      CardDesignProperties::SetStatsMaterialBlock(*renderer, 0, true, state, effectType, {});
    } else if (renderer == _signatureElements.Power || renderer == _signatureElements.Toughness) {
      CardDesignProperties::SetStatsMaterialBlock(*renderer, 0, false, state, effectType, {});
    } else {
      CardDesignProperties::SetStatsMaterialBlock(*renderer, 0, false, state, effectType, {});
      CardDesignProperties::SetCardEffectsPropertyBlock(CardDesignProperties::CardMeshComponent::Other,
                                                        *renderer, effectType, state, _isLegendary);
    }
  }
  // Only these two effects touch the description; any other leaves its dim tags as they are.
  if (effectType == EffectType::Normal) DimDescriptionColorUsingTags(false);
  if (effectType == EffectType::DimmedAndDarkened) DimDescriptionColorUsingTags(true);
  currentEffectType = effectType;
}

// Without a net card, its player or a hand, nothing changes and the glows stay as they were.
// Without BattleFacts the card counts as not castable, so only the drag glow can show. The closing
// call applies the Normal effect, which also undoes a dimmed description, so a caller that wants
// the face dimmed has to dim it after this, and after SetManaCost too, which ends here.
void CardDetail::UpdateCardGlow() {
  auto card = ClientCard();
  if (!card || !card->Player() || !Hand) return;
  const bool castable = BattleFacts && BattleFacts->CanBeCast(*card);
  const bool dragging = Hand->IsDraggingAndNotInHand(*this);
  const GlowDecision d =
      DecideGlows(castable, dragging, HasValidTargets(), ReadBool(Blackboard(), "ConditionMet"));
  if (_glowEffectPlayable) _glowEffectPlayable->SetActive(d.playable);
  if (_glowEffectConditionMet) _glowEffectConditionMet->SetActive(d.conditionMet);
  if (_glowEffectIneffective) _glowEffectIneffective->SetActive(d.ineffective);
  if (_glowEffectDrag) _glowEffectDrag->SetActive(d.drag);
  ApplyEffectsOnCard(EffectType::Normal);
}

void CardDetail::DisableCardGlow() {
  for (const auto& g :
       {_glowEffectPlayable, _glowEffectConditionMet, _glowEffectIneffective, _glowEffectDrag}) {
    if (g) g->SetActive(false);
  }
}

// The overlay replaces the four state glows. OnEndOverlayGlow does not bring them back; that takes
// another UpdateCardGlow.
void CardDetail::OnBeginOverlayGlow() {
  DisableCardGlow();
  if (_glowEffectsOverlay) _glowEffectsOverlay->gameObject().SetActive(true);
}

void CardDetail::OnEndOverlayGlow() {
  if (_glowEffectsOverlay) _glowEffectsOverlay->gameObject().SetActive(false);
}

// Borrows the playable glow without asking DecideGlows, so the next UpdateCardGlow that gets past
// its checks replaces it.
void CardDetail::BeginTargetGlow() {
  DisableCardGlow();
  if (_glowEffectPlayable) _glowEffectPlayable->SetActive(true);
}

// Sorceries and cards flagged "RequiresActionOnTarget" need a target; others pass at once. For
// those that need one, a missing "TargetableObjects" counts as valid, an empty list does not, and
// neither does a variable of another type. Without a blackboard the answer is false, which
// DecideGlows shows as ineffective on a castable card.
bool CardDetail::HasValidTargets() const {
  platform::graph::Blackboard* bb = Blackboard();
  if (!bb) return false;
  const bool needsTarget =
      BlackboardCardType() == CardType::Sorcery || ReadBool(bb, "RequiresActionOnTarget");
  if (!needsTarget) return true;
  platform::graph::Variable* targets = bb->FindVariable("TargetableObjects");
  if (!targets) return true;
  // The variable holds a reference to a list, so the reference itself is tested before the list is
  // read.
  if (const auto* list = targets->As<platform::graph::ListRef<int32_t>>()) return *list && !(*list)->empty();
  return false;
}

// A missing "TargetType" gives false here and in AcquiresTargetsInGraph as well, so false does not
// mean that the card needs a target.
bool CardDetail::CanBeCastWithNoTarget() const {
  auto t = ReadEnum<SharedConstants::TargetType>(Blackboard(), "TargetType");
  return t && *t == SharedConstants::TargetType::None;
}

bool CardDetail::AcquiresTargetsInGraph() const {
  auto t = ReadEnum<SharedConstants::TargetType>(Blackboard(), "TargetType");
  return t && *t == SharedConstants::TargetType::TargetsInGraph;
}

// Reads colour, foil, rarity and legendary from the proxy, so changes to those have to be made
// before the call. It also sets _hexDimColor, which DimDescriptionColorUsingTags hands to both Dim
// and Undim.
void CardDetail::SetColorMaterials() {
  if (!_proxyAgent || !Blackboard()) return;
  const CardTweaker& tweaker = Tweaker();
  _hexDimColor = "#" + engine::ColorUtility::ToHtmlStringRGBA(tweaker.CardDarkeningColor);
  UpdateFrameTextures(_proxyAgent->Rarity == GameConstants::Rarity::Signature, _proxyAgent->Legendary,
                      BlackboardCardType(), _proxyAgent->Color, _proxyAgent->Foil, tweaker);
}

// Fills blocks that other cards use too, then assigns them to this face's renderers. A value that
// is not written here keeps what the previous card left in it, so anything a shader reads for this
// card has to be written or switched off on each call.
void CardDetail::UpdateFrameTextures(bool isSignature, bool isLegendary, std::optional<CardType> cardType,
                                     SharedConstants::Color color, bool isFoil,
                                     const CardTweaker& cardTweaker) {
  const auto& id = CardDesignProperties::ids();
  if (_signatureElements.BannerText) {
    // The foil test covers both kinds: a foil card gets black banner text even when it is
    // signature or legendary.
    _signatureElements.BannerText->SetColor(
        !isFoil && (isSignature || isLegendary) ? cardTweaker.SignatureTextColor : engine::Color::black());
  }
  if (!cardType || !IsKnownType(*cardType)) {
    ContentError("its card type names no atlas cell");
    // Stands in for a missing or out-of-range type, so the dereferences below have a value to
    // read.
    cardType = CardType(static_cast<CardType>(-1));
  }
  if (!IsKnownColorValue(color)) ContentError("its colour names no atlas cell");
  auto& frame = CardDesignProperties::framePropertyBlock();
  const engine::Vector2 mask = CardDesignProperties::FrameMaskLookup(*cardType, isLegendary);
  frame.SetFloat(id.foilToggle, isFoil ? 1.0f : 0.0f);
  // The quad is written for foils only. The toggle above is written either way, so a leftover quad
  // from an earlier foil comes with the toggle at 0.
  if (isFoil) {
    frame.SetFloat(id.foilQuad_U, mask.x);
    frame.SetFloat(id.foilQuad_V, mask.y);
  }
  int32_t k = 0;
  // The first colour fills both frame selections and the second overwrites B. With one colour of
  // frame index 2 the result is A=2, B=2 and mask index 0; adding a second of index 5 gives A=2,
  // B=5 and mask index 1. Further colours still go to the symbol builder but write nothing into
  // the frame block.
  for (Color c : CardDesignProperties::ColorsOf(color)) {
    CardDesignProperties::AtlasCardColorSymbolBuilder(c, k);
    const engine::Vector2 uv =
        CardDesignProperties::AtlasLookup(c, *cardType, isLegendary, isSignature, isFoil);
    const auto data = CardDesignProperties::ShaderFrameSelection(k, c, *cardType, isLegendary, isSignature,
                                                                 isFoil, cardTweaker);
    if (k == 0) {
      frame.SetInt(id.cardMaskMultiColorIndex, 0);
      frame.SetFloat(id.propIdTypeA_U, uv.x);
      frame.SetFloat(id.propIdTypeA_V, uv.y);
      frame.SetFloat(id.cardFrameSelection_A, static_cast<float>(data.frameIndex));
      frame.SetFloat(id.cardFrameSelection_B, static_cast<float>(data.frameIndex));
    } else if (k == 1) {
      frame.SetFloat(id.cardFrameSelection_B, static_cast<float>(data.frameIndex));
      frame.SetInt(id.cardMaskMultiColorIndex, 1);
      frame.SetFloat(id.cardMaskQuad_U, mask.x);
      frame.SetFloat(id.cardMaskQuad_V, mask.y);
      frame.SetFloat(id.propIdTypeB_U, uv.x);
      frame.SetFloat(id.propIdTypeB_V, uv.y);
    }
    // Legendary frames bring their own texture, in the sampler chosen for that colour, for the
    // first two colours only.
    if (k <= 1 && isLegendary) frame.SetTexture(data.textureSamplerId, data.texture);
    ++k;
  }
  if (_signatureElements.Frame) {
    _signatureElements.Frame->SetPropertyBlock(frame);
  } else {
    ContentError("its template has no frame renderer");
  }
  if (_signatureElements.Mana) _signatureElements.Mana->SetPropertyBlock(frame);
  if (_signatureElements.Banner) _signatureElements.Banner->SetPropertyBlock(frame);
  if (_symbolCardColour)
    _symbolCardColour->SetPropertyBlock(CardDesignProperties::colorSymbolPropertyBlock());
  // Frame, mana, banner and colour symbol are done by now; only the rarity icon needs the proxy.
  if (!_proxyAgent) return;
  if (!CardDesignProperties::AtlasCardRarityBuilder(_proxyAgent->IconRarity(), _proxyAgent->IconSet(),
                                                    isSignature, isLegendary, _proxyAgent->Rarity,
                                                    _proxyAgent.get())) {
    // A rarity without its icon shows the first cell rather than the cell
    // of whichever card was drawn before.
    CardDesignProperties::rarityPropertyBlock().SetFloat(id.rarityU, 0.0f);
    CardDesignProperties::rarityPropertyBlock().SetFloat(id.rarityV, 0.0f);
  }
  if (_rarity) _rarity->SetPropertyBlock(CardDesignProperties::rarityPropertyBlock());
}

void CardDetail::ApplyPortraitMaterial(const MaterialSet* set) {
  auto apply = [&](const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                   const engine::Ref<engine::Material>& material, const char* what) {
    // Tested before the material, so a template without this group of renderers logs no fault for
    // a material it would not use.
    if (renderers.empty()) return;
    if (!material) {
      ContentError(std::string("its material set has no ") + what + " material");
      return;
    }
    for (const auto& r : renderers) {
      if (r) r->SetSharedMaterial(material);
    }
  };
  if (!set) {
    ContentError("it names no material set");
    return;
  }
  apply(PortraitBackgroundMeshes, set->OpaqueBase, "portrait");
  apply(PortraitBreakoutMeshes, set->Breakout, "breakout");
  apply(PortraitImageInHand, set->InHand, "in-hand");
}

void CardDetail::UpdatePaincastVfx() {
  // The old effect goes first, so repeated calls never stack two, and a card that has lost
  // Paincast ends up with none.
  if (_paincastVfx) engine::Destroy(engine::Ref<engine::Object>(&_paincastVfx->gameObject()));
  _paincastVfx = {};
  auto card = ClientCard();
  // The qualified name is the component type; plain VisualComponents in this class is the
  // inherited member that StartHeroAttention uses.
  auto visual = gameObject().GetComponentInChildren<Corvane::VisualComponents>(true);
  const auto& prefab = Tweaker().PaincastParticleSystem;
  if (!card || !visual || !visual->Mana || !prefab || !card->BBVariables) return;
  if (!card->HasKeyWord(SharedConstants::KeyWords::Paincast)) return;
  _paincastVfx = engine::Instantiate(*prefab, visual->Mana.get(), false);
  if (_paincastVfx)
    _paincastVfx->transform().SetLocalPosition(_paincastVfx->transform().localPosition() +
                                               Tweaker().PaincastVFXOffset);
}

void CardDetail::StartHeroAttention() {
  if (!VisualComponents || !BattleFacts) return;
  engine::Ref<PointOfInterest> point = VisualComponents->GetComponent<PointOfInterest>();
  // An existing point is used again, so calling this twice does not leave two on the same object.
  if (!point) point = VisualComponents->AddComponent<PointOfInterest>();
  // The look runs on the point: a face whose input is turned off (its
  // component disabled) keeps it until the card has settled.
  if (point->isActiveAndEnabled()) point->StartCoroutine(IKWhenSpawning(point));
}

engine::Routine CardDetail::IKWhenSpawning(engine::Ref<PointOfInterest> point) {
  if (!point || !BattleFacts) co_return;
  point->SetLevel(1.1f);
  BattleFacts->ShowPointOfInterest(point, true);
  const float start = engine::Time::time;
  const float hold = 5.0f * Tweaker().DelayAfterCardPresent;
  // Both conditions have to hold. With a delay of 0.4 the hold is 2 seconds: a card that arrives
  // after 1 second is watched until just past 2, one that arrives after 3 is released then. A card
  // without a spring counts as arrived. The loop also ends when the point itself is gone, and the
  // clean-up below copes with finding none.
  while (point) {
    const bool arrived = !Spring || Spring->IsAtDestination();
    if (arrived && engine::Time::time - start > hold) break;
    co_await engine::NextFrame();
  }
  DropPointOfInterest();
}

void CardDetail::DropPointOfInterest() {
  if (!VisualComponents) return;
  engine::Ref<PointOfInterest> point = VisualComponents->GetComponent<PointOfInterest>();
  if (!point) return;
  // The heroes are told to stop looking while the point still exists, since the call takes it as
  // its argument. Without BattleFacts the point is still destroyed.
  if (BattleFacts) BattleFacts->ShowPointOfInterest(point, false);
  engine::Destroy(engine::Ref<engine::Object>(point.get()));
}

// Turning the effect off stops and deactivates it but keeps the instance, so turning it on
// activates the object before playing. Calling with true again while it plays does not restart it.
void CardDetail::ShowBlanked(bool value) {
  if (value) {
    if (!_blankEffect && Tweaker().VFX_Blank)
      _blankEffect = engine::Instantiate(*Tweaker().VFX_Blank, &transform(), false);
    if (!_blankEffect) return;
    if (!_blankEffect->gameObject().activeInHierarchy()) _blankEffect->gameObject().SetActive(true);
    if (!_blankEffect->isPlaying()) _blankEffect->Play();
  } else if (_blankEffect) {
    _blankEffect->Stop();
    _blankEffect->gameObject().SetActive(false);
  }
}

engine::Routine CardDetail::TransformCardVisuals(engine::Ref<platform::graph::Blackboard> target) {
  auto card = ClientCard();
  if (!card || !target) co_return;
  // A variable the target lacks leaves the card's present value. "Health" feeds both the current
  // and the canonical health, so a card that was damaged takes the target's full number.
  card->SetCanonPower(IntOr(*target, "Power", card->CanonPower()));
  card->SetHealth(IntOr(*target, "Health", card->Health()));
  card->SetCanonHealth(IntOr(*target, "Health", card->CanonHealth()));
  card->SetCanonManaCost(IntOr(*target, "ManaCost", card->CanonManaCost()));
  SetManaCost(card->ManaCost());
  // Set after SetManaCost, so the effects applied in that call still compare with the old base.
  // The ApplyEffectsOnCard at the end compares the new cost with itself.
  BaseManaCost = card->ManaCost();
  // The stats are shown by derived classes, so the face asks what it is; a card that is neither
  // creature nor artifact skips both.
  if (auto* creature = dynamic_cast<CreatureCard*>(this))
    creature->SetStatsForTransformation(card->Power(), card->Health());
  if (auto* artifact = dynamic_cast<ArtifactCard*>(this)) artifact->SetHealth(card->Health());
  RefreshDescription();
  const auto variant = ReadString(Blackboard(), "VariantId").value_or("");
  std::string cardId = ReadString(Blackboard(), "ID").value_or("");
  if (ICardPools* pools = ICardPools::Current(); pools && !cardId.empty()) {
    auto request = std::make_shared<CardLoadResult>();
    co_await pools->TryGetCard(cardId, request);
    while (!request->Done) co_await engine::NextFrame();
    if (request->Materials) {
      ApplyPortraitMaterial(
          request->Materials->VariantOrDefault(variant, CardMaterialSets::CurrentQualityLevel()).get());
    }
  }
  // Tested after the wait above, during which Uninitialize may have dropped the proxy.
  if (!_proxyAgent) co_return;
  // Colour and foil are written to the proxy first because SetColorMaterials reads them from
  // there. A target without a colour keeps the present one.
  if (auto color = ReadEnum<Color>(target.get(), "Color")) _proxyAgent->Color = *color;
  _proxyAgent->Foil = variant == CardMaterialSets::FoilName;
  SetColorMaterials();
  // Until here the texts used the old card's key, including the first RefreshDescription above;
  // the name and description are therefore written again after this line.
  if (auto targetProxy = target->gameObject().GetComponent<AgentProxy>()) _tolvarID = targetProxy->TolvarID;
  WriteName();
  RefreshDescription();
  ApplyEffectsOnCard(EffectType::Normal);
}

engine::Routine CardDetail::RunBehaviourTree(const engine::TypeInfo* triggerType) {
  auto card = ClientCard();
  // The -1 values stand for a missing card or player in the message only, so building it never
  // reads through null.
  const int32_t cardId = card ? card->LivingID() : -1;
  const NetPlayer* player = card ? card->Player() : nullptr;
  Tolvar::Log::Assert(triggerType != nullptr, Format("Null Trigger Received for card {0} player {1}", cardId,
                                                     player ? player->LivingID() : -1));
  co_await ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(_proxyAgent), triggerType);
}

std::string CardDetail::GetLocalizedName() const {
  return Harrowfen::Localization::LocalizationSource::GetText(_tolvarID +
                                                              std::string(CardFaceTexts::LocalizerName));
}

// Keeps the text as given and sends only the displayed copy through ForDisplay, so later dimming
// starts from the unprocessed text.
void CardDetail::SetDescription(std::string value) {
  _description = std::move(value);
  WriteText(_descriptionTextMesh.get(), _description, "description");
}

void CardDetail::WriteName() {
  WriteText(_nameTextMesh.get(), GetLocalizedName(), "name");
  // A localized name text (a legendary face's curved name) shows the card's
  // own key, so a change of language writes the name in the new one.
  if (auto* bound = dynamic_cast<Harrowfen::Localization::LocalizedMeshText*>(_nameTextMesh.get()))
    bound->_Text =
        Harrowfen::Localization::LocalizedString(_tolvarID + std::string(CardFaceTexts::LocalizerName));
}

void CardDetail::WriteNameAndTypeLine() {
  // The name comes first because both returns below give up on the type line only.
  WriteName();
  if (!_cardtypeTextMesh) return;
  platform::graph::Blackboard* bb = Blackboard();
  const auto type = BlackboardCardType();
  if (!type) {
    ContentError("its blackboard has no card type");
    return;
  }
  const auto subTypes = BlackboardReads::SubTypes(bb);
  WriteText(_cardtypeTextMesh.get(),
            CardFaceTexts::TypeLine(*type, ReadBool(bb, "AbilityImplementationCard"),
                                    subTypes ? &*subTypes : nullptr),
            "type line");
}

// Looks the text up again, so dim tags and replacements held in _description are lost. The net
// card's variables are used only if they contain "ID"; otherwise the blackboard expands the text.
void CardDetail::RefreshDescription() {
  auto card = ClientCard();
  std::string text = Harrowfen::Localization::LocalizationSource::GetText(
      _tolvarID + std::string(CardFaceTexts::LocalizerDesc));
  _description = Expand(std::move(text), card.get(), Blackboard(), true);
  WriteText(_descriptionTextMesh.get(), _description, "description");
  RefreshCreatedBy();
}

// The text is rewritten in either case; the result only tells whether a modified description was
// found for livingID. Unlike RefreshDescription, it uses the net card's variables even without
// "ID" and leaves the created-by line alone.
bool CardDetail::OverwriteDescriptionIfModified(int32_t livingID) {
  std::string text = Harrowfen::Localization::LocalizationSource::GetText(
      _tolvarID + std::string(CardFaceTexts::LocalizerDesc));
  bool replaced = false;
  if (const std::string* modified = CardInspect::ModifiedDescription(livingID)) {
    text = *modified;
    replaced = true;
  }
  auto card = ClientCard();
  _description = Expand(std::move(text), card.get(), Blackboard(), false);
  WriteText(_descriptionTextMesh.get(), _description, "description");
  return replaced;
}

// Takes the arguments from the first source that exists: extraParameters, then
// "DescriptionPlaceholders", then one empty string. For "Deal {0} damage" a parameter of 3 gives
// "Deal 3 damage", while the empty string just removes the marker. A list that is passed but empty
// still counts as the first source.
void CardDetail::ChangeCardDescription(const std::vector<int32_t>* extraParameters) {
  const std::string format = Harrowfen::Localization::LocalizationSource::GetText(
      _tolvarID + std::string(CardFaceTexts::LocalizerDesc));
  std::string text;
  if (extraParameters) {
    std::vector<FormatArg> args(extraParameters->begin(), extraParameters->end());
    text = Format(format, std::span<const FormatArg>(args));
  } else if (platform::graph::Variable* v =
                 Blackboard() ? Blackboard()->FindVariable("DescriptionPlaceholders") : nullptr) {
    const auto* list = v->As<platform::graph::ListRef<std::string>>();
    text = Format(format, list && *list ? **list : std::vector<std::string>{});
  } else {
    text = Format(format, std::vector<std::string>{""});
  }
  // Stored before the keywords are replaced, because DimDescriptionColorUsingTags runs the
  // replacement again on what it reads from here.
  _description = text;
  WriteText(_descriptionTextMesh.get(), ReplaceKeywords(text), "description");
}

// The dim tags are kept inside _description itself. When Undim returns nothing, neither the stored
// text nor the mesh is touched, which matters because each Normal effect comes through here.
void CardDetail::DimDescriptionColorUsingTags(bool toDim) {
  std::string text;
  if (toDim) {
    text = CardFaceTexts::Dim(_description, _hexDimColor);
  } else {
    auto undimmed = CardFaceTexts::Undim(_description, _hexDimColor);
    if (!undimmed) return;
    text = std::move(*undimmed);
  }
  _description = text;
  WriteText(_descriptionTextMesh.get(), ReplaceKeywords(text), "description");
}

// Writes the stored _description once more, with no new localization lookup and no keyword
// replacement, so text that was put only into the mesh is replaced.
std::string CardDetail::ResetToLocalizedDescription() {
  WriteText(_descriptionTextMesh.get(), _description, "description");
  return _description;
}

void CardDetail::SetWantCreatedBy(bool want) {
  if (want == _wantCreatedBy) return;
  _wantCreatedBy = want;
  RefreshCreatedBy();
}

// A non-empty "CreatedBy" on the net card wins over the blackboard's. If neither has one the key
// is empty; nullopt from GetCreatedByContent means there is no line to show.
std::optional<std::string> CardDetail::CreatedByText() const {
  std::string key;
  auto card = ClientCard();
  std::string fromMap;
  if (card && card->BBVariables && card->BBVariables->TryGetValue<std::string>("CreatedBy", fromMap) &&
      !fromMap.empty()) {
    key = fromMap;
  } else if (auto fromBoard = ReadString(Blackboard(), "CreatedBy")) {
    key = *fromBoard;
  }
  return CardFaceTexts::GetCreatedByContent(key);
}

// Shows the line only when there is a text and _wantCreatedBy is set; otherwise the text is
// emptied and the container hidden. The comparisons avoid writing values that are already there.
// ForDisplay is called directly because WriteText takes a MeshText and this is a UiMeshText.
void CardDetail::RefreshCreatedBy() {
  if (!_createdByTextMesh || !_createdByContainer) return;
  const auto text = CreatedByText();
  const bool show = text.has_value() && _wantCreatedBy;
  const std::string value = show ? CardFaceTexts::ForDisplay(*text, _tolvarID, "created-by") : std::string();
  if (_createdByTextMesh->text() != value) _createdByTextMesh->SetText(value);
  if (_createdByContainer->activeSelf() != show) _createdByContainer->SetActive(show);
}

}  // namespace Corvane

// Names the type with its base, which has to match the class declaration. Both names are fully
// qualified because these lines stand outside the namespace.
ENGINE_TYPE(Corvane::CardDetail, Corvane::CardBehaviour);

// Counterpart of the ENGINE_TYPE_EXTERN line at the end of the header.
ENGINE_TYPE_INSTANTIATE(Corvane::CardDetail);
