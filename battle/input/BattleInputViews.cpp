#include "battle/input/BattleInputViews.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "app/ResolutionMonitor.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/Glow.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnHighlight.h"
#include "battle/board/Player.h"
#include "battle/board/SpringFollow.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/input/BoardObjectInput.h"
#include "battle/input/BoardStateSync.h"
#include "battle/input/CardHoverMotion.h"
#include "battle/input/PointerBridges.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/PlayCardRejected.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/HoldCounter.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/ICardPools.h"
#include "common/Format.h"
#include "common/GraphNames.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "ui/DialogInputModule.h"

namespace Corvane {

namespace {

using CardType = SharedConstants::CardType;
using AuraType = SharedConstants::WayriderAuraType;

// What a hold activation plays as its counter runs out.
constexpr const char* kHoldCompleteSound = "hold_complete";

// The rig's frame work: the sync first, as the other components read the
// model it leaves.
class BattleInputSync : public engine::Behaviour {
 public:
  BattleInputViews* Views = nullptr;

 protected:
  void Update() override {
    if (Views) Views->Sync();
  }
  void LateUpdate() override {
    if (Views) Views->ShowEffects();
  }
};

// Where the rig's objects sit in the touch plane (x right, y toward the
// opponent), in world units at 10 units from the camera.
constexpr float kPlaneDistance = 10.0f;
constexpr float kHandY = -4.2f, kLocalPawnY = -1.0f, kRemotePawnY = 2.5f, kLocalRowY = -2.5f;
constexpr float kRowY = 1.0f, kConfirmY = -1.0f;
// The mulligan's confirm: its size on the plane, and its gap below the drawn
// row in halves of its height.
constexpr float kConfirmWidth = 2.0f, kConfirmHeight = 0.8f, kConfirmGap = 0.5f;
// The mulligan's interface on the screen: the pixels between the row's cards
// and its instruction area (and between the confirm and the countdown), and
// the countdown's height in parts of the screen's when no row is open.
constexpr float kMulliganTextGap = 20.0f, kLoneCountdownHeight = 0.15f;
// The mulligan's tint: its colour, and the sorting orders that draw it over
// the board (which keeps the default order) and the cards of the mulligan
// rows over it (each of their renderers raised by the rise).
constexpr engine::Color kMulliganTintColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int32_t kMulliganTintOrder = 5000, kOverTintRise = 10000;
// Rows and choices lie in front of the board objects, the board behind all.
// The hand is held before the board, so its cards lie in front of the pawns;
// its area, which bounds the fan, lies behind them, so that a pawn drawn
// within those bounds but beside the cards keeps its touches.
constexpr float kFront = -1.0f, kHandDepth = 1.0f, kHandCardDepth = -0.6f, kBoardDepth = 2.0f;
// A touch object laid over a drawn view is this thin, so that seen through
// the camera its face covers no more than the view (a thick box's nearer
// face shows larger).
constexpr float kCoverThickness = 0.01f;
// The hand's area and a card's touch point where no card is drawn.
constexpr float kHandWidth = 14.0f, kHandHeight = 1.6f, kCardTouchWidth = 1.0f, kCardTouchHeight = 1.4f;
// A card this near its place in the hand (world units) is in the fan.
constexpr float kAtHomeDistance = 0.05f;
// The cards of the fan keep their order toward the camera within this much.
constexpr float kFanDepthRange = 0.1f;
// A hero is touched over this box at its portrait's place, in world units.
constexpr engine::Vector3 kHeroTouchSize{1.5f, 1.0f, 1.0f};
// The hero power is touched over this box at its widget's place, in the
// widget's own units (it takes the widget's scale).
constexpr engine::Vector3 kHeroPowerTouchSize{1.0f, 1.0f, 1.0f};
// A pawn's touch point: its size, and its row's places from the left, 2
// apart, while they fit on the screen with a margin.
constexpr float kPawnTouchSize = 1.2f, kPawnRowStart = -4.0f, kPawnRowStep = 2.0f, kPawnRowMargin = 0.2f;

// Where the place-th of a row of `count` pawns is touched, and how wide its
// touch point is: the row's places while the last fits inside the screen's
// half width, else the row spread evenly over the screen, each point
// narrowed to its share so that neighbours never overlap.
std::pair<float, float> PawnTouchPlace(int32_t place, int32_t count, float halfWidth) {
  const float edge = halfWidth - kPawnTouchSize / 2.0f - kPawnRowMargin;
  const float last = kPawnRowStart + kPawnRowStep * static_cast<float>(count - 1);
  if (last <= edge || count < 2)
    return {kPawnRowStart + kPawnRowStep * static_cast<float>(place), kPawnTouchSize};
  const float left = std::min(kPawnRowStart, -edge);
  const float step = (edge - left) / static_cast<float>(count - 1);
  return {left + step * static_cast<float>(place), std::min(kPawnTouchSize, 0.9f * step)};
}

std::optional<InputCard::Type> InputTypeOf(const ClientCard& card) {
  if (!card.BBVariables || !card.BBVariables->ContainsKey(SharedConstants::CardTypeString))
    return std::nullopt;
  switch (card.CardType()) {
    case CardType::Creature:
      return InputCard::Type::Creature;
    case CardType::Artifact:
      return InputCard::Type::Artifact;
    case CardType::Trick:
      return InputCard::Type::Trick;
    case CardType::Sorcery:
      return InputCard::Type::Sorcery;
    default:
      return std::nullopt;
  }
}

std::unique_ptr<CardDrag> DragFor(InputCard::Type type, CardDragContext& context, InputCard& card) {
  switch (type) {
    case InputCard::Type::Creature:
      return std::make_unique<CreatureDrag>(context, card);
    case InputCard::Type::Artifact:
      return std::make_unique<ArtifactDrag>(context, card);
    case InputCard::Type::Trick:
      return std::make_unique<TrickDrag>(context, card);
    case InputCard::Type::Sorcery:
      return std::make_unique<SorceryDrag>(context, card);
  }
  return nullptr;
}

// The screen rectangle a box of an object's own space covers through the
// camera: turned with the box's own x axis as it is drawn (a fanned card
// leans), its corners projected and bounded along that axis and across it;
// none when a corner is not in front of the camera.
std::optional<BattleInputViews::ScreenArea> AreaOnScreen(const engine::Camera& camera,
                                                         const engine::Matrix4x4& frame,
                                                         const engine::Bounds& box) {
  const engine::Vector3 middle = camera.WorldToScreenPoint(frame.MultiplyPoint3x4(box.center));
  if (!(middle.z > 0.0f) || !std::isfinite(middle.x) || !std::isfinite(middle.y)) return std::nullopt;
  BattleInputViews::ScreenArea area;
  area.Middle = {middle.x, middle.y};
  area.Distance = middle.z;
  const engine::Vector3 side =
      camera.WorldToScreenPoint(frame.MultiplyPoint3x4(box.center + engine::Vector3{box.extents.x, 0, 0}));
  const engine::Vector2 across{side.x - middle.x, side.y - middle.y};
  if (std::isfinite(across.x) && std::isfinite(across.y) && across.magnitude() > 1e-3f)
    area.Across = across.normalized();
  const engine::Vector2 up = area.Up();
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vector3 local{box.center.x + ((corner & 1) ? box.extents.x : -box.extents.x),
                                box.center.y + ((corner & 2) ? box.extents.y : -box.extents.y),
                                box.center.z + ((corner & 4) ? box.extents.z : -box.extents.z)};
    const engine::Vector3 at = camera.WorldToScreenPoint(frame.MultiplyPoint3x4(local));
    if (!(at.z > 0.0f) || !std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
    const engine::Vector2 off{at.x - middle.x, at.y - middle.y};
    area.Half = {std::max(area.Half.x, std::abs(engine::Vector2::Dot(off, area.Across))),
                 std::max(area.Half.y, std::abs(engine::Vector2::Dot(off, up)))};
  }
  return area;
}

std::optional<BattleInputViews::ScreenArea> AreaOnScreen(const engine::Camera& camera,
                                                         const engine::Transform& frame,
                                                         const engine::Bounds& box) {
  return AreaOnScreen(camera, frame.localToWorldMatrix(), box);
}

// Where a renderer's shape is drawn (after the world move `moved`, when one
// is given); none while it is hidden or has no shape.
std::optional<BattleInputViews::ScreenArea> DrawnArea(
    const engine::Camera& camera, const engine::Renderer* shape,
    const engine::Matrix4x4& moved = engine::Matrix4x4::identity()) {
  if (!shape || !shape->enabled() || !shape->gameObject().activeInHierarchy()) return std::nullopt;
  const engine::Bounds box = shape->localBounds();
  if (box.extents.x <= 0.0f && box.extents.y <= 0.0f && box.extents.z <= 0.0f) return std::nullopt;
  return AreaOnScreen(camera, moved * shape->transform().localToWorldMatrix(), box);
}

// Where a card's face is drawn once its view has come to rest: a view its
// spring still carries is taken at the spring's target (its place and turn,
// at its own size), so that what covers a card flying into its slot lies
// still while the card comes in.
std::optional<BattleInputViews::ScreenArea> RestingFaceArea(const engine::Camera& camera,
                                                            const CardDetail& face) {
  engine::Matrix4x4 moved = engine::Matrix4x4::identity();
  if (face.Spring && !face.Spring->IsFinishedMoving()) {
    const engine::Transform& root = face.transform();
    moved = engine::Matrix4x4::TRS(face.Spring->TargetPosition(), face.Spring->TargetRotation(),
                                   root.lossyScale()) *
            root.worldToLocalMatrix();
  }
  return DrawnArea(camera, face._signatureElements.Frame.get(), moved);
}

void Tag(engine::GameObject& object, int32_t livingId, int32_t owner, PointerHit::Kind kind) {
  auto tag = object.AddComponent<BoardObjectTag>();
  tag->LivingID = livingId;
  tag->OwnerLivingID = owner;
  tag->Kind = kind;
}

void Remove(engine::Ref<engine::GameObject>& object) {
  if (object) engine::Object::Destroy(object);
  object = {};
}

}  // namespace

// The local player's pawn or artifact row: full at the battle's limit, the
// next slot open while a card is over the ground.
class BattleInputViews::StateRow final : public IPlayRow {
 public:
  StateRow(BattleInputViews& views, bool pawns) : _views(views), _pawns(pawns) {}
  bool LimitMet() const override { return Count() >= Limit(); }
  int32_t EmptySlotIndex() const override { return _open; }
  void CardOverGround(BoardPoint) override { _open = LimitMet() ? NoOpenSlot : Count(); }
  void CardNoLongerOverGround() override { _open = NoOpenSlot; }

