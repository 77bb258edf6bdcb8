#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "audio/MultiCardPresentationVOManager.h"
#include "common/DynamicRef.h"
#include "common/MirelleAudioEvent.h"
#include "engine/Behaviour.h"

namespace Corvane {

class AgentProxy;

// What the reveal's voice-over reads of a proxy's card.
VoCardPtr VoCardOf(const AgentProxy& proxy);

// One switch group of a remote sound event and what of the shown card
// chooses its state.
struct ParameterDataPair {
  enum class DataType : int32_t { Color = 0, Rarity = 1 };

  // The switch group's name.
  std::string Name;
  DataType Data = DataType::Color;

  // The switch state for the card under `go`: for Rarity "Legendary", else
  // "Foil", else the rarity's name; for Color the colour's name, or
  // "Multicolored" for several. None without a card or for another kind.
  std::optional<std::string> TryGetValue(const engine::GameObject& go) const;
  // The first active card proxy among the children of `go` (itself included).
  static engine::Ref<AgentProxy> TryGetProxy(const engine::GameObject& go);
};
BOOST_DESCRIBE_ENUM(ParameterDataPair::DataType, Color, Rarity)
BOOST_DESCRIBE_STRUCT(ParameterDataPair, (), (Name, Data))

// A sound an object plays when asked by its label (AudioHelper's
// PostEventByLabel), with switch groups set from the card shown under it.
// On a reveal screen (a voice-over manager is present) a legendary card's
// pack or reward sound waits its turn with the manager instead of playing
// at once. Silent while the battle scene is hidden. Main thread only.
class RemoteSoundEvent : public engine::Behaviour {
 public:
  static constexpr const char* CardPack_LegendaryEventLabel = "CardPack_LegendaryCard";
  static constexpr const char* CardReward_LegendaryEventLabel = "UI_SingleCardReward_SFX";

  std::string Label;
  // No event name: nothing plays.
  MirelleAudioEvent AudioEvent;
  std::vector<ParameterDataPair> Parameters;

  // Plays when `label` is this event's label.
  void TryPlay(const std::string& label);
  void Play();

 protected:
  // The pack-card kind also asks the manager for the best card's comment.
  virtual bool IsPackCard() const { return false; }

 private:
  std::shared_ptr<DynamicRef<MultiCardPresentationVOManager>> _manager =
      DynamicRef<void>::SearchByType<MultiCardPresentationVOManager>();

  BOOST_DESCRIBE_CLASS(RemoteSoundEvent, (engine::Behaviour), (Label, AudioEvent, Parameters), (), ())
};

// A pack card's remote sound event: setting its rarity switch also asks for
// the guide's comment on the best card of the reveal.
class RemoteSoundEventPackCard : public RemoteSoundEvent {
 protected:
  bool IsPackCard() const override { return true; }

  BOOST_DESCRIBE_CLASS(RemoteSoundEventPackCard, (RemoteSoundEvent), (), (), ())
};

}  // namespace Corvane
