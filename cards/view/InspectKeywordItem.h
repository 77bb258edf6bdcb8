#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// One keyword line of an inspect list: its text shows rich text from the
// moment the component is made. Main thread only.
class InspectKeywordItem : public engine::Behaviour {
 public:
  engine::Ref<engine::UiMeshText> MeshText;

 protected:
  void Awake() override {
    if (MeshText) MeshText->SetRichText(true);
  }

 public:
  BOOST_DESCRIBE_CLASS(InspectKeywordItem, (engine::Behaviour), (MeshText), (), ())
};

}  // namespace Corvane
