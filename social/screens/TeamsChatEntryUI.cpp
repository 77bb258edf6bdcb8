/*
 * Turns chat items into the texts, pictures and height of one row. System lines go through
 * SystemText, which picks a localized format by the message's class and hands merged runs to
 * MergedText; the result is written by ConfigureMessageSystem. Player lines are written directly
 * by Init. Both paths end in UpdateEntrySize, which must come after the texts because it measures
 * them. Deck rows fill their texts at once and leave the pictures to a coroutine, while duel rows
 * are passed on to a nested component.
 */
#include "social/screens/TeamsChatEntryUI.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/WayriderContainer.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "decks/DeckInfo.h"
#include "decks/ManaCurve.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "social/DuelRequestBlock.h"
#include "social/SystemMessages.h"
#include "social/TeamRecords.h"
#include "social/screens/TeamsChatDuelRequestUI.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsWidgets.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsChatEntryUI, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::UI::Teams::TeamsChatEntryUI);

namespace Corvane::UI::Teams {

namespace {

using namespace Corvane::Net;
using Harrowfen::Localization::LocalizationSource;

void WriteName(const engine::Ref<engine::TextGraphic>& text, const std::string& name, bool developer,
               bool beta) {
  if (text) TeamsHUDRefs::SetPlayerName(*text, name, developer, beta);
}

// Names come out in the order of the run. Messages of another class are skipped, so the list can
// be shorter than the run.
template <class T>
std::vector<std::string> PlayerNames(const ConsolidatedMessage& run) {
  std::vector<std::string> names;
  for (const auto& m : run.Messages)
    if (auto* t = dynamic_cast<const T*>(m.get())) names.push_back(t->Player.DisplayName);
  return names;
}

// The kind of a run is judged by its first message alone; an empty run or a first message of
// another class gives null.
template <class T>
const T* First(const ConsolidatedMessage& run) {
  return run.Messages.empty() ? nullptr : dynamic_cast<const T*>(run.Messages.front().get());
}

// Builds one line for a run of similar events. The initiator is taken from the first message and
// named for all of them, so the line is only right for runs that share both kind and initiator. If
// Ann promoted Bob and then Cy, the format receives Ann and the joined list of Bob and Cy. The new
// ranks are not mentioned, which is why promotions and demotions have formats of their own here.
std::optional<std::string> MergedText(const ConsolidatedMessage& run) {
  const std::string admin = TeamsChatEntryUI::GetLocalizedAdminName();
  auto list = [](const std::vector<std::string>& names) {
    return TeamsChatEntryUI::GetLocalizedNameList(names);
  };
  if (auto* p = First<PlayerPromotedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatMultiplePlayersPromoted"), p->Initiator.DisplayName,
                  list(PlayerNames<PlayerPromotedMessage>(run)));
  if (First<AdminPlayerPromotedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatMultiplePlayersPromoted"), admin,
                  list(PlayerNames<AdminPlayerPromotedMessage>(run)));
  if (auto* p = First<PlayerDemotedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatMultiplePlayersDemoted"), p->Initiator.DisplayName,
                  list(PlayerNames<PlayerDemotedMessage>(run)));
  if (First<AdminPlayerDemotedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatMultiplePlayersDemoted"), admin,
                  list(PlayerNames<AdminPlayerDemotedMessage>(run)));
  // Leaving, joining and being kicked use the same formats as a single event, with the joined list
  // in place of the one name.
  if (First<PlayerLeftMessage>(run))
    return Format(TeamsWidgets::Text("teamChatPlayerLeft"), list(PlayerNames<PlayerLeftMessage>(run)));
  if (First<PlayerJoinedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatPlayerJoined"), list(PlayerNames<PlayerJoinedMessage>(run)));
  if (auto* p = First<PlayerKickedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatPlayerKicked"), p->Initiator.DisplayName,
                  list(PlayerNames<PlayerKickedMessage>(run)));
  if (First<AdminPlayerKickedMessage>(run))
    return Format(TeamsWidgets::Text("teamChatPlayerKicked"), admin,
                  list(PlayerNames<AdminPlayerKickedMessage>(run)));
  return std::nullopt;
}

}  // namespace

// The template's height has to be read before UpdateEntrySize first changes it. It is the lower
// limit for every later size; taken from a row that had already grown, it would keep the row from
// shrinking again.
void TeamsChatEntryUI::Awake() {
  if (_rootTransform) _baseElementHeight = _rootTransform->rect().height;
}

std::string TeamsChatEntryUI::GetLocalizedAdminName() { return TeamsWidgets::Text("teamAdmin"); }

// Joins names using localized formats, so separators and the final conjunction belong to the
// translation. Two names have their own format. From three up, all but the last two are run
// through the repeating format and the last two go into the closing one: for A, B, C, D the prefix
// holds A and B, and the closing format gets the prefix, C and D.
std::string TeamsChatEntryUI::GetLocalizedNameList(const std::vector<std::string>& names) {
  Tolvar::Log::Assert(names.size() > 1, "Consolidated messages should always have more than one entry");
  // Zero or one name goes against the assertion above, but still gets a defined answer, and the
  // indexing below relies on at least three names being left.
  if (names.empty()) return {};
  if (names.size() == 1) return names.front();
  if (names.size() == 2) return Format(TeamsWidgets::Text("teamChatTwoNameList"), names[0], names[1]);
  std::string prefix;
  const std::string repeating = TeamsWidgets::Text("teamChatXNameRepeating");
  // Writing the bound as i + 2 < size avoids subtracting from an unsigned size.
  for (std::size_t i = 0; i + 2 < names.size(); ++i) prefix += Format(repeating, names[i]);
  return Format(TeamsWidgets::Text("teamChatXNameList"), prefix, names[names.size() - 2], names.back());
}

// Tries the message classes one after another. Variants made by an administrator carry no
// initiator to show, so the localized admin name takes that place in the same format. An empty
// optional means there is no text for this class, which InitSystem treats differently from an
// empty string.
std::optional<std::string> TeamsChatEntryUI::SystemText(const ChannelMessage& message) {
  const std::string admin = GetLocalizedAdminName();
  auto rank = [](GameConstants::TeamRank r) { return TeamsHUDRefs::GetLocalizedRank(r); };
  if (auto* m = dynamic_cast<const PlayerDemotedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerDemoted"), m->Initiator.DisplayName,
                  m->Player.DisplayName, rank(m->NewRank));
  if (auto* m = dynamic_cast<const AdminPlayerDemotedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerDemoted"), admin, m->Player.DisplayName,
                  rank(m->NewRank));
  if (auto* m = dynamic_cast<const PlayerPromotedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerPromoted"), m->Initiator.DisplayName,
                  m->Player.DisplayName, rank(m->NewRank));
  if (auto* m = dynamic_cast<const AdminPlayerPromotedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerPromoted"), admin, m->Player.DisplayName,
                  rank(m->NewRank));
  if (auto* m = dynamic_cast<const PlayerJoinedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerJoined"), m->Player.DisplayName);
  if (auto* m = dynamic_cast<const PlayerLeftMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerLeft"), m->Player.DisplayName);
  if (auto* m = dynamic_cast<const PlayerKickedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerKicked"), m->Initiator.DisplayName,
                  m->Player.DisplayName);
  if (auto* m = dynamic_cast<const AdminPlayerKickedMessage*>(&message))
    return Format(TeamsWidgets::Text("teamChatPlayerKicked"), admin, m->Player.DisplayName);
  if (dynamic_cast<const ChatOfflineMessage*>(&message)) return TeamsWidgets::Text("cannotReachChatServers");
  // A merged run may still come back without text, when it is empty or its first message is of a
  // class MergedText does not handle.
  if (auto* m = dynamic_cast<const ConsolidatedMessage*>(&message)) return MergedText(*m);
  return std::nullopt;
}

void TeamsChatEntryUI::ConfigureMessageSystem(const std::string& text, DateTime timestamp) {
  // Names inside the line are player-written: the whole line shows as typed.
  TeamsWidgets::Set(_systemMessage, text, true);
  TeamsWidgets::Set(_systemTimestamp, TeamsHUDRefs::GetLocalizedTimestamp(timestamp));
  // Runs last, since the height is derived from the text just written.
  UpdateEntrySize();
}

void TeamsChatEntryUI::InitSystem(const ChannelMessage& message) {
  auto text = SystemText(message);
  if (!text) {
    // A line this row has no text for (a duel request line among them)
    // shows empty rather than what the recycled row showed last.
    if (!dynamic_cast<const ConsolidatedMessage*>(&message)) ConfigureMessageSystem({}, message.Timestamp());
    return;
  }
  // A merged line shows the time of its first message, not that of the run object.
  DateTime at = message.Timestamp();
  if (auto* run = dynamic_cast<const ConsolidatedMessage*>(&message); run && !run->Messages.empty())
    at = run->Messages.front()->Timestamp();
  ConfigureMessageSystem(*text, at);
}

// Only the timestamp is taken from the message; its content is replaced by a localized notice and
// never reaches the row.
void TeamsChatEntryUI::InitMuted(const ChannelMessage& message) {
  ConfigureMessageSystem(TeamsWidgets::Text("teamChatBlockedMessage"), message.Timestamp());
}

void TeamsChatEntryUI::SetPortrait(const TeamRosterEntry* entry) {
  if (!_wayriderProfilePortrait || !TeamsHUDRefs::AreTeamsIconsReady()) return;
  auto sprite = TeamsHUDRefs::GetPortrait(entry ? entry->PlayerIcon.Value : std::string());
  if (sprite) _wayriderProfilePortrait->SetSprite(sprite);
}

// Fills one of two sets of fields: the ones prefixed with _player for other people, the plain ones
// for the local player's own lines. A sender without a roster entry is shown as a former member
// under the name passed in. That case has to be tested first because the other branches
// dereference entry.
void TeamsChatEntryUI::Init(const ChatMessage& message, const TeamRosterEntry* entry,
                            const std::string& formerMemberDisplayName) {
  const std::string when = TeamsHUDRefs::GetLocalizedTimestamp(message.Timestamp());
  if (!entry) {
    WriteName(_playerUsername, formerMemberDisplayName, false, false);
    // Rank and level are unknown without an entry. They are blanked so that a recycled row does
    // not keep those of the sender it showed before.
    TeamsWidgets::Set(_playerRank, {});
    TeamsWidgets::Set(_playerLevel, {});
    TeamsWidgets::Set(_playerMessage, message.Message, true);
    TeamsWidgets::Set(_playerTimestamp, when);
  } else if (message.SenderExternalPlayerId == LocalPlayerId) {
    WriteName(_username, TeamsWidgets::Text("teamChatYou"), entry->Developer, entry->BetaUser);
    TeamsWidgets::Set(_message, message.Message, true);
    TeamsWidgets::Set(_rank, TeamsHUDRefs::GetLocalizedRank(entry->Rank));
    TeamsWidgets::Set(_timestamp, when);
  } else {
    WriteName(_playerUsername, entry->DisplayName.value_or(std::string()), entry->Developer, entry->BetaUser);
    TeamsWidgets::Set(_playerRank, TeamsHUDRefs::GetLocalizedRank(entry->Rank));
    TeamsWidgets::Set(_playerLevel, TeamsHUDRefs::GetLocalizedLevel(entry->Level));
    TeamsWidgets::Set(_playerMessage, message.Message, true);
    TeamsWidgets::Set(_playerTimestamp, when);
  }
  UpdateEntrySize();
  SetPortrait(entry);
}

// Keeps its own copy of the deck and the callback for a later click on the view button, then
// starts the picture loading. The row's height is not recalculated here, unlike for text rows.
void TeamsChatEntryUI::Init(const DeckShareMessage& message, const ChatSharedDeck& deck,
                            const TeamRosterEntry* entry, const std::string& formerMemberDisplayName,
                            std::function<void(const ChatSharedDeck&)> onViewDeckClicked) {
  _chatSharedDeck = deck;
  const std::string name = entry ? entry->DisplayName.value_or(std::string()) : formerMemberDisplayName;
  // Without an entry both flags are false, so a former member's name gets no developer or beta
  // styling.
  WriteName(_deckPlayername, name, entry && entry->Developer, entry && entry->BetaUser);
  TeamsWidgets::Set(_deckTimestamp, TeamsHUDRefs::GetLocalizedTimestamp(message.Timestamp()));
  _onViewDeckClicked = std::move(onViewDeckClicked);
  TeamsWidgets::Set(_deckName, deck.Name, true);
  StartCoroutine(DeckBlock(deck));
}

// The deck is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle once it resumes from a wait. Curve and colours are set before the first
// wait, and the two pictures are then loaded one after the other.
engine::Routine TeamsChatEntryUI::DeckBlock(ChatSharedDeck deck) {
  if (_manaCurve) _manaCurve->SetCount(deck.CostToCount);
  if (_deckinfo) _deckinfo->SetColorInfo(deck.DeckColors);
  // Both pictures are emptied up front, so a recycled row does not show the previous deck's hero
  // during loading.
  if (_sharedDeckWRImage) _sharedDeckWRImage->SetSprite({});
  if (_sharedDeckWRBackground) _sharedDeckWRBackground->SetSprite({});
  if (auto loader = DynamicRef<>::FindByType<AssetLoader>(); loader && _sharedDeckWRImage) {
    auto hero = loader->LoadAsync<engine::Sprite>(AssetLoader::MirelleAssetBundle::WayriderUiSprites,
                                                  deck.WayriderId);
    co_await hero;
    // Tested again after the wait, since the image may have gone away in the meantime.
    if (_sharedDeckWRImage) {
      _sharedDeckWRImage->SetSprite(hero->Result());
      _sharedDeckWRImage->gameObject().SetActive(true);
    }
  }
  auto heroes = DynamicRef<>::FindByType<WayriderContainer>();
  auto row =
      heroes ? heroes->GetUISprite(deck.WayriderId, WayriderContainer::WRSprite::DeckFeed_Row) : nullptr;
  // With no container or no load to wait for, the coroutine ends here and the background stays as
  // emptied above.
  if (!row) co_return;
  co_await row;
  if (_sharedDeckWRBackground) _sharedDeckWRBackground->SetSprite(row->Result());
}

// The nested component does all the work; this row's own text fields and height are left
// untouched.
void TeamsChatEntryUI::Init(const DuelRequestBlock& block) {
  if (duelRequestUI)
    duelRequestUI->Configure(block.DuelID, block.DisplayName, block.WayrderPortrait, block.CreatedAt,
                             block.Developer, block.BetaUser);
}

void TeamsChatEntryUI::OnViewDeck() {
  // Both parts come from the deck set-up, so a click on a row that never had one does nothing.
  if (_chatSharedDeck && _onViewDeckClicked) _onViewDeckClicked(*_chatSharedDeck);
}

void TeamsChatEntryUI::UpdateEntrySize() {
  if (!_rootTransform) return;
  // The layout is rebuilt first so that the preferred height below reflects the text just written
  // and not the previous one.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_rootTransform);
  // A missing text block, or a negative preferred height, counts as zero.
  const float textHeight = _fitter ? std::max(_fitter->preferredHeight(), 0.0f) : 0.0f;
  // With a base height of 100 and the default spacing of 40, text 30 high needs 70 and the row
  // stays at 100, while text 90 high makes it 130.
  const float height = std::max(_baseElementHeight, textHeight + _textSpacerY);
  using Axis = engine::RectTransform::Axis;
  _rootTransform->SetSizeWithCurrentAnchors(Axis::Vertical, height);
  // The background is given the same height explicitly, so that it keeps covering the row as it
  // grows or shrinks.
  if (_backgroundTransform) _backgroundTransform->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

}  // namespace Corvane::UI::Teams
