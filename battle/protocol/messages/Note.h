/*
 * Carries one tutorial note to the client: its text, its form, where it starts and what it points
 * at. Four of the nested enums give the form, the kind of target, the screen place and the screen
 * element; every nested enum is also described to Boost.Describe right after its definition, so
 * that code can read its member names. Source and Position can be overridden by SourceGuid and
 * Component, so those pairs have to be read together. ProcessMessageClient is the client's entry
 * point for the note, while Subject and ToInfoString only read its fields.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/enum.hpp>
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/INueControlMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A tutorial note.
class Note : public NetMessage, public IClientMessage, public ISubjectMessage, public INueControlMessage {
 public:
  // The numbers are written out because they matter outside the enum: ToInfoString prints a style
  // as its number, so renumbering a member changes what that output means. A new style takes the
  // next free number, 20, and must also be added to the describe list below.
  enum class StyleType : int32_t {
    // Being 0, this is the style of a default-constructed note, because Style is initialised with
    // {}. A note that is meant to have another form must set Style explicitly.
    Brakkel = 0,
    TextLeft = 1,
    TextRight = 2,
    TextDown = 3,
    TextUp = 4,
    // The pointer directions follow the same order as the text directions, so each Pointer value
    // is the matching Text value plus 4: TextLeft 1 gives PointerLeft 5, and TextUp 4 gives
    // PointerUp 8.
    PointerLeft = 5,
    PointerRight = 6,
    PointerDown = 7,
    PointerUp = 8,
    Speech = 9,
    SwipeUp = 10,
    Drag = 11,
    DragTo = 12,
    Inspect = 13,
    Tap = 14,
    // None is 15 here, not 0, so clearing Style with {} yields Brakkel rather than None.
    // PointerLocation and Indicator have a None of their own with other values, so a cast between
    // these enums does not keep the meaning.
    None = 15,
    Hold = 16,
    // Shares its name with the string field Text of the class. The enum is scoped, so the style
    // has to be written StyleType::Text and the two do not clash.
    Text = 17,
    PersistentText = 18,
    Pyrelle = 19
  };
  // The macro declares friend functions, so it has to stand inside the class and after the enum.
  // Boost.Describe knows only the names listed here: a style added to the enum but not to this
  // list still compiles, yet code that walks the described members does not find it.
  BOOST_DESCRIBE_NESTED_ENUM(StyleType, Brakkel, TextLeft, TextRight, TextDown, TextUp, PointerLeft,
                             PointerRight, PointerDown, PointerUp, Speech, SwipeUp, Drag, DragTo, Inspect,
                             Tap, None, Hold, Text, PersistentText, Pyrelle)
  enum class TargetType : int32_t {
    // Position and Component are also the names of fields in this class; the scoped enum keeps
    // TargetType::Position apart from the field Position. As the zero value, Position is also the
    // default of Type.
    Position = 0,
    Component = 1,
    // The object is named by a living id, which the message carries in Target, rather than by a
    // PointerLocation value.
    NetObject = 2,
    NetObjectComponent = 3,
    Item = 4
  };
  // Keep this list in step with the enum above, as a member missing here is invisible to
  // reflection.
  BOOST_DESCRIBE_NESTED_ENUM(TargetType, Position, Component, NetObject, NetObjectComponent, Item)
  enum class ScreenPosition : int32_t {
    // The first nine members form a three by three grid read row by row, so the value is row × 3 +
    // column, both counted from 0. MiddleRight is row 1, column 2: 1 × 3 + 2 = 5. TopLeft, at 0,
    // is also the default of the field Position.
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    // The grid ends at 8. This value and the next name no cell, so code that splits a value into
    // row and column must handle them first: 9 / 3 would give a row 3 that does not exist.
    Auto = 9,
    // PointerLocation has no member of this name, so the replacement by Component cannot produce
    // it; a note gets it only when Position itself is set to it.
    MiddlePlayerBoard = 10
  };
  // Names have to be spelled exactly as in PointerLocation where the two enums share a place,
  // because Component replaces Position by name and not by number.
  BOOST_DESCRIBE_NESTED_ENUM(ScreenPosition, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter,
                             MiddleRight, BottomLeft, BottomCenter, BottomRight, Auto, MiddlePlayerBoard)
  enum class PointerLocation : int32_t {
    // Zero is a real screen element, not an empty value. A default-constructed note therefore has
    // ManaBar as its Component, and a note that wants no element has to set None, which is 66.
    ManaBar = 0,
    OpponentManaBar = 1,
    WayriderPortrait = 2,
    OppWayriderPortrait = 3,
    PlayerDeck = 4,
    OpponentDeck = 5,
    Graveyard = 6,
    Health = 7,
    OpponentHealth = 8,
    PassButton = 9,
    WrPower = 10,
    PlayerStandardMana = 11,
    PlayerMaxMana = 12,
    CardMana = 13,
    PawnHealth = 14,
    PawnPower = 15,
    // The keyword members are consecutive, with keyword n at 15 + n: keyword 3 is 18. There is no
    // room for a fourth in this run, since 19 is already ForgeButton.
    InspectedPawnKeyword1 = 16,
    InspectedPawnKeyword2 = 17,
    InspectedPawnKeyword3 = 18,
    ForgeButton = 19,
    LeagueButton = 20,
    PlayButton = 21,
    WayriderSelectButton = 22,
    GameModeButton = 23,
    MainMenuTab = 24,
    CollectionsTab = 25,
    StoreTab = 26,
    GuildTab = 27,
    NewsTab = 28,
    ForgeSelect = 29,
    OpenPack = 30,
    ForgeSelectClose = 31,
    ForgeClose = 32,
    NewDeckClose = 33,
    InspectOption1 = 34,
    InspectOption2 = 35,
    StorePurchaseConfirm = 36,
    WayriderSelectClose = 37,
    // From here to Auto the members repeat the first ten ScreenPosition names in the same order,
    // each 38 higher: MiddleCenter is 42 here and 4 there. A direct cast between the enums would
    // thus give a wrong place, which is why the match goes by name. Any of these ten in Component
    // replaces the note's Position.
    TopLeft = 38,
    TopCenter = 39,
    TopRight = 40,
    MiddleLeft = 41,
    MiddleCenter = 42,
    MiddleRight = 43,
    BottomLeft = 44,
    BottomCenter = 45,
    BottomRight = 46,
    Auto = 47,
    // This member and those after it are not ScreenPosition names, even where they contain one.
    // HighMiddleCenter is not MiddleCenter, so it leaves Position as it was.
    HighMiddleCenter = 48,
    LowMiddleCenter = 49,
    BelowTopCenter = 50,
    AboveTopCenter = 51,
    BelowBottomCenter = 52,
    AboveBottomCenter = 53,
    AbovePlayButton = 54,
    BelowPinnedQuest = 55,
    AboveForgeSelectCard = 56,
    AboveForgeConfirmCard = 57,
    AbovePackIcons = 58,
    AbovePurchaseConfirmation = 59,
    OverForge = 60,
    BottomCenterQuests = 61,
    CombatBottomRightUserSelection = 62,
    PlayerLand = 63,
    WRRecruitButton = 64,
    BelowWRRecruitButton = 65,
    // None sits in the middle of the range, with further elements after it, so it cannot serve as
    // an end marker or a member count. It is not a ScreenPosition name either, so it leaves
    // Position unchanged.
    None = 66,
    SettingsButton = 67,
    TutorialButton = 68,
    OptionsNarrator = 69,
    TutorialNarrator = 70,
    TutorialClose = 71,
    ModeSelectTutorialButton = 72,
    ModeSelectStandardButton = 73,
    ModeSelectEventButton = 74,
    ModeSelectTutorialNarrator = 75,
    ModeSelectStandardNarrator = 76,
    ModeSelectEventNarrator = 77,
    ModeSelectTutorialButtonTap = 78,
    TrainingBasics = 79,
    // The values run from 0 to 80 without a gap. A new element takes 81, and it also needs its own
    // BOOST_DESCRIBE_ENUM_ENTRY before the closing BOOST_DESCRIBE_ENUM_END below.
    ModeSelectClose = 80
  };
  // Too many members for BOOST_DESCRIBE_NESTED_ENUM: described entry by entry.
  friend BOOST_DESCRIBE_ENUM_BEGIN(PointerLocation) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, ManaBar) BOOST_DESCRIBE_ENUM_ENTRY(
      PointerLocation,
      OpponentManaBar) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                 WayriderPortrait) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                             OppWayriderPortrait)
      BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, PlayerDeck) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, OpponentDeck) BOOST_DESCRIBE_ENUM_ENTRY(
          PointerLocation,
          Graveyard) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                               Health) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                 OpponentHealth)
          BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, PassButton) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, WrPower) BOOST_DESCRIBE_ENUM_ENTRY(
              PointerLocation,
              PlayerStandardMana) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                            PlayerMaxMana) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                                     CardMana)
              BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, PawnHealth) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, PawnPower) BOOST_DESCRIBE_ENUM_ENTRY(
                  PointerLocation,
                  InspectedPawnKeyword1) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, InspectedPawnKeyword2)
                  BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, InspectedPawnKeyword3) BOOST_DESCRIBE_ENUM_ENTRY(
                      PointerLocation,
                      ForgeButton) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                             LeagueButton) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                                     PlayButton)
                      BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, WayriderSelectButton) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, GameModeButton) BOOST_DESCRIBE_ENUM_ENTRY(
                          PointerLocation,
                          MainMenuTab) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                 CollectionsTab) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, StoreTab)
                          BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, GuildTab) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, NewsTab) BOOST_DESCRIBE_ENUM_ENTRY(
                              PointerLocation,
                              ForgeSelect) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                     OpenPack) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                                         ForgeSelectClose)
                              BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, ForgeClose) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, NewDeckClose) BOOST_DESCRIBE_ENUM_ENTRY(
                                  PointerLocation, InspectOption1) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                             InspectOption2)
                                  BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, StorePurchaseConfirm) BOOST_DESCRIBE_ENUM_ENTRY(
                                      PointerLocation,
                                      WayriderSelectClose) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                     TopLeft) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, TopCenter)
                                      BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, TopRight) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, MiddleLeft) BOOST_DESCRIBE_ENUM_ENTRY(
                                          PointerLocation,
                                          MiddleCenter) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, MiddleRight)
                                          BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BottomLeft) BOOST_DESCRIBE_ENUM_ENTRY(
                                              PointerLocation,
                                              BottomCenter) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BottomRight)
                                              BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, Auto) BOOST_DESCRIBE_ENUM_ENTRY(
                                                  PointerLocation,
                                                  HighMiddleCenter) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, LowMiddleCenter)
                                                  BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BelowTopCenter) BOOST_DESCRIBE_ENUM_ENTRY(
                                                      PointerLocation,
                                                      AboveTopCenter) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BelowBottomCenter)
                                                      BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, AboveBottomCenter) BOOST_DESCRIBE_ENUM_ENTRY(
                                                          PointerLocation,
                                                          AbovePlayButton) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                                     BelowPinnedQuest)
                                                          BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, AboveForgeSelectCard) BOOST_DESCRIBE_ENUM_ENTRY(
                                                              PointerLocation,
                                                              AboveForgeConfirmCard) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, AbovePackIcons)
                                                              BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, AbovePurchaseConfirmation) BOOST_DESCRIBE_ENUM_ENTRY(
                                                                  PointerLocation,
                                                                  OverForge) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BottomCenterQuests)
                                                                  BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, CombatBottomRightUserSelection) BOOST_DESCRIBE_ENUM_ENTRY(
                                                                      PointerLocation,
                                                                      PlayerLand) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, WRRecruitButton)
                                                                      BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, BelowWRRecruitButton) BOOST_DESCRIBE_ENUM_ENTRY(
                                                                          PointerLocation,
                                                                          None) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, SettingsButton)
                                                                          BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, TutorialButton) BOOST_DESCRIBE_ENUM_ENTRY(
                                                                              PointerLocation,
                                                                              OptionsNarrator) BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation,
                                                                                                                         TutorialNarrator)
                                                                              BOOST_DESCRIBE_ENUM_ENTRY(PointerLocation, TutorialClose) BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                  PointerLocation,
                                                                                  ModeSelectTutorialButton)
                                                                                  BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                      PointerLocation,
                                                                                      ModeSelectStandardButton)
                                                                                      BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                          PointerLocation,
                                                                                          ModeSelectEventButton)
                                                                                          BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                              PointerLocation,
                                                                                              ModeSelectTutorialNarrator)
                                                                                              BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                                  PointerLocation,
                                                                                                  ModeSelectStandardNarrator)
                                                                                                  BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                                      PointerLocation,
                                                                                                      ModeSelectEventNarrator)
                                                                                                      BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                                          PointerLocation,
                                                                                                          ModeSelectTutorialButtonTap)
                                                                                                          BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                                              PointerLocation,
                                                                                                              TrainingBasics)
                                                                                                              BOOST_DESCRIBE_ENUM_ENTRY(
                                                                                                                  PointerLocation,
                                                                                                                  ModeSelectClose)
                                                                                                                  BOOST_DESCRIBE_ENUM_END(
                                                                                                                      PointerLocation) enum class
      Indicator : int32_t {
        // Unlike the None of StyleType and PointerLocation, this one is 0, so a value initialised
        // with {} means None.
        None = 0,
        // Has the same name as its enum; because the enum is scoped, it is written
        // Indicator::Indicator and does not hide the type.
        Indicator = 1
      };
  BOOST_DESCRIBE_NESTED_ENUM(Indicator, None, Indicator)

  Note() : NetMessage(IDs::Note) {}

  // Localisation key of the note's text.
  std::string Text;
  // The note's form: Brakkel 0 (the narrator panel), TextLeft 1, TextRight 2, TextDown 3, TextUp 4,
  // PointerLeft 5, PointerRight 6, PointerDown 7, PointerUp 8, Speech 9, SwipeUp 10, Drag 11, DragTo 12,.
  Note::StyleType Style = {};
  // What the note points at: Position 0, Component 1, NetObject 2, NetObjectComponent 3, Item 4.
  Note::TargetType Type = {};
  // A card GUID text: when not empty, the note's source becomes the (last) local hand card whose "ID"
  // variable the text contains, and "Source" stays unchanged when none matches.
  std::string SourceGuid;
  // Living id of the object the note starts at.
  std::optional<int32_t> Source;
  // Living id of the pointer's target object.
  std::optional<int32_t> Target;
  // TopLeft 0, TopCenter 1, TopRight 2, MiddleLeft 3, MiddleCenter 4, MiddleRight 5, BottomLeft 6,
  // BottomCenter 7, BottomRight 8, Auto 9, MiddlePlayerBoard 10.
  Note::ScreenPosition Position = {};
  // The screen element pointed at (81 members, below); a member whose name is also a ScreenPosition member
  // replaces "Position".
  Note::PointerLocation Component = {};
  // The narrator panel shows its chevrons.
  bool ShowChevron = false;
  // Seconds a speech note stays; 0 or less keeps it until cleared.
  float Duration = 0.0f;
  // Seconds a pointer note waits before its display settles.
  float Delay = 0.0f;
  // Audio event played with a narrator note; empty for none.
  std::string VoiceLine;

  // Only Source counts here. An absent Source gives 0, the same as a Source that holds 0, so the
  // caller cannot tell the two apart. A note that has only a SourceGuid or a Target reports 0
  // until Source is filled in.
  int32_t Subject() const override { return Source.value_or(0); }
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;
  // A one-line description of the note.
  std::string ToInfoString() const;

  // The lists are the bases, then the public, protected and private members; the last two are
  // empty. Only NetMessage is given as a base, so reflection does not see the message interfaces.
  // A new field has to be added to the public list, or code that walks the described members
  // passes over it.
  BOOST_DESCRIBE_CLASS(Note, (NetMessage),
                       (Text, Style, Type, SourceGuid, Source, Target, Position, Component, ShowChevron,
                        Duration, Delay, VoiceLine),
                       (), ())
};

// The four enum fields are marked AnyInteger without the EnumAsName that MoveCard gives its zones.
// The entries refer to the fields by name, so renaming one of them means changing it here too.
CORVANE_JSON(Note, AsIs, (Style, AnyInteger), (Type, AnyInteger), (Position, AnyInteger),
             (Component, AnyInteger))

}  // namespace Corvane

// Stands outside namespace Corvane, hence the full names. Each of these lines has its
// PLATFORM_JSON_INSTANTIATE partner in Note.cpp, so add or remove the two together.
PLATFORM_JSON_EXTERN(Corvane::Note::StyleType);
// Only StyleType and PointerLocation are listed; TargetType, ScreenPosition and Note itself have
// neither an extern line here nor an instantiation in Note.cpp.
PLATFORM_JSON_EXTERN(Corvane::Note::PointerLocation);
