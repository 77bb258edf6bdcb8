#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/input/BattleUIController.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/input/Reticle.h"

namespace Corvane {

// The slot index of a row that keeps no slot open.
inline constexpr int32_t NoOpenSlot = std::numeric_limits<int32_t>::max();

// A pawn or artifact row as a card drag sees it.
class IPlayRow {
 public:
  virtual ~IPlayRow() = default;
  virtual bool LimitMet() const = 0;
  // NoOpenSlot when none is open.
  virtual int32_t EmptySlotIndex() const = 0;
  virtual void CardOverGround(BoardPoint cardPosition) = 0;
  virtual void CardNoLongerOverGround() = 0;
};

// What is under the pointer during a drag.
struct PointerHit {
  int32_t LivingID = 0;
  int32_t OwnerLivingID = 0;
  enum class Kind { Pawn, Artifact, Player, Card, Other } Type = Kind::Other;
};

struct DragPointer {
  std::optional<BoardPoint> Point = BoardPoint{};
  bool IsStillInHand = false;
  std::optional<PointerHit> Hit;
};

// A card in the local hand as the drags see it.
struct InputCard {
  enum class Type { Creature, Artifact, Trick, Sorcery };
  int32_t LivingID = 0;
  Type CardType = Type::Creature;
  bool Destroyed = false;
  bool CanBeCast = false;
  bool HandSelectMode = false;
  bool Selected = false;  // chosen for a server's hand choice
  int32_t ManaCost = 0;
  bool Armed = false;  // tricks
  bool NeedsTarget = false;
  std::vector<int32_t> TargetableObjects;
  std::string ArtifactID;
  bool PresentForReplacement = false;
  bool InHandPlace = true;  // sprung back to its place in the hand
  CardInputBehaviour Input;
};

// The battle around the drags: the controller, the rows, the settings and
// what the drags show (board message key, banner messages).
struct CardDragContext {
  Battle::BattleUIController* Controller = nullptr;
  IPlayRow* PawnRow = nullptr;
  IPlayRow* ArtifactRow = nullptr;
  int32_t LocalPlayerLivingID = 0;
  bool CanReplacePawnsOnFullBoard = false;
  float InvalidActionMessageDuration = 2.0f;
  int32_t LocalAvailableMana = 0;
  std::function<float()> Now = [] { return 0.0f; };
  // The local board holds an artifact of this definition.
  std::function<bool(const std::string&)> HasArtifactOfDefinition = [](const std::string&) { return false; };
  bool BannerShowing = false;
  // The local hero power input takes touches (or not); none: no such input.
  std::function<void(bool)> HeroPowerInteraction;

  std::string BoardMessage;              // empty: hidden
  std::vector<std::string> Banners;      // keys of centre banners shown
  std::vector<std::string> VoiceEvents;  // voice-over events posted
  std::vector<int32_t> MarkedTargets;    // living ids whose target mark is on
  void Mark(int32_t id);
  void Unmark(int32_t id);
};

// A hand card's play by drag: the hand hands it the gesture; a release over
// the board ends in one play request of the hub. A drag that cannot play
// goes back to the hand. The time of the last not-enough-mana message is
// shared by all card drags. Main thread only.
class CardDrag : public Battle::IBattleDragger {
 public:
  CardDrag(CardDragContext& context, InputCard& card) : _context(context), _card(card) {}

  void ForceDragCancel() override { OnEndDrag(DragPointer{std::nullopt, true, std::nullopt}, false); }
  virtual void ReturnToPlayerHand();
  virtual void CheckFailedDrag();
  void PlayCardRejectedAction(bool endOfTurn);
  // The drag as its refusals name it ("creature drag", ...).
  virtual const char* Kind() const { return "card drag"; }
  // data: the pointer; hasEventData false is a cancel.
  virtual bool OnBeginDrag(const DragPointer& data);
  virtual void OnDrag(const DragPointer& data);
  virtual void OnEndDrag(const DragPointer& data, bool hasEventData = true);

  bool DoingDrag = false;
  bool Enabled = true;
  static float LastErrorShownTime;

 protected:
  bool CommonBegin();
  void CommonDrag(const DragPointer& data);
  // Answers false when the drag ended without going on (disabled or no
  // longer castable).
  bool CommonEnd(const DragPointer& data, bool hasEventData);
  bool Castable() const { return !_card.Destroyed && (_card.HandSelectMode || _card.CanBeCast); }
  Battle::BattleUIController& Controller() const { return *_context.Controller; }

  CardDragContext& _context;
  InputCard& _card;
};

class CreatureDrag final : public CardDrag {
 public:
  using CardDrag::CardDrag;
  const char* Kind() const override { return "creature drag"; }
  bool OnBeginDrag(const DragPointer& data) override;
  void OnDrag(const DragPointer& data) override;
  void OnEndDrag(const DragPointer& data, bool hasEventData = true) override;

 private:
  bool _shouldAllowPawnReplacement = false;
  std::optional<int32_t> _lastTargeted;
};

class ArtifactDrag final : public CardDrag {
 public:
  using CardDrag::CardDrag;
  const char* Kind() const override { return "artifact drag"; }
  bool OnBeginDrag(const DragPointer& data) override;
  void OnDrag(const DragPointer& data) override;
  void OnEndDrag(const DragPointer& data, bool hasEventData = true) override;

 private:
  bool SameDefinitionOnBoard() const;
  bool _shouldAllowPawnReplacement = false;
  std::optional<int32_t> _lastTargeted;
};

class TrickDrag final : public CardDrag {
 public:
  using CardDrag::CardDrag;
  const char* Kind() const override { return "trick drag"; }
  // An armed trick cannot be touched in a restricted tutorial.
  bool TutorialLocked() const;
  void CheckFailedDrag() override;
  bool OnBeginDrag(const DragPointer& data) override;
  void OnEndDrag(const DragPointer& data, bool hasEventData = true) override;
};

class SorceryDrag final : public CardDrag {
 public:
  using CardDrag::CardDrag;
  const char* Kind() const override { return "spell drag"; }
  void ReturnToPlayerHand() override;
  bool OnBeginDrag(const DragPointer& data) override;
  void OnDrag(const DragPointer& data) override;
  void OnEndDrag(const DragPointer& data, bool hasEventData = true) override;
  const Reticle& ReticleView() const { return _reticle; }
  // Living ids whose possible-target highlight is on.
  const std::vector<int32_t>& HighlightedTargets() const { return _highlighted; }

 private:
  bool IsTarget(const DragPointer& data) const;
  Reticle _reticle;
  std::optional<int32_t> _lastTargeted;
  std::vector<int32_t> _highlighted;
};

}  // namespace Corvane
