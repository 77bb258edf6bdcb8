#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CharacterEventID.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/math/Vector3.h"

namespace Corvane {

// The root component of a hero's battle template ("WayriderGraph" in the
// hero's bundle). The battle's hero behaviour builds on it; here it only
// names the hero.
class Wayrider : public engine::Behaviour {
 public:
  std::string WayriderId;

  BOOST_DESCRIBE_CLASS(Wayrider, (engine::Behaviour), (WayriderId), (), ())
};

// The matchmaking screen's voice events of a hero: the local player's and the
// opponent's.
struct PlayerAndRemoteAudioKey {
  std::string PlayerKey;
  std::string OpponentKey;
};
BOOST_DESCRIBE_STRUCT(PlayerAndRemoteAudioKey, (), (PlayerKey, OpponentKey))

// Where a hero-power widget sits on one side, per orientation.
struct AuraTweaks {
  struct At {
    engine::Vector3 Position{};
    engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
  };
  struct Side {
    At Portrait;
    At Landscape;
  };
  // The placement of every hero that has no custom one.
  static constexpr Side Standard() {
    return {{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, {{0.0f, 0.0f, 0.0f}, {1.5f, 1.5f, 1.5f}}};
  }

  Side _local = Standard();
  Side _remote = Standard();
  bool Custom = false;

  Side Local() const { return Custom ? _local : Standard(); }
  Side Remote() const { return Custom ? _remote : Standard(); }
};
BOOST_DESCRIBE_STRUCT(AuraTweaks::At, (), (Position, Scale))
BOOST_DESCRIBE_STRUCT(AuraTweaks::Side, (), (Portrait, Landscape))
BOOST_DESCRIBE_STRUCT(AuraTweaks, (), (_local, _remote, Custom))

// One emote of a hero's emote menu.
struct EmoteDefinition {
  // The hero's emote character event (set with the asset, not read from
  // text).
  engine::Ref<CharacterEventID> Event;
  std::string LocId;
  std::string TextLocId;
  float TextDuration = 0.0f;  // seconds the emote's text stays
};
BOOST_DESCRIBE_STRUCT(EmoteDefinition, (), (LocId, TextLocId, TextDuration))

// A hero's record in the shared "wayrider_info" bundle, stored under the hero
// id: its names, matchmaking voice keys, hero-power widget placement and
// emotes.
class WayriderInfo : public engine::DataAsset {
 public:
  static constexpr const char* DefaultPlayerKey = "orlo_vox_vsScreen_{0}";
  static constexpr const char* DefaultOpponentKey = "orlo_vox_vsScreen_{0}Opponent";

  // The hero id.
  std::string WayriderId;
  // Localization key of the hero's name (the id followed by "_Name").
  std::string NameKey;
  // The hero's name as voice keys use it.
  std::string Name;
  PlayerAndRemoteAudioKey CustomMatchmakingAudio;
  AuraTweaks AuraSetup;
  std::vector<EmoteDefinition> EmoteData;

  // The custom keys when the player key is set, else the default keys with
  // the name.
  PlayerAndRemoteAudioKey MatchmakingAudio() const;

  // The hero's character identity asset (an opponent-specific key of the
  // other hero's character events); none when the record names none.
  engine::Ref<engine::DataAsset> CharacterID;

  BOOST_DESCRIBE_CLASS(WayriderInfo, (engine::DataAsset),
                       (WayriderId, NameKey, Name, CustomMatchmakingAudio, AuraSetup, EmoteData, CharacterID),
                       (), ())
};

}  // namespace Corvane
