#pragma once

#include <boost/describe/class.hpp>

#include "app/ResolutionMonitor.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

// Places the two deck piles per orientation: in landscape at
// (+-w DeckLandscapeLayout, 0) of the canvas, otherwise (portrait, or Any
// before the first computation) at (0, +-h DeckPortraitLayout).
class UILayout : public engine::Behaviour {
 public:
  // Fractions of the canvas size (the board layout tuning).
  float DeckLandscapeLayout = 0.0f;
  float DeckPortraitLayout = 0.0f;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;
  engine::Ref<engine::RectTransform> _deck;
  engine::Ref<engine::RectTransform> _opponentDeck;
  engine::Ref<engine::RectTransform> _mainCanvas;

  void UpdateLayout(ResolutionMonitor::Orientation orientation);
  void OnDimensionsChanged();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();

  BOOST_DESCRIBE_CLASS(UILayout, (engine::Behaviour),
                       (DeckLandscapeLayout, DeckPortraitLayout, _deck, _opponentDeck, _mainCanvas), (), ())
};

// Keeps a layout element's preferred height at _aspectRatio x its width,
// capped by _maxHeight when that is above 0.
class VerticalAspectRatioLayoutGroup : public engine::Behaviour {
 public:
  float _aspectRatio = 1.0f;
  float _maxHeight = -1.0f;

  static float PreferredHeight(float width, float aspectRatio, float maxHeight);

 protected:
  void OnRectTransformDimensionsChange() override;

  BOOST_DESCRIBE_CLASS(VerticalAspectRatioLayoutGroup, (engine::Behaviour), (_aspectRatio, _maxHeight), (),
                       ())
};

// An empty placeholder of the battle scene.
class iPhoneXBattleSceneAdjuster : public engine::Behaviour {};

}  // namespace Corvane
