#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "ui/HUDReferences.h"

class DragSplitter;

namespace Corvane {

// The deck feed island's references: a horizontal drag on the island moves
// between the hub's islands (set up once, when the references are first set).
class DeckFeedHUDRefs : public HUDReferences {
 public:
  std::vector<engine::Ref<::DragSplitter>> DragSplitters;

  void ReferencesSet() override;

  BOOST_DESCRIBE_CLASS(DeckFeedHUDRefs, (HUDReferences), (DragSplitters), (), ())
};

}  // namespace Corvane