 private:
  int32_t Count() const {
    const ClientPlayer* local = _views._hub ? _views._hub->LocalPlayer().get() : nullptr;
    if (!local) return 0;
    return static_cast<int32_t>(_pawns ? local->PawnGround.size() : local->ArtifactGround.size());
  }
  int32_t Limit() const {
    const ClientPlayer* local = _views._hub ? _views._hub->LocalPlayer().get() : nullptr;
    if (!local) return 0;
    return _pawns ? local->GetPawnGroundLimit(false) : SharedConstants::ArtifactLimit;
  }
  BattleInputViews& _views;
  bool _pawns;
  int32_t _open = NoOpenSlot;
};

BattleInputViews::BattleInputViews() = default;

BattleInputViews::~BattleInputViews() {
  if (_hub) {
    _hub->OnMessageReceived.RemoveAll(this);
    _hub->OnMainPhaseChange.RemoveAll(this);
  }
  for (auto& [id, entry] : _hand) Unhook(entry);
  if (_boardHand) _boardHand->DragOf = nullptr;
  for (const engine::Ref<Player>& side : {_localSideView, _remoteSideView})
    if (side) {
      side->WRHover = nullptr;
      side->WayriderAuraCollider = {};
      if (side->InputLink == this) side->InputLink = nullptr;
    }
  for (auto& [id, entry] : _artifacts) Unhook(entry);
  EndInHandInspect();
  if (_cardContainer && _cardPool && _cardContainer->CurrentPool() == _cardPool)
    _cardContainer->SetCurrentPool(nullptr);
  if (_root) engine::Object::Destroy(_root);
}

void BattleInputViews::ShowOn(HeadlessBattle& battle) { Bind(battle.Hub()); }

void BattleInputViews::Bind(ClientStateBehaviour& hub) {
  _hub = engine::Ref<ClientStateBehaviour>(&hub);
  _host = std::make_unique<ClientStateInputHost>(hub);
  _input = std::make_unique<BattleInput>(*_host, BoardMulliganTuning());
  _pawnRow = std::make_unique<StateRow>(*this, true);
  _artifactRow = std::make_unique<StateRow>(*this, false);
  _cardContext.Controller = &_input->Controller();
  _cardContext.PawnRow = _pawnRow.get();
  _cardContext.ArtifactRow = _artifactRow.get();
  _cardContext.Now = [] { return engine::Time::time; };
  _effects = std::make_unique<InputEffects>([this](int32_t pawnId) -> engine::Ref<CreaturePawn> {
    std::shared_ptr<ClientPawn> pawn;
    if (!_hub || !_hub->NetState().TryFindNetObject<ClientPawn>(pawnId, pawn) || !pawn->PawnBehavior)
      return {};
    return pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>();
  });
  _boardHandler = std::make_unique<BoardInputHandler>(
      *_host, &_localSide,
      [this](const InputPawn& pawn) -> PawnAttackSlide* {
        auto it = _pawns.find(pawn.LivingID);
        return it == _pawns.end() ? nullptr : it->second.slide.get();
      },
      [] { return std::chrono::system_clock::now(); });
  BuildRig();
  InstallCardPool();
  // Two answers reach the input by message, not through the views: a
  // rejected play undoes the card's drag, the server's time-out ends the
  // running choice so that a late pick sends nothing.
  hub.OnMessageReceived.Add(this, [this](const NetMessage& message) {
    if (const auto* rejected = dynamic_cast<const PlayCardRejected*>(&message))
      _input->PlayCardRejected(rejected->LivingID);
    else if (dynamic_cast<const UserTimeoutRequest*>(&message))
      _input->OnUserTimeout();
  });
  // Every change of the main phase reaches the input as the hub makes it:
  // two in one frame (a turn's warm-up and its main phase) are two changes.
  hub.OnMainPhaseChange.Add(this, [this](MainStatePhase phase) {
    if (!_hub || !_hub->LocalPlayer()) return;
    _phase = phase;
    _input->Controller().OnMainPhaseChange(phase);
  });
  BattlePresentation::Views views = hub.Presentation().Current();
  views.Input = this;
  hub.Presentation().Set(views);
}

void BattleInputViews::BuildRig() {
  _root = engine::GameObject::Create("BattleInput");
  _root->AddComponent<BattleInputSync>()->Views = this;
  _root->AddComponent<BattleInputTicker>()->Input = _input.get();
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!camera) {
    _camera = engine::GameObject::Create("InputCamera");
    _camera->SetTag("MainCamera");
    _camera->transform().SetParent(&_root->transform());
    _camera->transform().SetPosition({0, 0, -kPlaneDistance});
    camera = _camera->AddComponent<engine::Camera>();
  }
  _eye = engine::Ref<engine::Transform>(&camera->transform());
  if (!camera->gameObject().GetComponent<engine::PhysicsRaycaster>())
    camera->gameObject().AddComponent<engine::PhysicsRaycaster>();
  if (!engine::EventSystem::current()) {
    engine::Ref<engine::GameObject> events = engine::GameObject::Create("EventSystem");
    events->transform().SetParent(&_root->transform());
    events->AddComponent<engine::EventSystem>();
    // The game's module: the back key closes the top dialog (or presses the
    // screen's cancel button, which the battle's views name).
    events->AddComponent<EventSystems::DialogInputModule>();
  }
  _boardObject = Touch("board", 0, 0, 30, 20, kBoardDepth);
  _boardObject->AddComponent<BoardSurfaceInput>()->Handler = _boardHandler.get();
  _handObject = Touch("hand", 0, kHandY, kHandWidth, kHandHeight, kHandDepth);
  _handObject->AddComponent<HandArea>();
  HookBoard(*camera);
}

void BattleInputViews::HookBoard(engine::Camera& camera) {
  for (const engine::Ref<Player>& side : engine::FindObjectsOfType<Player>(true)) {
    if (!side->PlayerHand) continue;
    const bool local = side->PlayerHand->IsLocal();
    (local ? _localSideView : _remoteSideView) = side;
    side->WRHover = local ? &_input->LocalHero() : &_input->RemoteHero();
    if (local) side->InputLink = this;
  }
  _cardContext.HeroPowerInteraction = [this](bool on) {
    if (_localSideView) _localSideView->ToggleWayriderAuraInteraction(on);
  };
  if (_localSideView) _boardHand = _localSideView->PlayerHand;
  if (!_boardHand) {
    // A battle shown without a board: a hand of the rig's own, with the
    // gesture's default tuning and no fan, reads the touches.
    Tolvar::Log::Info("BattleInput",
                      "The battle has no board hand: the input's hand area reads the gestures");
    _boardHand = _handObject->AddComponent<Hand>();
    _boardHand->_prefs = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  }
  _boardHand->HandCollider = _handObject->GetComponent<engine::BoxCollider>();
  _boardHand->Cam = engine::Ref<engine::Camera>(&camera);
  _boardHand->DragOf = [this](const CardBehaviour& view) -> IHandCardDrag* {
    for (auto& [id, entry] : _hand)
      if (entry.view.get() == &view) return entry.handDrag.get();
    return nullptr;
  };
  _handObject->AddComponent<HandGestureInput>()->Target = _boardHand;
}

engine::Ref<engine::GameObject> BattleInputViews::Touch(const std::string& name, float x, float y,
                                                        float width, float height, float depth) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
  object->transform().SetParent(&_root->transform());
  object->transform().SetPositionAndRotation(PlanePoint(x, y, depth), _eye->rotation());
  object->AddComponent<engine::BoxCollider>()->SetSize({width, height, 0.5f});
  return object;
}

engine::Vector3 BattleInputViews::PlanePoint(float x, float y, float depth) const {
  return _eye->position() + _eye->right() * x + _eye->up() * y + _eye->forward() * (kPlaneDistance + depth);
}

BattleInputViews::ScreenArea BattleInputViews::ScreenArea::Upright() const {
  const engine::Vector2 up = Up();
  const engine::Vector2 half{std::abs(Across.x) * Half.x + std::abs(up.x) * Half.y,
                             std::abs(Across.y) * Half.x + std::abs(up.y) * Half.y};
  return {Middle, {1.0f, 0.0f}, half, Distance};
}

BattleInputViews::ScreenArea BattleInputViews::ScreenArea::Joined(const ScreenArea& other) const {
  const ScreenArea a = Upright(), b = other.Upright();
  const engine::Vector2 min{std::min(a.Middle.x - a.Half.x, b.Middle.x - b.Half.x),
                            std::min(a.Middle.y - a.Half.y, b.Middle.y - b.Half.y)};
  const engine::Vector2 max{std::max(a.Middle.x + a.Half.x, b.Middle.x + b.Half.x),
                            std::max(a.Middle.y + a.Half.y, b.Middle.y + b.Half.y)};
  return {(min + max) * 0.5f, {1.0f, 0.0f}, (max - min) * 0.5f, std::min(Distance, other.Distance)};
}

BattleInputViews::Covering BattleInputViews::CoveringOf(const ScreenArea& area, float depth) const {
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!camera) return {_eye->position(), _eye->rotation(), {}};
  const float d = kPlaneDistance + depth;
  const auto world = [&](engine::Vector2 p) { return camera->ScreenToWorldPoint({p.x, p.y, d}); };
  const engine::Vector2 across = area.Across * area.Half.x, up = area.Up() * area.Half.y;
  const engine::Vector3 at = world(area.Middle);
  const engine::Vector3 top = world(area.Middle + up);
  // Turned about the line of sight so that its height runs up the drawn view.
  engine::Quaternion rotation = _eye->rotation();
  if (const engine::Vector3 rise = top - at; rise.magnitude() > 1e-6f)
    rotation = engine::Quaternion::LookRotation(_eye->forward(), rise);
  return {at,
          rotation,
          {engine::Vector3::Distance(world(area.Middle - across), world(area.Middle + across)),
           engine::Vector3::Distance(world(area.Middle - up), top)}};
}

void BattleInputViews::Cover(engine::GameObject& touch, const ScreenArea& area, float depth) const {
  const Covering cover = CoveringOf(area, depth);
  touch.transform().SetPositionAndRotation(cover.At, cover.Rotation);
  if (engine::Ref<engine::BoxCollider> collider = touch.GetComponent<engine::BoxCollider>())
    collider->SetSize({cover.Size.x, cover.Size.y, kCoverThickness});
}

std::optional<BattleInputViews::ScreenArea> BattleInputViews::PawnArea(const ClientPawn& pawn) const {
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!camera || !pawn.PawnBehavior) return std::nullopt;
  const engine::Ref<CreaturePawn> view = pawn.PawnBehavior->gameObject().GetComponent<CreaturePawn>();
  return view ? DrawnArea(*camera, view->PortraitRenderer.get()) : std::nullopt;
}

std::optional<BattleInputViews::ScreenArea> BattleInputViews::ArtifactArea(
    const ClientArtifact& artifact) const {
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!camera || !artifact.ArtifactBehavior) return std::nullopt;
  const engine::Ref<ArtifactView> view = artifact.ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
  return view ? DrawnArea(*camera, view->PortraitRenderer.get()) : std::nullopt;
}

