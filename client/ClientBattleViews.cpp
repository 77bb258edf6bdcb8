/*
 * Dresses a running battle with its views: cards, board, hands, pawns, heroes, input, HUD, sound
 * and card inspector. The constructor loads what does not depend on a battle, and
 * ShowOn(ClientStateBehaviour&) then makes the views in an order where later steps use what
 * earlier ones made. The Read functions turn content files into tuning assets, templates and
 * bundles under size limits, and the Show and Use functions put the results in force. Content that
 * cannot be read costs a line on the error stream and the feature it feeds, not the battle.
 */
#include "client/ClientBattleViews.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include <boost/json.hpp>

#include "battle/board/BaseContainer.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/PawnLayoutInstance.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/board/Player.h"
#include "battle/board/Popup.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/input/BattleInput.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/scene/BattleHud.h"
#include "battle/scene/BattleHudViews.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/CameraFitting.h"
#include "battle/scene/GameHistory.h"
#include "battle/scene/QuitGameButton.h"
#include "battle/scene/ReactionPlayer.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/WRTooltipCollider.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/DynamicRef.h"
#include "common/DynamicRefService.h"
#include "common/Preferences.h"
#include "common/UIPreferences.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/RegularFile.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "tutorial/GameplayNue.h"
#include "ui/DialogInputModule.h"

namespace Corvane {
namespace {

// The cards' points of interest go to both heroes of the board (a side
// without an animated hero looks at nothing).
void ShowHeroAttention(BattleCardViews& cards, BattleBoard& board) {
  // The callback keeps a reference to the board, so it may be called only while that board lives.
  cards.HeroAttention = [&board](const engine::Ref<engine::Component>& point, bool shown) {
    for (const bool local : {true, false}) {
      const engine::Ref<Player> side = board.Side(local);
      if (!side) continue;
      if (shown)
        side->AddPointOfInterest(point);
      else
        side->RemovePointOfInterest(point);
    }
  };
}

// The battle's card inspector on the HUD (the card views' inspector): the in-hand column under its own
// root, the created-by line's template, the main camera and the HUD as the
// battle's canvas; and the area that closes the heroes' tooltips, under the
// input's gesture arbiter.
void ShowBattleInspect(const engine::Ref<BattleHud>& hud, BattleCardViews& cards, BattleInputViews& input) {
  // Without a HUD there is no canvas to hang anything on, so neither the inspector nor the closing
  // area is made.
  if (!hud) return;
  engine::Transform& canvas = hud->transform();
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("CardInspect");
  object->transform().SetParent(&canvas, false);
  engine::Ref<CardInspect> inspect = object->AddComponent<CardInspect>();
  engine::Ref<engine::GameObject> column = engine::GameObject::Create("TooltipColumn");
  column->AddComponent<engine::RectTransform>();
  column->transform().SetParent(&object->transform(), false);
  inspect->_tooltipRoot = engine::Ref<engine::Transform>(&column->transform());
  engine::Ref<engine::GameObject> createdBy = engine::GameObject::Create("CreatedBy");
  createdBy->AddComponent<engine::UiMeshText>();
  createdBy->transform().SetParent(&object->transform(), false);
  // The object serves as a template for the created-by line, so it is kept inactive and does not
  // show itself.
  createdBy->SetActive(false);
  inspect->_createdByTemplate = createdBy;
  inspect->MainCamera = engine::Camera::main();
  inspect->BattleCanvas = engine::Ref<engine::Transform>(&canvas);
  // The hub allows and forbids inspecting through the card views; a
  // mulligan or choice row forbids it while it shows.
  cards.Views().SetInspector(inspect);
  if (BattleInput* rows = input.Input()) {
    for (MulliganState* row :
         std::initializer_list<MulliganState*>{&rows->CardClick(), &rows->Containers()}) {
      // The handlers hold the inspector by Ref and test it on each call, since a row can still
      // open or close after the inspector's object has been destroyed.
      row->OnMulliganDisplay = [inspect] {
        if (inspect) inspect->DisableInspect();
      };
      row->OnMulliganExit = [inspect] {
        if (inspect) inspect->EnableInspect();
      };
    }
  }
  // The history's inspects show in the inspector and the heroes' details,
  // and close their tooltips.
  if (const engine::Ref<GameHistoryInspectManager> history =
          hud->GameHistory ? hud->GameHistory->gameHistoryInspectManager : nullptr) {
    history->CardInspect = inspect;
    // The history receives plain pointers into the input's own hero hovers, so the input views
    // have to outlive its use of them.
    if (input.Input()) {
      history->_wayriderLocalHover = &input.Input()->LocalHero();
      history->_wayriderRemoteHover = &input.Input()->RemoteHero();
    }
  }
  engine::Ref<engine::GameObject> closer = engine::GameObject::Create("HeroTooltipCloser");
  closer->transform().SetParent(&canvas, false);
  closer->AddComponent<WRTooltipCollider>()->Controller =
      input.Input() ? &input.Input()->Controller() : nullptr;
}

// A battle shown without the arena (a battle run alone): each side's hero
// portrait on a portrait camera of its own, as the arena's are, standing
// before the model; once a side's model is made it is put on its camera and
// shown, as the match entry does with the arena's.
class BattlePortraitCameras : public engine::Behaviour {
 public:
  struct Side {
    engine::Ref<Player> View;
    engine::Ref<engine::Camera> Camera;
    // Set once the side has been handed its camera; from then on Update passes the side over, so a
    // later SetCamera or SetActive from elsewhere is not overridden every frame.
    bool Given = false;
  };
  std::vector<Side> Sides;

