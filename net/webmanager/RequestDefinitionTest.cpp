#include "net/webmanager/RequestDefinition.h"

#include <memory>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Tolvar::WebManager {
namespace {

struct FakeManager final : IWebManager<Config>, IConfigService<Config> {
  std::shared_ptr<const Config> GetConfig() const override { return config; }
  void SetConfig(std::shared_ptr<const Config> c) override { config = std::move(c); }
  IConfigService<Config>& ConfigService() override { return *this; }
  void AddConfigHeaders(WebRequest&) override {}
  std::shared_ptr<WebCall<Config>> UpdateConfig() override { return nullptr; }
  std::shared_ptr<const Config> config = std::make_shared<const Config>(Config{"v1", 4000, 5});
  std::string base = "https://gw.test/api";
};

std::string BaseOf(IWebManager<Config>& m) { return static_cast<FakeManager&>(m).base; }

TEST(RequestDefinitionTest, UrlsJoinSegmentsAndQueryWithEscaping) {
  struct Case {
    std::string base;
    std::vector<std::string> path;
    std::vector<std::pair<std::string, std::string>> query;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"https://gw.test/api", {"a", "b"}, {{"x", "1"}, {"y", "2"}}, "https://gw.test/api/a/b?x=1&y=2"},
      {"https://gw.test/api/", {"a"}, {}, "https://gw.test/api/a"},
      {"https://gw.test/api?old=1", {}, {}, "https://gw.test/api?old=1"},
      {"https://gw.test/api?old=1", {}, {{"n", "v"}}, "https://gw.test/api?n=v"},
      {"https://gw.test", {"deck"}, {}, "https://gw.test/deck"},
      {"https://gw.test/api", {"a&b=c", "x/y", "..", "q?#", "two words", "\xC3\xA9t\xC3\xA9"}, {},
       "https://gw.test/api/a%26b%3Dc/x%2Fy/%2E%2E/q%3F%23/two%20words/%C3%A9t%C3%A9"},
      {"https://gw.test/api", {"v1.2"}, {{"k&=", "a&b=c/..?#"}, {"name", "J\xC3\xBCrgen Z"}}, 
       "https://gw.test/api/v1.2?k%26%3D=a%26b%3Dc%2F..%3F%23&name=J%C3%BCrgen%20Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildUrl(c.base, c.path, c.query), c.url) << c.base;
  }
}

TEST(RequestDefinitionTest, BuilderShapesEveryAttempt) {
  FakeManager manager;
  auto builder = ManagerRequestDefinition<Config>::Builder::Create(manager, BaseOf);
  builder->Method(Method::DELETE).Path("decks", "7").Query("full", "1").Header("X-A", "1").Header("X-A", "2");
  auto definition = builder->Build();
  EXPECT_EQ(definition->MaxRetries(), 5) << "defaults come from the configuration";
  EXPECT_EQ(definition->Timeout(), 4000);
  EXPECT_TRUE(definition->ShouldCache());

  WebRequest first = definition->BuildRequest();
  EXPECT_EQ(first.method, "DELETE");
  EXPECT_EQ(first.url, "https://gw.test/api/decks/7?full=1");
  EXPECT_EQ(first.timeout, std::chrono::milliseconds(4000));
  EXPECT_EQ(first.headers.GetAll("X-A"), (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(first.headers.GetAll("X-Request-ID").size(), 1u);

  // Later builder changes reach later attempts; each attempt gets a new id.
  builder->Path("decks", "8");
  manager.base = "https://gw.test/v2";
  WebRequest second = definition->BuildRequest();
  EXPECT_EQ(second.url, "https://gw.test/v2/decks/8?full=1");
  std::set<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    std::string id = *definition->BuildRequest().headers.Get("X-Request-ID");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u);

  FakeManager noConfig;
  noConfig.config = nullptr;
  EXPECT_THROW(ManagerRequestDefinition<Config>::Builder::Create(noConfig, BaseOf), std::logic_error);
}

// A manager that can end before its calls hands the builder an access: the
// attempts reach the manager only through it, so once the manager is gone
// an attempt fails there and reads nothing of it.
TEST(RequestDefinitionTest, AttemptsReachTheManagerOnlyThroughTheAccessTheBuilderWasGiven) {
  auto manager = std::make_unique<FakeManager>();
  FakeManager* live = manager.get();
  int uses = 0;
  using Builder = ManagerRequestDefinition<Config>::Builder;
  auto builder = Builder::Create(*manager, BaseOf, [&](const Builder::BaseUriGetter& getter) {
    if (!live) throw std::runtime_error("the manager is gone");
    ++uses;
    return getter(*live);
  });
  builder->Path("decks");
  auto definition = builder->Build();
  EXPECT_EQ(definition->BuildRequest().url, "https://gw.test/api/decks");
  EXPECT_EQ(uses, 1);

  manager.reset();
  live = nullptr;
  EXPECT_THROW(definition->BuildRequest(), std::runtime_error);
  EXPECT_EQ(uses, 1);
}

}  // namespace
}  // namespace Tolvar::WebManager
