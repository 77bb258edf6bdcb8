#include "battle/scene/BattleHudViews.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <boost/json/parse.hpp>

#include "battle/board/BannerTimeline.h"
#include "battle/board/ClientBoard.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/BattlesceneOptionsModal.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/GameHistoryThumbnails.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/QuitGameButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/scene/character/CharacterID.h"
#include "common/LocalizationSource.h"
#include "common/Wayrider.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/HUDCanvasOffsetter.h"

namespace Corvane {
namespace {

// A hero's info asset is a small record; a larger file is not one.
constexpr std::size_t kMaxHeroInfoBytes = 1 << 20;

// The pass button on the interface canvas: at the right edge, halfway up.
constexpr engine::Vector2 kPassButtonAnchor{1.0f, 0.5f};
constexpr engine::Vector2 kPassButtonSize{240.0f, 120.0f};
constexpr engine::Vector2 kPassButtonOffset{-160.0f, 0.0f};

// The options button on the interface canvas: in the top-left corner.
constexpr engine::Vector2 kOptionsButtonAnchor{0.0f, 1.0f};
constexpr engine::Vector2 kOptionsButtonSize{120.0f, 120.0f};
constexpr engine::Vector2 kOptionsButtonOffset{90.0f, -90.0f};
// The history toggle, as large, below it: clear of the board's middle, where
// the rows of a mulligan stand on a landscape and on a portrait screen.
constexpr engine::Vector2 kHistoryButtonAnchor{0.0f, 1.0f};
constexpr engine::Vector2 kHistoryButtonOffset{90.0f, -230.0f};

// Off screen the pass button waits beyond the right edge, all of it out of
// sight and out of reach.
constexpr float kPassButtonOffScreenX = kPassButtonSize.x / 2.0f + 40.0f;
constexpr float kPassButtonSlideSeconds = 0.3f;

// The pass button's slide and pulse: off screen at the start; the triggers
// slide it on and off, easing in and out. A trigger set while it slides
// waits for the slide to end.
std::string PassButtonController() {
  const auto hold = [](const char* name, float x) {
    return std::string(R"({"name": ")") + name + R"(", "length": 1, "loop": true, "curves": [)" +
           R"({"type": "RectTransform", "property": "anchoredPosition_.x", "keys": [{"time": 0, "value": )" +
           std::to_string(x) + "}]}]}";
  };
  const auto slide = [](const char* name, float from, float to) {
    const std::string end = std::to_string(kPassButtonSlideSeconds);
    return std::string(R"({"name": ")") + name + R"(", "length": )" + end + R"(, "curves": [)" +
           R"({"type": "RectTransform", "property": "anchoredPosition_.x", "keys": [{"time": 0, "value": )" +
           std::to_string(from) + R"(}, {"time": )" + end + R"(, "value": )" + std::to_string(to) + "}]}]}";
  };
  const auto on = [](const char* trigger, const char* to) {
    return std::string(R"({"to": ")") + to + R"(", "conditions": [{"parameter": ")" + trigger +
           R"(", "mode": "If"}]})";
  };
  const auto atEnd = [](const char* to) {
    return std::string(R"({"to": ")") + to + R"(", "hasExitTime": true, "exitTime": 1})";
  };
  const float onX = kPassButtonOffset.x, offX = kPassButtonOffScreenX;
  return std::string(R"({"parameters": [{"name": "Pulse", "type": "Bool"},
    {"name": "MoveOnScreen", "type": "Trigger"}, {"name": "MoveOffScreen", "type": "Trigger"}], "clips": [)") +
         hold("OffScreen", offX) + ", " + slide("SlideOn", offX, onX) + ", " + hold("OnScreen", onX) + ", " +
         slide("SlideOff", onX, offX) +
         R"(], "layers": [{"name": "Base", "defaultState": "OffScreen", "states": [)" +
         R"({"name": "OffScreen", "clip": "OffScreen", "transitions": [)" + on("MoveOnScreen", "SlideOn") +
         "]}, " + R"({"name": "SlideOn", "clip": "SlideOn", "transitions": [)" + atEnd("OnScreen") + "]}, " +
         R"({"name": "OnScreen", "clip": "OnScreen", "transitions": [)" + on("MoveOffScreen", "SlideOff") +
         "]}, " + R"({"name": "SlideOff", "clip": "SlideOff", "transitions": [)" + atEnd("OffScreen") +
         "]}]}]}";
}

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, std::string name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(std::move(name));
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

// A rectangle child of a size at an offset from a point of its parent (its
// anchor, in parts of the parent's size: the centre by default).
engine::Ref<engine::GameObject> Placed(engine::GameObject& parent, std::string name, engine::Vector2 at,
                                       engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
  engine::Ref<engine::GameObject> child = Child(parent, std::move(name));
  engine::Ref<engine::RectTransform> rect = child->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return child;
}

// The frame of a history thumbnail: the local player's entries in blue, the
// opponent's in red.
constexpr engine::Color kHistoryLocalFrame{0.25f, 0.55f, 1.0f, 1.0f};
constexpr engine::Color kHistoryRemoteFrame{0.9f, 0.25f, 0.2f, 1.0f};
// The pass button's caption: dark, as every face the button takes is light
// (white with moves left, grey, pale blue without moves, red when hurried).
constexpr engine::Color kPassCaption{0.08f, 0.09f, 0.12f, 1.0f};
// The pass button's face until its first refresh gives it the tuning's.
constexpr engine::Color kPassFace{1.0f, 0.78f, 0.3f, 1.0f};
// The faces of the corner buttons (options, history): slate against the board.
constexpr engine::Color kCornerButtonFace{0.16f, 0.22f, 0.34f, 1.0f};

// An inactive item template of the history panel with its declared
// variables, its thumbnail of kind Thumbnail (a picture, a mask and a frame
// in the side colour) and its inspect of kind Inspect.
template <class Thumbnail, class Inspect>
engine::Ref<engine::GameObject> HistoryItemTemplate(engine::GameObject& parent, const std::string& name,
                                                    void (*declare)(platform::graph::Blackboard&)) {
  engine::Ref<engine::GameObject> item = Child(parent, name);
  item->SetActive(false);
  item->AddComponent<engine::RectTransform>();
  item->AddComponent<GameHistoryUIItem>();
  item->AddComponent<engine::Image>();
  item->AddComponent<engine::Button>();
  auto blackboard = item->AddComponent<platform::graph::Blackboard>();
  if (declare) declare(*blackboard);
  engine::Ref<Thumbnail> thumbnail = item->AddComponent<Thumbnail>();
  thumbnail->_thumbnail = Child(*item, "Thumbnail")->AddComponent<engine::RawImage>();
  thumbnail->_maskImage = Child(*item, "Mask")->AddComponent<engine::Image>();
  thumbnail->_foregroundImage = Child(*item, "Frame")->AddComponent<engine::Image>();
  thumbnail->_localBackgroundColor = kHistoryLocalFrame;
  thumbnail->_remoteBackgroundColor = kHistoryRemoteFrame;
  if constexpr (std::is_same_v<Thumbnail, GameHistoryPlayerTurnBeginThumbnail>)
    thumbnail->_turnText = Child(*item, "Turn")->AddComponent<engine::UiMeshText>();
  item->AddComponent<Inspect>();
  return item;
}

// A button with its caption's localisation key.
engine::Ref<engine::Button> CaptionedButton(engine::GameObject& parent, std::string name, engine::Vector2 at,
                                            std::string_view captionKey) {
  engine::Ref<engine::GameObject> object = Placed(parent, std::move(name), at, {300.0f, 70.0f});
  object->AddComponent<engine::Image>();
  engine::Ref<engine::Button> button = object->AddComponent<engine::Button>();
  Child(*object, "Label")
      ->AddComponent<engine::UiMeshText>()
      ->SetText(Harrowfen::Localization::LocalizationSource::GetText(captionKey));
  return button;
}

// The options dialog's template, an inactive child of the HUD: the title,
// the game id line, the concede button and the close button; the back key
// closes it too. A press beside the panel does not: the second tap of a
// double tap on the options button lands there.
engine::Ref<BattlesceneOptionsModal> OptionsDialogTemplate(engine::GameObject& parent) {
  engine::Ref<engine::GameObject> root = Child(parent, "OptionsDialog");
  root->SetActive(false);
  root->AddComponent<engine::RectTransform>();
  engine::Ref<BattlesceneOptionsModal> dialog = root->AddComponent<BattlesceneOptionsModal>();
  dialog->EscapeDismisses = true;
  dialog->BlockerEnabled = true;
  engine::Ref<engine::GameObject> panel = Placed(*root, "Panel", {0.0f, 0.0f}, {800.0f, 500.0f});
  panel->AddComponent<engine::Image>();
  dialog->_titleText =
      Placed(*panel, "Title", {0.0f, 180.0f}, {700.0f, 60.0f})->AddComponent<engine::UiMeshText>();
  dialog->_gameIdText =
      Placed(*panel, "GameId", {0.0f, 100.0f}, {700.0f, 40.0f})->AddComponent<engine::UiMeshText>();
  dialog->_concedeButton =
      CaptionedButton(*panel, "Concede", {0.0f, -40.0f}, BattlesceneOptionsModal::ConcedeKey);
  // A tutorial battle offers no concession until the player may quit it.
  dialog->_concedeButton->gameObject().AddComponent<HideDuringNUE>();
  dialog->_closeButton = CaptionedButton(*panel, "Close", {0.0f, -170.0f}, BattlesceneOptionsModal::CloseKey);
  return dialog;
}

// The mulligan's interface, hidden until a mulligan shows it: a layer over
// the whole screen whose parts the battle input places in the screen's
// pixels (from its lower left corner). No part takes a touch.
BattleHud::MulliganRefs MulliganInterface(engine::GameObject& parent) {
  engine::Ref<engine::GameObject> layer = Child(parent, "Mulligan");
  engine::Ref<engine::RectTransform> whole = layer->AddComponent<engine::RectTransform>();
  whole->SetAnchorMin({0.0f, 0.0f});
  whole->SetAnchorMax({1.0f, 1.0f});
  whole->SetSizeDelta({0.0f, 0.0f});
  const auto part = [](engine::GameObject& in, std::string name, engine::Vector2 at, engine::Vector2 size,
                       engine::Vector2 anchor) {
    engine::Ref<engine::GameObject> object = Placed(in, std::move(name), at, size, anchor);
    object->SetActive(false);
    return object;
  };
  const auto text = [](engine::GameObject& object) {
    engine::Ref<engine::UiMeshText> shown = object.AddComponent<engine::UiMeshText>();
    shown->SetRaycastTarget(false);
    return shown;
  };
  const auto image = [](engine::GameObject& object) {
    engine::Ref<engine::Image> shown = object.AddComponent<engine::Image>();
    shown->SetRaycastTarget(false);
    return shown;
  };
  BattleHud::MulliganRefs refs;
  engine::Ref<engine::GameObject> area = part(*layer, "Instructions", {0.0f, 0.0f}, {900.0f, 130.0f}, {0, 0});
  refs.InstructionRect = area->GetComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> header = Placed(*area, "Header", {0.0f, 35.0f}, {900.0f, 60.0f});
  header->SetActive(false);
  refs.HeaderText = text(*header);
  engine::Ref<engine::GameObject> box = Placed(*area, "Box", {0.0f, -35.0f}, {900.0f, 50.0f});
  box->SetActive(false);
  refs.InstructionsBox = image(*box);
  refs.InstructionsText = text(*Child(*box, "Text"));
  engine::Ref<engine::GameObject> confirm =
      part(*layer, "ConfirmButton", {0.0f, 0.0f}, {200.0f, 80.0f}, {0, 0});
  refs.ConfirmRect = confirm->GetComponent<engine::RectTransform>();
  image(*confirm);
  refs.ConfirmText = text(*Child(*confirm, "Label"));
  engine::Ref<engine::GameObject> hide = part(*layer, "HideButton", {0.0f, 0.0f}, {200.0f, 80.0f}, {0, 0});
  refs.HideRect = hide->GetComponent<engine::RectTransform>();
  image(*hide);
  refs.HideText = text(*Child(*hide, "Label"));
  engine::Ref<engine::GameObject> timer = part(*layer, "Countdown", {0.0f, 0.0f}, {140.0f, 80.0f}, {0, 0});
  refs.TimerRect = timer->GetComponent<engine::RectTransform>();
  refs.TimerBackground = image(*timer);
  refs.TimerText = text(*Child(*timer, "Time"));
  return refs;
}

}  // namespace