std::optional<BattleInputViews::ScreenArea> BattleInputViews::CardArea(const HandCard& entry) const {
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  const auto* face = dynamic_cast<const CardDetail*>(entry.view.get());
  return camera && face ? DrawnArea(*camera, face->_signatureElements.Frame.get()) : std::nullopt;
}

float BattleInputViews::PlaneHalfWidth() const {
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!camera) return 0.0f;
  const engine::Vector3 edge =
      camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height()) / 2.0f, kPlaneDistance});
  return std::abs(engine::Vector3::Dot(edge - _eye->position(), _eye->right()));
}

// ---- the frame's sync ----

void BattleInputViews::Sync() {
  if (!_hub || !_hub->LocalPlayer()) return;
  // The phase the local player arrived in; its later changes come by the
  // hub's event.
  if (!_phase) {
    _phase = _hub->MainPhase();
    _input->Controller().OnMainPhaseChange(*_phase);
  }
  _cardContext.BannerShowing = _effects && _effects->BannerShowing();
  WriteBack();
  SyncHand();
  SyncPawns();
  SyncArtifacts();
  SyncHeroes();
  SyncRowTouches();
  SyncRowTint();
  SyncMulliganInterface();
}

void BattleInputViews::InstallCardPool() {
  _cardContainer = engine::FindObjectOfType<CardContainer>(true);
  if (_cardContainer) {
    engine::Ref<engine::GameObject> parked = engine::GameObject::Create("CardPool");
    parked->transform().SetParent(&_root->transform(), false);
    _cardPool = std::make_shared<CardContainer::Pool>(*_cardContainer,
                                                      engine::Ref<engine::Transform>(&parked->transform()));
    _cardContainer->SetCurrentPool(_cardPool);
  }
  // The overlay faces come from the scene's card container, else from the
  // card pools in force (the client's content pools).
  ICardPools* pools = _cardContainer ? _cardContainer.get() : ICardPools::Current();
  if (!pools) return;
  engine::Ref<engine::GameObject> faces = engine::GameObject::Create("ChoiceOverlays");
  faces->transform().SetParent(&_root->transform(), false);
  _overlayFaces = faces->AddComponent<CardOverlayForSelection>();
  _overlayFaces->CreateFaces(*pools);
}

engine::Ref<PawnHighlight> BattleInputViews::HighlightOf(int32_t pawnId) const {
  std::shared_ptr<ClientPawn> pawn;
  if (!_hub || !_hub->NetState().TryFindNetObject<ClientPawn>(pawnId, pawn) || !pawn->PawnBehavior) return {};
  return pawn->PawnBehavior->gameObject().GetComponent<PawnHighlight>();
}

void BattleInputViews::HookView(int32_t cardId, HandCard& entry) {
  if (!entry.roles) entry.roles = std::make_unique<CardInputBehaviour>();
  engine::Ref<CardBehaviour> view = ViewOf(cardId);
  if (view == entry.view) return;
  Unhook(entry);
  entry.view = view;
  if (!view) return;
  view->InputBehaviour = entry.roles.get();
  view->Hover = entry.hover.get();
}

void BattleInputViews::Unhook(HandCard& entry) {
  if (entry.view && entry.view->InputBehaviour == entry.roles.get()) entry.view->InputBehaviour = nullptr;
  if (entry.view && entry.view->Hover == entry.hover.get()) entry.view->Hover = nullptr;
  entry.view = {};
}

void BattleInputViews::Unhook(Artifact& entry) {
  if (entry.view && entry.view->ActivationInput == entry.drag.get()) entry.view->ActivationInput = nullptr;
  entry.view = {};
}

void BattleInputViews::DropHover(HandCard& entry) {
  if (entry.hover) entry.hover->ClearInspectState();
  if (!entry.view) return;
  if (engine::Ref<CardHoverMotion> motion = entry.view->gameObject().GetComponent<CardHoverMotion>())
    motion->Rest();
}

void BattleInputViews::HoverCard(int32_t cardId, bool entered) {
  auto it = _hand.find(cardId);
  if (it == _hand.end() || !it->second.hover || !_hub) return;
  CardHover& hover = *it->second.hover;
  // While a drag runs no card of the hand takes a hover.
  if (entered && _input->Controller().CurrentDragger()) return;
  engine::Ref<CardBehaviour> view = ViewOf(cardId);
  engine::Ref<engine::GameObject> visual = view ? view->VisualComponents : nullptr;
  engine::Ref<CardHoverMotion> motion = view ? view->gameObject().GetComponent<CardHoverMotion>() : nullptr;
  auto* face = dynamic_cast<CardDetail*>(view.get());
  if (!entered) {
    const bool wasHovered = hover.Hovered();
    hover.OnPointerExit();
    if (!wasHovered) return;
    if (motion) motion->Shrink();
    _hub->Presentation().Board().UpdateHandGlow(_host->LocalPlayerLivingID());
    if (view) (void)view->SwitchCardFrame(true, true, face && face->IsAnOverlayCard, false);
    EndInHandInspect();
    return;
  }
  engine::Ref<engine::Camera> camera = engine::Camera::main();
  if (!visual || !camera) return;
  const CardTweaker& tweaker = view->Tweaker();
  CardHoverTuning tuning;
  tuning.HoverScale = tweaker.HoverScale;
  tuning.HoverYOffset = tweaker.HoverYOffset;
  tuning.HoverZOffset = tweaker.HoverZOffset;
  tuning.HoverXBufferLeft = tweaker.HoverXBufferLeft;
  tuning.HoverXBufferRight = tweaker.HoverXBufferRight;
  engine::Transform& card = view->transform();
  CardHoverFrame frame;
  frame.LocalToWorld = [&card](engine::Vector3 p) { return card.TransformPoint(p); };
  frame.WorldToLocal = [&card](engine::Vector3 p) { return card.InverseTransformPoint(p); };
  frame.WorldToScreen = [camera](engine::Vector3 p) { return camera->WorldToScreenPoint(p); };
  frame.ScreenToWorld = [camera](engine::Vector3 p) { return camera->ScreenToWorldPoint(p); };
  frame.Up = visual->transform().up();
  frame.Right = visual->transform().right();
  frame.LocalScale = card.localScale();
  if (engine::Ref<engine::BoxCollider> collider = view->gameObject().GetComponent<engine::BoxCollider>())
    frame.ColliderSize = collider->size();
  frame.ScreenWidth = static_cast<float>(engine::Screen::width());
  frame.ScreenHeight = static_cast<float>(engine::Screen::height());
  if (!hover.OnPointerEnter(true, visual->activeInHierarchy(), tuning, frame)) return;
  if (face) face->ApplyEffectsOnCard(CardDetail::EffectType::Normal);
  if (!motion) motion = view->gameObject().AddComponent<CardHoverMotion>();
  motion->VisualElements = engine::Ref<engine::Transform>(&visual->transform());
  // The drift is the card container's tuning, which is the one in force.
  const CardTweaker& drift = CardTweaker::Active();
  motion->TransitionTime = tweaker.HoverTransitionTime;
  motion->DriftTime = tweaker.CardInspectDriftTime;
  motion->DriftMagnitude = drift.CardInspectDriftMagnitude;
  motion->DriftCurve = drift.DriftCurve;
  motion->Grow(tuning.HoverScale, hover.Target(), camera->transform().rotation());
  (void)view->SwitchCardFrame(false, false, face && face->IsAnOverlayCard, false);
  // The card's tooltips beside it, from where it rises to.
  std::shared_ptr<ClientCard> client;
  if (_hub->NetState().TryFindNetObject<ClientCard>(cardId, client)) {
    if (engine::Ref<CardInspect> inspector = Inspector()) {
      inspector->InspectCardInHand(client, card.TransformPoint(hover.Target()),
                                   engine::Ref<CardDetail>(face));
      _inHandInspect = cardId;
    }
    if (client->BBVariables && client->BBVariables->ContainsKey(SharedConstants::KeyWordsKey))
      client->UpdateStatusText();
  }
}

void BattleInputViews::EndInHandInspect() {
  if (!_inHandInspect) return;
  _inHandInspect.reset();
  if (engine::Ref<CardInspect> inspector = Inspector()) inspector->CleanUpInHand();
}

engine::Ref<CardInspect> BattleInputViews::Inspector() {
  if (!_inspector) _inspector = engine::FindObjectOfType<CardInspect>(true);
  return _inspector;
}

engine::Ref<CardBehaviour> BattleInputViews::ViewOf(int32_t cardId) const {
  engine::Ref<engine::Transform> at =
      _hub ? _hub->Presentation().Cards().CardViewAttachment(cardId) : nullptr;
  return at ? at->gameObject().GetComponentInParent<CardBehaviour>(true) : nullptr;
}

void BattleInputViews::InspectPawn(int32_t pawnId) {
  std::shared_ptr<ClientPawn> pawn;
  if (!_hub || !_hub->NetState().TryFindNetObject<ClientPawn>(pawnId, pawn)) return;
  engine::Ref<CardInspect> inspector = Inspector();
  if (!inspector) {
    LogInputRefusal("pawn inspect", "the battle has no inspector");
    return;
  }
  const bool local = _hub->LocalPlayer() && pawn->Player() == _hub->LocalPlayer().get();
  _root->GetComponent<BattleInputSync>()->StartCoroutine(inspector->ShowInspect(pawn->BBVariables, local));
}

void BattleInputViews::ShowEffects() {
  if (!_effects || !_hub) return;
  if (!_input->Controller().MainCanvas)
    if (engine::Ref<PhaseButton> pass = engine::SceneRegistry<PhaseButton>::First(true))
      _input->Controller().MainCanvas = pass->gameObject().GetComponentInParent<engine::Canvas>(true);
  InputEffects::Frame frame;
  frame.Cards = &_cardContext;
  frame.VoiceEmitter = _handObject;
  frame.BoardObject = _boardObject;
  frame.AttackAllSounds = _boardHandler->AttackAllSounds;
  frame.AttackAllCount = _boardHandler->LastAttackAllSoundCount;
  const auto offer = [&frame](const Reticle& reticle, bool targeting) {
    if (frame.ActiveReticle || !reticle.Shown()) return;
    frame.ActiveReticle = &reticle;
    frame.Targeting = targeting;
  };
  for (const auto& [id, card] : _hand)
    if (const auto* sorcery = dynamic_cast<const SorceryDrag*>(card.drag.get()))
      offer(sorcery->ReticleView(), true);
  for (const auto& [id, artifact] : _artifacts)
    if (artifact.drag) offer(artifact.drag->ReticleView(), true);
  for (auto& [id, pawn] : _pawns) {
    frame.Pawns.push_back(pawn.model.get());
    // A swiped pawn's warning: the banner with the drags' ones, the voice on the pawn.
    if (pawn.hover) {
      for (std::string& key : pawn.hover->Banners) _cardContext.Banners.push_back(std::move(key));
      pawn.hover->Banners.clear();
      for (const std::string& event : pawn.hover->VoiceEvents)
        engine::AudioMiddleware::PostEvent(event, pawn.object);
      pawn.hover->VoiceEvents.clear();
    }
    if (pawn.defend) offer(pawn.defend->ReticleView(), false);
    const bool held = (pawn.slide && pawn.slide->Pressed()) || (pawn.defend && pawn.defend->IsDragging());
    if (held && !frame.PressedPawn) {
      frame.PressedPawn = id;
      frame.SlideTargetZ = pawn.model->SpringTargetZ;
    }
  }
  if (const auto* targeted = dynamic_cast<const TargetedAura*>(_aura.get()))
    offer(targeted->ReticleView(), false);
  _effects->Show(frame);
}

