#pragma once

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/view/InspectTooltipView.h"
#include "common/CardColors.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Transform;
class UiMeshText;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class CardLoadingLayoutItem;
class DeckViewModel;
struct CollectionResponse;
template <class T>
class DynamicRef;

// The panel that inspects a hero: name, colour icons, starting life, the
// active and passive power texts and the keyword tooltips. In battle the
// hero's live blackboard fills the placeholders of the passive text
// ("DynamicParameters", else "DefaultParameters"); in the menus the hero
// template's own blackboard does. Every exit of a fill ends it, so the panel
// always reports when it is no longer loading. In the menus the hero's
// signature cards are drawn into the panel's slots: from the deck view
// model's roster when one is registered, or as handed in (then the tooltip
// list comes from the hero template, and the fill leaves it alone from then
// on). Signature cards beyond the slots are not drawn. Main thread only.
class WayriderTooltip : public engine::Behaviour {
 public:
  static constexpr std::string_view LocalizerActive = "_Active";
  static constexpr std::string_view LocalizerPassive = "_Passive";

  engine::Ref<engine::UiMeshText> _tooltipHeader, _activeDescription, _passiveDescription, _passiveTitle,
      _wrStartingHealth;
  engine::Ref<engine::GameObject> _background;
  engine::Ref<InspectTooltipView> _inspectView;
  engine::Ref<engine::GameObject> _whiteIcon, _blueIcon, _blackIcon, _redIcon, _greenIcon;
  engine::Ref<engine::RectTransform> _dynamicRectTransform;
  engine::Ref<engine::GameObject> _signatureCardContainer;
  std::vector<engine::Ref<CardLoadingLayoutItem>> _signatureSlots;
  engine::Ref<engine::ScrollRect> _scrollRect;

  WayriderTooltip();
  ~WayriderTooltip() override;

  // The hero templates by hero id; unset, the hero container's loaded
  // heroes. None when a hero cannot be had.
  static std::function<engine::Ref<engine::GameObject>(const std::string&)>& HeroTemplates();
  static engine::Ref<engine::GameObject> HeroTemplate(const std::string& wrId);

  void ShowTooltip(std::string wrId, engine::Ref<platform::graph::Blackboard> blackboard);
  void SetColorIcons(SharedConstants::Color color);
  bool ContentNotLoading() const { return !_loading && !_loadTooltipsRoutine; }
  void SetCardContainerVisible(bool visible);
  // Shows the given signature cards and the hero template's tooltip list.
  void SetSignaturesCards(std::string wrId, std::vector<CollectionResponse> signatureCards);
  // Empties every slot, then loads one slot per card in order; ends when
  // every started load has, with the card-flip sound.
  engine::Routine DrawSignatureCards(std::vector<CollectionResponse> signatureCards);
  bool SignatureCardsDrawn() const { return _signatureCardsDrawn; }
  // The passive text as shown: the placeholders filled from the blackboard
  // when the text has any.
  static std::string PassiveText(const std::string& localized, const platform::graph::Blackboard* blackboard);

 private:
  engine::Routine Fill(engine::Ref<platform::graph::Blackboard> blackboard);
  engine::Routine ShowTooltips(engine::Ref<platform::graph::Blackboard> blackboard);
  engine::Routine SetToolTip();
  engine::Routine DrawRosterSignatureCards();
  std::string _wrId;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  bool _signatureCardsDrawn = false;
  engine::RoutineHandle _loadRequest, _loadTooltipsRoutine;
  bool _loading = false;

 public:
  BOOST_DESCRIBE_CLASS(WayriderTooltip, (engine::Behaviour),
                       (_tooltipHeader, _activeDescription, _passiveDescription, _passiveTitle,
                        _wrStartingHealth, _background, _inspectView, _whiteIcon, _blueIcon, _blackIcon,
                        _redIcon, _greenIcon, _dynamicRectTransform, _signatureCardContainer, _signatureSlots,
                        _scrollRect),
                       (), ())
};

}  // namespace Corvane