 protected:
  // The hero models may not exist yet when the views are made, so the sides are looked at again
  // each frame until ModelRoot returns something. The two sides are independent: one can be shown
  // while the other still waits.
  void Update() override {
    for (Side& side : Sides) {
      if (side.Given || !side.View || !side.Camera) continue;
      const engine::Ref<WayriderRoot>& model = side.View->ModelRoot();
      if (!model) continue;
      side.Given = true;
      // The camera is given before the model is activated, so the portrait does not become visible
      // without it.
      side.View->SetCamera(side.Camera);
      model->gameObject().SetActive(true);
    }
  }
};

void ShowPortraitsWithoutArena(BattleBoard& board) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("PortraitCameras");
  engine::Ref<BattlePortraitCameras> cameras = root->AddComponent<BattlePortraitCameras>();
  for (const bool local : {true, false}) {
    engine::Ref<engine::GameObject> object =
        engine::GameObject::Create(local ? "LocalPortraitCam" : "RemotePortraitCam");
    object->transform().SetParent(&root->transform(), false);
    // Both cameras stand at the same world point; what tells them apart is the side each is paired
    // with below.
    object->transform().SetPosition(kPortraitCameraAt);
    engine::Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
    // The portraits keep their width when the screen turns.
    object->AddComponent<SquareFOV>();
    cameras->Sides.push_back({board.Side(local), camera});
  }
}

// The root objects the views made since `before` hide with the battle scene
// (through its visibility registry, when it has one), and none of their
// cameras draws the hidden layer.
void HideWithTheBattleScene(const std::vector<engine::Ref<engine::GameObject>>& before) {
  // The mask has one bit per layer: for a hidden layer 3 it is 8, and a camera with a culling mask
  // of 15 is left with 7. The shift is done unsigned so that layer 31 is valid too.
  const engine::Ref<BattleSceneUIEnabler>& registry = BattleSceneUIEnabler::Instance();
  constexpr int32_t hidden = static_cast<int32_t>(1u << BattleSceneUIEnabler::HiddenLayer);
  for (const engine::Ref<engine::GameObject>& root :
       engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    // Roots are compared by identity, not by name, because several objects may share a name. Those
    // in `before` belong to the scene and are left as they are.
    if (std::any_of(before.begin(), before.end(), [&](const auto& old) { return old.get() == root.get(); }))
      continue;
    for (const engine::Ref<engine::Camera>& cam : root->GetComponentsInChildren<engine::Camera>(true))
      cam->SetCullingMask(cam->cullingMask() & ~hidden);
    // Without a registry the cameras still lose the hidden layer; only the registration is
    // skipped. The second check keeps a root from being listed twice.
    std::vector<engine::Ref<engine::GameObject>>* roots = registry ? &registry->_VisibilityRoots : nullptr;
    if (roots &&
        std::none_of(roots->begin(), roots->end(), [&](const auto& r) { return r.get() == root.get(); }))
      roots->push_back(root);
  }
}

// The inspect tuning of a tuning file: its fields over the defaults. Throws
// with the reason on a file that cannot be read or a field of the wrong kind.
CardInspectPreferences ReadInspectTuning(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("'" + path + "' does not exist");
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  // With an error code the parse does not throw, so broken JSON and a root that is no object end
  // in the same message.
  const boost::json::value root = boost::json::parse(text.str(), ec);
  if (ec || !root.is_object()) throw std::runtime_error("'" + path + "' is not a JSON object");
  const boost::json::object& o = root.as_object();
  CardInspectPreferences p;
  // A missing key leaves the default in place. Integers and fractions are both accepted, so 3 and
  // 3.0 read the same, while a string or a bool throws.
  auto number = [&](const char* key, float& into) {
    if (const boost::json::value* v = o.if_contains(key)) into = static_cast<float>(v->to_number<double>());
  };
  // A vector needs x, y and z. A missing one throws before the assignment, so `into` is not left
  // half changed.
  auto vector = [&](const char* key, engine::Vector3& into) {
    if (const boost::json::value* v = o.if_contains(key)) {
      const boost::json::object& xyz = v->as_object();
      into = {static_cast<float>(xyz.at("x").to_number<double>()),
              static_cast<float>(xyz.at("y").to_number<double>()),
              static_cast<float>(xyz.at("z").to_number<double>())};
    }
  };
  // Errors from the field readers do not name the file, so they are caught here and thrown again
  // with the path in front. Since `p` is local, one wrong field discards the whole file.
  try {
    vector("InHandTooltipOffset", p.InHandTooltipOffset);
    if (const boost::json::value* v = o.if_contains("InHandVerticalCentering"))
      p.InHandVerticalCentering = v->as_bool();
    number("InHandPreviewBottomPadding", p.InHandPreviewBottomPadding);
    number("InHandDelayBeforeScrolling", p.InHandDelayBeforeScrolling);
    number("InHandDelayAfterScrolling", p.InHandDelayAfterScrolling);
    number("InHandTimeToScroll", p.InHandTimeToScroll);
    number("InHandCardSpacing", p.InHandCardSpacing);
    number("InHandHeightDelta", p.InHandHeightDelta);
    number("InHandTextoffsetX", p.InHandTextoffsetX);
    number("InHandPreviewLeftPadding", p.InHandPreviewLeftPadding);
    number("InHandHorizontalPadding", p.InHandHorizontalPadding);
    vector("InHandCardScale", p.InHandCardScale);
    vector("ArtifactScale", p.ArtifactScale);
    if (const boost::json::value* v = o.if_contains("TooltipPrefabs")) {
      for (const boost::json::value& kind : v->as_array()) {
        const boost::json::object& k = kind.as_object();
        // A kind needs all three strings. The kinds are appended to whatever list the defaults
        // start with.
        p.TooltipPrefabs.push_back({std::string(k.at("ID").as_string()),
                                    std::string(k.at("InspectPath").as_string()),
                                    std::string(k.at("InHandPath").as_string())});
      }
    }
  } catch (const std::exception& e) {
    throw std::runtime_error("'" + path + "': " + e.what());
  }
  return p;
}

// A preference asset of the battle with the values of its tuning file over
// its class defaults; a file that cannot be read, or a member that cannot be
// applied, is one line to err and leaves the defaults.
template <class T>
engine::Ref<T> ReadBattleTuning(const std::string& path, const char* name, std::ostream& err) {
  // Each path out of here returns the asset, with or without values from the file, which is why
  // callers use the result without a null check.
  engine::Ref<T> asset = engine::DataAsset::CreateInstance<T>();
  asset->SetName(name);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  const boost::json::value root = in ? boost::json::parse(text.str(), ec) : boost::json::value();
  if (!in || ec || !root.is_object()) {
    err << "corvane-client: " << name << " keeps its defaults: '" << path << "' "
        << (in ? "is not a JSON object" : "does not exist") << "\n";
    return asset;
  }
  // Members are applied one by one: with two bad members in a file of ten, the other eight still
  // take effect and the line reports two.
  if (const int failed = Tolvar::Preferences::ApplyOverride(*asset, root.as_object(), name); failed > 0)
    err << "corvane-client: " << name << ": " << failed << " member(s) of '" << path
        << "' could not be applied and keep their defaults\n";
  return asset;
}

// A tuning asset of the battle: the application's, else the content's
// Preferences file of its name.
template <class T>
engine::Ref<T> BattleTuning(const std::string& streamingAssets, const char* name, std::ostream& err) {
  // The application's preference wins, and the file is then not opened, so its faults are not
  // reported either. The file is read when there is no application, it has no preferences, or they
  // lack this type.
  const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && app->Preferences)
    if (engine::Ref<T> prefs = app->Preferences->GetPreference<T>()) return prefs;
  return ReadBattleTuning<T>(streamingAssets + "/Preferences/" + name + ".json", name, err);
}

}  // namespace

