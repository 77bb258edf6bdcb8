/*
 * Hands out card views and takes them back through pools, so that idle views can be reused instead
 * of rebuilt. A request goes to the current pool, or to the default pool when none is set, and the
 * container records under the view's serial number which pool served it; Recycle follows that
 * record back. Start registers the container and launches Initialize, which puts a prefilled Pool
 * in place of whatever default pool there was. A pool asks the container for the template and
 * prefill size of each stack, so those fields must be set before Initialize runs.
 */
#include "battle/board/CardContainer.h"

#include <exception>
#include <string>
#include <utility>

#include "app/AssetLoader.h"
#include "battle/graphs/ClientProxy.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

namespace {
constexpr const char* kCardRecycleTag = "CardRecycle";
using Stack = CardContainer::Stack;

// Names each stack except Count. A stack left out here would start empty, though requests for it
// would still be met by instantiating its template.
constexpr Stack kFillOrder[] = {Stack::CardBack,
                                Stack::Artifact,
                                Stack::Creature,
                                Stack::Sorcery,
                                Stack::Trick,
                                Stack::Land,
                                Stack::Skill,
                                Stack::LegendaryCreature,
                                Stack::LegendaryArtifact,
                                Stack::LegendarySorcery,
                                Stack::LegendaryTrick,
                                Stack::LegendarySkill};

// Maps a card type and legendary flag to a stack: Trick with the flag set gives LegendaryTrick,
// without it Trick.
std::optional<Stack> StackFor(SharedConstants::CardType type, bool legendary) {
  using CT = SharedConstants::CardType;
  switch (type) {
    case CT::Creature:
      return legendary ? Stack::LegendaryCreature : Stack::Creature;
    case CT::Artifact:
      return legendary ? Stack::LegendaryArtifact : Stack::Artifact;
    case CT::Sorcery:
      return legendary ? Stack::LegendarySorcery : Stack::Sorcery;
    case CT::Trick:
      return legendary ? Stack::LegendaryTrick : Stack::Trick;
    case CT::Land:
      return Stack::Land;  // lands have no legendary face
    case CT::Skill:
      return legendary ? Stack::LegendarySkill : Stack::Skill;
  }
  // Reached by a value that is no enumerator, such as 42 cast to the type. The caller must test
  // for the empty result before using it as an index.
  return std::nullopt;
}

// Runs twice for a face requested through the container, once in the pool and once after the pool
// is recorded, so it has to stay harmless to repeat.
void ShowFace(CardDetail& face) {
  face.gameObject().SetActive(true);
  if (auto animator = face.gameObject().GetComponentInChildren<engine::Animator>(true))
    animator->gameObject().SetActive(true);
  face.SetShowNewBadge(false);
}

// Destroy calls take this rather than the component, so that the whole game object goes and not
// just its card script.
engine::Ref<engine::Object> ObjectOf(const CardBehaviour& card) {
  return engine::Ref<engine::Object>(&card.gameObject());
}
}  // namespace

// ---- pools ----

CardContainer::NonPool::NonPool(CardContainer& root, engine::Ref<engine::Transform> poolTransform)
    : Root(root), PoolTransform(std::move(poolTransform)) {}

std::string CardContainer::NonPool::ToString() const {
  return PoolTransform ? "NonPool_" + PoolTransform->gameObject().name() : "NonPool";
}

// Counts slots, so a view destroyed while idle is still included until a request pops it. The
// stack indexes the array directly and must not be Count.
std::size_t CardContainer::NonPool::Idle(Stack stack) const {
  return _stacks ? (*_stacks)[static_cast<size_t>(stack)].size() : 0;
}

