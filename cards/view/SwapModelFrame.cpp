/*
 * Picks one of three portraits for a card and adjusts its description, banner and symbol to match.
 * Decide() is the pure rule, and SwitchCardFrame() feeds it the current text and applies the
 * answer to whichever parts are set. Start() hangs the name and symbol under the banner, so they
 * follow its height.
 */
#include "cards/view/SwapModelFrame.h"

#include "cards/view/CardTweaker.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

SwapModelFrame::Choice SwapModelFrame::Decide(bool forceFullArt, bool isInHand, bool isOverlayCard,
                                              bool showIfBlank, bool descriptionEmpty) {
  bool full = forceFullArt;
  if (!showIfBlank && descriptionEmpty && !isOverlayCard) full = true;
  // Exactly one portrait flag is true. A blank card in hand gives full = true but shows only the
  // hand portrait, with the description hidden.
  return Choice{full, full && !isInHand, isInHand, !full && !isInHand};
}

void SwapModelFrame::Start() {
  if (!_banner) return;
  engine::Transform* banner = &_banner->transform();
  if (_cardName) _cardName->transform().SetParent(banner, false);
  if (_cardSymbol) _cardSymbol->transform().SetParent(banner, false);
}

bool SwapModelFrame::SwitchCardFrame(bool forceFullArt, bool isInHand, bool isOverlayCard, bool showIfBlank) {
  // A missing description counts as empty text.
  const bool empty = !_cardDescription || _cardDescription->text().empty();
  const Choice c = Decide(forceFullArt, isInHand, isOverlayCard, showIfBlank, empty);
  auto show = [](const std::vector<engine::Ref<engine::MeshRenderer>>& list, bool on) {
    for (const auto& r : list) {
      if (r) r->gameObject().SetActive(on);
    }
  };
  show(_portraitFull, c.fullPortrait);
  show(_portraitHandNoBreakout, c.handPortrait);
  show(_portraitHalf, c.halfPortrait);
  if (_cardDescription) _cardDescription->gameObject().SetActive(!c.full);
  const CardTweaker& tweaker = CardTweaker::Active();
  if (_banner) {
    _banner->transform().SetLocalPosition(c.full ? engine::Vector3::zero()
                                                 : engine::Vector3{0, tweaker.BannerHeightOffset, 0});
  }
  if (_cardSymbol) {
    engine::Transform& symbol = _cardSymbol->transform();
    // Only x and y are reset; the symbol keeps its own depth. Under the banner, its framed offset
    // adds to the banner's.
    const float z = symbol.localPosition().z;
    symbol.SetLocalPosition(c.full ? engine::Vector3{0, 0, z}
                                   : engine::Vector3{0, tweaker.SymbolHeightOffset, z});
    symbol.SetLocalScale(c.full ? engine::Vector3::one()
                                : engine::Vector3::one() * tweaker.ScaleSymbolOnPopup);
  }
  // False in hand, even when the card went full art.
  return c.fullPortrait;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::SwapModelFrame, engine::Behaviour);