engine::Ref<BattleHud> ShowBattleHud(ClientStateBehaviour& hub) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("BattleHud");
  root->SetActive(false);
  // The battle's interface canvas, over the screen: a finger reaches the
  // pass button through it.
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::Ref<BattleHud> hud = root->AddComponent<BattleHud>();
  hud->Hub = &hub;
  // The buttons stand inside the screen's safe area (clear of notches and
  // rounded corners), which its offsetter keeps the container to.
  engine::Ref<engine::GameObject> safe = Child(*root, "SafeArea");
  engine::Ref<engine::RectTransform> safeRect = safe->AddComponent<engine::RectTransform>();
  safeRect->SetAnchorMin({0.0f, 0.0f});
  safeRect->SetAnchorMax({1.0f, 1.0f});
  safeRect->SetSizeDelta({0.0f, 0.0f});
  safe->AddComponent<HUDCanvasOffsetter>()->_canvas = root->GetComponent<engine::Canvas>();

  engine::Ref<engine::GameObject> pass =
      Placed(*safe, "PassButton", kPassButtonOffset, kPassButtonSize, kPassButtonAnchor);
  hud->PhaseButton = pass->AddComponent<PhaseButton>();
  hud->PhaseButton->ClientState = &hub;
  hud->PhaseButton->Animator = pass->AddComponent<engine::Animator>();
  hud->PhaseButton->Animator->SetRuntimeAnimatorController(
      engine::RuntimeAnimatorController::Parse(PassButtonController(), "PassButton"));
  hud->PhaseButton->PassTurnAnimator = hud->PhaseButton->Animator;
  hud->PhaseButton->Button = pass->AddComponent<engine::Button>();
  hud->PhaseButton->ButtonImage = pass->AddComponent<engine::Image>();
  hud->PhaseButton->ButtonImage->SetColor(kPassFace);
  hud->PhaseButton->Button->onClick.AddListener(hud->PhaseButton.get(), &PhaseButton::OnPassPress);
  hud->PhaseButton->ButtonText = Child(*pass, "Caption")->AddComponent<engine::UiMeshText>();
  hud->PhaseButton->ButtonText->SetColor(kPassCaption);
  hud->TurnProgressBar = pass->AddComponent<TurnProgressBar>();
  hud->TurnProgressBar->PhaseButton = hud->PhaseButton;
  hud->PhaseButton->TurnProgressBar = hud->TurnProgressBar;

  engine::Ref<engine::GameObject> bannerObject = Child(*root, "Banner");
  hud->Banner = bannerObject->AddComponent<VezovavaraBannerRefs>();
  engine::Ref<engine::GameObject> custom = Child(*bannerObject, "CustomMessage");
  hud->Banner->CustomMessage.SceneObject = custom;
  hud->Banner->CustomMessage.TextMesh = Child(*custom, "Text")->AddComponent<engine::MeshText>();
  hud->Banner->CustomMessage.TextMeshShadow = Child(*custom, "Shadow")->AddComponent<engine::MeshText>();
  custom->SetActive(false);
  hud->Banner->NetworkIssue.SceneObject = Child(*bannerObject, "NetworkIssue");
  hud->Banner->NetworkIssue.SceneObject->SetActive(false);
  hud->Banner->Timeline = Child(*bannerObject, "Timeline")->AddComponent<BannerTimeline>();
  hud->Banner->TimelineShort = Child(*bannerObject, "TimelineShort")->AddComponent<BannerTimeline>();

  engine::Ref<engine::GameObject> boardObject = Child(*root, "Board");
  hud->Board = boardObject->AddComponent<ClientBoard>();
  engine::Ref<engine::GameObject> message = Child(*boardObject, "Message");
  hud->Board->_startingGameMessageObj = message->AddComponent<engine::Image>();
  hud->Board->_startingGameMessagingText = Child(*message, "Text")->AddComponent<engine::Text>();
  message->SetActive(false);

  // The history: a toggle button (its open and closed faces) and the bar of
  // thumbnails it folds out, closed at the start.
  engine::Ref<engine::GameObject> historyObject = Child(*safe, "GameHistory");
  hud->GameHistory = historyObject->AddComponent<GameHistory>();
  hud->GameHistory->_csb = &hub;
  // The history spans the screen; its toggle sits below the options button.
  engine::Ref<engine::RectTransform> historyRect = historyObject->AddComponent<engine::RectTransform>();
  historyRect->SetAnchorMin({0.0f, 0.0f});
  historyRect->SetAnchorMax({1.0f, 1.0f});
  historyRect->SetSizeDelta({0.0f, 0.0f});
  engine::Ref<engine::GameObject> toggle = Child(*historyObject, "HistoryButton");
  engine::Ref<engine::RectTransform> toggleRect = toggle->AddComponent<engine::RectTransform>();
  toggleRect->SetAnchorMin(kHistoryButtonAnchor);
  toggleRect->SetAnchorMax(kHistoryButtonAnchor);
  toggleRect->SetSizeDelta(kOptionsButtonSize);
  toggleRect->SetAnchoredPosition(kHistoryButtonOffset);
  toggle->AddComponent<engine::Image>()->SetColor(kCornerButtonFace);
  toggle->AddComponent<engine::Button>()->onClick.AddListener(hud->GameHistory.get(),
                                                              &GameHistory::GameHistoryButton);
  hud->GameHistory->_gameHistoryButton = Child(*toggle, "Open");
  hud->GameHistory->_gameHistoryButton->SetActive(false);
  hud->GameHistory->_gameHistoryButtonInactive = Child(*toggle, "Closed");
  engine::Ref<engine::GameObject> bar = Child(*historyObject, "Bar");
  bar->AddComponent<engine::RectTransform>();
  bar->SetActive(false);
  hud->GameHistory->_historyBar = bar;
  hud->GameHistory->_gameHistoryMask = Child(*bar, "Mask");
  hud->GameHistory->_gameHistoryMask->AddComponent<engine::RectTransform>();
  hud->GameHistory->_gameHistoryMask->AddComponent<engine::Image>();
  hud->GameHistory->_historyParent = engine::Ref<engine::Transform>(&Child(*bar, "Items")->transform());
  engine::Ref<GameHistoryInspectManager> inspects = historyObject->AddComponent<GameHistoryInspectManager>();
  inspects->_clientStateBehaviour = &hub;
  hud->GameHistory->gameHistoryInspectManager = inspects;
  engine::Ref<engine::GameObject> templates = Child(*historyObject, "Templates");
  auto prefabs = engine::DataAsset::CreateInstance<GameHistoryPrefabs>();
  prefabs->GameHistoryItemUis[std::string(GameHistory::PlayerTurnBegin)] =
      HistoryItemTemplate<GameHistoryPlayerTurnBeginThumbnail, GameHistoryInspectBase>(
          *templates, "PlayerTurnBegin",
          [](platform::graph::Blackboard& b) { b.AddVariable<int32_t>("TurnNumber", 0); });
  prefabs->GameHistoryItemUis["PlayCard"] =
      HistoryItemTemplate<GameHistoryPlayCardThumbnail, GameHistoryInspectPlayCard>(
          *templates, "PlayCard",
          [](platform::graph::Blackboard& b) { b.AddVariable<std::string>("CardID", ""); });
  prefabs->GameHistoryItemUis["ActivateWRPower"] =
      HistoryItemTemplate<GameHistoryActivateWRPowerThumbnail, GameHistoryInspectActivateWRPower>(
          *templates, "ActivateWRPower",
          [](platform::graph::Blackboard& b) { b.AddVariable<std::string>("Name", ""); });
  prefabs->GameHistoryItemUis["Combat"] =
      HistoryItemTemplate<GameHistoryCombatThumbnail, GameHistoryInspectBase>(*templates, "Combat", nullptr);
  hud->GameHistory->_gameHistoryPrefabs = prefabs;

  // The options button opens the options dialog on the application's
  // dialog stack; it hides the history's tooltips first.
  engine::Ref<engine::GameObject> options =
      Placed(*safe, "OptionsButton", kOptionsButtonOffset, kOptionsButtonSize, kOptionsButtonAnchor);
  options->AddComponent<engine::Image>()->SetColor(kCornerButtonFace);
  hud->OptionsButton = options->AddComponent<QuitGameButton>();
  hud->OptionsButton->Bind(&hub);
  hud->OptionsButton->_gameHistoryInspectManager = inspects;
  hud->OptionsButton->_confirmationModal = OptionsDialogTemplate(*root);
  options->AddComponent<engine::Button>()->onClick.AddListener(hud->OptionsButton.get(),
                                                               &QuitGameButton::OnOptionsPress);

  hud->Mulligan = MulliganInterface(*root);

  // The scene's interface registry (voice lines wait for it): the battle
  // scene's own when it has one, else one of the HUD's.
  engine::Ref<BattleSceneUIEnabler> enabler = BattleSceneUIEnabler::Instance();
  if (!enabler) enabler = root->AddComponent<BattleSceneUIEnabler>();
  enabler->_GameHistory = historyObject;
  enabler->_VisibilityRoots.push_back(root);

  root->SetActive(true);
  BattlePresentation::Views views = hub.Presentation().Current();
  views.PassButton = hud.get();
  views.Banners = hud.get();
  hub.Presentation().Set(views);
  return hud;
}

