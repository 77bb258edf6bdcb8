// Remote sound events: which ones a label reaches, the switch states from
// the card under them, and the legendary sounds of a reveal.
#include "audio/RemoteSoundEvent.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DynamicRefTarget.h"
#include "audio/AudioTestSupport.h"
#include "audio/MultiCardPresentationVOManager.h"
#include "audio/SoundComponents.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;
using Rarity = GameConstants::Rarity;
using Color = SharedConstants::Color;
using DataType = ParameterDataPair::DataType;
using ::testing::ElementsAre;

// Parenting is what the label and card lookups follow, so each test builds its tree with this.
engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent,
                                      const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent->transform());
  return g;
}

// The template argument picks the plain or the pack-card kind; label, event and parameters are set
// directly, as no scene data is loaded.
template <class T = RemoteSoundEvent>
engine::Ref<T> Sound(const engine::Ref<engine::GameObject>& g, const std::string& label,
                     const std::string& event, std::vector<ParameterDataPair> parameters = {}) {
  engine::Ref<T> e = g->AddComponent<T>();
  e->Label = label;
  e->AudioEvent = MirelleAudioEvent(event);
  e->Parameters = std::move(parameters);
  return e;
}

// The proxy goes on a new child, not on the given object itself, so the sound under test has to
// search downwards to find its card.
engine::Ref<AgentProxy> Card(const engine::Ref<engine::GameObject>& under, Rarity rarity,
                             bool legendary = false, bool foil = false, Color color = Color::Colorless) {
  engine::Ref<AgentProxy> proxy = Child(under, "Card")->AddComponent<AgentProxy>();
  proxy->Rarity = rarity;
  proxy->Legendary = legendary;
  proxy->Foil = foil;
  proxy->Color = color;
  return proxy;
}

class RemoteSounds : public AudioClientTest {
 protected:
  // Empties the shared registry after each test, even a failed one, so that a battle scene made in
  // one test cannot silence the next.
  void TearDown() override { BattleSceneUIEnabler::LiveRegistry() = {}; }
};

// The sounds are added as parent, child, then self, so the expected order can only come from the
// lookup and not from the order of creation. The "Close" sound checks the label filter, and the
// one on the inactive child must stay out.
TEST_F(RemoteSounds, ALabelReachesThisObjectItsActiveChildrenThenItsParents) {
  engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Row");
  engine::Ref<engine::GameObject> self = Child(parent, "Button");
  engine::Ref<engine::GameObject> child = Child(self, "Icon");
  engine::Ref<engine::GameObject> hidden = Child(self, "Hidden");
  hidden->SetActive(false);
  Sound(parent, "Open", "parent_sfx");
  Sound(child, "Open", "child_sfx");
  Sound(self, "Open", "self_sfx");
  Sound(self, "Close", "close_sfx");
  // Has the right label but no event name, so Play returns before it posts.
  Sound(self, "Open", "");
  Sound(hidden, "Open", "hidden_sfx");
  engine::Ref<AudioHelper> helper = self->AddComponent<AudioHelper>();

  helper->PostEventByLabel("Open");
  EXPECT_THAT(AudioClient::Posted(), ElementsAre("self_sfx", "child_sfx", "parent_sfx"))
      << "each once, an event without a name silent";
  // The posted names alone would not show which object a sound came from, so the emitters are
  // compared too.
  std::vector<std::string> emitters;
  for (const auto& r : Audio::history()) emitters.push_back(r.emitterName);
  EXPECT_THAT(emitters, ElementsAre("Button", "Icon", "Row")) << "each on its own object";

  // Drops the three posts made above, so that the emptiness check below sees only the second call.
  Audio::ClearHistory();
  BattleSceneUIEnabler::LiveRegistry() =
      engine::GameObject::Create("Battle")->AddComponent<BattleSceneUIEnabler>();
  // Hiding needs both a registered scene and this flag.
  BattleSceneUIEnabler::Visible() = false;
  helper->PostEventByLabel("Open");
  EXPECT_TRUE(AudioClient::Posted().empty()) << "silent while the battle scene is hidden";
  // The flag is shared and TearDown resets only the registry, so it is put back here. EXPECT
  // checks do not leave the test early, so this line is reached even when the one above fails.
  BattleSceneUIEnabler::Visible() = true;
}