void ClientBattleViews::ShowPawnTuning(const std::string& path, std::ostream& err) {
  engine::Ref<PawnLayoutTweaker> tuning = engine::DataAsset::CreateInstance<PawnLayoutTweaker>();
  tuning->SetName("PawnLayoutTweaker");
  constexpr std::uintmax_t kMaxBytes = 1 << 20;
  engine::RegularFile::Error readError;
  const std::optional<std::string> text = engine::RegularFile::ReadAll(path, {kMaxBytes}, &readError);
  boost::system::error_code ec;
  const boost::json::value doc = text ? boost::json::parse(*text, ec) : boost::json::value();
  // `text` is empty when the file could not be read, and then readError tells why; with text
  // present, the fault is in the JSON. After either one the tuning keeps its class defaults.
  if (!text || ec || !doc.is_object()) {
    err << "corvane-client: the pawns keep their default tuning: "
        << (text ? "'" + path + "' is not a JSON object" : readError.text) << "\n";
  } else if (const std::vector<engine::FieldResult> failed =
                 engine::FieldTable::SetAll(*tuning, doc.as_object());
             !failed.empty()) {
    err << "corvane-client: the pawns' tuning: " << failed.size() << " member(s) of '" << path
        << "' could not be applied and keep their defaults\n";
  }
  engine::Ref<engine::GameObject> holder = engine::GameObject::Create("PawnLayout");
  // The holder is inactive while Prefs is assigned, so the component becomes active with its
  // tuning in place. It is made even when the file failed, with the default values.
  holder->SetActive(false);
  holder->AddComponent<PawnLayoutInstance>()->Prefs = tuning;
  holder->SetActive(true);
}

