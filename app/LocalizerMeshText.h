#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// Localizes the text component beside it once: from the moment it is first
// enabled with a key (or, for a key set after it was added, when it first
// runs) it waits until the fonts have their fallbacks, then sets the text of
// Key (and re-breaks its lines when a LocalizedMeshTextFormatter sits beside
// it). An object shown in the middle of a frame, after that frame's start
// calls, is thus drawn with its text in that very frame. The text does not
// follow later changes of the text source.
class LocalizerMeshText : public engine::Behaviour {
 public:
  std::string Key;

  // Starts the localizing routine for key. defaultValue is not shown: a key
  // without a text shows the key itself.
  void Init(const std::string& key, const std::string& defaultValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The key whose text is shown.
  virtual std::string ShownKey() const { return Key; }

 private:
  void Begin();
  static engine::Routine Localize(engine::Ref<LocalizerMeshText> self, std::string key);

  // The routine has started; the text has been set.
  bool _localizing = false;
  bool _localized = false;

  BOOST_DESCRIBE_CLASS(LocalizerMeshText, (engine::Behaviour), (Key), (), ())
};

// A localizer of the key followed by the platform's name ("Android"), for
// texts that differ between phone and desktop builds.
class PlatformLocalizer : public LocalizerMeshText {
 public:
  static constexpr const char* Platform = "Android";

 protected:
  std::string ShownKey() const override { return Key + Platform; }

 private:
  BOOST_DESCRIBE_CLASS(PlatformLocalizer, (LocalizerMeshText), (), (), ())
};

// Localizes a text that designers placed as a plain text component: when
// created, the first of the UI mesh text, mesh text and legacy text on its
// object shows the text of LocId.
class UnlocalizedTextReplacer : public engine::Behaviour {
 public:
  std::string LocId;

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(UnlocalizedTextReplacer, (engine::Behaviour), (LocId), (), ())
};

// Re-breaks the lines of the text component beside it: words (split at
// every blank) are joined by a blank while the running count of their
// characters stays below _newlineThreshold, else by a line break that
// restarts the count. The result ends with a blank or a line break.
class LocalizedMeshTextFormatter : public engine::Behaviour {
 public:
  int32_t _newlineThreshold = 0;

  void FormatMeshText();
  // The rebuilt text.
  static std::string Break(const std::string& text, int32_t newlineThreshold);

 private:
  BOOST_DESCRIBE_CLASS(LocalizedMeshTextFormatter, (engine::Behaviour), (_newlineThreshold), (), ())
};

}  // namespace Corvane
