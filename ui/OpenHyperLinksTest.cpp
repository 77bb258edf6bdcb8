#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LogCaptureTestSupport.h"
#include "engine/Application.h"
#include "ui/OpenHyperLinks.h"

namespace {

TEST(OpenHyperLinksTest, OnlyAbsoluteWebLinksLeaveTheGameAndRefusalsHideTheirQuery) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://support.example/help?case=1", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:8080/path", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"corvane://deck?id=secret", false},
      {"https://", false},
      {"https://:443/x", false},
      {"https://user:pw@example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
      {"/relative/path", false},
  };
  std::vector<std::string> opened;
  engine::Application::openURLHook = [&](const std::string& url) { opened.push_back(url); };
  Corvane::Test::LogCapture log{Corvane::Test::LogCapture::Logger::Keep};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    log.ClearConsole();
    EXPECT_EQ(OpenHyperLinks::OpenURL(c.url), c.opens);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    if (!c.opens) {
      const auto lines = log.console();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].second.find("secret"), std::string::npos) << "the query is not logged";
    }
  }
  engine::Application::openURLHook = nullptr;
}

}  // namespace
