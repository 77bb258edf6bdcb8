/*
 * Holds the one pointer through which texts are read, kept non-null by putting the stub wherever
 * null is given.
 */
#include "common/LocalizationSource.h"

namespace Harrowfen::Localization {
namespace {

Corvane::StubLocalizationSource& Stub() {
  static Corvane::StubLocalizationSource stub;
  return stub;
}

Corvane::ILocalizationSource*& Current() {
  static Corvane::ILocalizationSource* current = &Stub();
  return current;
}

}  // namespace

Corvane::ILocalizationSource& LocalizationSource::Source() { return *Current(); }

void LocalizationSource::SetSource(Corvane::ILocalizationSource* source) {
  // Stored before the event is raised, so that handlers already read the new source.
  Current() = source ? source : &Stub();
  SourceChanged()();
}

void LocalizationSource::Reset(const Corvane::ILocalizationSource* source) {
  // A source that has since been replaced must not displace its successor.
  if (Current() == source) Current() = &Stub();
}

engine::Event<>& LocalizationSource::SourceChanged() {
  static engine::Event<> changed;
  return changed;
}

}  // namespace Harrowfen::Localization
