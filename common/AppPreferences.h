#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/Log.h"
#include "common/PrefScriptableObject.h"
#include "engine/GameObject.h"
#include "engine/TypeCode.h"

namespace Tolvar {

// The application object's preferences: its scenes, the memory clean-up
// switch and the logger's start-up settings.
class AppPreferences : public PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(AppPreferences)

 public:
  enum class Languages : int32_t {
    Default = 0,
    English = 1,
    BrazilianPortuguese = 2,
    ChineseSimplified = 3,
    ChineseTencent = 4,
    ChineseTraditional = 5,
    French = 6,
    German = 7,
    Italian = 8,
    Japanese = 9,
    Korean = 10,
    Russian = 11,
    Spanish = 12,
  };
  BOOST_DESCRIBE_NESTED_ENUM(Languages, Default, English, BrazilianPortuguese, ChineseSimplified,
                             ChineseTencent, ChineseTraditional, French, German, Italian, Japanese, Korean,
                             Russian, Spanish)

  AppPreferences() = default;

  // A template of an application object; not read by the system.
  engine::Ref<engine::GameObject> AppPrefab;
  std::string MainScene = "MainMenu";
  std::string LoadScene = "LoadScreen";
  bool ClearMemoryOnSceneTransitions = false;
  std::vector<std::string> LogTags;
  // Carried by the asset; start-up does not hand it to the logger.
  Log::Level LogLevel = Log::Level::Error;
  std::string Prefix = "{datetime}";
  bool PreferBuiltInScenes = false;
  Languages Language = Languages::Default;
};

BOOST_DESCRIBE_STRUCT(AppPreferences, (PrefScriptableObject),
                      (AppPrefab, MainScene, LoadScene, ClearMemoryOnSceneTransitions, LogTags, LogLevel,
                       Prefix, PreferBuiltInScenes, Language))

}  // namespace Tolvar

ENGINE_TYPE_EXTERN(Tolvar::AppPreferences);
