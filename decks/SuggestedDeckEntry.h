#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/AssetLoader.h"
#include "app/WayriderContainer.h"
#include "decks/DeckBlock.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class DeckEditCardSlot;
class RewardContext;

// One deck of the deck feed: its name, description, hero portrait and
// background, and up to _numCards highlighted cards of the deck (the land
// counts; ids the deck does not hold are skipped, slots left over are
// empty). The hero sprites load after the texts; a newer Show wins over an
// older one still loading. The user area (who shared it and when) is driven
// by the animator's "Share" flag where there is one. Main thread only.
class SuggestedDeckEntry : public engine::Behaviour {
 public:
  static constexpr const char* kAnimator_Share = "Share";

  bool _isFeaturedDisplay = false;
  engine::Ref<DeckEditCardSlot> _templateCard;
  int32_t _numCards = 3;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Sprite> _defaultBackground;
  engine::Ref<engine::Image> _characterPortrait;
  engine::Ref<engine::TextGraphic> _deckName, _deckDescription;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _pcSecondaryBackgroundRoot;
  engine::Ref<engine::Image> _pcSecondaryBackgroud;
  engine::Ref<engine::Sprite> _defaultPcSecondaryBackground;
  // The user area and its two texts.
  engine::Ref<engine::GameObject> _userArea;
  engine::Ref<engine::TextGraphic> _byWhom, _sharedWhen;
  // The entry's deck-info control: a press opens the shown deck.
  engine::Ref<engine::Button> _deckInfoButton;

  engine::Event<const Net::DeckBlock&> OnDeckInfo;

  void Show(const Net::DeckBlock& info);
  void HideUser();
  // whom is another player's name: shown as typed, markup off.
  void ShowUser(const std::string& whom, const std::string& when);
  void SetUserAreaVisible(bool show);
  void CommitChanges();
  void OnDeckInfoPressed();

  const Net::DeckBlock& Deck() const { return _deck; }
  const std::vector<engine::Ref<DeckEditCardSlot>>& Displays() const { return _displays; }
  // The inspect context of each filled slot, by slot index.
  const std::vector<std::shared_ptr<RewardContext>>& Cards() const { return _cards; }
  int32_t Version() const { return _version; }

 protected:
  using SpriteRequest = std::shared_ptr<AssetLoader::Request<engine::Sprite>>;

  void Start() override;
  // A hero UI sprite from the hero container; none without one.
  virtual SpriteRequest LoadUISprite(const std::string& wayriderId, WayriderContainer::WRSprite which);

 private:
  engine::Routine ShowRoutine(int32_t version);
  engine::Ref<DeckEditCardSlot> SlotAt(std::size_t index);

  Net::DeckBlock _deck;
  std::vector<engine::Ref<DeckEditCardSlot>> _displays;
  std::vector<std::shared_ptr<RewardContext>> _cards;
  int32_t _version = 0;

  BOOST_DESCRIBE_CLASS(SuggestedDeckEntry, (engine::Behaviour), (), (),
                       (_isFeaturedDisplay, _templateCard, _numCards, _background, _defaultBackground,
                        _characterPortrait, _deckName, _deckDescription, _animator,
                        _pcSecondaryBackgroundRoot, _pcSecondaryBackgroud, _defaultPcSecondaryBackground,
                        _userArea, _byWhom, _sharedWhen, _deckInfoButton))
};

}  // namespace Corvane
