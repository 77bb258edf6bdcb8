#include "platform_sdk/LanguageManagement/LanguageManager.h"

#include <gtest/gtest.h>

#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::LanguageManagement {
namespace {

using gateway::ScriptedReply;
using Testing::SdkTest;
using Testing::What;

constexpr const char* kDetect = "/linguistnow/resources/locale/detectLocale/";
constexpr const char* kTranslate = "/linguistnow/resources/v1/translate/";

class LanguageManagerTest : public SdkTest {
 protected:
  Config::Configuration WithKey() {
    auto c = MakeConfiguration();
    c.TranslationKey = "translation-key-secret";
    return c;
  }
};

TEST_F(LanguageManagerTest, DetectedCodesKeepTwoLettersExceptChineseAndPortuguese) {
  LanguageManager languages(WithKey(), Sink());
  struct Case {
    const char* reply;
    const char* expected;
  };
  const Case cases[] = {{"fr-CA", "fr"}, {"en-US", "en"}, {"zh-Hans", "zh-Hans"}, {"pt-BR", "pt-BR"}, {"de", "de"}};
  for (const auto& c : cases) {
    gw().Script(kDetect, ScriptedReply::Json(std::string(R"({"detectedLanguage":")") + c.reply + "\"}"));
    EXPECT_EQ(Await(languages.GetLanguageFromString("bonjour")).DetectedLanguage, c.expected) << c.reply;
  }
  auto sent = gw().RequestsTo(kDetect);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].Header("Authorization"), "Basic translation-key-secret");
  EXPECT_EQ(sent[0].body, R"({"translationType":"machine","text":"bonjour"})");

  gw().Script(kDetect, ScriptedReply::Json(R"({"detectedLanguage":"x"})"));
  AwaitError(languages.GetLanguageFromString("?"));
}

TEST_F(LanguageManagerTest, TranslationSendsItsRecord) {
  LanguageManager languages(WithKey(), Sink());
  gw().Script(kTranslate, ScriptedReply::Json(R"({"rnResponseProjectId":7,"statusMessage":"ok",)"
                                              R"("translatedText":"hello","wordCount":1})"));
  auto result = Await(languages.GetTranslatedString("bonjour", "fr", "en"));
  EXPECT_EQ(result.TranslatedText, "hello");
  EXPECT_EQ(result.ResponseProjectId, 7);
  auto sent = gw().RequestsTo(kTranslate);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"sourceContent":"bonjour","sourceLocale":"fr","targetLocale":"en",)"
                          R"("contentTypeName":"chat","translationType":"machine","textType":"text"})");
}

TEST_F(LanguageManagerTest, WithoutAKeyNothingIsSent) {
  LanguageManager languages(MakeConfiguration(), Sink());
  EXPECT_EQ(What(AwaitError(languages.GetTranslatedString("a", "fr", "en"))), "Missing translation credentials");
  EXPECT_EQ(What(AwaitError(languages.GetLanguageFromString("a"))), "Missing translation credentials");
  EXPECT_TRUE(gw().Requests().empty());
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::LanguageManagement
