#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/StageTestSupport.h"
#include "engine/AssetBundleFile.h"
#include "engine/FieldTable.h"
#include "engine/Template.h"
#include "engine/TypeInfo.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Every "*.template.json" below the folder, in path order, built strictly
// with the classes this program registers (the whole system): one line per
// file that is no template, "<file below the folder>: <reason>".
std::vector<std::string> TemplateProblems(const fs::path& folder, std::size_t* checked = nullptr) {
  std::vector<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(folder))
    if (item.is_regular_file() && item.path().filename().string().ends_with(".template.json"))
      files.push_back(item.path());
  std::sort(files.begin(), files.end());
  if (checked) *checked = files.size();
  std::vector<std::string> problems;
  for (const fs::path& file : files) {
    const std::string where = fs::relative(file, folder).string();
    std::string error;
    auto bytes = engine::AssetBundleFile::ReadFile(file.string(), error);
    auto doc = bytes
                   ? engine::AssetBundleFile::ParseJson(
                         std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error)
                   : std::nullopt;
    // A template names the assets of its bundle folder (the folder two
    // levels below the content folder: "downloadable/<bundle>").
    const fs::path relative = fs::relative(file, folder);
    const fs::path bundle = folder / *relative.begin() / *std::next(relative.begin());
    if (doc)
      error = packer::CheckTemplate(
          *doc, file.filename().string().substr(0, file.filename().string().find('.')), bundle);
    if (!error.empty()) problems.push_back(where + ": " + error);
  }
  return problems;
}

class ContentTemplates : public ::testing::Test {
 protected:
  Corvane::Test::Stage stage;
};

TEST_F(ContentTemplates, EveryTemplateOfTheContentFolderBuildsStrictly) {
  std::size_t checked = 0;
  EXPECT_THAT(TemplateProblems(source_tree::Path("content"), &checked), IsEmpty());
  EXPECT_GT(checked, 0u) << "the content folder holds templates";
}

TEST_F(ContentTemplates, AMisspeltFieldIsReportedWithTheFileTheObjectAndTheField) {
  const fs::path folder =
      fs::temp_directory_path() / ("corvane-content-" + std::to_string(std::random_device()()));
  fs::create_directories(folder / "bundles" / "startup");
  std::ifstream in(source_tree::Path("content/bundles/startup/Toast.template.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find("\"fontSize\"");
  ASSERT_NE(at, std::string::npos) << "the toast's text has a font size";
  text.replace(at, 10, "\"fontSise\"");
  std::ofstream(folder / "bundles" / "startup" / "Toast.template.json") << text;
  std::ofstream(folder / "bundles" / "startup" / "Good.template.json") << R"({"components": []})";

  const std::vector<std::string> problems = TemplateProblems(folder);
  fs::remove_all(folder);
  ASSERT_THAT(problems, SizeIs(1));
  EXPECT_THAT(problems[0],
              HasSubstr("bundles/startup/Toast.template.json: Template 'Toast': Toast/Text.components[1] "
                        "(UiMeshText): unknown field 'fontSise'"));
}

// A template names a field by its key; two members of one class with the
// same key would make one of them unreachable.
TEST_F(ContentTemplates, EveryRegisteredClassHasOneFieldPerKey) {
  std::size_t described = 0;
  for (const engine::TypeInfo* type : engine::TypeRegistry::all()) {
    if (!type->fields) continue;
    ++described;
    EXPECT_THAT(type->fields->keyErrors(), IsEmpty()) << type->fullName;
  }
  EXPECT_GT(described, 0u);
}

}  // namespace
}  // namespace Corvane