// Pops the newest live idle view, or clones the template if there is none. The template matters
// only in the second case, so a null one goes unnoticed while the stack can still serve. The view
// is returned without being activated; that is left to the callers, since idle views are stored
// inactive.
engine::Ref<CardBehaviour> CardContainer::NonPool::GetOrInstantiateCard(Stack stack,
                                                                        const CardBehaviour* cardTemplate,
                                                                        engine::Transform* newParent) {
  engine::Ref<CardBehaviour> view;
  if (_stacks) {
    Views& views = (*_stacks)[static_cast<size_t>(stack)];
    while (!view && !views.empty()) {  // a view destroyed while idle is skipped
      view = views.back();
      views.pop_back();
    }
  }
  // True for a pool without stacks, for an empty stack, and for one that held nothing but
  // destroyed views.
  if (!view) {
    if (!cardTemplate) {
      Tolvar::Log::Warn(kCardRecycleTag, "No card template for a pool request");
      return {};
    }
    view = engine::Instantiate(*cardTemplate);
  }
  if (view) view->transform().SetParent(newParent, false);
  return view;
}

// The back comes out as it was stored, possibly inactive; the container's own CreateEmptyCard
// activates and places it.
engine::Ref<CardBehaviour> CardContainer::NonPool::CreateEmptyCard(engine::Transform* newParent) {
  return GetOrInstantiateCard(Stack::CardBack, Root._cardBack.get(), newParent);
}

engine::Ref<CardDetail> CardContainer::NonPool::CreateVanillaCard(SharedConstants::CardType cardType,
                                                                  bool isLegendary,
                                                                  engine::Transform* newParent) {
  // The type is settled before any template is looked up, so an unknown one costs an assertion and
  // an empty result and touches no stack.
  const std::optional<Stack> stack = StackFor(cardType, isLegendary);
  if (!stack) {
    Tolvar::Log::Assert(false, "Unknown card type " + std::to_string(static_cast<int32_t>(cardType)));
    return {};
  }
  engine::Ref<CardDetail> face =
      GetOrInstantiateCard(*stack, Root.TemplateFor(*stack), newParent).as<CardDetail>();
  if (face) ShowFace(*face);
  return face;
}

// Sorts by the view's class and by what its proxy says now, not by the stack it was taken from. An
// ArtifactCard whose proxy is legendary gives LegendaryArtifact; with no proxy it gives Artifact.
CardContainer::Stack CardContainer::NonPool::StackOf(const CardBehaviour& card) {
  const CardDetail* face = dynamic_cast<const CardDetail*>(&card);
  const AgentProxy* proxy = face ? face->Proxy().get() : nullptr;
  const bool legendary = proxy && proxy->Legendary;
  const CardBehaviour* c = &card;
  // Stays in force for a view that is none of the face classes below, which is how a plain back
  // finds its stack.
  Stack stack = Stack::CardBack;
  if (dynamic_cast<const ArtifactCard*>(c)) {
    stack = legendary ? Stack::LegendaryArtifact : Stack::Artifact;
  } else if (dynamic_cast<const CreatureCard*>(c)) {
    stack = legendary ? Stack::LegendaryCreature : Stack::Creature;
  } else if (dynamic_cast<const TrickCard*>(c)) {
    stack = legendary ? Stack::LegendaryTrick : Stack::Trick;
  } else if (dynamic_cast<const SorceryCard*>(c)) {
    stack = legendary ? Stack::LegendarySorcery : Stack::Sorcery;
  } else if (dynamic_cast<const LandCard*>(c)) {
    stack = Stack::Land;
  } else if (dynamic_cast<const SkillCard*>(c)) {
    stack = legendary ? Stack::LegendarySkill : Stack::Skill;
  }
  return stack;
}

