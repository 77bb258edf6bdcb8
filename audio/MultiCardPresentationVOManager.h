#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "common/MirelleAudioEvent.h"
#include "engine/Behaviour.h"

namespace Corvane {

// What the reveal's voice-over reads of one shown card. A card is known by
// this object's identity (one per shown card).
struct VoCard {
  GameConstants::Rarity rarity = GameConstants::Rarity::Base;
  bool legendary = false;
  bool foil = false;
};
using VoCardPtr = std::shared_ptr<const VoCard>;

// When a pack or reward shows several cards, the guide comments only on the
// best one, and the legendary cards' own sounds play one after another.
// At most one of its events plays at a time; a best-card request made while
// one plays is dropped, legendary sounds wait their turn. Every wait for an
// event's end gives up after 5 seconds of real time.
class MultiCardPresentationVOManager : public engine::Behaviour {
 public:
  static constexpr float kWaitForEnd = 5.0f;

  MirelleAudioEvent _cardIsFoil, _cardIsEpic, _cardIsEpicAndIsNotFoil, _cardIsMythic,
      _cardIsMythicAndIsNotFoil, _legendaryCardOrloVO;

  struct CardVoPriority {
    GameConstants::Rarity _cardRarity = GameConstants::Rarity::Base;
    bool _isLegendary = false;
    bool _isFoil = false;
    explicit CardVoPriority(const VoCard& card)
        : _cardRarity(card.rarity), _isLegendary(card.legendary), _isFoil(card.foil) {}
    bool Equals(const VoCard& card) const {
      return _cardRarity == card.rarity && _isLegendary == card.legendary && _isFoil == card.foil;
    }
    bool IsBetterThan(const std::optional<CardVoPriority>& other) const;
  };

  void Reset();
  void Initialize(const std::vector<VoCardPtr>& cards);
  void TryPlayHighestCardRarityVO(const VoCardPtr& proxy);
  bool GrantPermissonHighestCardVO(const VoCardPtr& proxy);
  void TryPlayLegendarySequence(const std::string& sfx, const VoCardPtr& proxy);

  const std::optional<CardVoPriority>& BestCard() const { return _bestCardToPlayVO; }
  bool PlayingAudio() const { return _playingAudio; }

  static bool haveTimedOut(float timeAtStart, float timeToWaitForCallback);

 private:
  engine::Routine PlayHighestCardRarityVORoutine(std::string first, std::string second);
  engine::Routine PlayLegendaryCardSfx(std::string legendarySfx, VoCardPtr proxy);
  engine::Routine PlayLegendaryCardOrloVO();
  engine::Routine PlayAudioAndWaitToFinish(std::string audioKey, float timeToWaitForCallback);

  bool _initialized = false;
  bool _playingAudio = false;
  bool _bestCardVoPermissionGranted = false;
  std::optional<CardVoPriority> _bestCardToPlayVO;
  std::deque<VoCardPtr> _legendarySfxQueue;

  BOOST_DESCRIBE_CLASS(MultiCardPresentationVOManager, (engine::Behaviour),
                       (_cardIsFoil, _cardIsEpic, _cardIsEpicAndIsNotFoil, _cardIsMythic,
                        _cardIsMythicAndIsNotFoil, _legendaryCardOrloVO),
                       (), ())
};

}  // namespace Corvane
