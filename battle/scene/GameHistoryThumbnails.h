#pragma once

#include <boost/describe/class.hpp>

#include "battle/scene/GameHistory.h"
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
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

// A combat: the frame in the side colour.
class GameHistoryCombatThumbnail : public GameHistoryThumbnailBase {};

// A turn start: the turn number ("TurnNumber") in decimal.
class GameHistoryPlayerTurnBeginThumbnail : public GameHistoryThumbnailBase {
 public:
  engine::Ref<engine::UiMeshText> _turnText;

 protected:
  void Draw() override;

  BOOST_DESCRIBE_CLASS(GameHistoryPlayerTurnBeginThumbnail, (GameHistoryThumbnailBase), (_turnText), (), ())
};

}  // namespace Corvane