engine::Ref<engine::GameObject> ClientBattleViews::ReadBoardTemplate(const std::string& streamingAssets,
                                                                     std::string_view name,
                                                                     std::string_view without,
                                                                     std::ostream& err) {
  constexpr std::uintmax_t kMaxTemplateBytes = 1 << 20;
  // The name "PlayerStatus" gives "PlayerStatus.template.json" in the board template folder.
  const std::string path =
      streamingAssets + "/" + std::string(kBoardTemplates) + "/" + std::string(name) + ".template.json";
  engine::RegularFile::Error readError;
  const std::optional<std::string> text = engine::RegularFile::ReadAll(path, {kMaxTemplateBytes}, &readError);
  std::string why;
  engine::Ref<engine::GameObject> made;
  // A file that was not read leaves `made` null as well, so the one check below covers both
  // failures: with text the reason is in `why`, without it in readError.
  if (text) made = engine::Template::Parse(*text, name, &why);
  if (!made)
    err << "corvane-client: " << without << ": " << (text ? path + ": " + why : readError.text) << "\n";
  return made;
}

// All or nothing: a file that cannot be read, too many files or a failed bundling gives null and
// one line that starts with `without`. Callers end that text with a colon and a space, because the
// reason follows it directly.
engine::Ref<engine::AssetBundle> ClientBattleViews::ReadFolderBundle(const std::filesystem::path& folder,
                                                                     const char* without, std::ostream& err) {
  namespace fs = std::filesystem;
  constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
  constexpr std::size_t kMaxFiles = 4096;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    err << without << folder.string() << " is no folder\n";
    return {};
  }
  // As the packer reads a bundle folder: "name.kind.json" is the asset
  // "name" of that kind; hidden files are not content.
  std::vector<engine::AssetBundleFile::Input> entries;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
    const std::string file = item.path().filename().string();
    if (file.empty() || file.front() == '.' || !item.is_regular_file()) continue;
    const std::size_t dot = file.find('.');
    // The ending ".json" has 5 characters, and something must stand between the first dot and it.
    // "Foo.json" has its dot at 3 and 3 + 5 reaches its size of 8, so it is skipped as having no
    // kind; "Foo.tex.json" passes with 8 below 12.
    if (dot == std::string::npos || !file.ends_with(".json") || dot + 5 >= file.size()) continue;
    // The test comes before the next file is read, so 4096 files are accepted and the 4097th ends
    // the reading. Files passed over above do not count.
    if (entries.size() == kMaxFiles) {
      err << without << folder.string() << " holds more than " << kMaxFiles << " files\n";
      return {};
    }
    engine::RegularFile::Error readError;
    const std::optional<std::string> text =
        engine::RegularFile::ReadAll(item.path(), {kMaxFileBytes}, &readError);
    if (!text) {
      err << without << readError.text << "\n";
      return {};
    }
    // The kind lies between the first dot and the ending: for "Foo.tex.json" that is 12 - 3 - 1 -
    // 5 = 3 characters, "tex". For "Foo..json" it is empty and becomes "json".
    const std::string kind = file.substr(dot + 1, file.size() - dot - 1 - 5);
    entries.push_back({file.substr(0, dot), kind.empty() ? "json" : kind,
                       engine::AssetBundleFile::Encoding::Json,
                       std::vector<uint8_t>(text->begin(), text->end())});
  }
  // Directory order is unspecified; sorting by name keeps the bundle from depending on it.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  std::string why;
  engine::Ref<engine::AssetBundle> bundle;
  // The failure can come as an exception or as a null bundle with its reason in `why`; both end in
  // the same line below.
  try {
    bundle = engine::AssetBundle::LoadFromMemory(engine::AssetBundleFile::Write(entries), &why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!bundle) err << without << folder.string() << ": " << why << "\n";
  return bundle;
}

