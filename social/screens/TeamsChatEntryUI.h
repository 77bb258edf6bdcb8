#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "decks/DeckShare.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"

namespace engine {
class Image;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace Corvane::Net {
class ChannelMessage;
class ChatMessage;
class DeckShareMessage;
class ConsolidatedMessage;
class ChatOfflineMessage;
struct TeamRosterEntry;
struct DuelRequestBlock;
}  // namespace Corvane::Net
namespace Corvane {
class DeckInfo;
class ManaCurve;
}  // namespace Corvane

namespace Corvane::UI::Teams {

class TeamsChatDuelRequestUI;

// Fills one row of the team chat from one row item; the chat screen picks
// the template and calls the set-up of the item's kind each time the list
// shows the row. Every set-up overwrites what the row showed, except a
// merged line of a kind this row does not know, which writes nothing.
//
// Texts written by players (names, lines, deck names) are shown with markup
// off, so they read as typed. A text row is at least as tall as the
// template and grows with its text by _textSpacerY. Main thread only.
class TeamsChatEntryUI : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _username, _rank, _message, _timestamp;
  engine::Ref<engine::TextGraphic> _playerUsername, _playerRank, _playerLevel, _playerMessage,
      _playerTimestamp;
  engine::Ref<engine::Image> _wayriderProfilePortrait;
  engine::Ref<engine::TextGraphic> _systemMessage, _systemTimestamp;
  engine::Ref<engine::TextGraphic> _deckPlayername, _deckTimestamp, _deckName;
  engine::Ref<ManaCurve> _manaCurve;
  engine::Ref<engine::Image> _sharedDeckWRImage, _sharedDeckWRBackground;
  engine::Ref<DeckInfo> _deckinfo;
  engine::Ref<TeamsChatDuelRequestUI> duelRequestUI;
  engine::Ref<engine::RectTransform> _rootTransform, _backgroundTransform;
  // The text block whose height the row follows.
  engine::Ref<engine::TextGraphic> _fitter;
  float _textSpacerY = 40;
  float _baseElementHeight = 0;
  // The signed-in persona id.
  std::string LocalPlayerId;

  void Init(const Net::ChatMessage& message, const Net::TeamRosterEntry* entry,
            const std::string& formerMemberDisplayName);
  void Init(const Net::DeckShareMessage& message, const ChatSharedDeck& deck,
            const Net::TeamRosterEntry* entry, const std::string& formerMemberDisplayName,
            std::function<void(const ChatSharedDeck&)> onViewDeckClicked);
  // Member system lines, the offline line and merged lines.
  void InitSystem(const Net::ChannelMessage& message);
  void InitMuted(const Net::ChannelMessage& message);
  void Init(const Net::DuelRequestBlock& block);
  void OnViewDeck();
  void UpdateEntrySize();

  // The text a system line shows; empty for a class that has no system
  // text (a merged line of an unknown kind included).
  static std::optional<std::string> SystemText(const Net::ChannelMessage& message);
  static std::string GetLocalizedNameList(const std::vector<std::string>& names);
  static std::string GetLocalizedAdminName();

 protected:
  void Awake() override;

 private:
  void ConfigureMessageSystem(const std::string& text, DateTime timestamp);
  void SetPortrait(const Net::TeamRosterEntry* entry);
  // The deck's hero pictures, mana curve and colours; a picture that does
  // not load leaves its image empty.
  engine::Routine DeckBlock(ChatSharedDeck deck);

  std::optional<ChatSharedDeck> _chatSharedDeck;
  std::function<void(const ChatSharedDeck&)> _onViewDeckClicked;

  BOOST_DESCRIBE_CLASS(TeamsChatEntryUI, (engine::Behaviour),
                       (_username, _rank, _message, _timestamp, _playerUsername, _playerRank, _playerLevel,
                        _playerMessage, _playerTimestamp, _wayriderProfilePortrait, _systemMessage,
                        _systemTimestamp, _deckPlayername, _deckTimestamp, _deckName, _manaCurve,
                        _sharedDeckWRImage, _sharedDeckWRBackground, _deckinfo, _rootTransform,
                        _backgroundTransform, _fitter, _textSpacerY, duelRequestUI),
                       (), ())
};

}  // namespace Corvane::UI::Teams

ENGINE_TYPE_EXTERN(Corvane::UI::Teams::TeamsChatEntryUI);
