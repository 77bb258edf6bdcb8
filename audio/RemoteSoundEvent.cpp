/*
 * Turns the card shown under an object into switch states and plays the object's sound with them.
 * TryPlay filters by label and hands over to Play, which reads each parameter through TryGetValue,
 * sets the switches on its own object and then posts. When a voice-over manager is found, a pack
 * card's rarity switch also asks it for the comment, and a legendary card's reveal sound goes to
 * its queue instead of being posted here.
 */
#include "audio/RemoteSoundEvent.h"

#include <bit>

#include <boost/describe/enumerators.hpp>

#include "audio/MultiCardPresentationVOManager.h"
#include "battle/graphs/ClientProxy.h"
#include "common/BattleSceneVisibility.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"

ENGINE_TYPE(Corvane::RemoteSoundEvent, engine::Behaviour);
ENGINE_TYPE(Corvane::RemoteSoundEventPackCard, Corvane::RemoteSoundEvent);

namespace Corvane {

namespace {

// The colour flags' name: a single colour's member name, "Multicolored" for
// several; a bit that names no colour reads as the number.
std::string ColorName(SharedConstants::Color color) {
  const auto bits = static_cast<uint32_t>(color);
  if (bits == 0) return "Colorless";
  uint32_t known = 0;
  const char* single = nullptr;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<SharedConstants::Color>>([&](auto e) {
    const auto value = static_cast<uint32_t>(e.value);
    if (value != 0 && (bits & value) == value) {
      known |= value;
      single = e.name;
    }
  });
  // White and blue together give "Multicolored", but white plus a bit without a name gives the
  // number of the whole value. Past this test known equals a non-zero bits, so single is set.
  if (known != bits) return std::to_string(static_cast<int32_t>(color));
  return std::popcount(bits) > 1 ? "Multicolored" : single;
}

std::string RarityName(GameConstants::Rarity rarity) {
  const char* name = "";
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<GameConstants::Rarity>>([&](auto e) {
    if (e.value == rarity) name = e.name;
  });
  return *name ? name : std::to_string(static_cast<int32_t>(rarity));
}

}  // namespace

// Builds a new object on each call, so two results for one card differ as pointers. The manager's
// best-card test compares values, while its queue compares pointers.
VoCardPtr VoCardOf(const AgentProxy& proxy) {
  return std::make_shared<const VoCard>(VoCard{proxy.Rarity, proxy.Legendary, proxy.Foil});
}

engine::Ref<AgentProxy> ParameterDataPair::TryGetProxy(const engine::GameObject& go) {
  return go.GetComponentInChildren<AgentProxy>();
}

std::optional<std::string> ParameterDataPair::TryGetValue(const engine::GameObject& go) const {
  engine::Ref<AgentProxy> proxy = TryGetProxy(go);
  if (!proxy) return std::nullopt;
  switch (Data) {
    case DataType::Rarity:
      // Legendary hides foil, and both hide the rarity: a foil legendary Mythic reads "Legendary".
      if (proxy->Legendary) return "Legendary";
      if (proxy->Foil) return "Foil";
      return RarityName(proxy->Rarity);
    case DataType::Color:
      return ColorName(proxy->Color);
  }
  // Reached by a Data value outside the enum; Play then leaves that switch untouched.
  return std::nullopt;
}

void RemoteSoundEvent::TryPlay(const std::string& label) {
  if (Label != label || BattleSceneVisibility::RegistryHidden()) return;
  Play();
}

void RemoteSoundEvent::Play() {
  if (AudioEvent.EventName().empty() || BattleSceneVisibility::RegistryHidden()) return;
  engine::Ref<MultiCardPresentationVOManager> manager =
      _manager->HasValue() ? _manager->Value() : engine::Ref<MultiCardPresentationVOManager>();
  // Without a manager the proxy stays null and both voice-over branches are skipped; the switches
  // look up the card themselves.
  engine::Ref<AgentProxy> proxy =
      manager ? ParameterDataPair::TryGetProxy(gameObject()) : engine::Ref<AgentProxy>();
  const engine::Ref<engine::GameObject> self(&gameObject());
  for (const ParameterDataPair& pair : Parameters) {
    const std::optional<std::string> state = pair.TryGetValue(gameObject());
    if (!state) continue;
    // Set before the post below and on the same object, because a switch state belongs to the
    // object it is set on.
    engine::AudioMiddleware::SetSwitch(pair.Name, *state, self);
    if (manager && IsPackCard() && pair.Data == ParameterDataPair::DataType::Rarity)
      manager->TryPlayHighestCardRarityVO(proxy ? VoCardOf(*proxy) : VoCardPtr());
  }
  if (manager && proxy && proxy->Legendary &&
      (Label == CardPack_LegendaryEventLabel || Label == CardReward_LegendaryEventLabel)) {
    manager->TryPlayLegendarySequence(AudioEvent.EventName(), VoCardOf(*proxy));
    return;
  }
  engine::AudioMiddleware::PostEvent(AudioEvent.EventName(), self);
}

}  // namespace Corvane
