#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class TextGraphic;
}

// A version label: outside production and staging it shows the selected
// backend environment and the application's version; there it leaves its
// texts alone. Main thread only.
class BuildInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _environment;
  engine::Ref<engine::TextGraphic> _version;

 protected:
  void Start() override;

 private:
  BOOST_DESCRIBE_CLASS(BuildInfo, (engine::Behaviour), (), (_environment, _version), ())
};
