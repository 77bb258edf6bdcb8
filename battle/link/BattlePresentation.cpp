/*
 * Gives the battle hub a view to call for each area of the battle, whether or not one was set.
 * Each accessor looks at _views afresh, reports a null entry through ReportMissing and then falls
 * back to one shared NoViews object, so callers get a reference and need no null check. The board
 * is put together differently: Board() wires the six pages of _board one by one and returns that
 * member. The flags in _reported keep a missing area to one assertion until the next Set clears
 * them.
 */
#include "battle/link/BattlePresentation.h"

#include "common/Log.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {
namespace {

// What an area without a view shows: nothing, and an empty screen's answers.
class NoViews final : public IBattleBoardView,
                      public IPassButtonView,
                      public IHeroViews,
                      public ICardViews,
                      public IBattleBanners,
                      public IBattleScenes,
                      public IBattleInput {
 public:
  // Each method here is marked override, so a signature changed in one of the interfaces fails to
  // compile here instead of quietly leaving an extra method that nobody calls. Parameters stay
  // unnamed because no method reads them.
  void BindPlayer(int32_t, bool) override {}
  void EnableBoard(int32_t) override {}
  void SetBoardInput(bool) override {}
  void LocalGlowsOff() override {}
  void DisableLocalAttackSliders() override {}
  void HighlightVignetteOff() override {}
  void SetHandInteraction(int32_t, bool) override {}
  void CleanupHandsAndPawns(int32_t) override {}
  void RefreshPawnSlots() override {}
  void PawnsStartOfTurnCleanup(int32_t) override {}
  void ResetPawn(int32_t) override {}
  void PreparePawnAttack(int32_t) override {}
  void ToggleAttack(int32_t) override {}
  void ResetAttackingPawns(int32_t) override {}
  void ResumeAttackingPawns(int32_t) override {}
  void HardDefenseGlowOff(int32_t) override {}
  // An empty Routine stands for a view with nothing to play. The tests run hub handlers to their
  // end with no views set, so a Routine returned from this class must not keep a handler waiting.
  engine::Routine CheckPawnStatus(ClientPawn&) override { return {}; }
  bool UsesMultiKeywordIcons() const override { return false; }
  void RunStatusIconActivateVFX(const ClientPawn&, SharedConstants::KeyWords) override {}
  void RunStatusIconTriggerVFX(const ClientPawn&, SharedConstants::KeyWords) override {}
  void ShowDeckInspectCount(bool, int32_t, std::string_view) override {}
  int32_t NightmareCountCreatedBy(int32_t) const override { return 0; }
  void StopMulliganTimer() override {}
  void CleanUpMulliganSelection() override {}
  void MulliganFinished() override {}
  void RemoveCardFromHand(int32_t, int32_t) override {}
  void AddCardToHand(int32_t, int32_t) override {}
  void EnableCardGlow(int32_t) override {}
  void EnableArtifactGlow(int32_t) override {}
  void UpdateHandGlow(int32_t) override {}
  void AddCardToMulligan(int32_t, int32_t, int32_t, int32_t, std::optional<int32_t>) override {}
  void RemoveCardFromDisplay(int32_t, int32_t) override {}
  void ClearDisplayLayout(int32_t) override {}
  void AddCardToDisplay(int32_t, int32_t, int32_t, int32_t, bool) override {}
  void PlaySideSound(int32_t, std::string_view, std::string_view) override {}
  void RemovePawnSlot(int32_t) override {}
  void OpenPawnSlot(int32_t) override {}
  // The Ref arrives by value and ends with the call; no copy is kept here, so the effect is
  // neither attached nor held alive by this object.
  void AddPawnSlotEffect(int32_t, int32_t, engine::Ref<engine::ParticleSystem>) override {}
  engine::Vector3 PawnSlotPosition(int32_t, int32_t, bool, bool) const override { return {}; }
  void VisuallyPreparePawnAttack(int32_t) override {}
  bool PawnSelectedToAttack(int32_t) const override { return false; }
  void CalmPawn(int32_t) override {}
  void DisableAttackingEffects(int32_t) override {}
  void SetPawnToAttack(int32_t) override {}
  void DisableAttackSlide(int32_t) override {}
  void PrepareDefend(int32_t, std::vector<int32_t>, std::vector<int32_t>) override {}
  void UpdateDefenseGlow(int32_t, bool) override {}
  std::vector<int32_t> UndefendablePawnIDs(int32_t) const override { return {}; }
  std::vector<int32_t> DefenceAttackers(int32_t) const override { return {}; }
  engine::Vector3 BoardWorldPosition(int32_t, int32_t, bool) override { return {}; }
  engine::Vector3 PawnRowPosition(int32_t) override { return {}; }
  // The identity turns nothing, so a caller can apply it to a transform or multiply by it and keep
  // the rotation it had.
  engine::Quaternion PawnRowRotation(int32_t) override { return engine::Quaternion::identity(); }
  engine::Vector3 MainCameraPosition() override { return {}; }
  // No value, where the position queries above return a plain vector: a caller can tell that there
  // is no card detail from a real position, and has to check before reading it.
  std::optional<engine::Vector3> CardDetailPosition(int32_t) override { return std::nullopt; }
  // One, not the zero that TurnTimeLeft and UrgentTime answer. A default of zero would change any
  // product or quotient this value goes into.
  float CardStiffness() override { return 1.0f; }
  engine::Routine LoadCardObject(std::string) override { return {}; }
  // Stays false even after LoadCardObject has been run for the same name, since loading records
  // nothing here. Code that loads and then asks again must cope with a second no.
  bool HasPawnTemplate(std::string_view) override { return false; }
  // The empty Ref means that no proxy was made. The proxy creators in this class all answer this
  // way, so their callers have to test the result before using it.
  engine::Ref<AgentProxy> CreatePawnProxy(std::string_view, engine::Transform&) override { return {}; }
  engine::Ref<AgentProxy> CreateArtifactProxy(std::string_view, engine::Transform&) override { return {}; }
  engine::Routine LoadEnchantmentTemplate(std::string) override { return {}; }
  engine::Ref<EnchantmentProxy> CreateEnchantmentProxy(std::string_view, int32_t) override { return {}; }
  engine::Routine LoadLandPreview(std::string, std::string) override { return {}; }
  engine::Ref<AgentProxy> CreateLandProxy(std::string_view, engine::Transform&) override { return {}; }
  bool BattleSceneVisible() override { return false; }
  void PawnViewCreated(int32_t, engine::Vector3) override {}
  void InitializePawnView(ClientPawn&) override {}
  void PlayPawnSpawnScale(int32_t, float) override {}
  void SetPawnPortrait(int32_t, std::string_view, bool) override {}
  void PawnSpawnLookAt(int32_t) override {}
  void UpdatePawnStatText(int32_t) override {}
  void PawnAttackStance(int32_t) override {}
  void PawnToggleAttack(int32_t, bool) override {}
  void PawnAnimatorBool(int32_t, std::string_view, bool) override {}
  void PawnAnimatorTrigger(int32_t, std::string_view) override {}
  void PawnAnimatorResetTrigger(int32_t, std::string_view) override {}
  engine::Routine WaitForPawnAnimatorState(int32_t, std::string) override { return {}; }
  void ShowPawnChevron(int32_t, GameConstants::ChevronType) override {}
  void PawnSnapBack(int32_t) override {}
  void UpdateAttackerCallback(int32_t, int32_t, int32_t) override {}
  void PawnDying(int32_t) override {}
  void DisablePawnStatusIcons(int32_t) override {}
  void TogglePawnMesh(int32_t, bool, GameConstants::CustomMeshUIType) override {}
  void TintEffect(engine::Ref<engine::ParticleSystem>, SharedConstants::Color) override {}
  // No Routine at all, which is a different answer from the empty Routine of the methods above:
  // the caller sees that there is no move to run and must not dereference the result unchecked.
  std::optional<engine::Routine> MoveHeroPowerToPawn(int32_t, int32_t, float) override {
    return std::nullopt;
  }
  std::optional<engine::Routine> UpdateBenchPawn(int32_t, std::string, std::optional<int32_t>, int32_t,
                                                 int32_t) override {
    return std::nullopt;
  }
  engine::Ref<SpringFollow> ObjectFollower(int32_t) override { return {}; }
  std::optional<engine::Vector3> BattleScenePosition(SharedConstants::BattleSceneComponents,
                                                     int32_t) override {
    return std::nullopt;
  }
  void PawnShockwave(int32_t, float, engine::Vector3, float, float, int32_t) override {}
  engine::Routine DetachPawnEffects(int32_t) override { return {}; }
  void PawnViewDestroyed(int32_t) override {}
  engine::Routine TransformPawnView(ClientPawn&, std::string) override { return {}; }
  void AddPawnSoundBanks(int32_t, std::string_view) override {}
  void ArtifactViewCreated(ClientArtifact&, bool) override {}
  void ArtifactDurability(int32_t, int32_t, bool) override {}
  void SetArtifactPortrait(int32_t, std::string_view, bool) override {}
  void ArtifactViewDestroyed(int32_t) override {}
  void EnchantmentProxyDestroyed(int32_t) override {}
  void InitializeLandView(int32_t, std::string_view) override {}
  void PlayManaRefresh(int32_t, bool) override {}
  void PlayFizzle(std::string_view, int32_t) override {}
  void ForgetModifiedPawnDescription(int32_t) override {}
  void UpdatePassButton() override {}
  void CalmPawnView(int32_t) override {}
  engine::Routine BenchPawn(int32_t, int32_t) override { return {}; }
  void UnbenchPawn(int32_t, int32_t) override {}
  void LocalGlowsOn() override {}
  void ReturnCardsToHand(int32_t) override {}
  void UpdateDeckCount(int32_t, int32_t, int32_t, bool, bool) override {}
  bool AuraObjectAlwaysShown(int32_t) override { return false; }
  void GlowArtifactUsable(int32_t) override {}

  void SetPassButtonLabel(PassButtonLabel) override {}
  void BlockPassButton() override {}
  // The lengths passed in are dropped, so the timer queries below do not change: after a call with
  // 10 seconds, TurnTimerRunning is still false and TurnTimeLeft is still 0.
  void ActivateTurnTimer(bool, float, float, float) override {}
  void AddTurnTime(float) override {}
  void ResetTurnTimer() override {}
  // Answers false whatever time is passed. One of the tests sets a one second timer without any
  // views, lets 40 frames go by and expects the hub to have sent nothing.
  bool TickTurnTimer(float) override { return false; }
  bool TurnTimerRunning() const override { return false; }
  bool TurnTimerUrgent() const override { return false; }
  float TurnTimeLeft() const override { return 0.0f; }
  float UrgentTime() const override { return 0.0f; }

  void TriggerReaction(std::string_view) override {}
  engine::Routine RunHeroTree(ClientPlayer&, std::string) override { return {}; }
  void SetHeroValue(const ClientPlayer&, std::string_view, std::string) override {}
  void AssignHeroGraphIds(int32_t, std::size_t) override {}
  void PlayerUpdated(int32_t) override {}
  void AllowLocalHeroClicks() override {}
  bool HasAuraWidget(int32_t) const override { return false; }
  void ShowAuraValue(int32_t, int32_t) override {}
  void UpdateAuraDisplay(int32_t, bool) override {}
  void SetAuraUsable(int32_t, bool) override {}
  void StopHeroRoutines(int32_t) override {}
  void StopGraphUpdates() override {}
  void StopHeroTrees(std::string_view) override {}

  // An empty Ref, which tests as false; the tests check for exactly that when no card view is set.
  engine::Ref<engine::Transform> CardViewAttachment(int32_t) const override { return {}; }
  void AddVFXToCard(int32_t, engine::Ref<engine::ParticleSystem>) override {}
  void HideCardForPlay(int32_t) override {}
  void SetInspectAllowed(bool) override {}
  void HideInspectTooltips() override {}
  void CreateEmptyCardView(int32_t, CardPlace, bool) override {}
  engine::Routine BuildCardDetail(int32_t, int32_t, std::string, std::string) override { return {}; }
  void RefreshCardDetail(int32_t) override {}
  void RecycleCardView(int32_t, CardViewKind) override {}
  bool IsCardViewFlipped(int32_t, CardViewKind) const override { return false; }
  void FlipCardView(int32_t) override {}
  void ShowCardBackObject(int32_t) override {}
  void TurnCardFrameToBack(int32_t) override {}
  void TurnCardFaceUp(int32_t) override {}
  void SetCardViewVisible(int32_t, CardViewKind, bool) override {}
  void SwitchCardFrame(int32_t, bool, bool, bool, bool) override {}
  bool IsOverlayCard(int32_t) const override { return false; }
  void SetCardInput(int32_t, bool) override {}
  void DisableCardColliderAndGlow(int32_t) override {}
  void RefreshCardDescription(int32_t) override {}
  void ChangeCardDescription(int32_t, std::vector<int32_t>) override {}
  engine::Routine MoveCardViewToPoint(int32_t, engine::Vector3, engine::Quaternion) override { return {}; }
  void SetMulliganGlow(int32_t, bool) override {}
  bool CardHasTargetsOrNeedsNone(int32_t) const override { return false; }
  CardTuning Tuning(int32_t) const override { return {}; }
  engine::Routine MoveCardView(int32_t, CardPlace, bool) override { return {}; }
  void ScaleCardView(int32_t) override {}
  engine::Routine PresentCardView(int32_t, CardPlace, bool) override { return {}; }
  void EndCardPresentation(int32_t) override {}
  bool HasCardAnimator(int32_t) const override { return false; }
  engine::Routine PresentOpponentCardView(int32_t, CardPlace) override { return {}; }
  void PlayCardEffect(int32_t, std::string) override {}
  engine::Routine DrawCardView(int32_t, int32_t, bool, bool, float, float) override { return {}; }
  void ResetCardTransform(int32_t) override {}
  void PlayCardRejectedAction(int32_t) override {}
  void SetTrickArmed(int32_t, bool) override {}
  void ShowManaCost(int32_t, int32_t) override {}

  void ShowBattleMessage(GameConstants::TurnMessage, float) override {}
  void ShowDeckExhaustion(bool, float) override {}
  // False even straight after ShowBattleMessage, as no message is remembered. A loop that waits
  // for the message to go ends at its first check, while one that waited for it to appear would
  // never end.
  bool IsMessageDisplayed() const override { return false; }
  void StopAllMessages() override {}
  engine::Routine ShowCoinTossResult(bool, SharedConstants::MulliganType, float) override { return {}; }
  engine::Routine ShowToolTipMessage(std::string, float) override { return {}; }
  void ShowCustomBanner(std::string, float, bool, std::string) override {}
  void ShowWaitingOnOpponent() override {}
  // The one yes or no query in this class that answers true. With false, code that waits for the
  // interface before going on would wait forever on a screen that has none.
  bool BattleInterfaceReady() const override { return true; }
  void PlayVoiceLine(std::optional<bool>, std::string) override {}
  void ShowOpponentEmote(int32_t) override {}
  void AddGameHistory(const std::vector<GameHistoryEvent>&) override {}
  void LeaveBreadcrumb(std::string) override {}
  void NoteGameId(std::string_view) override {}
  void NoteHero(bool, std::string_view) override {}

  void ShowSessionConflictDialog() override {}
  void ShowNetworkError(std::string) override {}
  void ShowServerError(std::string, std::string, bool) override {}
  void ShowGameEnded() override {}
  void ActivateTurnOffDuringGameplay() override {}
  void StartOutro(GameConstants::GameOverState, std::string) override {}
  void StartHubScene(std::string, std::optional<std::string>) override {}
  void StartHubSceneKickedOut(std::optional<std::string>) override {}
  void LoadSoundBank(std::string) override {}
  void UnloadSoundBank(std::string) override {}

  void StartMulliganTimer(float, SharedConstants::MulliganType) override {}
  engine::Routine ShowCardChoiceRow(CardChoiceRow) override { return {}; }
  engine::Routine ShowContainerRow(int32_t, bool, std::vector<int32_t>) override { return {}; }
  void CloseCardChoiceRow(std::vector<int32_t>, bool, bool) override {}
  void CloseContainerRow(bool) override {}
  void StartUserChoice(float) override {}
  void EndUserChoice() override {}
  void SetTargetHighlight(int32_t, bool) override {}
  engine::Routine PresentChoiceAsker(int32_t, SharedConstants::SelectionDisplayType, bool) override {
    return {};
  }
  void SetTargetableSet(std::vector<int32_t>) override {}
  void HideChoiceTimeline(int32_t) override {}
  engine::Routine DeleteOverlays(std::optional<int32_t>) override { return {}; }
  void SetHandSelectMode(int32_t, bool) override {}
  void ForceEnableCardGlow(int32_t, std::vector<int32_t>) override {}
  void ShowCustomMessage(std::string, std::optional<int32_t>, float) override {}
  void LockForChoice(int32_t, bool) override {}
  engine::Routine MoveBlockerReticle(int32_t, int32_t, float) override { return {}; }
  void HideBlockerReticle(int32_t) override {}
  void ShowTargetMarker(int32_t, bool) override {}
  void EnableAttackSlide(int32_t) override {}
  void HideChevrons(int32_t) override {}
  void PassButtonOffScreen() override {}
  void ReturnHeroPowerDrag() override {}
  bool IsTrickView(int32_t) const override { return false; }
  // The callback is dropped without being called, so whatever a caller puts in it does not happen
  // when this object stands in for the input view.
  engine::Routine AnimatePresentTrick(int32_t, bool, std::function<void()>) override { return {}; }
  void EnableArtifactCollider(int32_t) override {}
};

// Stateless, so every hub may share it.
NoViews& Nothing() {
  // Built at the first call and kept until the program exits, so the pointers stored in _board and
  // the references given out by the accessors do not outlive it during a battle.
  static NoViews nothing;
  return nothing;
}

// Indexed by Area, so the order must match the enum: kInput is 6 and picks "input". The array
// takes its size from this list, so an area added to the enum without a name here still compiles
// and reads past the end. The tests look for these words in the logged message.
constexpr const char* kAreaNames[] = {"board",   "pass button",        "heroes", "card views",
                                      "banners", "dialogs and scenes", "input"};

// View would be deduced from both arguments, and NoViews in the second would clash with the
// interface in the first. Callers therefore name the interface, as in Or<ICardViews>, and the
// fallback converts to it.
template <class View>
View& Or(View* view, View& fallback) {
  return view ? *view : fallback;
}

}  // namespace