// Hides the view, moves it under the pool, picks its stack, cleans it and only then stores it.
// Because the push comes last, a view whose cleanup throws never reaches a stack.
void CardContainer::NonPool::Recycle(const engine::Ref<CardBehaviour>& card) {
  if (!card) return;
  // A pool without stacks or without a transform has nowhere to keep the view.
  if (!PoolTransform || !_stacks) {
    engine::Object::Destroy(ObjectOf(*card));
    return;
  }
  // Copied up front so the warning in the handler can name the card without reading from a view
  // that has just failed.
  const int32_t serial = card->SerialNum;
  try {
    card->gameObject().SetActive(false);
    card->transform().SetParent(PoolTransform.get(), false);
    // Read before Uninitialize lets go of the face's identity.
    const Stack stack = StackOf(*card);
    card->Uninitialize();
    card->ResetName();
    (*_stacks)[static_cast<size_t>(stack)].push_back(card);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kCardRecycleTag, "CardRecycle Failed to recycle card " + std::to_string(serial) +
                                           ", destroying instead. " + e.what() + "\n");
    // Immediate, so the half-cleaned view is already gone when Recycle returns instead of
    // lingering until the engine's deferred destruction.
    if (card) engine::Object::DestroyImmediate(ObjectOf(*card));
  }
}

CardContainer::Pool::Pool(CardContainer& root, engine::Ref<engine::Transform> poolTransform)
    : NonPool(root, std::move(poolTransform)) {
  // Having stacks is what makes the base class keep views: GetOrInstantiateCard and Recycle both
  // test for this optional.
  _stacks.emplace();
}

std::string CardContainer::Pool::ToString() const {
  return PoolTransform ? "Pool_" + PoolTransform->gameObject().name() : "Pool";
}

// Adds poolSize inactive clones under the pool's transform. A size of zero or less adds none, and
// a missing template leaves the stack empty without a warning.
void CardContainer::Pool::InitializePool(Stack stack, int32_t poolSize, const CardBehaviour* cardTemplate) {
  if (!cardTemplate || !PoolTransform) return;
  for (int32_t i = 0; i < poolSize; ++i) {
    engine::Ref<CardBehaviour> view = engine::Instantiate(*cardTemplate, PoolTransform.get());
    if (!view) continue;
    view->gameObject().SetActive(false);
    (*_stacks)[static_cast<size_t>(stack)].push_back(view);
  }
}

// Builds the stacks one after another with no wait in between, then raises the filled flag a frame
// later. DrainPools waits for that flag, so a pool is not torn down halfway through its filling.
engine::Routine CardContainer::Pool::FillPools() {
  for (Stack stack : kFillOrder) InitializePool(stack, Root.PoolSizeFor(stack), Root.TemplateFor(stack));
  co_await engine::NextFrame{};
  _arePoolsFilled = true;
}

engine::Routine CardContainer::Pool::DrainPools() {
  while (!_arePoolsFilled) co_await engine::NextFrame{};
  // The destroyed views stay in the stacks as dead references; GetOrInstantiateCard skips such
  // entries if a request still arrives.
  for (const Views& views : *_stacks)
    for (const auto& view : views)
      if (view) engine::Object::Destroy(ObjectOf(*view));
  // Destroy is deferred, so a frame passes before the sweep looks at which children are left.
  co_await engine::NextFrame{};
  // Counts down so that the remaining indices hold even if a child leaves the list. Initialize
  // passes the container's own transform here, so everything parented directly to the container is
  // destroyed, pooled or not.
  if (engine::Transform* t = PoolTransform.get())
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
      engine::Object::Destroy(engine::Ref<engine::Object>(&t->GetChild(i).gameObject()));
}

// ---- the container ----