void BattleInputViews::WriteBack() {
  ClientPlayer& local = *_hub->LocalPlayer();
  // Only what a gesture changed since the last read: the server's later
  // word on the same pawns is not undone.
  if (_localSide.AttackingPawns != _readAttackers) ApplyAttackers(local, _localSide);
  if (_localSide.PendingDefenders != _readDefenders)
    ApplyPendingDefenders(local, _localSide, _hub->NetState());
  for (auto& [id, entry] : _hand) {
    if (!entry.model->Selected) continue;
    entry.model->Selected = false;
    std::shared_ptr<ClientCard> card;
    if (_hub->NetState().TryFindNetObject<ClientCard>(id, card)) card->SelectCard();
  }
}

void BattleInputViews::SyncHand() {
  ClientPlayer& local = *_hub->LocalPlayer();
  const auto zone = local.CardZones.find(SharedConstants::CardLocation::Hand);
  std::map<int32_t, int32_t> inHand;  // id to place
  if (zone != local.CardZones.end())
    for (const auto& card : zone->second)
      if (card) inHand.emplace(card->LivingID(), static_cast<int32_t>(inHand.size()));
  for (auto it = _hand.begin(); it != _hand.end();) {
    if (inHand.contains(it->first)) {
      ++it;
      continue;
    }
    // A card that left the hand takes no more input, even mid-drag.
    it->second.model->Destroyed = true;
    if (_inHandInspect == it->first) EndInHandInspect();
    for (CardDrag* drag : {it->second.drag.get(), it->second.pick.get()}) Release(drag);
    _input->UnregisterCardDrag(it->first);
    Unhook(it->second);
    Remove(it->second.object);
    it = _hand.erase(it);
  }
  _cardContext.LocalPlayerLivingID = local.LivingID();
  _cardContext.LocalAvailableMana = local.Mana().Standard();
  std::vector<RestingCard> resting;
  for (const auto& [id, place] : inHand) {
    std::shared_ptr<ClientCard> card;
    if (!_hub->NetState().TryFindNetObject<ClientCard>(id, card)) continue;
    HandCard& entry = _hand[id];
    if (!entry.model) {
      entry.model = std::make_unique<InputCard>();
      entry.model->LivingID = id;
      entry.pick = std::make_unique<CardDrag>(_cardContext, *entry.model);
    }
    InputCard& model = *entry.model;
    const std::optional<InputCard::Type> type = InputTypeOf(*card);
    if (type && (!entry.drag || model.CardType != *type)) {
      Release(entry.drag.get());
      model.CardType = *type;
      entry.drag = DragFor(*type, _cardContext, model);
    }
    model.CanBeCast = card->CanBeCast();
    model.ManaCost = card->ManaCost();
    model.HandSelectMode = card->HandSelectMode;
    model.NeedsTarget = model.CardType == InputCard::Type::Sorcery && card->BBVariables &&
                        card->BBVariables->ContainsKey(SharedConstants::TargetableObjects);
    model.TargetableObjects.clear();
    if (model.NeedsTarget)
      if (auto targets = card->BBVariables->GetValue<platform::graph::ListRef<int32_t>>(
              SharedConstants::TargetableObjects))
        model.TargetableObjects = *targets;
    const float x = -5.0f + 1.5f * static_cast<float>(place);
    if (!entry.object) {
      entry.object =
          Touch("hand-" + std::to_string(id), x, kHandY, kCardTouchWidth, kCardTouchHeight, kHandCardDepth);
      Tag(*entry.object, id, local.LivingID(), PointerHit::Kind::Card);
      entry.object->transform().SetParent(&_handObject->transform());
      entry.object->AddComponent<HandCardTouch>();
      entry.handDrag = std::make_unique<HandCardDrag>();
      entry.hover =
          std::make_unique<CardHover>(engine::Vector3{1.0f, 1.4f, 0.1f}, engine::Vector3{1.5f, 2.1f, 0.1f});
      entry.object->AddComponent<HoverInput>()->OnHover = [this, cardId = id](bool entered) {
        HoverCard(cardId, entered);
      };
    }
    if ((entry.drag && entry.drag->DoingDrag) || entry.pick->DoingDrag) {
      // A drag ends the card's in-hand inspect and its hover: the card is
      // dragged (and comes back, when its play is refused) at its own size.
      if (_inHandInspect == id) EndInHandInspect();
      DropHover(entry);
      continue;
    }
    CardDrag* active = model.HandSelectMode ? entry.pick.get() : entry.drag.get();
    entry.handDrag->Drag = active;
    _input->RegisterCardDrag(id, active);
    HookView(id, entry);
    entry.object->GetComponent<HandCardTouch>()->View = entry.view;
    // A card counts toward the fan while it stands at its place in the hand
    // (not while it is shown elsewhere, as a drawn card on its way).
    // Only a view the board's hand holds is drawn in the hand; others (a
    // battle shown without a board) keep the plane's own layout.
    const bool held = entry.view && _boardHand && entry.view->Hand == _boardHand.get();
    const bool home = held && engine::Vector3::Distance(entry.view->transform().position(),
                                                        entry.view->HomePosition) < kAtHomeDistance;
    resting.push_back({&entry, x, held ? CardArea(entry) : std::nullopt, home, held});
  }
  PlaceHandTouches(resting);
}

void BattleInputViews::PlaceHandTouches(const std::vector<RestingCard>& resting) {
  // The hand's area bounds its drawn cards (its own place without any);
  // each card's touch object lies over its face, turned as it leans in the
  // fan, back in its place unless a drag holds it, the cards in their order
  // toward the camera.
  std::optional<ScreenArea> fan;
  for (const RestingCard& card : resting) {
    if (!card.Area || !card.AtHome) continue;
    fan = fan ? fan->Joined(*card.Area) : card.Area->Upright();
  }
  // The cards are children of the area: the area first.
  if (fan) {
    Cover(*_handObject, *fan, kHandDepth);
  } else {
    _handObject->transform().SetPositionAndRotation(PlanePoint(0, kHandY, kHandDepth), _eye->rotation());
    if (engine::Ref<engine::BoxCollider> collider = _handObject->GetComponent<engine::BoxCollider>())
      collider->SetSize({kHandWidth, kHandHeight, 0.5f});
  }
  _handAtRest = true;
  for (const RestingCard& card : resting) {
    engine::GameObject& object = *card.Entry->object;
    // A card on its way (drawn, shown, sliding to its new place) is touched
    // where it is drawn, as a finger finds it.
    if (card.Held && card.Area && !card.AtHome) _handAtRest = false;
    // A card of the board's hand whose face is hidden (its play awaits the
    // server's answer) is touched nowhere until it shows again.
    const bool hidden = card.Held && !card.Area;
    if (hidden && object.activeSelf()) {
      if (_inHandInspect == card.Entry->model->LivingID) EndInHandInspect();
      DropHover(*card.Entry);
    }
    object.SetActive(!hidden);
    if (hidden) continue;
    if (card.Area) {
      const float nearest = fan ? fan->Distance : card.Area->Distance;
      const float behind =
          std::clamp((card.Area->Distance - nearest) * kFanDepthRange, -kFanDepthRange, kFanDepthRange);
      Cover(object, *card.Area, kHandCardDepth + behind);
    } else {
      // Without a drawn face in a battle without a board: at the plane's
      // own place.
      object.transform().SetPositionAndRotation(PlanePoint(card.X, kHandY, kHandCardDepth), _eye->rotation());
      if (engine::Ref<engine::BoxCollider> collider = object.GetComponent<engine::BoxCollider>())
        collider->SetSize({kCardTouchWidth, kCardTouchHeight, 0.5f});
    }
  }
}

