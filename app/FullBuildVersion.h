#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// The build's full version text, a built-in resource named "FullBuildVersion".
class FullBuildVersion : public engine::DataAsset {
 public:
  static constexpr const char* ResourceName = "FullBuildVersion";
  std::string Version;

  // Absent outside play mode; otherwise the resource, asserting "There should
  // be exactly one FullBuildVersion asset" when it is missing.
  static engine::Ref<FullBuildVersion> Load();
  // Authoring only: in a running game it asserts and changes nothing.
  void SetVersion(const std::string& version);

  BOOST_DESCRIBE_CLASS(FullBuildVersion, (engine::DataAsset), (Version), (), ())
};

// A label showing the build version: the resource's, else the application's.
class BuildNumber : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _text;

 protected:
  void Start() override;

  BOOST_DESCRIBE_CLASS(BuildNumber, (engine::Behaviour), (_text), (), ())
};

}  // namespace Corvane
