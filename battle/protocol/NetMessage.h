#pragma once

// The battle wire. Each WebSocket text frame is one message: a UTF-8 JSON
// object such as {"ID":"MoveCard","Timestamp":1700000000000,"MessageIndex":12,...}.
//
// - Framing: one message per frame, never split or batched. A frame over
//   BattleWireLimits::maxFrameBytes (4 MiB), JSON nested deeper than
//   maxJsonDepth, or graph messages nested deeper than maxGraphNesting do
//   not decode; a frame that does not decode is dropped and logged. The
//   socket already drops a frame over maxFrameBytes as it arrives, without
//   holding it whole, and keeps the connection.
// - "ID": the message's id, written as its name; a number in 0..IdCount-1 is
//   read too. A frame without one, or with one that names no message, does
//   not decode; an id without a client message class decodes to nothing.
// - "Timestamp": UTC milliseconds since 1970 when the sender made it.
// - "MessageIndex": the position in the sender's ordered stream, 0 up to
//   but excluding the largest 32-bit integer. Absent or null: no index, and
//   the message keeps the provisional negative index it was made with (each
//   new message takes the next lower one); the ordered queue hands such
//   messages out as they come. An index, once 0 or more, never changes.
// - Members: a missing member keeps its default, unknown members are
//   ignored, a member of the wrong type fails the frame with its path. Where
//   null means something other than absence, the field says so.
// - Indices into the battle's lists (cards, players, pawns) come from outside
//   and are range-checked where they are used.
// - A decoded message's untyped parts (JSON members, the lists and records of
//   its variable maps) live in storage the message holds, and are freed with
//   it and its copies, all at once. The shared holders of a variable map's
//   lists and records keep that storage alive too, but a JSON member copied
//   by construction would not: to keep one longer than its message, copy it
//   into storage of your own (`boost::json::value(member, {})`).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/fwd.hpp>

#include "platform/json/JsonSpec.h"

namespace platform::json {
struct ReadOptions;
class Tape;
class TapeValue;
}  // namespace platform::json