std::vector<engine::Ref<WayriderInfo>> LoadHeroInfos(const std::filesystem::path& folder,
                                                     std::vector<std::string>& problems) {
  std::vector<engine::Ref<WayriderInfo>> infos;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    problems.push_back("no hero-info folder '" + folder.string() + "'");
    return infos;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().string().ends_with(".asset.json"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::unordered_map<std::string, engine::Ref<CharacterID>> identities;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > kMaxHeroInfoBytes) {
      problems.push_back(name + ": larger than " + std::to_string(kMaxHeroInfoBytes) + " bytes");
      continue;
    }
    boost::system::error_code jec;
    const boost::json::value doc = boost::json::parse(text, jec);
    const boost::json::object* o = jec ? nullptr : doc.if_object();
    const boost::json::value* type = o ? o->if_contains("type") : nullptr;
    const boost::json::value* fields = o ? o->if_contains("fields") : nullptr;
    // The heroes' identities match by name: each is made once, by the name
    // an info gives.
    if (type && type->is_string() && type->get_string() == "CharacterID") continue;
    if (!type || !type->is_string() || type->get_string() != "WayriderInfo" ||
        (fields && !fields->is_object())) {
      problems.push_back(name + ": " + (jec ? jec.message() : "not a hero info asset"));
      continue;
    }
    auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
    info->SetName(file.stem().stem().string());
    std::string bad;
    boost::json::object plain = fields ? fields->get_object() : boost::json::object();
    if (const boost::json::value* id = plain.if_contains("CharacterID")) {
      const auto names = engine::detail::ReferenceNames(*id, "$asset");
      if (names && names->size() == 1) {
        engine::Ref<CharacterID>& identity = identities[names->front()];
        if (!identity) {
          identity = engine::DataAsset::CreateInstance<CharacterID>();
          identity->SetName(names->front());
        }
        info->CharacterID = identity;
      } else {
        bad = "field 'CharacterID': not an {\"$asset\": \"Name\"}";
      }
      plain.erase("CharacterID");
    }
    for (const engine::FieldResult& r : engine::FieldTable::SetAll(*info, plain))
      if (r.kind == engine::FieldResult::Kind::BadValue && bad.empty()) bad = r.error;
    if (!bad.empty()) {
      problems.push_back(name + ": " + bad);
      engine::DestroyImmediate(engine::Ref<engine::Object>(info));
      continue;
    }
    infos.push_back(info);
  }
  return infos;
}

bool ShowBattleHeroesAndSound(BattleHud& hud, std::vector<engine::Ref<WayriderInfo>> infos,
                              std::string& error) {
  hud.HeroInfos = std::move(infos);
  if (engine::AudioMiddleware::IsInitialized()) return true;
  const engine::AudioResult started = engine::AudioMiddleware::Init({});
  if (started == engine::AudioResult::Success) return true;
  error = "the audio layer did not start (result " + std::to_string(static_cast<int>(started)) + ")";
  return false;
}

}  // namespace Corvane