engine::Ref<engine::AssetBundle> ClientBattleViews::ReadPawnTemplates(const std::string& streamingAssets,
                                                                      std::ostream& err) {
  return ReadFolderBundle(std::filesystem::path(streamingAssets) / kPawnTemplates,
                          "corvane-client: transformed pawns keep their portrait: ", err);
}

engine::Ref<engine::AssetBundle> ClientBattleViews::ReadPawnStatus(const std::string& streamingAssets,
                                                                   std::ostream& err) {
  return ReadFolderBundle(std::filesystem::path(streamingAssets) / kPawnStatus,
                          "corvane-client: the pawns show no status effects: ", err);
}

void ClientBattleViews::ShowPopups(const std::string& streamingAssets, std::ostream& err) {
  // The active preferences are copied, changed and then set as a whole, so their other values are
  // kept and nobody sees a half-filled set.
  auto popups = std::make_shared<PopupPreferences>(PopupPreferences::Active());
  const auto read = [&](const char* name) {
    return ReadBoardTemplate(streamingAssets, name, "stat changes pop no numbers", err);
  };
  // The four templates are read independently. One that fails writes its own line and leaves its
  // field null, replacing whatever template was active before.
  popups->DamagePopupPlayer = read("PlayerDamagePopup");
  popups->HealPopupPlayer = read("PlayerHealPopup");
  popups->DamagePopup = read("PawnDamagePopup");
  popups->HealPopup = read("PawnHealPopup");
  PopupPreferences::SetActive(std::move(popups));
}

void ClientBattleViews::ShowFizzles(const std::string& streamingAssets, std::ostream& err) {
  const engine::Ref<engine::GameObject> made =
      ReadBoardTemplate(streamingAssets, "FizzleVFX", "a failed effect shows no fizzle", err);
  const engine::Ref<engine::ParticleSystem> effect =
      made ? made->GetComponent<engine::ParticleSystem>() : engine::Ref<engine::ParticleSystem>();
  // This speaks only when the template was read but carries no particle system; a template that
  // was not read has already been reported.
  if (made && !effect) err << "corvane-client: a failed effect shows no fizzle: FizzleVFX has no particles\n";
  auto tuning = std::make_shared<CardTweaker>(CardTweaker::Active());
  // Pawns, artifacts and cards share the one effect. If it is null, all three are cleared.
  tuning->PawnFizzleVFX = tuning->ArtifactFizzleVFX = tuning->CardFizzleVFX = effect;
  CardTweaker::SetActive(std::move(tuning));
}

