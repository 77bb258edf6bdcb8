#pragma once

#include <string>

#include "platform/promise/Promise.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/HttpUtilities/RequestHelper.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/LanguageIO.h"

namespace Brennic::Platform::Sdk::LanguageManagement {

using platform::promise::Promise;

// Language detection and machine translation through the outside
// translation service (credential: "Basic " + TranslationKey).
class LanguageManager {
 public:
  LanguageManager(Config::Configuration configuration, LogFunction logger);

  // Rejects with "Missing translation credentials" without a key. Keeps only
  // the first two characters of the detected code unless it starts with "zh"
  // or "pt".
  Promise<Model::LanguageIODetectResult> GetLanguageFromString(const std::string& textInput);
  Promise<Model::LanguageIOTranslateResult> GetTranslatedString(const std::string& textInput,
                                                                const std::string& fromLanguage,
                                                                const std::string& toLanguage);

  Promise<HttpUtilities::ResponseHelper> GetLanguage(const std::string& textInput);
  Promise<HttpUtilities::ResponseHelper> GetTranslation(const std::string& textInput, const std::string& fromLanguage,
                                                        const std::string& toLanguage);

 private:
  HttpUtilities::RequestHelper Settings(const std::string& endpoint, int timeoutSeconds) const;

  Config::Configuration configuration_;
  LogFunction logFunction_;
};

}  // namespace Brennic::Platform::Sdk::LanguageManagement