const CardBehaviour* CardContainer::TemplateFor(Stack stack) const {
  // Null stands for an unset template as well as for Count. Prefilling then skips the stack, and a
  // request warns if no idle view is there to serve it.
  switch (stack) {
    case Stack::CardBack:
      return _cardBack.get();
    case Stack::Artifact:
      return _vanillaArtifact.get();
    case Stack::Creature:
      return _vanillaCreature.get();
    case Stack::Sorcery:
      return _vanillaSorcery.get();
    case Stack::Trick:
      return _vanillaTrick.get();
    case Stack::Land:
      return _vanillaLand.get();
    case Stack::Skill:
      return _vanillaSkill.get();
    case Stack::LegendaryCreature:
      return _vanillaLegendaryCreature.get();
    case Stack::LegendaryArtifact:
      return _vanillaLegendaryArtifact.get();
    case Stack::LegendarySorcery:
      return _vanillaLegendarySorcery.get();
    case Stack::LegendaryTrick:
      return _vanillaLegendaryTrick.get();
    case Stack::LegendarySkill:
      return _vanillaLegendarySkill.get();
    case Stack::Count:
      break;
  }
  return nullptr;
}

// The size is a prefill count and not a limit, as Recycle pushes without checking it. With a size
// of 3, four views taken and returned leave 4 idle.
int32_t CardContainer::PoolSizeFor(Stack stack) const {
  switch (stack) {
    case Stack::CardBack:
      return _cardBackPoolSize;
    case Stack::Artifact:
      return _artifactPoolSize;
    case Stack::Creature:
      return _creaturePoolSize;
    case Stack::Sorcery:
      return _sorceryPoolSize;
    case Stack::Trick:
      return _trickPoolSize;
    case Stack::Land:
      return _landPoolSize;
    case Stack::Skill:
      return _skillPoolSize;
    case Stack::LegendaryCreature:
      return _legendaryCreaturePoolSize;
    case Stack::LegendaryArtifact:
      return _legendaryArtifactPoolSize;
    case Stack::LegendarySorcery:
      return _legendarySorceryPoolSize;
    case Stack::LegendaryTrick:
      return _legendaryTrickPoolSize;
    case Stack::LegendarySkill:
      return _legendarySkillPoolSize;
    case Stack::Count:
      break;
  }
  return 0;
}

// Made on first use, so requests that come before Start are served too. The result refers to the
// member itself and will show another pool once Initialize replaces it.
const std::shared_ptr<CardContainer::NonPool>& CardContainer::DefaultPool() {
  if (!_defaultPool) _defaultPool = std::make_shared<NonPool>(*this, engine::Ref<engine::Transform>());
  return _defaultPool;
}

// A pool set through SetCurrentPool takes precedence; setting null falls back to the default.
const std::shared_ptr<CardContainer::NonPool>& CardContainer::CurrentPool() {
  return _currentPool ? _currentPool : DefaultPool();
}

void CardContainer::Start() {
  ICardPools::SetCurrent(this);
  StartCoroutine(Initialize());
}

void CardContainer::OnDestroy() { ICardPools::Forget(this); }

// Drains the default pool and builds a new one, which makes changed templates and pool sizes take
// effect.
void CardContainer::Reinitialize() { StartCoroutine(Initialize()); }

engine::Routine CardContainer::Initialize() {
  // The cast gives null when there is no default pool yet or it is a plain NonPool. Neither holds
  // idle views, so the drain is skipped.
  if (auto old = std::dynamic_pointer_cast<Pool>(_defaultPool)) {
    engine::Routine drain = old->DrainPools();
    co_await drain;
  }
  auto pool = std::make_shared<Pool>(*this, engine::Ref<engine::Transform>(&transform()));
  // Published before it is filled, so requests during the fill already go to the new pool and
  // clone a template when a stack is empty. Views still out from the replaced pool are destroyed
  // on return once nothing else owns that pool, because their weak record no longer locks.
  _defaultPool = pool;
  engine::Routine fill = pool->FillPools();
  co_await fill;
}

// Rejects null, the container itself, and any transform that is a card or lies below one. It only
// reports: the create methods ignore the answer and use the parent anyway.
bool CardContainer::ValidateParent(const engine::Transform* newParent) const {
  bool valid = newParent && newParent != &transform();
  for (const engine::Transform* t = newParent; valid && t; t = t->parent())
    if (t->gameObject().GetComponent<CardBehaviour>()) valid = false;
  if (!valid)
    Tolvar::Log::Warn(kCardRecycleTag, "CardRecycle invalid card parent requested. May create bugs.");
  return valid;
}