void BattleInputViews::SyncPawns() {
  const NetGameState& state = _hub->NetState();
  const ClientPlayer& local = *_hub->LocalPlayer();
  const ClientPlayer* remote = _hub->RemotePlayer().get();
  std::map<int32_t, bool> onBoard;  // id to local
  _localSide.PlayerLivingID = local.LivingID();
  _remoteSide.PlayerLivingID = remote ? remote->LivingID() : 0;
  _localSide.PawnGround.clear();
  _remoteSide.PawnGround.clear();
  IBattleBoardView& board = _hub->Presentation().Board();
  const float halfWidth = PlaneHalfWidth();
  for (const ClientPlayer* player : {&local, remote}) {
    if (!player) continue;
    const bool isLocal = player == &local;
    InputSide& side = isLocal ? _localSide : _remoteSide;
    const float y = isLocal ? kLocalPawnY : kRemotePawnY;
    // Every pawn of the row has its touch point on the screen, however many.
    const auto shown = static_cast<int32_t>(std::count_if(
        player->PawnGround.begin(), player->PawnGround.end(), [](const std::shared_ptr<NetPawn>& p) {
          const auto* pawn = dynamic_cast<const ClientPawn*>(p.get());
          return pawn && pawn->PawnBehavior;
        }));
    int32_t place = 0;
    for (const auto& p : player->PawnGround) {
      auto* pawn = dynamic_cast<ClientPawn*>(p.get());
      if (!pawn || !pawn->PawnBehavior) continue;
      const int32_t id = pawn->LivingID();
      onBoard[id] = isLocal;
      Pawn& entry = _pawns[id];
      // Over the pawn's drawn portrait, else at its place of the plane's row.
      const auto [x, width] = PawnTouchPlace(place, shown, halfWidth);
      engine::Vector3 at = PlanePoint(x, y, 0.0f);
      engine::Vector2 size{width, kPawnTouchSize};
      const std::optional<ScreenArea> drawn = PawnArea(*pawn);
      if (drawn) {
        // Upright: the attack slide reads the touch object's own axes.
        const Covering cover = CoveringOf(drawn->Upright(), 0.0f);
        at = cover.At;
        size = cover.Size;
      }
      if (entry.model &&
          (engine::Vector3::Distance(entry.at, at) > 1e-4f ||
           engine::Vector2::Distance(entry.size, size) > 1e-4f || entry.drawn != drawn.has_value())) {
        entry.drawn = drawn.has_value();
        MovePawnTouch(entry, at, size);
      }
      if (!entry.model) {
        entry.model = std::make_shared<InputPawn>();
        entry.model->LivingID = id;
        entry.model->OwnerLivingID = player->LivingID();
        entry.at = at;
        entry.size = size;
        entry.drawn = drawn.has_value();
        entry.object = Touch("pawn-" + std::to_string(id), x, y, size.x, size.y);
        entry.object->transform().SetPosition(at);
        if (entry.drawn)
          entry.object->GetComponent<engine::BoxCollider>()->SetSize({size.x, size.y, kCoverThickness});
        Tag(*entry.object, id, player->LivingID(), PointerHit::Kind::Pawn);
        entry.hover = std::make_unique<PawnHover>(*_host, PawnHover::Tuning{}, engine::Time::time);
        auto tap = entry.object->AddComponent<PawnTapInspect>();
        tap->Hover = entry.hover.get();
        tap->BeingDragged = [this, id] {
          auto it = _pawns.find(id);
          return it != _pawns.end() && it->second.defend && it->second.defend->IsDragging();
        };
        tap->Inspect = [this, id] { InspectPawn(id); };
        tap->SummoningSick = [this, id] {
          std::shared_ptr<ClientPawn> sick;
          return _hub && _hub->NetState().TryFindNetObject<ClientPawn>(id, sick) &&
                 sick->HasSummoningSickness(_hub->NetState());
        };
        entry.object->AddComponent<HoverInput>()->OnHover = [this, id](bool entered) {
          if (engine::Ref<PawnHighlight> look = HighlightOf(id)) {
            if (entered) {
              look->OnPointerEnter();
            } else {
              look->OnPointerExit();
            }
          }
        };
        if (isLocal) {
          const engine::Vector3 at = entry.object->transform().position();
          const engine::Transform& t = entry.object->transform();
          entry.slide = std::make_unique<PawnAttackSlide>(_input->Controller(), _localSide, entry.model,
                                                          PawnSlideTuning{}, engine::Vector3::Dot(at, t.up()),
                                                          engine::Vector3::Dot(at, t.right()));
          entry.defend =
              std::make_unique<PawnDefendDrag>(_input->Controller(), _localSide, _remoteSide, entry.model);
          auto input = entry.object->AddComponent<PawnPointerInput>();
          input->Slide = entry.slide.get();
          input->Defend = entry.defend.get();
        }
      }
      InputPawn& model = *entry.model;
      model.CanAttack = pawn->CanAttack(state);
      model.SelectedToAttack = pawn->PawnBehavior->SelectedToAttack;
      model.UndefendablePawnIDs = board.UndefendablePawnIDs(id);
      if (!(entry.defend && entry.defend->IsDragging())) model.AttackingPawns = board.DefenceAttackers(id);
      side.PawnGround.push_back(entry.model);
      ++place;
    }
  }
  for (auto it = _pawns.begin(); it != _pawns.end();) {
    if (onBoard.contains(it->first)) {
      ++it;
      continue;
    }
    it->second.model->Destroyed = true;
    Release(it->second.slide.get());
    Release(it->second.defend.get());
    Remove(it->second.object);
    it = _pawns.erase(it);
  }
  _localSide.AttackingPawns = local.GetAttackingPawns();
  _localSide.PendingDefenders.clear();
  for (const auto& [defender, attacker] : local.PendingDefenders)
    if (defender && attacker) _localSide.PendingDefenders[defender->LivingID()] = attacker->LivingID();
  if (remote) _remoteSide.AttackingPawns = remote->GetAttackingPawns();
  for (const auto& [id, blocked] : _localSide.PendingDefenders)
    std::erase(_remoteSide.AttackingPawns, blocked);
  // What was read, so that the next write-back carries only a gesture's change.
  _readAttackers = _localSide.AttackingPawns;
  _readDefenders = _localSide.PendingDefenders;
}

void BattleInputViews::MovePawnTouch(Pawn& entry, engine::Vector3 at, engine::Vector2 size) {
  if (!entry.object) return;
  if ((entry.slide && entry.slide->Pressed()) || (entry.defend && entry.defend->IsDragging())) return;
  entry.at = at;
  entry.size = size;
  engine::Transform& t = entry.object->transform();
  t.SetPosition(at);
  if (engine::Ref<engine::BoxCollider> collider = entry.object->GetComponent<engine::BoxCollider>())
    collider->SetSize({size.x, size.y, entry.drawn ? kCoverThickness : 0.5f});
  if (!entry.slide) return;
  // The slide keeps its home where it was made: a new one at the new place.
  Release(entry.slide.get());
  const engine::Vector3 home = t.position();
  entry.slide = std::make_unique<PawnAttackSlide>(_input->Controller(), _localSide, entry.model,
                                                  PawnSlideTuning{}, engine::Vector3::Dot(home, t.up()),
                                                  engine::Vector3::Dot(home, t.right()));
  if (engine::Ref<PawnPointerInput> input = entry.object->GetComponent<PawnPointerInput>())
    input->Slide = entry.slide.get();
}

void BattleInputViews::SyncArtifacts() {
  const ClientPlayer& local = *_hub->LocalPlayer();
  _activationContext.GlobalTurnCount = _hub->NetState().GlobalTurnCount;
  std::map<int32_t, bool> onBoard;
  int32_t place = 0;
  for (const auto& a : local.ArtifactGround) {
    auto* artifact = dynamic_cast<ClientArtifact*>(a.get());
    if (!artifact || !artifact->IsOnBoard()) continue;
    const int32_t id = artifact->LivingID();
    onBoard[id] = true;
    Artifact& entry = _artifacts[id];
    if (!entry.model) {
      entry.model = std::make_unique<InputArtifact>();
      entry.model->LivingID = id;
      entry.model->OwnerLivingID = local.LivingID();
      entry.drag = std::make_unique<ActivationDrag>(*_host, _activationContext, *entry.model);
      entry.object = Touch("artifact-" + std::to_string(id), 2.5f + 1.5f * static_cast<float>(place),
                           kLocalRowY, 1.0f, 1.0f);
      Tag(*entry.object, id, local.LivingID(), PointerHit::Kind::Artifact);
      engine::Ref<ArtifactPointerInput> pointer = entry.object->AddComponent<ArtifactPointerInput>();
      pointer->Activation = entry.drag.get();
      pointer->Counter = HoldCounter::Make(_root->transform(), "HoldCounter " + std::to_string(id));
      entry.drag->Confirmed = [this, object = entry.object](bool held) {
        // The completion sound on the artifact, then the confirmation's reaction.
        if (held && object) engine::AudioMiddleware::PostEvent(kHoldCompleteSound, object);
        if (_hub) _hub->Presentation().Heroes().TriggerReaction("ConfirmEffect");
      };
      entry.counter = pointer->Counter;
      entry.pointer = pointer;
    }
    if (const std::optional<ScreenArea> drawn = ArtifactArea(*artifact))
      Cover(*entry.object, drawn->Upright(), 0.0f);
    if (const engine::Ref<ArtifactView> view =
            artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
        view && view != entry.view) {
      Unhook(entry);
      entry.view = view;
      view->ActivationInput = entry.drag.get();
      if (entry.pointer) entry.pointer->CountsFor = engine::Ref<engine::Transform>(&view->transform());
    }
    InputArtifact& model = *entry.model;
    model.CanBeActivated = artifact->CanBeCast();
    model.LastTurnActivated = artifact->LastTurnActivated;
    model.Health = artifact->Health();
    ++place;
  }
  for (auto it = _artifacts.begin(); it != _artifacts.end();) {
    if (onBoard.contains(it->first)) {
      ++it;
      continue;
    }
    // A removed artifact's activation ends as at the end of a turn.
    it->second.drag->ForceDisableOnEndTurn();
    it->second.model->Destroyed = true;
    Unhook(it->second);
    Remove(it->second.object);
    if (it->second.counter)
      engine::Object::Destroy(engine::Ref<engine::Object>(&it->second.counter->gameObject()));
    it = _artifacts.erase(it);
  }
}

void BattleInputViews::SyncHeroes() {
  const ClientPlayer& local = *_hub->LocalPlayer();
  for (const ClientPlayer* player : {&local, static_cast<const ClientPlayer*>(_hub->RemotePlayer().get())}) {
    if (!player || _heroes.contains(player->LivingID())) continue;
    const bool isLocal = player == &local;
    engine::Ref<engine::GameObject> hero =
        Touch("hero-" + std::to_string(player->LivingID()), isLocal ? -6.0f : 0.0f,
              isLocal ? kLocalRowY : 4.5f, 1.5f, 1.0f);
    Tag(*hero, player->LivingID(), player->LivingID(), PointerHit::Kind::Player);
    _heroes[player->LivingID()] = hero;
  }
  // A hero is touched where its portrait is drawn: the screen area of the
  // camera that draws its model, else its side's portrait place on the board.
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  for (const auto& [id, hero] : _heroes) {
    const engine::Ref<Player>& side = id == local.LivingID() ? _localSideView : _remoteSideView;
    if (!camera || !hero || !side || !side->PortraitTrans) continue;
    const engine::Ref<WayriderRoot>& model = side->ModelRoot();
    if (model && model->gameObject().activeInHierarchy() && model->Camera &&
        model->Camera->isActiveAndEnabled()) {
      const engine::Rect drawn = model->Camera->pixelRect();
      Cover(*hero,
            ScreenArea{{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2},
                       {1.0f, 0.0f},
                       {drawn.width / 2, drawn.height / 2},
                       0.0f},
            0.0f);
    } else if (const std::optional<ScreenArea> drawn =
                   AreaOnScreen(*camera, *side->PortraitTrans, engine::Bounds({}, kHeroTouchSize))) {
      Cover(*hero, drawn->Upright(), 0.0f);
    }
  }
  _heroPower.PlayerLivingID = local.LivingID();
  _heroPower.CanAuraBePlayed = local.CanAuraBePlayed();
  const AuraType type = local.AuraType();
  if (_auraType != type) {
    _auraType = type;
    MakeHeroPowerTouch(type);
  }
  // The hero power is touched at its widget as the side's holder shows it.
  if (!camera || !_heroPowerObject || !_localSideView || !_localSideView->AuraUIHandler) return;
  const engine::Ref<engine::GameObject>& widget = _localSideView->AuraUIHandler->Widget();
  if (!widget || !widget->activeInHierarchy()) return;
  if (const std::optional<ScreenArea> drawn =
          AreaOnScreen(*camera, widget->transform(), engine::Bounds({}, kHeroPowerTouchSize)))
    Cover(*_heroPowerObject, drawn->Upright(), 0.0f);
}