// Each row checks the state twice: as TryGetValue returns it, and as the switch that TryPlay
// leaves on the object. The first two rows fix the precedence, legendary over foil and foil over
// rarity.
TEST_F(RemoteSounds, SwitchStatesComeFromTheFirstActiveCardUnderTheObject) {
  struct Case {
    const char* what;
    Rarity rarity;
    bool legendary, foil;
    Color color;
    DataType data;
    std::optional<std::string> state;
  };
  // Colours are flags, so two of them joined by OR make a card of two colours.
  const auto whiteBlue =
      static_cast<Color>(static_cast<int32_t>(Color::White) | static_cast<int32_t>(Color::Blue));
  const std::vector<Case> cases = {
      {"legendary and foil", Rarity::Mythic, true, true, Color::Red, DataType::Rarity, "Legendary"},
      {"foil", Rarity::Epic, false, true, Color::Red, DataType::Rarity, "Foil"},
      {"plain rare", Rarity::Rare, false, false, Color::Red, DataType::Rarity, "Rare"},
      {"signature", Rarity::Signature, false, false, Color::Red, DataType::Rarity, "Signature"},
      {"white and blue", Rarity::Rare, false, false, whiteBlue, DataType::Color, "Multicolored"},
      {"red", Rarity::Rare, false, false, Color::Red, DataType::Color, "Red"},
      {"colourless", Rarity::Rare, false, false, Color::Colorless, DataType::Color, "Colorless"},
      {"an unknown kind", Rarity::Rare, false, false, Color::Red, static_cast<DataType>(7), std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new slot for each row, since a switch set by an earlier row would hide one that was not
    // set in this row.
    engine::Ref<engine::GameObject> slot = engine::GameObject::Create("Slot");
    engine::Ref<engine::GameObject> inactive = Child(slot, "Old");
    // This inactive card comes first and is legendary: if the lookup counted it, the foil and
    // plain rarity rows would all read "Legendary".
    inactive->AddComponent<AgentProxy>()->Legendary = true;
    inactive->SetActive(false);
    Card(slot, k.rarity, k.legendary, k.foil, k.color);
    engine::Ref<RemoteSoundEvent> sound = Sound(slot, "Flip", "flip_sfx", {{"CardSwitch", k.data}});
    EXPECT_EQ(sound->Parameters[0].TryGetValue(*slot), k.state);
    sound->TryPlay("Flip");
    // For the unknown kind no switch is set, so the lookup on this new slot gives nothing, which
    // equals the empty expected state.
    EXPECT_EQ(Audio::GetSwitch("CardSwitch", slot), k.state);
  }
  engine::Ref<engine::GameObject> empty = engine::GameObject::Create("Empty");
  EXPECT_EQ((ParameterDataPair{"CardSwitch", DataType::Rarity}).TryGetValue(*empty), std::nullopt)
      << "no card";
}

// A reveal screen: the voice-over manager found through the dynamic references.
class RevealSounds : public RemoteSounds {
 protected:
  // The voice lines get different names, so the history shows which branch of the manager ran.
  // _cardIsEpic and its partner stay unset, as no test here has an Epic best card.
  void SetUp() override {
    c.AddEvents({{"vo_mythic", 1.0f},
                 {"vo_foil", 1.0f},
                 {"vo_notfoil", 1.0f},
                 {"vo_legendary", 1.0f},
                 {"pack_a", 1.0f},
                 {"pack_b", 1.0f}});
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Reveal");
    manager = g->AddComponent<MultiCardPresentationVOManager>();
    manager->_cardIsMythic = MirelleAudioEvent("vo_mythic");
    manager->_cardIsMythicAndIsNotFoil = MirelleAudioEvent("vo_notfoil");
    manager->_cardIsFoil = MirelleAudioEvent("vo_foil");
    manager->_legendaryCardOrloVO = MirelleAudioEvent("vo_legendary");
    // Publishes the manager for the by-type lookup that each RemoteSoundEvent makes; without it
    // the sounds would take the path without a manager.
    g->AddComponent<DynamicRefTarget>()->Ref = manager;
    c.h.Frame();
    Audio::ClearHistory();
  }
  engine::Ref<MultiCardPresentationVOManager> manager;
};

// The second card is the best: it beats the first by rarity, and the third loses to it for not
// being legendary. Its rarity switch takes the grant, so the requests of the other two are
// refused, and so is the one made when the queue runs empty. The comment therefore appears once.
TEST_F(RevealSounds, LegendaryPackCardsPlayInTurnAndTheBestCardIsCommentedOnce) {
  engine::Ref<engine::GameObject> first = engine::GameObject::Create("First");
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
  engine::Ref<engine::GameObject> third = engine::GameObject::Create("Third");
  Card(first, Rarity::Rare, true);
  Card(second, Rarity::Mythic, true);
  Card(third, Rarity::Mythic);
  manager->Reset();
  // These objects are not the ones the sounds build from their proxies; the best card is still
  // recognised because its three values match.
  manager->Initialize({std::make_shared<const VoCard>(VoCard{Rarity::Rare, true, false}),
                       std::make_shared<const VoCard>(VoCard{Rarity::Mythic, true, false}),
                       std::make_shared<const VoCard>(VoCard{Rarity::Mythic, false, false})});
  const std::vector<ParameterDataPair> rarity = {{"Rarity", DataType::Rarity}};
  Sound<RemoteSoundEventPackCard>(first, RemoteSoundEvent::CardPack_LegendaryEventLabel, "pack_a", rarity)
      ->TryPlay("CardPack_LegendaryCard");
  Sound<RemoteSoundEventPackCard>(second, RemoteSoundEvent::CardPack_LegendaryEventLabel, "pack_b", rarity)
      ->TryPlay("CardPack_LegendaryCard");
  EXPECT_EQ(Audio::GetSwitch("Rarity", second), "Legendary");
  // A card that is not legendary plays its sound at once, even under the legendary label.
  Sound<RemoteSoundEventPackCard>(third, RemoteSoundEvent::CardPack_LegendaryEventLabel, "plain_sfx", rarity)
      ->TryPlay("CardPack_LegendaryCard");
  // A wait for an end gives up only after more than 5 seconds, so "pack_b" and the comment can
  // appear in this time only if the end of each sound is reported. "plain_sfx" is posted without
  // the manager and so does not wait for "pack_a".
  c.Pass(5.0f);
  EXPECT_THAT(AudioClient::Posted(), ElementsAre("pack_a", "plain_sfx", "pack_b", "vo_legendary"))
      << "the second legendary sound waits for the first, the best card's comment for both";
}

// Both rounds use the same card, label and parameters, so the component's kind alone makes the
// difference.
TEST_F(RevealSounds, OnlyThePackCardKindAsksForTheBestCardsComment) {
  for (const bool packCard : {false, true}) {
    SCOPED_TRACE(packCard ? "pack card" : "plain remote sound");
    // Takes back the grant and clears the best card, so the second round does not depend on the
    // first.
    manager->Reset();
    manager->Initialize({std::make_shared<const VoCard>(VoCard{Rarity::Mythic, false, false})});
    Audio::ClearHistory();
    engine::Ref<engine::GameObject> slot = engine::GameObject::Create("Slot");
    Card(slot, Rarity::Mythic);
    const std::vector<ParameterDataPair> rarity = {{"Rarity", DataType::Rarity}};
    engine::Ref<RemoteSoundEvent> sound =
        packCard ? Sound<RemoteSoundEventPackCard>(slot, "Flip", "flip_sfx", rarity)
                 : Sound(slot, "Flip", "flip_sfx", rarity);
    sound->TryPlay("Flip");
    // Shorter than the 5 second limit, so the second voice line must come from the reported end of
    // the first and not from a timeout.
    c.Pass(3.0f);
    if (packCard) {
      // Play handles the switches before it posts, which puts "vo_mythic" ahead of "flip_sfx". The
      // card is not foil, so the second line is "vo_notfoil".
      EXPECT_THAT(AudioClient::Posted(), ElementsAre("vo_mythic", "flip_sfx", "vo_notfoil"))
          << "the comment starts as the switch is set; its second line after the first ends";
    } else {
      EXPECT_THAT(AudioClient::Posted(), ElementsAre("flip_sfx"));
    }
  }
}

}  // namespace
}  // namespace Corvane::Test
