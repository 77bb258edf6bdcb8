/*
 * Draws the history panel's thumbnails from the variable store of their item. CreateThumbnail
 * keeps the store and calls the kind's Draw, which runs again on each redraw. Turn starts are
 * drawn at once, while cards and hero powers first turn transparent, colour their frame and then
 * start a coroutine that fills in the picture. A failed load therefore leaves a framed item
 * without a picture.
 */
#include "battle/scene/GameHistoryThumbnails.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/AssetLoader.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/ICardPools.h"
#include "common/CardEnums.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/RunObjectJson.h"

ENGINE_TYPE(Corvane::GameHistoryThumbnailBase, engine::Behaviour);
ENGINE_TYPE(Corvane::GameHistoryCombatThumbnail, Corvane::GameHistoryThumbnailBase);
ENGINE_TYPE(Corvane::GameHistoryPlayerTurnBeginThumbnail, Corvane::GameHistoryThumbnailBase);
ENGINE_TYPE(Corvane::GameHistoryPlayCardThumbnail, Corvane::GameHistoryThumbnailBase);
ENGINE_TYPE(Corvane::GameHistoryActivateWRPowerThumbnail, Corvane::GameHistoryThumbnailBase);

namespace Corvane {

// A card view's portrait material ("PortraitImage").
GRAPH_VALUE_TYPE(engine::Ref<engine::Material>, "Material");

namespace {

// Alpha 0 hides the picture until a finished load sets it to white.
const engine::Color kNoThumbnailTint{0, 0, 0, 0};

// A missing store and a missing text both give an empty string, which the coroutines below treat
// as nothing to load.
std::string Text(const engine::Ref<platform::graph::Blackboard>& bb, std::string_view name) {
  const std::string* text = bb ? bb->GetValue<std::string>(name) : nullptr;
  return text ? *text : std::string();
}

// The card type of a view's variable store, held as the type or as its number.
std::optional<SharedConstants::CardType> CardTypeOf(const platform::graph::Blackboard& bb) {
  if (const auto* t = bb.GetValue<SharedConstants::CardType>("CardType")) return *t;
  // The range check comes before the cast: 3 becomes the card type with that value, while 7 gives
  // no type and the card is not drawn.
  if (const auto* n = bb.GetValue<int32_t>("CardType"); n && *n >= 0 && *n <= 5)
    return static_cast<SharedConstants::CardType>(*n);
  return std::nullopt;
}

}  // namespace

// The store is kept before Draw runs, because Draw takes no arguments and reads it from the
// member. The item is looked up on the same object once and then reused.
void GameHistoryThumbnailBase::CreateThumbnail(const engine::Ref<platform::graph::Blackboard>& blackboard) {
  if (!GameHistoryUiItem) GameHistoryUiItem = gameObject().GetComponent<GameHistoryUIItem>();
  _blackboard = blackboard;
  Draw();
}

engine::Color GameHistoryThumbnailBase::SideColor() const {
  const ClientStateBehaviour* hub = GameHistoryUiItem ? GameHistoryUiItem->ClientStateBehaviour : nullptr;
  // Without an item, a hub or a local player the side counts as remote. A hub implies an item, so
  // the item can be dereferenced here.
  const bool local =
      hub && hub->LocalPlayer() && GameHistoryUiItem->OriginPlayerLivingID == hub->LocalPlayer()->LivingID();
  return local ? _localBackgroundColor : _remoteBackgroundColor;
}

void GameHistoryThumbnailBase::TintFrame() {
  if (_foregroundImage) _foregroundImage->SetColor(SideColor());
}

void GameHistoryPlayCardThumbnail::Draw() {
  if (_thumbnail) _thumbnail->SetColor(kNoThumbnailTint);
  TintFrame();
  // The id is passed by value, so the coroutine keeps its own copy across the wait.
  StartCoroutine(DrawCard(Text(_blackboard, "CardID")));
}

// Loads the card's view, copies it under this thumbnail, reads portrait and type from the copy's
// store and destroys the copy again. An empty id, no pools, or a view lacking either value ends in
// one warning and no picture.
engine::Routine GameHistoryPlayCardThumbnail::DrawCard(std::string cardId) {
  ICardPools* pools = ICardPools::Current();
  if (cardId.empty() || !pools) {
    Tolvar::Log::Warn(kGameHistoryLogTag,
                      "card thumbnail \"" + cardId.substr(0, 64) + "\" not drawn: no card to load");
    co_return;
  }
  // Shared with the pools, which fill it while this coroutine waits; it is read only after the
  // wait.
  auto result = std::make_shared<CardLoadResult>();
  engine::Routine load = pools->TryGetCard(cardId, result);
  co_await load;
  engine::Ref<engine::GameObject> copy = result->Template
                                             ? engine::Instantiate(*result->Template, &transform())
                                             : engine::Ref<engine::GameObject>();
  auto bb =
      copy ? copy->GetComponent<platform::graph::Blackboard>() : engine::Ref<platform::graph::Blackboard>();
  // A copy's variable store starts empty: it takes the view's declared ones.
  if (auto declared = result->Template ? result->Template->GetComponent<platform::graph::Blackboard>()
                                       : engine::Ref<platform::graph::Blackboard>();
      bb && declared && bb->size() == 0)
    for (const auto& v : declared->variables()) bb->AddVariable(v->name(), v->value());
  // Points into the copy's store, so the copy has to live until the portrait has been used.
  const auto* portrait = bb ? bb->GetValue<engine::Ref<engine::Material>>("PortraitImage") : nullptr;
  const std::optional<SharedConstants::CardType> type = bb ? CardTypeOf(*bb) : std::nullopt;
  // Covers a variable that is absent, one that holds no material, and an unknown card type.
  if (!portrait || !*portrait || !type) {
    Tolvar::Log::Warn(kGameHistoryLogTag,
                      "card thumbnail \"" + cardId.substr(0, 64) + "\" not drawn: the card has no portrait");
  } else {
    if (_thumbnail) {
      _thumbnail->SetColor(engine::Color::white());
      _thumbnail->SetTexture((*portrait)->GetTexture("_Base"));
    }
    TintFrame();
    using CT = SharedConstants::CardType;
    // The first of each pair goes to the mask and the second to the frame: a trick takes its
    // background sprite as mask. Whatever the five tests do not match gets the skill pair.
    const std::pair<engine::Ref<engine::Sprite>, engine::Ref<engine::Sprite>> sprites =
        *type == CT::Creature   ? std::pair{_creatureBackgroundSprite, _creatureForegroundSprite}
        : *type == CT::Artifact ? std::pair{_artifactBackgroundSprite, _artifactForegroundSprite}
        : *type == CT::Sorcery  ? std::pair{_sorceryBackgroundSprite, _sorceryForegroundSprite}
        : *type == CT::Trick    ? std::pair{_trickBackgroundSprite, _trickForegroundSprite}
        : *type == CT::Land     ? std::pair{_landBackgroundSprite, _landForegroundSprite}
                                : std::pair{_skillBackgroundSprite, _skillForegroundSprite};
    if (_maskImage) _maskImage->SetSprite(sprites.first);
    if (_foregroundImage) _foregroundImage->SetSprite(sprites.second);
  }
  // Reached by both branches above, so the copy goes whether or not the card was drawn.
  if (copy) engine::Destroy(engine::Ref<engine::Object>(copy));
}

void GameHistoryActivateWRPowerThumbnail::Draw() {
  if (_thumbnail) _thumbnail->SetColor(kNoThumbnailTint);
  TintFrame();
  StartCoroutine(DrawPower(Text(_blackboard, "Name")));
}

// Loads the sprite named by the hero id from the hero sprite bundle. A load that throws on request
// and one that never starts each log a line and stop here.
engine::Routine GameHistoryActivateWRPowerThumbnail::DrawPower(std::string heroId) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  std::shared_ptr<AssetLoader::Request<engine::Sprite>> sprite;
  try {
    // With no loader or no id the request stays null and is reported below.
    if (loader && !heroId.empty())
      sprite = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites, heroId);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kGameHistoryLogTag, std::string("hero power thumbnail not drawn: ") + e.what());
    co_return;
  }
  if (!sprite) {
    Tolvar::Log::Warn(kGameHistoryLogTag,
                      "hero power thumbnail \"" + heroId.substr(0, 64) + "\" not drawn: no sprites to load");
    co_return;
  }
  co_await sprite;
  engine::Ref<engine::Sprite> loaded = sprite->Result();
  if (loaded && _thumbnail) {
    _thumbnail->SetColor(engine::Color::white());
    // The picture takes the sprite's texture rather than the sprite itself.
    _thumbnail->SetTexture(loaded->texture());
  }
}

// A store without "TurnNumber" clears the text, so a redraw leaves no old number standing.
void GameHistoryPlayerTurnBeginThumbnail::Draw() {
  const int32_t* turn = _blackboard ? _blackboard->GetValue<int32_t>("TurnNumber") : nullptr;
  if (_turnText) _turnText->SetText(turn ? std::to_string(*turn) : "");
  TintFrame();
}

}  // namespace Corvane