void BattleInputViews::MakeHeroPowerTouch(AuraType type) {
  Remove(_heroPowerObject);
  Release(dynamic_cast<Battle::IBattleDragger*>(_aura.get()));
  _aura.reset();
  switch (type) {
    case AuraType::PressAndHold:
      _aura = std::make_unique<PressAndHoldAura>(_input->Controller(), _heroPower, HeroPowerTuning{});
      break;
    case AuraType::TargetedSpell:
      _aura = std::make_unique<TargetedAura>(_input->Controller(), _heroPower, HeroPowerTuning{});
      break;
    case AuraType::SpawnCreature:
      _aura =
          std::make_unique<SpawnCreatureAura>(_input->Controller(), _heroPower, HeroPowerTuning{}, *_pawnRow);
      break;
    case AuraType::Passive:
      return;  // nothing to press
  }
  _heroPowerObject = Touch("hero-power", 6.0f, kLocalRowY, 1.0f, 1.0f);
  engine::Ref<HeroPowerPointerInput> pointer = _heroPowerObject->AddComponent<HeroPowerPointerInput>();
  pointer->Aura = _aura.get();
  // The side's hero-power holder keeps the counter (the rig, without a board).
  if (!_heroPowerCounter) {
    engine::Transform& holder = _localSideView && _localSideView->AuraUIHandler
                                    ? _localSideView->AuraUIHandler->transform()
                                    : _root->transform();
    _heroPowerCounter = HoldCounter::Make(holder, "HeroPowerCounter");
    if (_localSideView && _localSideView->AuraUIHandler)
      _localSideView->AuraUIHandler->Counter = _heroPowerCounter;
  }
  pointer->Counter = _heroPowerCounter;
  if (_localSideView)
    _localSideView->WayriderAuraCollider = _heroPowerObject->GetComponent<engine::BoxCollider>();
}

void BattleInputViews::Release(Battle::IBattleDragger* dragger) {
  if (dragger && _input->Controller().CurrentDragger() == dragger) _input->Controller().CancelDrag();
}

void BattleInputViews::ClearRow(std::vector<engine::Ref<engine::GameObject>>& objects) {
  if (&objects == &_rowObjects) {
    // Cards hidden with the row come back into view as it closes.
    if (_rowHidden) ShowRowCards(true);
    _rowHidden = false;
    _rowCovers.clear();
    _rowConfirm = {};
    _rowHide = {};
  }
  for (auto& object : objects) Remove(object);
  objects.clear();
}

void BattleInputViews::SyncRowTouches() {
  // The confirm takes taps only while the row shows it (a keep choice shows
  // it once the choice is complete).
  if (_rowConfirm) {
    const bool shown =
        _rowOfContainers ? _input->Containers().ConfirmShown : _input->CardClick().ConfirmShown;
    if (_rowConfirm->activeSelf() != shown) _rowConfirm->SetActive(shown);
  }
  // The hide-or-show button takes taps while the row shows it; hidden, the
  // row's cards leave view and take no taps until it is shown again.
  if (_rowHide) {
    const MulliganState& state = _rowOfContainers ? static_cast<const MulliganState&>(_input->Containers())
                                                  : static_cast<const MulliganState&>(_input->CardClick());
    if (_rowHide->activeSelf() != state.HideButtonShown) _rowHide->SetActive(state.HideButtonShown);
    if (state.MulliganHidden != _rowHidden) {
      _rowHidden = state.MulliganHidden;
      ShowRowCards(!_rowHidden);
    }
  }
  // A row's card (or container) is touched where its cards' faces are drawn
  // at rest in their slots of the mulligan row, so that a tap on a card
  // still flying into its slot is not lost to the card moving away between
  // press and release (nor taken by another card whose face crosses it on
  // the way); while none of its cards is in the row (a face drawn elsewhere,
  // as in the deck, would lie over the others there) it keeps the plane's
  // place.
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const std::vector<MulliganCardLayout::Placed> placed =
      (_rowOfContainers ? _input->ContainerLayout() : _input->CardClickLayout()).Cards();
  const auto inRow = [&placed](int32_t id) {
    return std::any_of(placed.begin(), placed.end(),
                       [id](const MulliganCardLayout::Placed& p) { return p.CardLivingID == id; });
  };
  std::optional<ScreenArea> rowArea;
  for (const RowCover& row : _rowCovers) {
    if (!row.Touch) continue;
    std::optional<ScreenArea> drawn;
    for (int32_t id : row.Cards) {
      if (!inRow(id)) continue;
      const engine::Ref<CardDetail> face = FaceOf(id);
      const std::optional<ScreenArea> area = face ? RestingFaceArea(*camera, *face) : std::nullopt;
      if (area) drawn = drawn ? drawn->Joined(*area) : (row.Cards.size() == 1 ? *area : area->Upright());
    }
    if (!drawn) continue;
    Cover(*row.Touch, *drawn, kFront);
    rowArea = rowArea ? rowArea->Joined(*drawn) : drawn->Upright();
  }
  // The confirm stands below the drawn cards, keeping its size, moved by the
  // row's tuning for its number of cards.
  if (!rowArea || !_rowConfirm) return;
  const engine::Vector3 middle = camera->WorldToScreenPoint(PlanePoint(0, kConfirmY, kFront));
  const engine::Vector3 top =
      camera->WorldToScreenPoint(PlanePoint(0, kConfirmY + kConfirmHeight / 2, kFront));
  const float half = std::abs(top.y - middle.y);
  const MulliganPoint offset =
      _input->CardClick().MulliganConfirmButtonPosition(static_cast<int32_t>(_rowCovers.size()));
  const float y = rowArea->Middle.y - rowArea->Half.y - kConfirmGap * half - half + offset.y;
  // The hide button, of the confirm's size on the screen, to its left on its
  // line, upright where it is drawn. Both stay on the screen: a hide button
  // that would reach past the left edge (a narrow screen) moves the pair
  // right, to a gap from the edge.
  const engine::Vector3 right = camera->WorldToScreenPoint(PlanePoint(kConfirmWidth / 2, kConfirmY, kFront));
  const float halfWidth = std::abs(right.x - middle.x);
  float confirmX = rowArea->Middle.x + offset.x;
  if (_rowHide) {
    const float hideLeft = confirmX - 3 * halfWidth - kMulliganTextGap;
    const float room =
        static_cast<float>(engine::Screen::width()) - kMulliganTextGap - (confirmX + halfWidth);
    if (hideLeft < kMulliganTextGap) confirmX += std::min(kMulliganTextGap - hideLeft, std::max(room, 0.0f));
  }
  _rowConfirm->transform().SetPosition(camera->ScreenToWorldPoint({confirmX, y, middle.z}));
  if (!_rowHide) return;
  ScreenArea hide;
  hide.Middle = {confirmX - 2 * halfWidth - kMulliganTextGap, y};
  hide.Half = {halfWidth, half};
  Cover(*_rowHide, hide, kFront);
}

void BattleInputViews::AddRowHide(MulliganState& state) {
  engine::Ref<engine::GameObject> hide =
      Touch("mulligan-hide", -kConfirmWidth - 0.5f, kConfirmY, kConfirmWidth, kConfirmHeight, kFront);
  hide->AddComponent<TapInput>()->OnTap = [&state] { state.OnMulliganHide(); };
  hide->SetActive(state.HideButtonShown);
  _rowHide = hide;
  _rowHidden = false;
  _rowObjects.push_back(hide);
}

void BattleInputViews::ShowRowCards(bool shown) {
  for (const RowCover& cover : _rowCovers) {
    if (cover.Touch && cover.Touch->activeSelf() != shown) cover.Touch->SetActive(shown);
    for (int32_t id : cover.Cards)
      if (const engine::Ref<CardDetail> face = FaceOf(id); face && face->gameObject().activeSelf() != shown)
        face->gameObject().SetActive(shown);
  }
}

void BattleInputViews::SyncRowTint() {
  const MulliganState& open = _rowOfContainers ? static_cast<const MulliganState&>(_input->Containers())
                                               : static_cast<const MulliganState&>(_input->CardClick());
  const bool shown = !_rowObjects.empty() && open.TintShown;
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  if (!_rowTint && shown && camera) {
    // A quad of one unit facing the camera, scaled to the screen below.
    engine::Ref<engine::GameObject> tint = engine::GameObject::Create("mulligan-tint");
    tint->transform().SetParent(&_root->transform());
    engine::Ref<engine::Mesh> quad = engine::Mesh::Create("MulliganTint");
    quad->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    quad->SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    tint->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
    _rowTint = tint->AddComponent<engine::MeshRenderer>();
    engine::Ref<engine::Shader> shader = engine::Shader::Find("Corvane/MulliganTint");
    if (!shader)
      shader = engine::Shader::Create(
          "Corvane/MulliganTint", {{"_Color", engine::ShaderPropertyType::Color, {1.0f, 1.0f, 1.0f, 1.0f}}});
    engine::Ref<engine::Material> material = engine::Material::Create(shader);
    material->SetColor(kMulliganTintColor);
    _rowTint->SetSharedMaterial(material);
    _rowTint->SetSortingOrder(kMulliganTintOrder);
  }
  if (_rowTint && _rowTint->gameObject().activeSelf() != shown) _rowTint->gameObject().SetActive(shown);
  if (shown && _rowTint && camera) {
    // Over the whole screen at the touch plane, whatever its shape.
    const float height =
        2.0f * kPlaneDistance * std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(engine::Screen::height(), 1));
    _rowTint->transform().SetPositionAndRotation(PlanePoint(0, 0, 0), _eye->rotation());
    _rowTint->transform().SetLocalScale({height * aspect * 1.1f, height * 1.1f, 1.0f});
  }
  // The cards in the mulligan, of either side, are drawn over it while it
  // shows; every other card (and every card once it goes) keeps its order.
  std::vector<int32_t> over;
  if (shown && _hub)
    for (const auto& [id, object] : _hub->NetState().NetObjects())
      if (const auto card = std::dynamic_pointer_cast<ClientCard>(object);
          card && card->Location() == SharedConstants::CardLocation::Mulligan)
        over.push_back(id);
  for (auto it = _overTint.begin(); it != _overTint.end();) {
    const int32_t id = it->first;
    ++it;
    if (!ContainsId(over, id)) RaiseCardOverTint(id, false);
  }
  for (int32_t id : over)
    if (!_overTint.contains(id)) RaiseCardOverTint(id, true);
}

void BattleInputViews::RaiseCardOverTint(int32_t cardId, bool raised) {
  if (!raised) {
    const auto it = _overTint.find(cardId);
    if (it == _overTint.end()) return;
    for (const auto& [renderer, order] : it->second)
      if (renderer) renderer->SetSortingOrder(order);
    _overTint.erase(it);
    return;
  }
  const engine::Ref<CardBehaviour> view = ViewOf(cardId);
  if (!view) return;
  auto& kept = _overTint[cardId];
  for (const engine::Ref<engine::Renderer>& renderer :
       view->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    kept.emplace_back(renderer, renderer->sortingOrder());
    renderer->SetSortingOrder(renderer->sortingOrder() + kOverTintRise);
  }
}