void ClientBattleViews::UseInspectTuning(const std::string& path, std::ostream& err) {
  try {
    // Reading comes first and throws on any fault, so a bad file leaves both the tooltip kinds and
    // the active tuning untouched.
    auto tuning = std::make_shared<CardInspectPreferences>(ReadInspectTuning(path));
    // The kinds are copied out before the move below, after which `tuning` no longer points at
    // anything.
    InspectUtils::TooltipPrefabs() = tuning->TooltipPrefabs;
    CardInspectPreferences::SetActive(std::move(tuning));
  } catch (const std::exception& e) {
    err << "corvane-client: the card inspect keeps its default tuning: " << e.what() << "\n";
  }
}

BattleHubTimings ClientBattleViews::ReadHubTimings(BattleHubTimings timings,
                                                   const std::string& streamingAssets, std::ostream& err) {
  // Works on its own copy of the timings: the values passed in are the base, the UI preferences
  // are read over them, then the audio preferences.
  timings.ReadFrom(*BattleTuning<UIPreferences>(streamingAssets, "UIPreferences", err));
  timings.ReadFrom(*BattleTuning<AudioPreferences>(streamingAssets, "AudioPreferences", err));
  return timings;
}

engine::Ref<TargettingPreferences> ClientBattleViews::ReadTargetingTuning(const std::string& path,
                                                                          std::ostream& err) {
  // Reads the given file directly; unlike ReadHubTimings it does not ask the application's
  // preferences first.
  return ReadBattleTuning<TargettingPreferences>(path, "TargettingPreferences", err);
}

engine::Ref<CardOverlayPreferences> ClientBattleViews::ReadOverlayTuning(const std::string& path,
                                                                         std::ostream& err) {
  return ReadBattleTuning<CardOverlayPreferences>(path, "CardOverlayPreferences", err);
}

// The stream is kept by reference and written to in ShowOn as well, so it has to outlive these
// views. The inspect tuning and the rarity icons are put in force here, before any battle is
// shown.
ClientBattleViews::ClientBattleViews(const std::string& streamingAssets, std::ostream& err,
                                     std::optional<SharedConstants::MatchType> matchType)
    : _streamingAssets(streamingAssets),
      _handLayout(streamingAssets + "/board/HandLayoutTweaker.json"),
      _err(err),
      _matchType(matchType),
      _cards(ContentCardPools::LoadFolders(BattleCardViews::CardFolders(streamingAssets))) {
  UseInspectTuning(streamingAssets + "/board/CardInspectPreferences.json", err);
  UseRarityIcons(streamingAssets + "/Preferences/CardRarityPreferences.json", err);
}

void ClientBattleViews::UseRarityIcons(const std::string& path, std::ostream& err) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    // The assignment happens only after the file has been opened, parsed and read; a failure at
    // any of these throws first and leaves the earlier preferences standing.
    CardDesignProperties::rarityPreferences() = CardRarityPreferences::Read(boost::json::parse(text.str()));
  } catch (const std::exception& e) {
    err << "corvane-client: the cards show no rarity icons: " << e.what() << "\n";
  }
}

void ClientBattleViews::StartSoundOnTheContentsTable() {
  // A sound layer that already runs is kept with its table. This also makes the call harmless when
  // a second battle is shown.
  if (engine::AudioMiddleware::IsInitialized()) return;
  constexpr std::uintmax_t kMaxTableBytes = 1 << 20;
  const std::string path = _streamingAssets + "/" + std::string(kSoundBankTable);
  engine::RegularFile::Error readError;
  const std::optional<std::string> table = engine::RegularFile::ReadAll(path, {kMaxTableBytes}, &readError);
  // Without the table the layer is not started, so a later ShowOn finds it uninitialized and tries
  // again.
  if (!table) {
    _err << "corvane-client: the battle's sounds and banks are unknown: " << readError.text << "\n";
    return;
  }
  engine::AudioInitSettings settings;
  settings.eventTable = *table;
  if (const engine::AudioResult r = engine::AudioMiddleware::Init(settings);
      r != engine::AudioResult::Success)
    _err << "corvane-client: the audio layer did not start on " << path << ": " << engine::ToString(r)
         << "\n";
}

void ClientBattleViews::ShowOn(HeadlessBattle& battle) {
  // The hub's views come first because they make the board; Board() is null when none was made,
  // and then no portrait cameras are needed.
  ShowOn(battle.Hub());
  // A battle run alone has no arena, whose portrait cameras the match entry
  // gives the heroes in the road.
  if (BattleBoard* board = Board()) ShowPortraitsWithoutArena(*board);
}

