#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

struct LanguageIODetectRequest {
  std::string TranslationType = "machine";
  std::string Text;
};
BOOST_DESCRIBE_STRUCT(LanguageIODetectRequest, (), (TranslationType, Text))
CORVANE_JSON(LanguageIODetectRequest, CamelCase)

struct LanguageIODetectResult {
  std::string DetectedLanguage;
};
BOOST_DESCRIBE_STRUCT(LanguageIODetectResult, (), (DetectedLanguage))
CORVANE_JSON(LanguageIODetectResult, CamelCase)

struct LanguageIOTranslateRequest {
  std::string SourceContent;
  std::string SourceLocale;
  std::string TargetLocale;
  std::string ContentTypeName = "chat";
  std::string TranslationType = "machine";
  std::string TextType = "text";
};
BOOST_DESCRIBE_STRUCT(LanguageIOTranslateRequest, (),
                      (SourceContent, SourceLocale, TargetLocale, ContentTypeName, TranslationType, TextType))
CORVANE_JSON(LanguageIOTranslateRequest, CamelCase)

struct LanguageIOTranslateResult {
  int32_t ResponseProjectId = 0;
  std::string StatusMessage;
  std::string TranslatedText;
  int32_t WordCount = 0;
};
BOOST_DESCRIBE_STRUCT(LanguageIOTranslateResult, (), (ResponseProjectId, StatusMessage, TranslatedText, WordCount))
CORVANE_JSON(LanguageIOTranslateResult, CamelCase, (ResponseProjectId, Name("rnResponseProjectId")))

}  // namespace Brennic::Platform::Sdk::Model
