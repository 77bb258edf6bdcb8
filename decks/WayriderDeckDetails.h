#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "decks/WayriderRuleViewModels.h"
#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

template <class T>
class DynamicRef;

// The counter of a hero rule on the deck editor's details, redrawn when
// the rule model's figures change; a faulted read leaves the text as it
// was. M is the rule model. Main thread only.
template <class M>
class WayriderDeckDetail : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _splashCountText;

  WayriderDeckDetail();
  ~WayriderDeckDetail() override;

  void UpdateUi();
  // "{0}/{1}" with the count and the maximum.
  void SetSplash(int32_t count, int32_t max);

 protected:
  void Start() override;
  void OnDestroy() override;
  engine::Routine Refresh();
  virtual engine::Routine BeforeFirstRefresh();
  // Writes the counter from the figures; false hides it.
  virtual bool Draw(const decltype(std::declval<M&>().GetSplashCount()->Result())& figures) = 0;
  void ShowText(bool show);

  std::shared_ptr<DynamicRef<M>> _splashViewModel;
  engine::Ref<M> _subscribed;

 private:
  engine::Routine StartRoutine();
};

class DuskwardDeckDetail : public WayriderDeckDetail<DuskwardViewModel> {
 public:
  static constexpr const char* TextFormat = "<sprite=\"Custom\" name=\"Mana{0}\"> {1}/{2}";
  void SetSplash(SharedConstants::QueryColor color, int32_t count, int32_t max);

 protected:
  bool Draw(const DeckValidationResponse::DuskwardRuleInfo& figures) override;

  BOOST_DESCRIBE_CLASS(DuskwardDeckDetail, (engine::Behaviour), (_splashCountText), (), ())
};

class LiomaDeckDetail : public WayriderDeckDetail<LiomaViewModel> {
 protected:
  bool Draw(const DeckValidationResponse::LiomaRuleInfo& figures) override;

  BOOST_DESCRIBE_CLASS(LiomaDeckDetail, (engine::Behaviour), (_splashCountText), (), ())
};

// Also shows the hero's rule icon, or the default one for a hero without.
class MaxCountDeckDetail : public WayriderDeckDetail<MaxCountViewModel> {
 public:
  struct WayriderIcon {
    std::string WayriderId;
    engine::Ref<engine::Sprite> Icon;
  };
  engine::Ref<engine::Image> _ruleIcon;
  std::vector<WayriderIcon> _wrRulesIcons;
  engine::Ref<engine::Sprite> _defaultRuleIcon;

  engine::Routine SetRuleIcon();

 protected:
  engine::Routine BeforeFirstRefresh() override;
  bool Draw(const DeckValidationResponse::MaxCountRuleInfo& figures) override;

  // _wrRulesIcons is left out of the described fields: the engine's field
  // table cannot yet hold object references inside records, so it is
  // filled in code.
  BOOST_DESCRIBE_CLASS(MaxCountDeckDetail, (engine::Behaviour),
                       (_splashCountText, _ruleIcon, _defaultRuleIcon), (), ())
};

}  // namespace Corvane
