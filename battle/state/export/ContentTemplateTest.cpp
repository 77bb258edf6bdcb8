#include "battle/state/export/ContentTemplate.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace Corvane {
namespace {

namespace fs = std::filesystem;

// A folder holding the graph files "ok" and "café" (trigger "Found"), and a
// card file per test that lists graph names.
class CardFolder {
 public:
  CardFolder() {
    std::random_device r;
    _dir = fs::temp_directory_path() / ("corvane-template-" + std::to_string(r()));
    fs::create_directories(_dir);
    for (const char* graph : {"ok", "caf\xC3\xA9"})
      std::ofstream(_dir / (std::string(graph) + ".graph.json")) << R"({"trigger":"Found","nodes":[]})";
  }
  ~CardFolder() {
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }
  fs::path Card(const std::string& graphName) const {
    const fs::path file = _dir / "Design_01.card.json";
    std::ofstream(file) << boost::json::serialize(boost::json::object{
        {"ID", "card-1"}, {"Graphs", boost::json::array{boost::json::string(graphName)}}});
    return file;
  }

 private:
  fs::path _dir;
};

// A graph name becomes a file name beside the card: only a plain name is
// read, and a name that could reach another file (a separator, a leading dot,
// a NUL that ends it early at "ok") or holds any control character is
// refused with an error that names the card and shows the name escaped.
TEST(ContentTemplateTest, GraphNamesThatAreNoPlainFileNameAreRefused) {
  CardFolder folder;
  for (const std::string good : {"ok", "caf\xC3\xA9"}) {
    SCOPED_TRACE(good);
    const ContentTemplate t = ContentTemplate::Load(folder.Card(good));
    ASSERT_EQ(t.Graphs.size(), 1u);
    EXPECT_EQ(t.Graphs[0].trigger, "Found");
  }
  const std::vector<std::string> bad = {
      "",
      ".",
      "..",
      ".ok",
      "../ok",
      "sub/ok",
      "sub\\ok",
      std::string("ok\0x", 4),
      std::string("ok\0", 3),
      "ok\n",
      "\tok",
      "o\x1Fk",
      "ok\x7F",
      "ok\xC2\x85",  // U+0085, a C1 control
      "ok\xC2\x9F",
  };
  for (const std::string& name : bad) {
    SCOPED_TRACE(boost::json::serialize(boost::json::string(name)));
    const fs::path card = folder.Card(name);
    try {
      (void)ContentTemplate::Load(card);
      FAIL() << "read";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("is no file name"), std::string::npos) << message;
      EXPECT_NE(message.find(card.string()), std::string::npos) << message;
      EXPECT_EQ(message.find_first_of(std::string("\0\n\t\x1F", 4)), std::string::npos) << "escaped";
    }
  }
}

}  // namespace
}  // namespace Corvane