// Must get a real area, never kAreaCount, because the value indexes both _reported and kAreaNames
// unchecked.
void BattlePresentation::ReportMissing(Area area) {
  if (_reported[area]) return;
  // Set before logging, so a log handler that comes back to the same area finds the flag up and
  // does not report a second time.
  _reported[area] = true;
  // The condition is a constant false because the callers have already found the view missing. For
  // kCards the text begins "The battle hub has no card views view".
  Tolvar::Log::Assert(false, "The battle hub has no {0} view: the battle scene's set-up sets one",
                      kAreaNames[area]);
}

// Wires _board anew on each call, since Set changes only _views and the flags. A null Board is not
// reported if all six pages have views of their own.
IBattleBoardView& BattlePresentation::Board() {
  bool missing = false;
  // A page's own view, else the whole board's, else the empty screen's.
  const auto page = [&]<class Page>(Page* own, Page*& into) {
    // With Board and Decks both set, the decks page goes to Decks and the other five to Board.
    // With only Decks set, those five end at the shared empty object and missing becomes true. The
    // cast is made per page because each interface may sit at its own address inside the board
    // object.
    into = own ? own : _views.Board ? static_cast<Page*>(_views.Board) : nullptr;
    if (into) return;
    missing = true;
    into = &Nothing();
  };
  // All six slots are written on every call, so none is left null or pointing at a view from an
  // earlier Set. A new page needs its own line here.
  page(_views.Sides, _board.Sides);
  page(_views.Pawns, _board.Pawns);
  page(_views.Decks, _board.Decks);
  page(_views.Hands, _board.Hands);
  page(_views.Stances, _board.Stances);
  page(_views.Objects, _board.Objects);
  // Waits until all pages are wired, so a board without any view gives one report and not six.
  if (missing) ReportMissing(kBoard);
  // The reference is to the member itself. One kept across a Set goes on calling the earlier views
  // until Board() runs again, so fetch it anew after each Set.
  return _board;
}

