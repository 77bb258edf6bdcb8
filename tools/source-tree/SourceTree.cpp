/*
 * Locates the source tree for programs that read files from it. Path builds on Folder, which runs
 * Find once with the environment value and the configured folder, then either keeps the result or
 * ends the process. Find itself neither prints nor exits, so tests can call it directly.
 */
#include "tools/source-tree/SourceTree.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace source_tree {
namespace {

// A source tree holds its build description and the content folder.
bool IsSourceTree(const std::filesystem::path& folder) {
  // The error_code overloads turn a missing or unreadable folder into false instead of an
  // exception.
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / "CMakeLists.txt", ec) &&
         std::filesystem::is_directory(folder / "content", ec);
}

}  // namespace

std::optional<std::filesystem::path> Find(const char* variable, const std::filesystem::path& configured,
                                          std::string& error) {
  if (variable && *variable) {
    // A variable that is set but wrong is an error; the configured folder is not tried in its
    // place.
    if (IsSourceTree(variable)) return std::filesystem::path(variable);
    error = std::string("error: ") + kVariable + "=" + variable + " names no source folder; set " +
            kVariable + " to the folder of the sources";
    return std::nullopt;
  }
  if (IsSourceTree(configured)) return configured;
  error = "error: the source folder this build was configured from (" + configured.string() +
          ") is gone; set " + kVariable + " to the folder of the sources";
  return std::nullopt;
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string error;
    std::optional<std::filesystem::path> found =
        Find(std::getenv(kVariable), CORVANE_CONFIGURED_SOURCE_DIR, error);
    if (!found) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::fflush(stderr);
      std::exit(2);
    }
    return *found;
  }();
  return folder;
}

// An absolute argument would replace the folder, as path's operator/ does.
std::filesystem::path Path(std::string_view relative) { return Folder() / relative; }

}  // namespace source_tree
