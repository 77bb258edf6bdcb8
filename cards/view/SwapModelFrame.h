#pragma once

#include <boost/describe/class.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"

#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class MeshRenderer;
class MeshText;
}  // namespace engine

namespace Corvane {

// Switches a card between its full-art portrait and its framed portrait
// (with text), and the in-hand portrait. Main thread only.
class SwapModelFrame : public engine::Behaviour {
 public:
  // What a switch shows.
  struct Choice {
    bool full;          // the card goes full art (the description hides)
    bool fullPortrait;  // the full-art portrait shows (the result)
    bool handPortrait;  // the in-hand portrait shows
    bool halfPortrait;  // the framed portrait shows
  };
  // A card without text goes full art unless shown even when blank or as
  // an overlay; the hand always shows its own portrait.
  static Choice Decide(bool forceFullArt, bool isInHand, bool isOverlayCard, bool showIfBlank,
                       bool descriptionEmpty);

  std::vector<engine::Ref<engine::MeshRenderer>> _portraitFull, _portraitHalf, _portraitHandNoBreakout;
  engine::Ref<engine::MeshText> _cardName;
  engine::Ref<engine::MeshRenderer> _banner;
  engine::Ref<engine::MeshText> _cardDescription;
  engine::Ref<engine::MeshRenderer> _cardSymbol;

  // True when the full-art portrait is shown.
  bool SwitchCardFrame(bool forceFullArt, bool isInHand, bool isOverlayCard, bool showIfBlank);

 protected:
  void Start() override;

 public:
  BOOST_DESCRIBE_CLASS(SwapModelFrame, (engine::Behaviour),
                       (_portraitFull, _portraitHalf, _portraitHandNoBreakout, _cardName, _banner,
                        _cardDescription, _cardSymbol),
                       (), ())
};

}  // namespace Corvane
