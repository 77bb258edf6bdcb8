#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "decks/ManaCurve.h"
#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

class DeckEditViewModel;
template <class T>
class DynamicRef;

// The deck's size, its mana curve and the hero's rule detail, refreshed on
// every fresh verdict of the editor's model. A rule detail that could not be
// made is tried again on the next refresh. Main thread only.
class DeckDetails : public engine::Behaviour {
 public:
  static constexpr const char* DeckSizeFormat = "<sprite=\"Custom\" name=\"Cards\"> {0}/{1}";
  static constexpr const char* DetailSuffix = "DeckDetail";

  engine::Ref<engine::Transform> _wayriderDeckDetailTransform;
  engine::Ref<engine::TextGraphic> _deckSizeText;  // may be absent
  engine::Ref<ManaCurve> _manaCurve;
  engine::Ref<DeckEditViewModel> _deckEditViewModel;  // found by type when not set

  DeckDetails();
  ~DeckDetails() override;

  void UpdateUi();
  bool ManaCurveEnabled() const;
  void SetManaCurveEnabled(bool on);
  bool FailedInstantiation() const { return _failedInstantiation; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Refresh();
  engine::Routine MakeRuleDetail();

  std::shared_ptr<DynamicRef<DeckEditViewModel>> _search;
  bool _failedInstantiation = false;

  BOOST_DESCRIBE_CLASS(DeckDetails, (engine::Behaviour), (), (),
                       (_wayriderDeckDetailTransform, _deckSizeText, _manaCurve, _deckEditViewModel))
};

}  // namespace Corvane