void BattleInputViews::ShowMulliganOn(engine::Ref<BattleHud> hud) { _hud = std::move(hud); }

void BattleInputViews::SyncMulliganInterface() {
  if (!_hud) return;
  const BattleHud::MulliganRefs& ui = _hud->Mulligan;
  const CardClickMulliganState& row = _input->CardClick();
  const MulliganControl& countdown = _input->Mulligan();
  const engine::Ref<engine::Camera> camera = _eye->gameObject().GetComponent<engine::Camera>();
  // Where a touch object lies on the screen.
  const auto touchArea = [&camera](const engine::GameObject& touch) -> std::optional<ScreenArea> {
    const engine::Ref<engine::BoxCollider> box = touch.GetComponent<engine::BoxCollider>();
    if (!camera || !box) return std::nullopt;
    const std::optional<ScreenArea> area =
        AreaOnScreen(*camera, touch.transform(), engine::Bounds(box->center(), box->size()));
    return area ? std::optional<ScreenArea>(area->Upright()) : std::nullopt;
  };
  const auto show = [](const auto& part, bool on) {
    if (part && part->gameObject().activeSelf() != on) part->gameObject().SetActive(on);
  };
  const auto write = [](const engine::Ref<engine::UiMeshText>& text, const std::string& shown) {
    if (text && text->text() != shown) text->SetText(shown);
  };
  const auto place = [](const engine::Ref<engine::RectTransform>& rect, engine::Vector2 middle,
                        std::optional<engine::Vector2> size = std::nullopt) {
    if (!rect) return;
    rect->SetAnchoredPosition(middle);
    if (size) rect->SetSizeDelta(*size);
  };
  using Harrowfen::Localization::LocalizationSource;

  // The row's instructions above the cards its touches cover, kept on the
  // screen: the card-click row's header and instruction line, moved by the
  // row's tuning for its number of cards; the container choice's text alone.
  const ContainerClickMulliganState& containers = _input->Containers();
  std::optional<ScreenArea> rowArea;
  for (const RowCover& cover : _rowCovers)
    if (cover.Touch && cover.Touch->activeSelf())
      if (const std::optional<ScreenArea> area = touchArea(*cover.Touch))
        rowArea = rowArea ? rowArea->Joined(*area) : *area;
  const bool instructions =
      rowArea && (_rowOfContainers ? containers.TextShown
                                   : row.InstructionAreaShown && (row.HeaderShown || row.InstructionsShown));
  show(ui.InstructionRect, instructions);
  if (instructions && ui.InstructionRect) {
    const engine::Vector2 size = ui.InstructionRect->sizeDelta();
    const MulliganPoint offset = _rowOfContainers
                                     ? MulliganPoint{}
                                     : row.MulliganTextPosition(static_cast<int32_t>(_rowCovers.size()));
    const float top = static_cast<float>(engine::Screen::height()) - size.y / 2;
    place(ui.InstructionRect,
          {rowArea->Middle.x + offset.x,
           std::min(top, rowArea->Middle.y + rowArea->Half.y + kMulliganTextGap + size.y / 2 + offset.y)});
    show(ui.HeaderText, !_rowOfContainers && row.HeaderShown);
    if (!_rowOfContainers) write(ui.HeaderText, LocalizationSource::GetText(row.HeaderKey));
    show(ui.InstructionsBox, _rowOfContainers || row.InstructionsShown);
    write(ui.InstructionsText,
          _rowOfContainers
              ? LocalizationSource::GetText(ContainerClickMulliganState::InstructionsKey)
              : Format(LocalizationSource::GetText(row.InstructionsKey), row.InstructionsArgument));
  }

  // The confirm and the hide button, each drawn where its touch object lies
  // while it takes taps.
  const MulliganState& shown = _rowOfContainers ? static_cast<const MulliganState&>(_input->Containers())
                                                : static_cast<const MulliganState&>(row);
  const std::optional<ScreenArea> confirmArea = _rowConfirm ? touchArea(*_rowConfirm) : std::nullopt;
  const bool confirm = confirmArea && _rowConfirm->activeSelf();
  show(ui.ConfirmRect, confirm);
  if (confirm) {
    place(ui.ConfirmRect, confirmArea->Middle, confirmArea->Half * 2.0f);
    write(ui.ConfirmText, LocalizationSource::GetText(shown.ConfirmLabel));
  }
  const std::optional<ScreenArea> hideArea = _rowHide ? touchArea(*_rowHide) : std::nullopt;
  const bool hide = hideArea && _rowHide->activeSelf();
  show(ui.HideRect, hide);
  if (hide) {
    place(ui.HideRect, hideArea->Middle, hideArea->Half * 2.0f);
    write(ui.HideText, LocalizationSource::GetText(shown.HideLabel));
  }

  // The countdown, beside the confirm's place while a row is open.
  const bool timer = countdown.Running() && countdown.TimerBackgroundShown();
  show(ui.TimerRect, timer);
  if (timer && ui.TimerRect) {
    const engine::Vector2 size = ui.TimerRect->sizeDelta();
    const engine::Vector2 at =
        confirmArea
            ? engine::Vector2{confirmArea->Middle.x + confirmArea->Half.x + kMulliganTextGap + size.x / 2,
                              confirmArea->Middle.y}
            : engine::Vector2{static_cast<float>(engine::Screen::width()) / 2,
                              static_cast<float>(engine::Screen::height()) * kLoneCountdownHeight};
    place(ui.TimerRect, at);
    write(ui.TimerText, countdown.TimerText());
  }
}

// ---- mulligan and card rows ----

void BattleInputViews::StartMulliganTimer(float secondsLeft, SharedConstants::MulliganType kind) {
  _input->Mulligan().ActivateMulliganTimer(secondsLeft, kind);
}

engine::Routine BattleInputViews::ShowCardChoiceRow(CardChoiceRow row) {
  if (!row.Local) co_return;  // the opponent's row takes no input
  _input->CardClick().ShowMulligan(row.Cards, row.Selected, row.PlayerLivingID, row.NumberOfTargets,
                                   row.Draft, row.HandSelection);
  ClearRow(_rowObjects);
  float x = -4.0f;
  for (int32_t id : row.Cards) {
    engine::Ref<engine::GameObject> card =
        Touch("mulligan-" + std::to_string(id), x, kRowY, 1.5f, 2.0f, kFront);
    card->AddComponent<TapInput>()->OnTap = [this, id] { _input->CardClick().Selected(id); };
    _rowObjects.push_back(card);
    _rowCovers.push_back({card, {id}});
    x += 2.0f;
  }
  engine::Ref<engine::GameObject> confirm =
      Touch("mulligan-confirm", 0, kConfirmY, kConfirmWidth, kConfirmHeight, kFront);
  _rowConfirm = confirm;
  _rowOfContainers = false;
  confirm->AddComponent<TapInput>()->OnTap = [this] { _input->CardClick().OnMulliganConfirm(); };
  confirm->SetActive(_input->CardClick().ConfirmShown);
  _rowObjects.push_back(confirm);
  AddRowHide(_input->CardClick());
}

engine::Routine BattleInputViews::ShowContainerRow(int32_t playerId, bool local, std::vector<int32_t> cards) {
  if (!local) co_return;
  _input->Containers().ShowMulligan(cards, playerId);
  ClearRow(_rowObjects);
  const auto count = static_cast<int32_t>(_input->Containers().Containers().size());
  for (int32_t i = 0; i < count; ++i) {
    engine::Ref<engine::GameObject> box = Touch(
        "container-" + std::to_string(i), -4.0f + 3.0f * static_cast<float>(i), kRowY, 2.5f, 2.0f, kFront);
    box->AddComponent<TapInput>()->OnTap = [this, i] { _input->Containers().Selected(i); };
    _rowObjects.push_back(box);
    _rowCovers.push_back({box, _input->Containers().Containers()[static_cast<size_t>(i)]});
  }
  engine::Ref<engine::GameObject> confirm =
      Touch("mulligan-confirm", 0, kConfirmY, kConfirmWidth, kConfirmHeight, kFront);
  _rowConfirm = confirm;
  _rowOfContainers = true;
  confirm->AddComponent<TapInput>()->OnTap = [this] { _input->Containers().OnMulliganConfirm(); };
  confirm->SetActive(_input->Containers().ConfirmShown);
  _rowObjects.push_back(confirm);
  AddRowHide(_input->Containers());
}

void BattleInputViews::CloseCardChoiceRow(std::vector<int32_t> chosen, bool clear, bool destroy) {
  _input->CardClick().Cleanup(std::move(chosen), clear, destroy);
  _input->CardClickLayout().CleanupAfterMulligan();
  _input->Mulligan().DisableMulliganTimer();
  ClearRow(_rowObjects);
}

void BattleInputViews::CloseContainerRow(bool clear) {
  _input->Containers().Cleanup(clear);
  _input->ContainerLayout().CleanupAfterMulligan();
  _input->Mulligan().DisableMulliganTimer();
  ClearRow(_rowObjects);
}

// ---- the board's side ----

void BattleInputViews::SetBoardInput(bool enabled) {
  if (_boardHandler) _boardHandler->IsDisabled = !enabled;
}

void BattleInputViews::DisableAttackSliders() {
  for (auto& [id, pawn] : _pawns)
    if (pawn.slide) {
      Release(pawn.slide.get());
      pawn.model->AttackSlideEnabled = false;
    }
}

std::optional<IBoardInputLink::MulliganSlot> BattleInputViews::AddCardToMulligan(
    int32_t cardId, int32_t index, int32_t total, std::optional<int32_t> handCount) {
  MoveCard move;
  move.LivingID = cardId;
  move.MoveTo = SharedConstants::CardLocation::Mulligan;
  move.CardIndex = index;
  move.TotalCards = total;
  move.HandCount = handCount;
  const engine::Ref<ResolutionMonitor> screen = engine::FindObjectOfType<ResolutionMonitor>(true);
  const bool portrait = screen && screen->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  const bool tall = screen && screen->TrimmedRect().height >= 2.0f * screen->TrimmedRect().width;
  _input->AddCardToMulligan(move, portrait, tall);
  const MulliganCardLayout& row = handCount ? _input->ContainerLayout() : _input->CardClickLayout();
  for (const MulliganCardLayout::Placed& placed : row.Cards())
    if (placed.CardLivingID == cardId) return MulliganSlot{placed.Slot.x, placed.Slot.y};
  return std::nullopt;
}

void BattleInputViews::StopMulliganTimer() { _input->Mulligan().DisableMulliganTimer(); }

void BattleInputViews::CleanUpMulliganRows() {
  _input->CardClickLayout().CleanupAfterMulligan();
  _input->ContainerLayout().CleanupAfterMulligan();
}

// ---- user choices ----

void BattleInputViews::StartUserChoice(float seconds) {
  if (engine::Ref<TurnProgressBar> timer = engine::FindObjectOfType<TurnProgressBar>(true))
    timer->StartUserChoice(seconds);
}

