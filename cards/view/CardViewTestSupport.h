/*
 * Gives card view tests a world to run in: an engine on a virtual clock, a recorder for log lines,
 * battle answers a test can set, and builders for templates, cards and faces. A test describes a
 * card in a CardSpec, turns it into a template with MakeCardTemplate, then either derives a card
 * from it with MakeCard or puts it into FakeCardPools, where code asking ICardPools::Current()
 * finds it. The log callback and the current pools are shared state, set in constructors and taken
 * back in destructors, so one world and one set of pools should be alive at a time. Routines
 * advance only as frames are stepped.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardInspect.h"
#include "cards/view/ICardPools.h"
#include "common/CardColors.h"
#include "common/CardEnums.h"
#include "common/GameConstants.h"
#include "common/Log.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane::Test {

// An engine on a virtual clock for card views, with every log line of the
// run recorded. Header-only: each folder's tests link only their own
// support.
class CardViewWorld {
 public:
  // One recorded log call. The callback's middle string argument is dropped, so tests can tell
  // lines apart by level and message only.
  struct Line {
    Tolvar::Log::Level level;
    std::string message;
  };

  // The recorder is registered before the engine is built, so messages logged during its
  // construction and first frame land in _lines too.
  CardViewWorld() {
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string&, const std::string& message) {
          _lines.push_back({level, message});
        }));
    Tolvar::Log::Initialize(std::this_thread::get_id());
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    _engine = std::make_unique<engine::Engine>(std::move(config));
    // One frame of zero length, so the engine has run once before the test body begins and no game
    // time has passed.
    _engine->StepFrame(0.0f);
  }
  ~CardViewWorld() {
    // The engine goes first, while _lines still exists and the recorder is registered, so anything
    // logged during its teardown has somewhere to go. The log is then reset before the members the
    // callback writes to are destroyed.
    _engine.reset();
    Tolvar::Log::ResetForTesting();
  }
  // The log callback holds a raw `this`; a copied or moved world would leave it writing to the
  // wrong object.
  CardViewWorld(const CardViewWorld&) = delete;
  CardViewWorld& operator=(const CardViewWorld&) = delete;

  // At the default of 0.02 s, 50 frames make one second of virtual time.
  void Frame(float dt = 0.02f) { _engine->StepFrame(dt); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Steps frames until the routine ends (at most limit frames).
  void RunToEnd(const engine::RoutineHandle& handle, int limit = 200) {
    // Reaching the limit ends the loop silently: 200 frames of 0.02 s are 4 s, so a test that
    // needs the routine finished has to check the handle itself. An empty handle steps no frame at
    // all.
    for (int i = 0; i < limit && handle && handle.running(); ++i) Frame();
  }
  // Matches the level exactly, so errors are not included when warnings are asked for; messages
  // keep their order of arrival.
  std::vector<std::string> Lines(Tolvar::Log::Level level) const {
    std::vector<std::string> out;
    for (const auto& l : _lines) {
      if (l.level == level) out.push_back(l.message);
    }
    return out;
  }
  void ClearLines() { _lines.clear(); }
  // A behaviour the routines under test run on.
  engine::Behaviour& Host() {
    // Made on first use and then reused, so the routines a test starts here share one behaviour.
    if (!_host) _host = engine::GameObject::Create("Host")->AddComponent<CardInspect>();
    return *_host;
  }

 private:
  std::unique_ptr<engine::Engine> _engine;
  engine::Ref<CardInspect> _host;
  std::vector<Line> _lines;
};

// The battle's answers about a card (castable, dragged, whose) and the
// heroes' points of interest shown to them, as a test sets them.
struct CardFacts : ICardBattleFacts, ICardHand {
  // The defaults describe a local player's castable card at rest, so a test sets only what should
  // differ. The answers ignore which card is asked about.
  bool castable = true, dragging = false, boardView = true, local = true;
  // Mutable because the interface's ShowPointOfInterest is const. Calls are appended in order,
  // repeats included, as raw pointers for comparing.
  mutable std::vector<std::pair<engine::Component*, bool>> attention;
  bool CanBeCast(const NetCard&) const override { return castable; }
  bool OwnerHasBoardView(const NetCard&) const override { return boardView; }
  bool OwnerIsLocal(const NetCard&) const override { return local; }
  bool IsDraggingAndNotInHand(const CardBehaviour&) const override { return dragging; }
  void ShowPointOfInterest(const engine::Ref<engine::Component>& point, bool shown) const override {
    attention.emplace_back(point.get(), shown);
  }
};

// A card template: a proxy with the card's identity and a blackboard with
// its definition's variables.
struct CardSpec {
  std::string id = "card-1";
  SharedConstants::CardType type = SharedConstants::CardType::Creature;
  SharedConstants::Color color = SharedConstants::Color::White;
  GameConstants::Rarity rarity = GameConstants::Rarity::Common;
  bool legendary = false;
  int32_t mana = 2, power = 3, health = 4;
  std::vector<std::string> subTypes;
  // When false, the template has no SubType variable at all. That differs from true with an empty
  // subTypes, where the variable exists and holds an empty list.
  bool withSubTypes = true;
};

// The object's name, the blackboard's ID and the proxy's TolvarID all come from spec.id. Colour,
// rarity and the legendary flag go on the proxy only, while type, cost and stats go on the
// blackboard only.
inline engine::Ref<engine::GameObject> MakeCardTemplate(const CardSpec& spec) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(spec.id);
  auto& bb = *g->AddComponent<platform::graph::Blackboard>();
  bb.AddVariable("ID", spec.id);
  bb.AddVariable("CardType", spec.type);
  bb.AddVariable("ManaCost", spec.mana);
  bb.AddVariable("Power", spec.power);
  bb.AddVariable("Health", spec.health);
  if (spec.withSubTypes) {
    bb.AddVariable("SubType", std::make_shared<std::vector<std::string>>(spec.subTypes));
  }
  engine::Ref<AgentProxy> proxy = g->AddComponent<AgentProxy>();
  proxy->TolvarID = spec.id;
  proxy->Color = spec.color;
  proxy->Rarity = spec.rarity;
  proxy->Legendary = spec.legendary;
  return g;
}

// A stand-alone card carrying the template's variables.
inline std::shared_ptr<ClientCard> MakeCard(const engine::GameObject& cardTemplate) {
  // The template must have a Blackboard, since the component is used without a check. What sits on
  // the proxy, such as colour and rarity, is not carried over.
  auto card = std::make_shared<ClientCard>();
  card->BBVariables = std::make_shared<BBVariables>();
  for (const auto& v : cardTemplate.GetComponent<platform::graph::Blackboard>()->variables()) {
    card->BBVariables->SetValue(v->name(), v->value());
  }
  // Runs after the loop because the stats are read from the variables just set.
  card->SetStatsFromBlackboard(*card->BBVariables);
  return card;
}

// Puts the renderer on a new child object, so each part of a face can be shown, moved or given a
// material on its own.
inline engine::Ref<engine::MeshRenderer> Renderer(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent.transform(), false);
  return g->AddComponent<engine::MeshRenderer>();
}

template <class T>
engine::Ref<T> Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent.transform(), false);
  return g->AddComponent<T>();
}

// A face of class T with the parts a template gives: frame, mana, power and
// toughness symbols, rarity and colour symbol, the four texts and the glows.
template <class T>
engine::Ref<T> MakeFace(const std::string& name = "Face") {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  engine::Ref<T> face = g->AddComponent<T>();
  // This Frame is the renderer among the signature elements, not the Frame object that turning a
  // card rotates; that one is not assigned here.
  face->_signatureElements.Frame = Renderer(*g, "Frame");
  face->_signatureElements.Mana = Renderer(*g, "Mana");
  face->_signatureElements.Power = Renderer(*g, "Power");
  face->_signatureElements.Toughness = Renderer(*g, "Toughness");
  face->_rarity = Renderer(*g, "Rarity");
  face->_symbolCardColour = Renderer(*g, "Symbol");
  // Only the frame and mana renderers are listed; the power, toughness, rarity and colour symbols
  // are left out.
  face->CardMeshs = {face->_signatureElements.Frame, face->_signatureElements.Mana};
  face->_manaCostTextMesh = Child<engine::MeshText>(*g, "ManaText");
  face->_nameTextMesh = Child<engine::MeshText>(*g, "Name");
  face->_cardtypeTextMesh = Child<engine::MeshText>(*g, "TypeLine");
  face->_descriptionTextMesh = Child<engine::MeshText>(*g, "Description");
  // Unlike the renderers and texts, the glows get no parent, so they do not move with the face or
  // go when it is destroyed.
  face->_glowEffectPlayable = engine::GameObject::Create("Playable");
  face->_glowEffectConditionMet = engine::GameObject::Create("ConditionMet");
  face->_glowEffectIneffective = engine::GameObject::Create("Ineffective");
  face->_glowEffectDrag = engine::GameObject::Create("Drag");
  return face;
}

// Card pools over templates given by the test: a template request answers
// after `delayFrames` frames; plain views are made anew and destroyed on
// their way back.
class FakeCardPools final : public ICardPools {
 public:
  // Constructing the pools is enough for CardViews::BuildCardDetail to find them. A second
  // instance would take over as current, and the first of the two to be destroyed would clear the
  // pointer for both.
  FakeCardPools() { ICardPools::SetCurrent(this); }
  ~FakeCardPools() override { ICardPools::SetCurrent(nullptr); }
  FakeCardPools(const FakeCardPools&) = delete;
  FakeCardPools& operator=(const FakeCardPools&) = delete;

  std::map<std::string, engine::Ref<engine::GameObject>> templates;
  int delayFrames = 1;
  int recycled = 0;
  // Makes the view a request for a plain face gets.
  std::function<engine::Ref<CardDetail>()> makeView = [] { return MakeFace<CardDetail>("Vanilla"); };

  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override {
    for (int i = 0; i < delayFrames; ++i) co_await engine::NextFrame();
    // Looked up after the wait, so templates added or removed while the request is pending count.
    auto it = templates.find(id);
    if (it != templates.end()) result->Template = it->second;
    result->Done = true;
  }
  // The card type and the legendary flag are ignored: makeView alone decides the class of the
  // face. A makeView that returns an empty Ref plays pools that have no face to give.
  engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType, bool,
                                            engine::Transform* parent) override {
    engine::Ref<CardDetail> view = makeView();
    if (view && parent) view->transform().SetParent(parent, false);
    return view;
  }
  void Recycle(engine::Ref<CardBehaviour> view) override {
    // Counts calls, so an empty view is counted too.
    ++recycled;
    if (view) engine::Destroy(engine::Ref<engine::Object>(&view->gameObject()));
  }
  // Answers at once, whatever delayFrames says. The pointer belongs to the template's component
  // and is valid only as long as that lives; an unknown id gives null.
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view id) override {
    auto it = templates.find(std::string(id));
    return it == templates.end() ? nullptr : it->second->GetComponent<platform::graph::Blackboard>().get();
  }
};

}  // namespace Corvane::Test
