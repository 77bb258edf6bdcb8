#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class DeckViewModel;
class WRDeckInspectDialog;
template <class T>
class DynamicRef;

// Opens the shared deck of a deck link that brought the app to the front:
// when the hub starts and each time the app comes back from the
// background, it reads the activity's intent; an intent not yet marked
// handled is marked ("deck_view_handled") before its link is looked at, so
// each intent is handled once, whatever its link. A deck link (DeckLinks:
// the configured hosts, "/deck/link", https or, in the local environment,
// http) is resolved through the deck view model and shown in the deck
// inspect dialog as a received deck of share type ExternalLink; anything
// else opens nothing. The link is never logged: an intent may carry a
// sign-in code. Main thread only.
class DeepLinkDeckBehaviour : public engine::Behaviour {
 public:
  static constexpr const char* DeckViewedFlag = "deck_view_handled";

  // The deck-link hosts, without scheme; empty: the configured ones.
  std::string _prodPath;
  std::string _internalPaths;
  std::string _subPath = "/deck/link";
  engine::Ref<WRDeckInspectDialog> _deckInspect;

  DeepLinkDeckBehaviour();
  ~DeepLinkDeckBehaviour() override;

  void IntentCheck();
  void OnDeepLinkURLOpened(const std::string& deepLinkUrl);
  engine::Routine OpenLink(std::string deepLinkUrl);
  // The dialog the last link opened; none before.
  const engine::Ref<WRDeckInspectDialog>& Opened() const { return _opened; }

  // Back from the background: the intent is read again.
  void OnApplicationPause(bool paused) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
  engine::Ref<WRDeckInspectDialog> _opened;

  BOOST_DESCRIBE_CLASS(DeepLinkDeckBehaviour, (engine::Behaviour),
                       (_prodPath, _internalPaths, _subPath, _deckInspect), (), ())
};

}  // namespace Corvane
