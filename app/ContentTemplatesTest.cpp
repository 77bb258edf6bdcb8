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
#include "common/TempFolderTestSupport.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/FieldTable.h"
#include "engine/Template.h"
#include "engine/TypeInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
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

// Every sprite of the downloadable content, packed and opened as the client
// opens it, draws pixels: its middle and a point near its corner are not
// clear, so no sprite shows as a blank square.
TEST_F(ContentTemplates, EveryDownloadableSpriteDrawsPixelsOfItsOwn) {
  const fs::path content = source_tree::Path("content/downloadable");
  const fs::path out = Corvane::Test::MakeUniqueTempFolder("corvane-sprite-pixels");
  packer::PackOptions options;
  options.checkTemplates = false;
  packer::Pack(content, out, options);
  std::size_t checked = 0;
  std::vector<std::string> blank;
  for (const auto& folder : fs::directory_iterator(content)) {
    if (!folder.is_directory()) continue;
    engine::Ref<engine::AssetBundle> bundle;
    for (const auto& item : fs::recursive_directory_iterator(folder.path())) {
      const std::string file = item.path().filename().string();
      if (!file.ends_with(".sprite.json")) continue;
      if (!bundle) bundle = engine::AssetBundle::LoadFromFile((out / folder.path().filename()).string());
      ASSERT_TRUE(bundle) << folder.path().filename();
      const std::string name = file.substr(0, file.find('.'));
      const engine::Ref<engine::Sprite> sprite = bundle->LoadAsset<engine::Sprite>(name);
      ++checked;
      const engine::Rect r = sprite ? sprite->rect() : engine::Rect();
      const auto at = [&](float u, float v) {
        return sprite->texture()->GetPixel(static_cast<int32_t>(r.x + u * r.width),
                                           static_cast<int32_t>(r.y + v * r.height));
      };
      if (!sprite || !sprite->texture() || at(0.5f, 0.5f).a <= 0.0f || at(0.1f, 0.1f).a <= 0.0f)
        blank.push_back(folder.path().filename().string() + "/" + name);
    }
    if (bundle) bundle->Unload(true);
  }
  EXPECT_THAT(blank, IsEmpty());
  EXPECT_GT(checked, 20u);
  std::error_code ec;
  fs::remove_all(out, ec);
}

}  // namespace
}  // namespace Corvane
