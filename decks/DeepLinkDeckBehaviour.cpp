/*
 * Turns the link of the activity's intent into an open deck dialog. Start and a return from the
 * background both run IntentCheck, which passes an unmarked intent's link to OnDeepLinkURLOpened.
 * That method filters the link and starts OpenLink, a coroutine that waits for the deck view
 * model, imports the deck and shows it.
 */
#include "decks/DeepLinkDeckBehaviour.h"

#include <vector>

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "decks/DeckLinks.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "decks/WRDeckInspectDialog.h"
#include "device/AndroidIntent.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "net/MetaViewModel.h"
#include "net/ServerPreferences.h"

ENGINE_TYPE(Corvane::DeepLinkDeckBehaviour, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kDeepLinkDeckTag = "DeepLinkDeck";

}  // namespace

DeepLinkDeckBehaviour::DeepLinkDeckBehaviour()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}

DeepLinkDeckBehaviour::~DeepLinkDeckBehaviour() = default;

void DeepLinkDeckBehaviour::Start() { IntentCheck(); }

void DeepLinkDeckBehaviour::OnApplicationPause(bool paused) {
  if (!paused) IntentCheck();
}

void DeepLinkDeckBehaviour::IntentCheck() {
  if (AndroidIntent::HasExtras() && AndroidIntent::GetBooleanExtra(DeckViewedFlag)) return;
  AndroidIntent::PutExtra(DeckViewedFlag, true);
  if (const std::optional<std::string> link = AndroidIntent::DataString()) OnDeepLinkURLOpened(*link);
}

void DeepLinkDeckBehaviour::OnDeepLinkURLOpened(const std::string& deepLinkUrl) {
  Tolvar::Log::Trace(kDeepLinkDeckTag, "A link arrived at frame " + std::to_string(engine::Time::frameCount));
  if (deepLinkUrl.empty()) return;
  // Either field alone displaces the configured hosts: with just _prodPath set, the list holds
  // that one host.
  std::vector<std::string> hosts;
  for (const std::string* host : {&_prodPath, &_internalPaths})
    if (!host->empty()) hosts.push_back(*host);
  if (hosts.empty()) hosts = DeckLinks::Hosts();
  const bool local = ServerPreferences::Current()->Env == Tolvar::Environment::local;
  // _subPath is compared with the constant, not matched against the link, so another value there
  // turns every link away.
  if (_subPath != DeckLinks::SubPath || !DeckLinks::IsDeckLink(deepLinkUrl, hosts, local)) return;
  StartCoroutine(OpenLink(deepLinkUrl));
}

// Takes the link by value because the coroutine can outlive the caller's string across its waits.
engine::Routine DeepLinkDeckBehaviour::OpenLink(std::string deepLinkUrl) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto imported = decks->ImportDeck(deepLinkUrl);
  co_await engine::EnumPtr(imported);
  if (!MetaViewModel::Succeeded(imported) || !imported->Result()) {
    Tolvar::Log::Warn(kDeepLinkDeckTag, "The deck link gave no deck");
    co_return;
  }
  CreateDeckResponse deck = *imported->Result();
  deck.Colors = std::vector<SharedConstants::Color>{};
  // Checked after the import, so a missing dialog is reported once a deck has really arrived.
  if (!_deckInspect) {
    Tolvar::Log::Error(kDeepLinkDeckTag, "No deck inspect dialog to show the linked deck in");
    co_return;
  }
  _opened = WRDeckInspectDialog::Show(*_deckInspect, deck, DeckShareType::ExternalLink, "");
}

}  // namespace Corvane