IPassButtonView& BattlePresentation::PassButton() {
  // Asking for the view is enough to trigger the report, even if the caller then calls nothing on
  // it.
  if (!_views.PassButton) ReportMissing(kPassButton);
  return Or<IPassButtonView>(_views.PassButton, Nothing());
}

// Returns the set view itself, with no object in between as Board() has. A reference kept across a
// Set therefore stays with the old view, even after later calls here.
IHeroViews& BattlePresentation::Heroes() {
  if (!_views.Heroes) ReportMissing(kHeroes);
  return Or<IHeroViews>(_views.Heroes, Nothing());
}

ICardViews& BattlePresentation::Cards() {
  if (!_views.Cards) ReportMissing(kCards);
  return Or<ICardViews>(_views.Cards, Nothing());
}

IBattleBanners& BattlePresentation::Banners() {
  if (!_views.Banners) ReportMissing(kBanners);
  return Or<IBattleBanners>(_views.Banners, Nothing());
}

IBattleScenes& BattlePresentation::Scenes() {
  if (!_views.Scenes) ReportMissing(kScenes);
  return Or<IBattleScenes>(_views.Scenes, Nothing());
}

// ShowAllThrough leaves this view null when its object does not implement IBattleInput; the first
// call here then logs the missing input, although the other six areas are set.
IBattleInput& BattlePresentation::Input() {
  if (!_views.Input) ReportMissing(kInput);
  return Or<IBattleInput>(_views.Input, Nothing());
}

}  // namespace Corvane
