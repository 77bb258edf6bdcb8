#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Corvane::Test {

// A new, empty folder under the system's temporary folder, named
// "<prefix>-XXXXXX" by the system so that no other harness can have it: a
// name made of the process id meets the leftovers of a dead process that had
// the same id. Throws when none can be made.
inline std::filesystem::path MakeUniqueTempFolder(std::string_view prefix) {
  std::string name = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr)
    throw std::runtime_error("no temporary folder for " + std::string(prefix) + " in " +
                             std::filesystem::temp_directory_path().string());
  return name;
}

}  // namespace Corvane::Test
