#pragma once

#include <boost/describe/class.hpp>

#include "battle/scene/GameHistory.h"
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The picture of a history item: its frame takes the local or the remote
// colour by the item's origin player; each kind draws from the item's
// variables.
class GameHistoryThumbnailBase : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> _thumbnail;
  engine::Ref<engine::Image> _maskImage;
  engine::Ref<engine::Image> _foregroundImage;
  engine::Color _localBackgroundColor = engine::Color::white();
  engine::Color _remoteBackgroundColor = engine::Color::white();
  engine::Ref<GameHistoryUIItem> GameHistoryUiItem;

  // Keeps the variable store and draws.
  void CreateThumbnail(const engine::Ref<platform::graph::Blackboard>& blackboard);
  // The local colour when the item's origin is the local player.
  engine::Color SideColor() const;

 protected:
  virtual void Draw() { TintFrame(); }
  void TintFrame();
  engine::Ref<platform::graph::Blackboard> _blackboard;

  BOOST_DESCRIBE_CLASS(GameHistoryThumbnailBase, (engine::Behaviour),
                       (_thumbnail, _maskImage, _foregroundImage, _localBackgroundColor,
                        _remoteBackgroundColor),
                       (), ())
};

// A played card ("CardID"): the picture is the card's portrait (the texture
// "_Base" of its view's "PortraitImage" material), the mask and frame its
// type's sprites. While the card's view loads the picture is transparent; a
// card whose view or portrait cannot be had keeps it so, with one log line.
class GameHistoryPlayCardThumbnail : public GameHistoryThumbnailBase {
 public:
  engine::Ref<engine::Sprite> _creatureBackgroundSprite, _creatureForegroundSprite;
  engine::Ref<engine::Sprite> _artifactBackgroundSprite, _artifactForegroundSprite;
  engine::Ref<engine::Sprite> _sorceryBackgroundSprite, _sorceryForegroundSprite;
  engine::Ref<engine::Sprite> _trickBackgroundSprite, _trickForegroundSprite;
  engine::Ref<engine::Sprite> _landBackgroundSprite, _landForegroundSprite;
  engine::Ref<engine::Sprite> _skillBackgroundSprite, _skillForegroundSprite;

 protected:
  void Draw() override;

 private:
  engine::Routine DrawCard(std::string cardId);

  BOOST_DESCRIBE_CLASS(GameHistoryPlayCardThumbnail, (GameHistoryThumbnailBase),
                       (_creatureBackgroundSprite, _creatureForegroundSprite, _artifactBackgroundSprite,
                        _artifactForegroundSprite, _sorceryBackgroundSprite, _sorceryForegroundSprite,
                        _trickBackgroundSprite, _trickForegroundSprite, _landBackgroundSprite,
                        _landForegroundSprite, _skillBackgroundSprite, _skillForegroundSprite),
                       (), ())
};

// A hero power ("Name", the hero's id): the picture is the hero's sprite of
// the hero interface sprites; while it loads, and when it cannot, the
// picture is transparent. The frame takes the side colour in every case.
class GameHistoryActivateWRPowerThumbnail : public GameHistoryThumbnailBase {
 protected:
  void Draw() override;

 private:
  engine::Routine DrawPower(std::string heroId);

  // Described, so that a copy of an item keeps the base's fields.
  BOOST_DESCRIBE_CLASS(GameHistoryActivateWRPowerThumbnail, (GameHistoryThumbnailBase), (), (), ())
};

// A combat: the frame in the side colour.
class GameHistoryCombatThumbnail : public GameHistoryThumbnailBase {
  // Described, so that a copy of an item keeps the base's fields.
  BOOST_DESCRIBE_CLASS(GameHistoryCombatThumbnail, (GameHistoryThumbnailBase), (), (), ())
};

// A turn start: the turn number ("TurnNumber") in decimal.
class GameHistoryPlayerTurnBeginThumbnail : public GameHistoryThumbnailBase {
 public:
  engine::Ref<engine::UiMeshText> _turnText;

 protected:
  void Draw() override;

  BOOST_DESCRIBE_CLASS(GameHistoryPlayerTurnBeginThumbnail, (GameHistoryThumbnailBase), (_turnText), (), ())
};

}  // namespace Corvane