void CardContainer::ChangeParentName(engine::Transform& parent, const std::string& cardName) {
  parent.gameObject().SetName(cardName);
}

// Overwrites any earlier record, so the pool that served the view last is the one that counts. The
// weak pointer keeps the map from holding a replaced pool alive.
void CardContainer::MarkFrom(const CardBehaviour& card, const std::shared_ptr<NonPool>& pool) {
  _fromPool[card.SerialNum] = pool;
}

// Null covers both a view that was never recorded and one whose pool no longer exists; Recycle
// treats the two alike.
std::shared_ptr<CardContainer::NonPool> CardContainer::FromPool(const CardBehaviour& card) const {
  auto it = _fromPool.find(card.SerialNum);
  return it == _fromPool.end() ? nullptr : it->second.lock();
}

engine::Ref<CardDetail> CardContainer::CreateVanillaCard(SharedConstants::CardType cardType, bool isLegendary,
                                                         engine::Transform* newParent) {
  (void)ValidateParent(newParent);  // the request goes on either way
  // A copy and not a reference, so the pool that serves the request is also the one recorded.
  std::shared_ptr<NonPool> pool = CurrentPool();
  engine::Ref<CardDetail> face = pool->CreateVanillaCard(cardType, isLegendary, newParent);
  if (!face) return {};
  MarkFrom(*face, pool);
  ShowFace(*face);
  return face;
}

engine::Ref<CardBehaviour> CardContainer::CreateEmptyCard(engine::Vector3 deckSlotPos,
                                                          engine::Quaternion deckSlotRot,
                                                          engine::Transform* newParent) {
  (void)ValidateParent(newParent);
  std::shared_ptr<NonPool> pool = CurrentPool();
  engine::Ref<CardBehaviour> view = pool->CreateEmptyCard(newParent);
  if (!view) return {};
  MarkFrom(*view, pool);
  view->gameObject().SetActive(true);
  // The pose is set after the pool has parented the view, so the change of parent cannot shift it
  // off the deck slot.
  view->transform().SetPositionAndRotation(deckSlotPos, deckSlotRot);
  return view;
}

void CardContainer::Recycle(engine::Ref<CardBehaviour> card) {
  if (!card) return;
  // The locked pointer keeps the pool alive while it takes the view back.
  if (std::shared_ptr<NonPool> pool = FromPool(*card)) {
    pool->Recycle(card);
  } else {
    engine::Object::Destroy(ObjectOf(*card));
  }
}

// Done is set whether or not a template was found: a missing loader, a request that throws and a
// null request all fall through to it. Waiters must therefore check Template as well. The id is
// taken by value so that it lives in the coroutine across the wait.
engine::Routine CardContainer::TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (loader) {
    std::shared_ptr<AssetLoader::Request<engine::GameObject>> request;
    try {
      request = loader->LoadAsync<engine::GameObject>(AssetLoader::MirelleAssetBundle::Cards, id);
    } catch (const std::exception& e) {
      Tolvar::Log::Warn(kCardRecycleTag, std::string("A card template could not be requested: ") + e.what());
    }
    if (request) {
      co_await request;
      result->Template = request->Result();
    }
  }
  result->Done = true;
}

// Loads without a routine, so the answer is there on return. Null means no loader, no such card,
// or a card without a Blackboard. The pointer is borrowed from the card object and the caller must
// not delete it.
const platform::graph::Blackboard* CardContainer::GetCardBBFromGUID(std::string_view id) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader) return nullptr;
  engine::Ref<engine::GameObject> card = loader->LoadCard(id);
  return card ? card->GetComponent<platform::graph::Blackboard>().get() : nullptr;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardContainer, engine::Behaviour, Corvane::ICardPools);
