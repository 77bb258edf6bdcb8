#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace Corvane {

// Frees unused assets when the system warns of low memory: the first
// component made registers the handler, once.
class AppSettingsInitializer : public engine::Behaviour {
 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(AppSettingsInitializer, (engine::Behaviour), (), (), ())
};

// A UI graphic that draws nothing: its mesh is cleared on every rebuild.
class DummyGraphicElement : public engine::Graphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }

 private:
  BOOST_DESCRIBE_CLASS(DummyGraphicElement, (engine::Graphic), (), (), ())
};

}  // namespace Corvane
