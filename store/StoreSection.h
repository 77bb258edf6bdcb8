#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// A countdown text of the store. Main thread only.
class SectionTimer : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> TimerText;

  BOOST_DESCRIBE_CLASS(SectionTimer, (engine::Behaviour), (TimerText), (), ())
};

// One section of the store screen: a header, an optional countdown and rows
// of offer tiles made from a row template beside it (reused by index),
// between two pads that can stretch the section to a page. Main thread only.
class StoreSection : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _sectionHeaderText;
  engine::Ref<SectionTimer> SectionTimerRef;
  engine::Ref<engine::GameObject> SectionRow;
  engine::Ref<engine::LayoutElement> _topPad, _bottomPad;
  engine::Ref<engine::RectTransform> _contentSize;

  // The section's header text (the object's own name stays).
  void SetHeader(const std::string& name);
  // The row at that index, made from the row template when there is none yet.
  engine::Ref<engine::GameObject> SectionRowInstance(int32_t index);
  // Hides every row from maxIndex on.
  void SetMaxUsedRowInstances(int32_t maxIndex);
  void ResetPadding();
  void PadOutRow(float fullHeight);
  const std::vector<engine::Ref<engine::GameObject>>& RowInstances() const { return _rowInstances; }

  BOOST_DESCRIBE_CLASS(StoreSection, (engine::Behaviour),
                       (_sectionHeaderText, SectionTimerRef, SectionRow, _topPad, _bottomPad, _contentSize),
                       (), ())

 private:
  std::vector<engine::Ref<engine::GameObject>> _rowInstances;
};

}  // namespace Corvane
