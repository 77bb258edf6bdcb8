#include "tools/source-tree/SourceTree.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace source_tree {
namespace {

namespace fs = std::filesystem;

// A source tree of its own: the two entries that mark one.
struct FakeTree {
  FakeTree() {
    std::string tmpl = (fs::temp_directory_path() / "source-tree-XXXXXX").string();
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directory(root / "content");
    std::ofstream(root / "CMakeLists.txt") << "# a tree\n";
  }
  ~FakeTree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST(SourceTree, TheVariableWinsElseTheConfiguredFolderAndAMissingTreeNamesTheVariable) {
  FakeTree configured, other;
  const std::string gone = (other.root / "gone").string();
  struct Case {
    const char* name;
    std::optional<std::string> variable;
    std::optional<fs::path> found;
    const char* errorHolds;
  };
  const Case cases[] = {
      {"unset", std::nullopt, configured.root, nullptr},
      {"empty", std::string(), configured.root, nullptr},
      {"another tree", other.root.string(), other.root, nullptr},
      {"a missing folder", gone, std::nullopt, "CORVANE_SOURCE_DIR="},
      {"a folder that is no tree", (other.root / "content").string(), std::nullopt, "CORVANE_SOURCE_DIR="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Find(c.variable ? c.variable->c_str() : nullptr, configured.root, error), c.found);
    if (c.errorHolds) {
      EXPECT_NE(error.find(c.errorHolds), std::string::npos) << error;
    }
  }
  // The configured folder gone, the variable unset: the line says what to set.
  std::string error;
  EXPECT_EQ(Find(nullptr, gone, error), std::nullopt);
  EXPECT_EQ(error, "error: the source folder this build was configured from (" + gone +
                       ") is gone; set CORVANE_SOURCE_DIR to the folder of the sources");
}

// Each in a fresh process (a program's run), so that the folder is looked up
// there again.
TEST(SourceTree, ProgramsFindTheTreeTheyWereBuiltFromAndEndWithOneLineWithoutIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::unsetenv(kVariable);  // as a program started by hand
        std::exit(fs::is_regular_file(Path("tools/source-tree/SourceTree.h")) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ::setenv(kVariable, "/nonexistent/corvane-sources", 1);
        (void)Folder();
      },
      ::testing::ExitedWithCode(2),
      "error: CORVANE_SOURCE_DIR=/nonexistent/corvane-sources names no source folder; set "
      "CORVANE_SOURCE_DIR to the folder of the sources");
}

}  // namespace
}  // namespace source_tree