namespace Corvane {

namespace detail {
struct MessageCodec;
}  // namespace detail

// Bounds on what the battle server may send (a frame, and the JSON and graph
// message nesting inside it). A frame or nested element past a bound is
// treated like one that does not decode.
struct BattleWireLimits {
  std::size_t maxFrameBytes = 4 * 1024 * 1024;
  std::size_t maxJsonDepth = 64;
  int32_t maxGraphNesting = 8;
};

// A frame that cannot be read: not JSON, past a limit, no "ID", an "ID" that
// names no message, or a member of the wrong type.
class NetMessageDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base of every battle message: one JSON text frame on the battle link,
// discriminated by its "ID" (written as the id's name), with the time it was
// made and its position in the sender's ordered stream.
class NetMessage {
 public:
  enum class IDs : int32_t {
    PadMessage = 0,
    JoinGame = 1,
    ReJoinGame = 2,
    EndRejoinMessages = 3,
    AssignLocalPlayer = 4,
    BeginAcceptingMessages = 5,
    CoinToss = 6,
    ShowWaitingMessage = 7,
    StartBattleMessage = 8,
    StartLobbyTimer = 9,
    CreatePlayer = 10,
    PlayerLeft = 11,
    LeftMatch = 12,
    UpdatePlayer = 13,
    QuitMatch = 14,
    DeclinedToRejoinMatch = 15,
    RejoinPlayerInfo = 16,
    ForcePlayerLeave = 17,
    RestartRejoin = 18,
    UpdatePlayerDeckSize = 19,
    RejoinMainState = 20,
    CreateCard = 21,
    CreateCards = 22,
    CardInfo = 23,
    CreateCardFaces = 24,
    CreateLand = 25,
    CounterPlayedCard = 26,
    DestroyCardDetailAndShowBack = 27,
    MoveCard = 28,
    MoveMultipleCards = 29,
    PlayCard = 30,
    PlaySpellRequest = 31,
    PlayCreatureRequest = 32,
    PlayArtifactRequest = 33,
    PlayWayriderAuraRequest = 34,
    PlayWayriderAuraRejected = 35,
    PlayMoonlightEffects = 36,
    PlayCardRejected = 37,
    ArmOrDisarmTrick = 38,
    SendCardBlackBoard = 39,
    DiscardCards = 40,
    RequestUserChoiceDiscard = 41,
    DisplayArenaMessage = 42,
    PresentACard = 43,
    DrawACard = 44,
    CardData = 45,
    DisplayMessage = 46,
    MoveToNextState = 47,
    StartNextTurn = 48,
    BeginMainPhase = 49,
    ToggleAttacker = 50,
    ShowAttacker = 51,
    RunAttackConfirmed = 52,
    StartSecondMainPhase = 53,
    BeginDefense = 54,
    UpdateDefense = 55,
    FinishDefense = 56,
    GameOver = 57,
    UpdateTurnTimer = 58,
    AddTurnTimer = 59,
    OutOfActions = 60,
    EndDefense = 61,
    PlayClientGraph = 62,
    PlayWayriderAuraGraph = 63,
    SpawnArtifact = 64,
    CreateDeadObject = 65,
    UpdateArtifact = 66,
    DestroyArtifact = 67,
    UpdateMana = 68,
    Countdown = 69,
    ActivateArtifact = 70,
    ActivationConfirmed = 71,
    ActivationRejected = 72,
    SendArtifactBlackboard = 73,
    UpdateTargetableObjects = 74,
    CopyGraphToObject = 75,
    RemoveGraphFromObject = 76,
    SendPlayerBlackboard = 77,
    SendTaskMessage = 78,
    SendNodeMessage = 79,
    RequestEmote = 80,
    EmoteRequested = 81,
    SpawnPawn = 82,
    OnSpawn = 83,
    UpdatePawn = 84,
    DestroyPawn = 85,
    DefendAttacker = 86,
    SendPawnBlackboard = 87,
    RemovePawn = 88,
    RemovePawns = 89,
    PreSpellCast = 90,
    SpellwardPawn = 91,
    PawnDefenseRejected = 92,
    ShadowstrikePawn = 93,
    UndeadPawn = 94,
    CombatAnimation = 95,
    TrampleAnimation = 96,
    ArmorPawn = 97,
    DauntlessPawn = 98,
    DebutPawn = 99,
    SendBlackboard = 100,
    TransformPawn = 101,
    TransformCard = 102,
    TogglePlayerCardSelect = 103,
    UserTargetResponse = 104,
    AttackAnimation = 105,
    RemoveFromGame = 106,
    AttackLaunched = 107,
    EndMatch = 108,
    RequestEnableOrDisableTrick = 109,
    RequestPlayTrick = 110,
    DisplayMulligan = 111,
    MulliganInput = 112,
    FinalizeMulligan = 113,
    CleanupMulligan = 114,
    DraftRequest = 115,
    UserSelectRequest = 116,
    UserSelectTargetUpdate = 117,
    UserSelectEnd = 118,
    UserTimeoutRequest = 119,
    PawnSpawnComplete = 120,
    DebutGraphComplete = 121,
    InitializePlayer = 122,
    ReadyToStart = 123,
    UpdateCard = 124,
    ClearNotes = 125,
    PlayVO = 126,
    Note = 127,
    EnableAction = 128,
    QueryState = 129,
    SendInspect = 130,
    ReceiveInspect = 131,
    SendInspectDismiss = 132,
    ReceiveInspectDismiss = 133,
    RequestProceed = 134,
    ProceedRequested = 135,
    RequestSkip = 136,
    SkipRequested = 137,
    TimerUpdate = 138,
    ClearNotesControl = 139,
    EnableActionControl = 140,
    NoteControl = 141,
    VoiceControl = 142,
    AddToDeckControl = 143,
    ClearDeckControl = 144,
    AdjustPlayerControl = 145,
    AdjustBBVarControl = 146,
    AddToSeedControl = 147,
    ForceWayriderPowerControl = 148,
    QueryStateControl = 149,
    FinishedProcessing = 150,
    DediError = 151,
    EventTracker = 152,
    RemoveArtifact = 153,
    SwitchPawnOwnership = 154,
    HardCrashDedi = 155,
    Progress = 156,
    SendGameHistory = 157,
    AddGraphToObject = 158,
    AddGraphCompleteTask = 159,
    AddUnboundGraph = 160,
    CopyGraphFromBundle = 161,
    UpdatePawnDeathDuringCombatStatus = 162,
    DrawBlockerReticle = 163,
    CreateEnchantment = 164,
    DestroyEnchantment = 165,
    CreateDeadEnchantment = 166,
    SubstitutePawn = 167,
    CleanupSubstitution = 168,
    UpdatePlayerReservedProperties = 169,
    UpdateAuraVariables = 170,
    RemoveCardBeforePlay = 171,
    PlayerSessionDeprecated = 172,
    SubgraphMessage = 173
  };
  // Too many members for BOOST_DESCRIBE_NESTED_ENUM: described entry by entry.
  friend BOOST_DESCRIBE_ENUM_BEGIN(IDs)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PadMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, JoinGame)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ReJoinGame)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EndRejoinMessages)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AssignLocalPlayer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, BeginAcceptingMessages)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CoinToss)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ShowWaitingMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, StartBattleMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, StartLobbyTimer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreatePlayer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayerLeft)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, LeftMatch)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdatePlayer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, QuitMatch)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DeclinedToRejoinMatch)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RejoinPlayerInfo)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ForcePlayerLeave)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RestartRejoin)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdatePlayerDeckSize)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RejoinMainState)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateCards)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CardInfo)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateCardFaces)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateLand)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CounterPlayedCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DestroyCardDetailAndShowBack)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, MoveCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, MoveMultipleCards)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlaySpellRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayCreatureRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayArtifactRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayWayriderAuraRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayWayriderAuraRejected)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayMoonlightEffects)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayCardRejected)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ArmOrDisarmTrick)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendCardBlackBoard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DiscardCards)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestUserChoiceDiscard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DisplayArenaMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PresentACard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DrawACard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CardData)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DisplayMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, MoveToNextState)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, StartNextTurn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, BeginMainPhase)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ToggleAttacker)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ShowAttacker)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RunAttackConfirmed)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, StartSecondMainPhase)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, BeginDefense)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateDefense)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, FinishDefense)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, GameOver)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateTurnTimer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddTurnTimer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, OutOfActions)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EndDefense)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayClientGraph)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayWayriderAuraGraph)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SpawnArtifact)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateDeadObject)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateArtifact)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DestroyArtifact)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateMana)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, Countdown)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ActivateArtifact)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ActivationConfirmed)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ActivationRejected)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendArtifactBlackboard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateTargetableObjects)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CopyGraphToObject)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemoveGraphFromObject)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendPlayerBlackboard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendTaskMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendNodeMessage)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestEmote)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EmoteRequested)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SpawnPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, OnSpawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdatePawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DestroyPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DefendAttacker)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendPawnBlackboard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemovePawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemovePawns)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PreSpellCast)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SpellwardPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PawnDefenseRejected)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ShadowstrikePawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UndeadPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CombatAnimation)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, TrampleAnimation)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ArmorPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DauntlessPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DebutPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendBlackboard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, TransformPawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, TransformCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, TogglePlayerCardSelect)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UserTargetResponse)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AttackAnimation)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemoveFromGame)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AttackLaunched)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EndMatch)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestEnableOrDisableTrick)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestPlayTrick)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DisplayMulligan)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, MulliganInput)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, FinalizeMulligan)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CleanupMulligan)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DraftRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UserSelectRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UserSelectTargetUpdate)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UserSelectEnd)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UserTimeoutRequest)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PawnSpawnComplete)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DebutGraphComplete)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, InitializePlayer)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ReadyToStart)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateCard)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ClearNotes)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayVO)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, Note)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EnableAction)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, QueryState)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendInspect)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ReceiveInspect)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendInspectDismiss)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ReceiveInspectDismiss)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestProceed)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ProceedRequested)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RequestSkip)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SkipRequested)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, TimerUpdate)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ClearNotesControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EnableActionControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, NoteControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, VoiceControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddToDeckControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ClearDeckControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AdjustPlayerControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AdjustBBVarControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddToSeedControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, ForceWayriderPowerControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, QueryStateControl)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, FinishedProcessing)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DediError)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, EventTracker)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemoveArtifact)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SwitchPawnOwnership)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, HardCrashDedi)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, Progress)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SendGameHistory)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddGraphToObject)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddGraphCompleteTask)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, AddUnboundGraph)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CopyGraphFromBundle)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdatePawnDeathDuringCombatStatus)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DrawBlockerReticle)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateEnchantment)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, DestroyEnchantment)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CreateDeadEnchantment)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SubstitutePawn)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, CleanupSubstitution)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdatePlayerReservedProperties)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, UpdateAuraVariables)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, RemoveCardBeforePlay)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, PlayerSessionDeprecated)
  BOOST_DESCRIBE_ENUM_ENTRY(IDs, SubgraphMessage)
  BOOST_DESCRIBE_ENUM_END(IDs)
  static constexpr int32_t IdCount = 174;

  // Log tags of the message family.
  static constexpr std::string_view NetMessageIncoming = "NetMessageIn";
  static constexpr std::string_view NetMessageOutgoing = "NetMessageOut";
  static constexpr std::string_view NetMessageBattleLogOnly = "NetMessageBattleLogOnly";

  virtual ~NetMessage() = default;

  IDs ID;
  int64_t Timestamp = 0;

  // Negative until an index is assigned; once 0 or more it never changes.
  int32_t MessageIndex() const { return _messageIndex; }
  void SetMessageIndex(int32_t value);

  // The message's JSON text (the frame the link sends).
  std::string Serialize() const;
  boost::json::object ToJsonObject() const;

  // Decoding. Each throws NetMessageDecodeError for a frame that cannot be
  // read and returns nothing for an id without a client message class.
  static std::shared_ptr<NetMessage> DeSerialize(std::string_view utf8);
  static std::shared_ptr<NetMessage> DeSerialize(const boost::json::object& item);
  // A parsed object is decoded, a string is parsed and decoded, anything else
  // gives nothing.
  static std::shared_ptr<NetMessage> DeSerialize(const boost::json::value& item);
  // The same for a value of a parsed tape, read from its tokens where they
  // allow and through its document otherwise.
  static std::shared_ptr<NetMessage> DeSerialize(const platform::json::TapeValue& item);
  // The reference reading of a frame: its text parsed into a document, and
  // the message read from that. DeSerialize gives the same message or error
  // for every frame (it reads most frames straight from their tokens).
  static std::shared_ptr<NetMessage> DeSerializeThroughDocument(std::string_view utf8);
  // How many frames DeSerialize has read through a document in this process
  // (the ones it could not read from their tokens, bad frames among them).
  static uint64_t FramesReadThroughDocument();

  // Fills the id map once with every message class that implements T (the
  // client uses T = IClientMessage; IServerMessage is the other choice).
  // Later calls change nothing.
  template <class T>
  static void CreateIDMap();
  // Number of ids that have a class in the map.
  static int32_t IdMapCount();
  static bool IdMapHas(IDs id);

  // The id's member name, or empty for a value outside the enumeration.
  static std::string_view IdName(IDs id);
  static std::optional<IDs> IdFromName(std::string_view name);

  // Current UTC time in whole milliseconds since 1970-01-01.
  static int64_t Now();

  // A copy: another thread may set new limits at any time.
  static BattleWireLimits Limits();
  static void SetLimits(const BattleWireLimits& limits);

  // "ID" and "MessageIndex" are written and read by the message family itself.
  BOOST_DESCRIBE_CLASS(NetMessage, (), (Timestamp), (), ())

 protected:
  explicit NetMessage(IDs id);
  NetMessage(const NetMessage&) = default;
  NetMessage& operator=(const NetMessage&) = default;

 private:
  static std::shared_ptr<NetMessage> Make(const detail::MessageCodec& codec,
                                          platform::json::ReadOptions& options);
  static std::shared_ptr<NetMessage> Decode(const boost::json::value& item);
  // False when the frame is left to the document reading.
  static bool DecodeTape(std::string_view utf8, const BattleWireLimits& limits,
                         std::shared_ptr<NetMessage>& out);
  enum class TapeReading {
    Read,         // `out` holds the message, or null for an id without a client class
    Left,         // left to the document reading
    LeftANumber,  // a number with a fraction, left to the document parser's tokens
  };
  static TapeReading ReadFromTape(const platform::json::Tape& tape, const platform::json::TapeValue& root,
                                  std::shared_ptr<NetMessage>& out);
  static std::shared_ptr<NetMessage> DeSerializeThroughDocument(std::string_view utf8,
                                                                const BattleWireLimits& limits);

  int32_t _messageIndex;
  // Where a decoded message's untyped parts live (see the wire's rules above).
  std::shared_ptr<const void> _storage;
};

class IClientMessage;
class IServerMessage;
// The two interfaces the map can be built for.
template <>
void NetMessage::CreateIDMap<IClientMessage>();
template <>
void NetMessage::CreateIDMap<IServerMessage>();

}  // namespace Corvane
