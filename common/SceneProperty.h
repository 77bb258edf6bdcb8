#pragma once

#include <filesystem>
#include <string>

#include <boost/describe/class.hpp>

namespace Corvane {

// A reference to a scene of the project by its path.
struct SceneProperty {
  std::string _sceneGuid;
  std::string FullPath;
  // The file name of FullPath without its extension.
  std::string Name() const { return std::filesystem::path(FullPath).stem().string(); }
};

BOOST_DESCRIBE_STRUCT(SceneProperty, (), (_sceneGuid, FullPath))

}  // namespace Corvane
