#include "platform_sdk/LanguageManagement/LanguageManager.h"

#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/HttpUtilities/Http.h"

namespace Brennic::Platform::Sdk::LanguageManagement {

using HttpUtilities::Http;
using HttpUtilities::ResponseHelper;

namespace {

Exceptions::PlatformException MissingKey() {
  return Exceptions::PlatformException(false, "Missing translation credentials");
}

}  // namespace

LanguageManager::LanguageManager(Config::Configuration configuration, LogFunction logger)
    : configuration_(std::move(configuration)),
      logFunction_(Redacting(std::move(logger))) {}

HttpUtilities::RequestHelper LanguageManager::Settings(const std::string& endpoint, int timeoutSeconds) const {
  auto helper = Http::GetRequestHelper("POST", "Basic " + configuration_.TranslationKey,
                                       "https://" + configuration_.LanguageIOURL + endpoint);
  helper.Timeout = std::chrono::seconds(timeoutSeconds);
  // Request logging only under the verbose switch, and redacted.
  helper.EnableDebug = configuration_.EnableVerboseLogs;
  return helper;
}

Promise<ResponseHelper> LanguageManager::GetLanguage(const std::string& textInput) {
  if (configuration_.TranslationKey.empty()) return Promise<ResponseHelper>::Rejected(MissingKey());
  logFunction_("Detecting the language of: " + textInput);
  auto helper = Settings(configuration_.GetLanguageEndpoint, 5);
  Model::LanguageIODetectRequest body;
  body.Text = textInput;
  helper.BodyString = Http::WriteBody(body);
  return Http::Send(std::move(helper));
}

Promise<ResponseHelper> LanguageManager::GetTranslation(const std::string& textInput, const std::string& fromLanguage,
                                                        const std::string& toLanguage) {
  if (configuration_.TranslationKey.empty()) return Promise<ResponseHelper>::Rejected(MissingKey());
  logFunction_("Translating from " + fromLanguage + " to " + toLanguage + ": " + textInput);
  auto helper = Settings(configuration_.GetTranslationEndpoint, 10);
  Model::LanguageIOTranslateRequest body;
  body.SourceContent = textInput;
  body.SourceLocale = fromLanguage;
  body.TargetLocale = toLanguage;
  helper.BodyString = Http::WriteBody(body);
  return Http::Send(std::move(helper));
}

Promise<Model::LanguageIODetectResult> LanguageManager::GetLanguageFromString(const std::string& textInput) {
  return GetLanguage(textInput).Then([](const ResponseHelper& reply) {
    auto result = Http::HandleResponse<Model::LanguageIODetectResult>(reply);
    if (!result || result->DetectedLanguage.size() < 2) {
      throw Exceptions::PlatformException(false, "language detection reply without a detected language");
    }
    const std::string& code = result->DetectedLanguage;
    if (code.rfind("zh", 0) != 0 && code.rfind("pt", 0) != 0) result->DetectedLanguage = code.substr(0, 2);
    return *result;
  });
}

Promise<Model::LanguageIOTranslateResult> LanguageManager::GetTranslatedString(const std::string& textInput,
                                                                             const std::string& fromLanguage,
                                                                             const std::string& toLanguage) {
  return GetTranslation(textInput, fromLanguage, toLanguage).Then([](const ResponseHelper& reply) {
    auto result = Http::HandleResponse<Model::LanguageIOTranslateResult>(reply);
    if (!result) throw Exceptions::PlatformException(false, "empty translation reply");
    return *result;
  });
}

}  // namespace Brennic::Platform::Sdk::LanguageManagement
