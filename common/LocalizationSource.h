#pragma once

#include <string>
#include <string_view>

#include "common/ILocalizationSource.h"
#include "engine/Event.h"

namespace Harrowfen::Localization {

// The text source every piece of code and every text component reads
// through. It starts as a stub that answers each key with the key itself.
//
// Setting the source (even to the same one again) raises SourceChanged
// synchronously, in subscription order, so bound texts refresh within the
// same frame. The holder does not own the source: a source that goes away
// first puts the stub back (Reset). Main thread only.
class LocalizationSource {
 public:
  static Corvane::ILocalizationSource& Source();
  // nullptr stands for the stub.
  static void SetSource(Corvane::ILocalizationSource* source);
  // Puts the stub back without raising SourceChanged, when `source` is the
  // one in force (its owner is going away).
  static void Reset(const Corvane::ILocalizationSource* source);
  static engine::Event<>& SourceChanged();
  static std::string GetText(std::string_view id) { return Source().GetText(id); }
};

}  // namespace Harrowfen::Localization
