#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the programs that read the source tree (test programs, benchmarks)
// find it, run by ctest or by hand: the folder named by CORVANE_SOURCE_DIR
// when it is set and not empty, else the folder this build was configured
// from. A folder that holds no source tree (moved, deleted, mistyped) ends
// the program with one line on stderr that names the variable.
namespace source_tree {

inline constexpr const char* kVariable = "CORVANE_SOURCE_DIR";

// The source folder, found once; exits with status 2 and the line when there
// is none.
const std::filesystem::path& Folder();
// Folder() / relative.
std::filesystem::path Path(std::string_view relative);

// The rule itself, for a given value of the variable (null: unset) and
// configured folder: the folder, or nullopt and the line to print in `error`.
std::optional<std::filesystem::path> Find(const char* variable, const std::filesystem::path& configured,
                                          std::string& error);

}  // namespace source_tree