void ClientBattleViews::ShowOn(ClientStateBehaviour& hub) {
  // This snapshot must be taken before anything is made: HideWithTheBattleScene treats every root
  // missing from it as one of these views.
  const std::vector<engine::Ref<engine::GameObject>> before =
      engine::SceneManager::GetActiveScene().GetRootGameObjects();
  _cards.ShowOn(hub);
  hub.SetTimings(ReadHubTimings(hub.UIPrefs(), _streamingAssets, _err));
  // The tuning asset is read on the battle's engine, which owns it.
  std::string why;
  BattleBoard::Setup setup;
  // Both hands share one tuning asset. If it does not load, `why` holds the reason and the battle
  // goes on without the fan.
  setup.LocalHand = setup.RemoteHand = HandLayoutTweaker::Load(_handLayout, why);
  if (!setup.LocalHand) _err << "corvane-client: the hands show no fan: " << why << "\n";
  setup.Status =
      ReadBoardTemplate(_streamingAssets, "PlayerStatus", "the sides show neither mana nor health", _err);
  ShowPopups(_streamingAssets, _err);
  ShowFizzles(_streamingAssets, _err);
  ShowPawnTuning(_streamingAssets + "/board/PawnLayoutTweaker.json", _err);
  // The pawns are copies of the content's templates, unless the running
  // application's container holds them.
  const engine::Ref<PawnContainer> container = DynamicRef<>::FindByType<PawnContainer>();
  // An empty container counts as none. The bundle is kept in a member, so it is read once for
  // these views, and tried again for the next battle only if it failed.
  if (!container || container->GetList().empty()) {
    if (!_pawnTemplates) _pawnTemplates = ReadPawnTemplates(_streamingAssets, _err);
    if (_pawnTemplates)
      setup.PawnTemplates = [bundle =
                                 _pawnTemplates](std::string_view definition) -> engine::Ref<AgentProxy> {
        // The lambda holds its own reference to the bundle. A definition that the bundle lacks, or
        // whose template has no AgentProxy, gives null.
        const engine::Ref<engine::GameObject> found =
            bundle ? bundle->LoadAsset<engine::GameObject>(definition) : engine::Ref<engine::GameObject>();
        return found ? found->GetComponent<AgentProxy>() : engine::Ref<AgentProxy>();
      };
  }
  // The pawns' status effects, read once for every battle of these views.
  if (!_pawnStatus) _pawnStatus = ReadPawnStatus(_streamingAssets, _err);
  if (_pawnStatus) {
    // The tuning and the markers are looked up separately, so one may be missing, with its line,
    // while the other is used.
    setup.StatusTuning = _pawnStatus->LoadAsset<PawnStatusVFXPreferences>(kStatusTuning);
    setup.StatusMarkers = _pawnStatus->LoadAsset<engine::GameObject>(kStatusMarkers);
    const std::string folder = _streamingAssets + "/" + std::string(kPawnStatus);
    if (!setup.StatusTuning)
      _err << "corvane-client: the pawns show no status icons or effects: " << folder << " holds no "
           << kStatusTuning << "\n";
    if (!setup.StatusMarkers)
      _err << "corvane-client: the pawns show no status markers: " << folder << " holds no " << kStatusMarkers
           << "\n";
  }
  // Emplacing destroys the board views of an earlier battle before the new ones are made, and
  // `setup` is used up by the move.
  _board.emplace(_cards, std::move(setup));
  _board->ShowOn(hub);
  if (BattleBoard* board = _board->Board()) {
    ShowHeroAttention(_cards, *board);
    // The heroes play the battle's moments on the scene's reaction player,
    // else on one of the content's reactions.
    _heroes.emplace(hub, *board);
    // The scene's own reaction player is preferred, and Reactions.json is read only when there is
    // none. Problems found in that file are reported one per line.
    engine::Ref<ReactionPlayer> reactions = ReactionPlayer::Current();
    std::vector<std::string> problems;
    if (!reactions)
      reactions = MakeBattleReactionPlayer(*board, _streamingAssets + "/board/Reactions.json", problems);
    for (const std::string& problem : problems) _err << "corvane-client: reactions: " << problem << "\n";
    // The player is set before the heroes are shown, so they have it from their first moment on
    // the hub.
    _heroes->SetReactionPlayer(reactions);
    _heroes->ShowOn(hub);
    // The graph tasks raise the heroes' character events through them, while
    // these views last.
    if (DynamicRefService* refs = DynamicRefService::Live())
      refs->ProvideShared<ICharacterEvents>(
          [events = std::weak_ptr<ICharacterEvents>(_heroes->CharacterEvents())] { return events.lock(); });
  }
  // The steps that follow ask `_input` for its effects, overlay faces and controller, so it is
  // bound to the hub before them.
  _input.Bind(hub);
  // The reticle's tip and trail, its offset and tip scales, and the choice
  // overlays' scales.
  if (_input.Effects()) {
    engine::Ref<TargettingPreferences> targeting =
        ReadTargetingTuning(_streamingAssets + "/board/TargettingPreferences.json", _err);
    // The targeting asset exists even when its file failed, so the templates can be set on it
    // directly. Either may be null, and then the reticle lacks that part.
    targeting->Tip = ReadBoardTemplate(_streamingAssets, "ReticleTip", "the reticle shows a bare tip", _err);
    targeting->TrajectoryPrefab =
        ReadBoardTemplate(_streamingAssets, "ReticleTrajectory", "the reticle shows no trail", _err);
    _input.Effects()->TargetPrefs = targeting;
  }
  if (const engine::Ref<CardOverlayForSelection> faces = _input.OverlayFaces())
    faces->_cardOverlayPreferences =
        ReadOverlayTuning(_streamingAssets + "/board/CardOverlayPreferences.json", _err);
  engine::Ref<GameplayNue> tutorial;
  if (_matchType) {
    // The tutorial controller decides which moves the lesson allows; the
    // input refuses the others before anything is sent.
    tutorial = &hub.EnableNUE<GameplayNue>(*_matchType);
    // The controller gets the address of the tutorial's limits, not a copy, so it sees them change
    // as the lesson moves on; the tutorial must therefore live as long as the controller uses
    // them.
    _input.Input()->Controller().SetTutorial(&tutorial->CurrentInputLimits());
  }
  // The HUD is made after the tutorial has been enabled, and every later use of its options button
  // checks for a missing HUD first.
  const engine::Ref<BattleHud> hud = ShowBattleHud(hub);
  _input.ShowMulliganOn(hud);
  // With no dialog open, the back key presses the options button.
  if (engine::EventSystem* events = engine::EventSystem::current(); events && hud && hud->OptionsButton)
    if (const auto module = events->GetComponent<EventSystems::DialogInputModule>())
      module->_cancelButton = engine::Ref<engine::GameObject>(&hud->OptionsButton->gameObject());
  // The tutorial hides the options button while its battle may not be quit.
  if (tutorial && hud && hud->OptionsButton) {
    // The tutorial gets the button so that it can show or hide it later; in NUE mode it starts
    // hidden.
    tutorial->Refs.QuitGameButton = engine::Ref<engine::GameObject>(&hud->OptionsButton->gameObject());
    if (GameplayNue::InNueMode) hud->OptionsButton->gameObject().SetActive(false);
  }
  // The heroes' infos give the HUD their emotes; the sound layer plays voice
  // lines and the turn's sounds.
  std::vector<std::string> heroProblems;
  auto heroes = LoadHeroInfos(_streamingAssets + "/downloadable/wayrider_info", heroProblems);
  for (const std::string& problem : heroProblems) _err << "corvane-client: hero info: " << problem << "\n";
  // The sound layer is started before the heroes and sounds are put on the HUD, so they find it
  // running with its event table.
  StartSoundOnTheContentsTable();
  std::string audioError;
  // The hero infos are moved into the call, so they must not be used after this line. Without a
  // HUD they are loaded but go nowhere.
  if (hud && !ShowBattleHeroesAndSound(*hud, std::move(heroes), audioError))
    _err << "corvane-client: " << audioError << "\n";
  // The inspector needs the HUD as its canvas and the bound input for the rows and hero hovers, so
  // it comes after both.
  ShowBattleInspect(hud, _cards, _input);
  // This comes last because it picks up the roots that exist by now; a root made after it would
  // not be registered.
  HideWithTheBattleScene(before);
}

}  // namespace Corvane

// The class sits in an unnamed namespace and can be named only within this source file, so its
// registration has to stand here.
ENGINE_TYPE(Corvane::BattlePortraitCameras, engine::Behaviour);