void BattleInputViews::EndUserChoice() {
  if (engine::Ref<TurnProgressBar> timer = engine::FindObjectOfType<TurnProgressBar>(true))
    timer->EndUserChoice();
}

void BattleInputViews::SetTargetHighlight(int32_t livingId, bool on) {
  if (!_hub) return;
  // A pawn shows its target marker; an artifact or a hero glows on its
  // board view where it has one.
  std::shared_ptr<ClientPawn> pawn;
  if (_hub->NetState().TryFindNetObject<ClientPawn>(livingId, pawn)) {
    if (engine::Ref<CreaturePawn> view = pawn->PawnBehavior
                                             ? pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>()
                                             : engine::Ref<CreaturePawn>()) {
      if (on)
        view->ActivateTarget();
      else
        view->DeactivateTarget();
    }
    return;
  }
  std::shared_ptr<ClientArtifact> artifact;
  if (_hub->NetState().TryFindNetObject<ClientArtifact>(livingId, artifact) && artifact->ArtifactBehavior) {
    engine::Ref<ArtifactView> view = artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
    if (view && view->GlowDriver) {
      if (on)
        view->GlowDriver->GlowUsable();
      else
        view->GlowDriver->DisableGlow();
    }
  }
}

void BattleInputViews::HideChoiceTimeline(int32_t) {
  // The arena banner shows the asker's timeline: it stops and hides.
  if (engine::Ref<VezovavaraBannerRefs> banner = engine::FindObjectOfType<VezovavaraBannerRefs>(true))
    banner->HideTimeline();
}

void BattleInputViews::ForceEnableCardGlow(int32_t playerId, std::vector<int32_t> targets) {
  const engine::Ref<Player>& side =
      _host && playerId == _host->LocalPlayerLivingID() ? _localSideView : _remoteSideView;
  if (side && side->PlayerHand) side->PlayerHand->ForceEnableCardGlow(targets);
}

void BattleInputViews::ShowCustomMessage(std::string key, std::optional<int32_t> argument, float seconds) {
  if (!_hub) return;
  // The key's text, with the count where it asks for one; the text is never
  // read as a format without an argument.
  std::string text = Harrowfen::Localization::LocalizationSource::GetText(key);
  if (argument) text = Format(text, std::to_string(*argument));
  _hub->Presentation().Banners().ShowCustomBanner(std::move(text), seconds, false, "");
}

engine::Routine BattleInputViews::PresentChoiceAsker(int32_t livingId,
                                                     SharedConstants::SelectionDisplayType displayType,
                                                     bool handTarget) {
  UserSelectRequest request;
  request.PlayerLivingID = _host->LocalPlayerLivingID();
  request.SelfLivingID = livingId;
  request.SelectionDisplayType = displayType;
  CardUserSelectionDrag& drag = _input->ShowChoice(request);
  engine::Ref<engine::GameObject> source =
      Touch("choice-" + std::to_string(livingId), 5.0f, kRowY, 1.5f, 2.0f, kFront);
  Tag(*source, livingId, _host->LocalPlayerLivingID(), PointerHit::Kind::Other);
  source->AddComponent<ChoicePointerInput>()->Selection = &drag;
  _choiceObjects.push_back(source);
  const NetGameState& state = _hub->NetState();
  std::shared_ptr<ClientPawn> pawn;
  std::shared_ptr<ClientArtifact> artifact;
  std::shared_ptr<ClientCard> card;
  if (_input->Overlays().OverlayShown()) {
    // The asker shows on an overlay face where the choice is dragged from:
    // a pawn or artifact on a face filled from it, a card on its own face.
    const engine::Vector3 at = source->transform().position();
    const engine::Quaternion facing = _eye->rotation();
    if (!_overlayFaces) {
      LogInputRefusal("choice overlay", "the battle has no card pools to make overlay faces from");
    } else if (state.TryFindNetObject<ClientPawn>(livingId, pawn)) {
      _overlayFaces->ShowOverlayForPawn(pawn->BoundCard, pawn->Blackboard(), facing, at, handTarget);
    } else if (state.TryFindNetObject<ClientArtifact>(livingId, artifact)) {
      engine::Ref<platform::graph::Blackboard> bb;
      if (artifact->ArtifactBehavior && artifact->ArtifactBehavior->Proxy)
        bb = engine::Ref<platform::graph::Blackboard>(artifact->ArtifactBehavior->Proxy->Blackboard());
      _overlayFaces->ShowOverlayForArtifact(artifact->BoundCard, bb, facing, at, handTarget);
    } else if (state.TryFindNetObject<ClientCard>(livingId, card)) {
      auto entry = _hand.find(livingId);
      _overlayFaces->ShowOverlayForCard(FaceOf(livingId), facing, at, handTarget,
                                        entry != _hand.end() ? entry->second.roles.get() : nullptr);
    }
  } else if (state.TryFindNetObject<ClientCard>(livingId, card)) {
    // A card answering without an overlay glows on its own face.
    if (engine::Ref<CardDetail> face = FaceOf(livingId)) {
      face->OnBeginOverlayGlow();
      _glowingAskers[livingId] = face;
    }
  }
  co_return;
}

engine::Ref<CardDetail> BattleInputViews::FaceOf(int32_t cardId) const {
  return engine::Ref<CardDetail>(dynamic_cast<CardDetail*>(ViewOf(cardId).get()));
}

void BattleInputViews::SetTargetableSet(std::vector<int32_t> ids) {
  _input->Overlays().SetValidOverlayTargets(std::move(ids));
}

engine::Routine BattleInputViews::DeleteOverlays(std::optional<int32_t> ofObject) {
  // One selection drag per asker: ending the choice disables them all.
  _input->EndChoice();
  ClearRow(_choiceObjects);
  for (auto it = _glowingAskers.begin(); it != _glowingAskers.end();) {
    if (ofObject && it->first != *ofObject) {
      ++it;
      continue;
    }
    if (it->second) it->second->OnEndOverlayGlow();
    it = _glowingAskers.erase(it);
  }
  if (ofObject || !_overlayFaces) co_return;
  engine::Routine hide = _overlayFaces->HideAllOverlays();
  co_await hide;
}

void BattleInputViews::SetHandSelectMode(int32_t cardId, bool on) {
  if (auto it = _hand.find(cardId); it != _hand.end()) it->second.model->HandSelectMode = on;
}

void BattleInputViews::LockForChoice(int32_t playerId, bool locked) {
  if (playerId != _host->LocalPlayerLivingID()) return;
  _boardHandler->IsDisabled = locked;
  _activationContext.CanActivateArtifacts = !locked;
  if (locked) _input->Controller().CancelDrag();
}

// ---- combat ----

namespace {
// The reticle travels from `from` to `to` in the seconds (at `to` at once
// without time), following the frames' time.
engine::Routine TravelBlockerReticle(engine::Ref<engine::GameObject> reticle, engine::Vector3 from,
                                     engine::Vector3 to, float seconds) {
  if (reticle) reticle->transform().SetPosition(seconds > 0.0f ? from : to);
  float travelled = 0.0f;
  while (reticle && travelled < seconds) {
    co_await engine::NextFrame{};
    travelled += engine::Time::deltaTime;
    if (reticle)
      reticle->transform().SetPosition(engine::Vector3::Lerp(from, to, std::min(travelled / seconds, 1.0f)));
  }
}
}  // namespace

engine::Routine BattleInputViews::MoveBlockerReticle(int32_t defenderId, int32_t attackerId, float seconds) {
  const auto viewOf = [this](int32_t id) -> engine::Ref<CreaturePawn> {
    std::shared_ptr<ClientPawn> pawn;
    if (!_hub || !_hub->NetState().TryFindNetObject<ClientPawn>(id, pawn) || !pawn->PawnBehavior) return {};
    return pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>();
  };
  engine::Ref<CreaturePawn> defender = viewOf(defenderId), attacker = viewOf(attackerId);
  if (!defender || !attacker) {
    // Nothing to draw between: the block still takes its time.
    if (seconds > 0.0f) co_await engine::Seconds{seconds};
    co_return;
  }
  engine::Ref<engine::GameObject>& reticle = _blockerReticles[defenderId];
  if (!reticle) {
    reticle = engine::GameObject::Create("BlockerReticle-" + std::to_string(defenderId));
    reticle->transform().SetParent(&_root->transform());
  }
  reticle->SetActive(true);
  // Both ends one unit above the pawns.
  const engine::Vector3 up{0.0f, 1.0f, 0.0f};
  engine::Routine travel = TravelBlockerReticle(reticle, defender->transform().position() + up,
                                                attacker->transform().position() + up, seconds);
  co_await travel;
}

void BattleInputViews::HideBlockerReticle(int32_t defenderId) {
  auto it = _blockerReticles.find(defenderId);
  if (it == _blockerReticles.end()) return;
  Remove(it->second);
  _blockerReticles.erase(it);
}

void BattleInputViews::ShowTargetMarker(int32_t livingId, bool on) {
  if (auto it = _pawns.find(livingId); it != _pawns.end()) it->second.model->TargetMarked = on;
}

void BattleInputViews::HideChevrons(int32_t pawnId) {
  std::shared_ptr<ClientPawn> pawn;
  if (!_hub || !_hub->NetState().TryFindNetObject<ClientPawn>(pawnId, pawn) || !pawn->PawnBehavior) return;
  if (engine::Ref<CreaturePawn> view = pawn->PawnBehavior->gameObject().GetComponent<CreaturePawn>())
    view->ClearChevrons();
}

void BattleInputViews::PassButtonOffScreen() {
  if (engine::Ref<PhaseButton> pass = engine::FindObjectOfType<PhaseButton>(true))
    pass->ForceTogglePassButton(false);
}

void BattleInputViews::EnableAttackSlide(int32_t pawnId) {
  if (auto it = _pawns.find(pawnId); it != _pawns.end()) it->second.model->AttackSlideEnabled = true;
}

// ---- plays and activations ----

void BattleInputViews::ReturnHeroPowerDrag() {
  if (_aura) _aura->ReturnToHand(false);
}

bool BattleInputViews::IsTrickView(int32_t cardId) const {
  auto it = _hand.find(cardId);
  return it != _hand.end() && it->second.model->CardType == InputCard::Type::Trick;
}

engine::Routine BattleInputViews::AnimatePresentTrick(int32_t cardId, bool arming,
                                                      std::function<void()> atManaMoment) {
  if (auto it = _hand.find(cardId); it != _hand.end()) it->second.model->Armed = arming;
  if (atManaMoment) atManaMoment();
  co_return;
}

void BattleInputViews::EnableArtifactCollider(int32_t artifactId) {
  if (auto it = _artifacts.find(artifactId); it != _artifacts.end()) it->second.model->ColliderOn = true;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::BattleInputSync, engine::Behaviour);
