// The main-menu hub's scenes: "HUD" (the hub camera, its HUD with the player
// panel, and the view models the menus share) and its main-menu island with
// the play panel; and the battle scene the hub's play leads to. The menu
// director, the rewards flow (with its rewards, quest progress and league
// promotion dialogs) and the hero selection screen become findable by type
// when a hub holds them. The hub carries the menu tutorial's view; the main
// menu's play and heroes buttons are held behind the tutorial's gates.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Scripts/User/DisplayName.h"
#include "app/AssetLoader.h"
#include "app/DynamicRefTarget.h"
#include "app/Localization.h"
#include "audio/MultiCardPresentationVOManager.h"
#include "battle/link/BattleLink.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/CameraFitting.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/scene/UILayout.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "cards/view/CardLoader.h"
#include "cards/view/InspectContextButton.h"
#include "cards/view/InspectViewArea.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/InspectViewSections.h"
#include "cards/view/TooltipCache.h"
#include "client/ClientBattleViews.h"
#include "client/ClientScenes.h"
#include "client/ViewModelServices.h"
#include "collection/CollectionDetailsSection.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditInspectActions.h"
#include "decks/DeckEditScene.h"
#include "decks/DeckFeedBadge.h"
#include "decks/DeckViewModel.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/Matchmaker.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/ModeSelectDialog.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueManager.h"
#include "progression/leagues/LeaguePromotionDialog.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/leagues/OutroLeagueProgress.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestProgressDialog.h"
#include "progression/quests/QuestTile.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerListener.h"
#include "rewards/PostMatchRewards.h"
#include "rewards/PostMatchScreens.h"
#include "rewards/RewardsDialog.h"
#include "rewards/RewardsFlow.h"
#include "rewards/VfxController.h"
#include "store/InsufficientFundsDialog.h"
#include "store/StoreConfigViewModel.h"
#include "store/StoreConfirmationDialog.h"
#include "store/StoreHUDRefs.h"
#include "tutorial/FeatureControl.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/MetaNueView.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuEnvironRoot.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/OptionsMenuDialog.h"
#include "ui/OutroScreen.h"
#include "ui/PlayerData.h"
#include "ui/ScreenTimeoutBehavior.h"
#include "ui/StandardDialogs.h"
#include "ui/TrimmedCanvasScaler.h"
#include "ui/WayriderModelSwap.h"
#include "ui/WayriderSelectionScreen.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {

namespace {

constexpr const char* kHubScenesTag = "HubScenes";
// Over the hub's canvases (the HUD at 0, the hero screen's deck column at
// 10), under the dialog stack's.
constexpr int32_t InspectWindowSortingOrder = 50;

// The scene's template instantiated under its own name; a placeholder root
// with an error line when the built-in resources lack it.
engine::Ref<engine::GameObject> FromTemplate(engine::Scene scene) {
  const std::string name = scene.name();
  engine::Ref<engine::GameObject> sceneTemplate = engine::Resources::Load<engine::GameObject>(name);
  if (!sceneTemplate) {
    Tolvar::Log::Error(kHubScenesTag, "The built-in resources hold no " + name + " scene");
    ClientScenes::BuildPlaceholder(scene);
    return {};
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*sceneTemplate);
  root->SetName(name);
  return root;
}

// Every component of type T under root becomes findable by type once the
// application has started.
template <class T>
void MakeFindable(const engine::Ref<engine::GameObject>& root) {
  for (const engine::Ref<T>& component : root->template GetComponentsInChildren<T>(true))
    component->gameObject().template AddComponent<DynamicRefTarget>()->Ref = component;
}

// The events' art map of the events bundle; none (with one error line) when
// the bundle is not open or lacks it: the events then show without art.
engine::Ref<RunBasedEvents::EventTexturePackAssetMapping> EventArtMap() {
  const engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  std::string why = "no asset loader";
  if (loader) {
    try {
      if (auto map = loader->Load<RunBasedEvents::EventTexturePackAssetMapping>(
              AssetLoader::MirelleAssetBundle::Events, "EventTexturePacks"))
        return map;
      why = "the events bundle has no EventTexturePacks";
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  Tolvar::Log::Error(kHubScenesTag, "The events show without their art: " + why);
  return {};
}

// Each events view model of the hub gets its loader, filling a list of its
// own and loading the art the map names.
void ComposeEvents(const engine::Ref<engine::GameObject>& root) {
  for (const engine::Ref<RunBasedEvents::RunBasedEventsViewModel>& events :
       root->GetComponentsInChildren<RunBasedEvents::RunBasedEventsViewModel>(true)) {
    if (events->_runBasedEventsLoader) continue;
    auto loader = events->gameObject().AddComponent<RunBasedEvents::RunBasedEventsLoader>();
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    loader->_eventTexturePackAssetMapping = EventArtMap();
    events->_runBasedEventsLoader = loader;
  }
}

// A built-in template's component; none (with one error line naming what
// goes missing) when the built-in resources lack it.
template <class T>
engine::Ref<T> BuiltinDialog(const char* name, const char* without) {
  engine::Ref<T> loaded = engine::Resources::Load<T>(name);
  if (!loaded)
    Tolvar::Log::Error(kHubScenesTag, "The built-in resources hold no " + std::string(name) + ": " + without);
  return loaded;
}

// The inspect window the hub's card inspections open (the store's card
// offers, the collection, the deck editor): the card, its details,
// tooltips, a text line, an item, the action and the deck editor's actions,
// hidden until an inspection shows it.
engine::Ref<InspectViewDialog> BuildInspectDialog(const engine::Ref<engine::GameObject>& root) {
  using SectionType = InspectView::SectionType;
  auto child = [](engine::Transform& parent, const char* name) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->transform().SetParent(&parent, false);
    return g;
  };
  engine::Ref<engine::GameObject> window = child(root->transform(), "InspectDialog");
  // The window is drawn and hit-tested on a canvas of its own, laid out as
  // the dialogs are, over the hub's bars, its islands and the deck editor
  // and under the dialog stack (the craft's confirmation opens over it).
  // Its surface dims the screen behind the sections; a tap on it closes
  // the window.
  const engine::Ref<engine::RectTransform> area = window->AddComponent<engine::RectTransform>();
  area->SetAnchorMin({0.0f, 0.0f});
  area->SetAnchorMax({1.0f, 1.0f});
  area->SetSizeDelta({0.0f, 0.0f});
  const engine::Ref<engine::Canvas> canvas = window->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(InspectWindowSortingOrder);
  const engine::Ref<TrimmedCanvasScaler> scaler = window->AddComponent<TrimmedCanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920.0f, 1080.0f};
  scaler->matchWidthOrHeight = 1.0f;
  window->AddComponent<engine::GraphicRaycaster>();
  window->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  engine::Ref<InspectViewDialog> dialog = window->AddComponent<InspectViewDialog>();
  dialog->_content = engine::Ref<engine::Transform>(&child(window->transform(), "Main")->transform());
  // Each section a box laid out to its content; the secondary area (the
  // tooltips) a column at the screen's right on a canvas of its own over
  // the dialogs, scrolling when the tooltips are taller than the screen.
  if (const engine::Ref<engine::GameObject> section =
          engine::Resources::Load<engine::GameObject>("InspectSection"))
    dialog->_sectionWrapperPrefab = section;
  else
    Tolvar::Log::Error(kHubScenesTag,
                       "The built-in resources hold no InspectSection: the inspect window's "
                       "sections are not laid out");
  const engine::Ref<InspectViewArea> column =
      BuiltinDialog<InspectViewArea>("InspectTooltipColumn", "the inspect window's tooltips are not drawn");
  const engine::Ref<InspectViewArea> shown =
      column ? engine::Instantiate(*column, &window->transform(), false) : engine::Ref<InspectViewArea>();
  if (shown && shown->Content) {
    dialog->_secondaryContainer = engine::Ref<engine::GameObject>(&shown->gameObject());
    dialog->_secondaryContent = engine::Ref<engine::Transform>(&shown->Content->transform());
  } else {
    dialog->_secondaryContainer = child(window->transform(), "SecondaryColumn");
    dialog->_secondaryContent = engine::Ref<engine::Transform>(
        &child(dialog->_secondaryContainer->transform(), "Secondary")->transform());
  }
  dialog->_secondaryContainer->SetActive(false);
  dialog->_loadingCircle = child(window->transform(), "Spinner");
  auto content = [&](SectionType type, const char* name) {
    engine::Ref<engine::GameObject> g = child(*dialog->_content, name);
    dialog->_sectionContent[type] = g;
    return g;
  };
  auto card = content(SectionType::Card, "Card")->AddComponent<InspectViewCardSection>();
  card->Loader = card->gameObject().AddComponent<CardLoader>();
  // The copies owned and, for a craftable card, its price, the player's
  // stock and the craft or the request to the team.
  if (const engine::Ref<CollectionDetailsSection> details = BuiltinDialog<CollectionDetailsSection>(
          "CollectionDetailsSection", "the inspect window shows no copies owned and offers no craft")) {
    engine::Ref<CollectionDetailsSection> shown =
        engine::Instantiate(*details, dialog->_content.get(), false);
    shown->gameObject().SetName("Details");
    dialog->_sectionContent[SectionType::CollectionDetails] =
        engine::Ref<engine::GameObject>(&shown->gameObject());
  } else {
    content(SectionType::CollectionDetails, "Details")->AddComponent<InspectViewCollectionDetailsSection>();
  }
  auto action = content(SectionType::SimpleAction, "Action")->AddComponent<InspectViewSimpleActionSection>();
  action->_actionPrefab =
      BuiltinDialog<InspectContextButton>("InspectActionButton", "the inspect window's action has no button");
  auto tips = content(SectionType::Tooltip, "Tooltips")->AddComponent<InspectViewToolTipSection>();
  tips->gameObject().AddComponent<engine::RectTransform>();
  const engine::Ref<engine::VerticalLayoutGroup> stack =
      tips->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  stack->SetSpacing(12.0f);
  stack->SetChildControlWidth(true);
  stack->SetChildControlHeight(true);
  stack->SetChildForceExpandHeight(false);
  tips->gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  tips->_content = engine::Ref<engine::Transform>(&tips->transform());
  tips->_tooltips = tips->gameObject().AddComponent<TooltipCache>();
  content(SectionType::Sku, "Item");
  // The deck editor's inspect: the copies in the edited deck beside its
  // icon, and remove, craft and add, in that order, in a row a finger meets.
  auto deckEdit = content(SectionType::DeckEdit, "DeckEdit")->AddComponent<DeckEditInspectActions>();
  deckEdit->gameObject().AddComponent<engine::RectTransform>()->SetSizeDelta({640.0f, 110.0f});
  const engine::Ref<engine::LayoutElement> row = deckEdit->gameObject().AddComponent<engine::LayoutElement>();
  row->SetPreferredWidth(640.0f);
  row->SetPreferredHeight(110.0f);
  auto place = [&](const char* name, float x, engine::Vector2 size) {
    engine::Ref<engine::GameObject> g = child(deckEdit->transform(), name);
    const engine::Ref<engine::RectTransform> rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({x, 0.0f});
    rect->SetSizeDelta(size);
    return g;
  };
  auto button = [&](const char* name, float x, float width, const std::string& label,
                    void (DeckEditInspectActions::*click)()) {
    engine::Ref<engine::GameObject> g = place(name, x, {width, 90.0f});
    g->AddComponent<engine::Image>()->SetColor({0.16f, 0.22f, 0.34f, 1.0f});
    engine::Ref<engine::Button> b = g->AddComponent<engine::Button>();
    b->onClick.AddListener(deckEdit.get(), [owner = deckEdit, click] {
      if (owner) (owner.get()->*click)();
    });
    engine::Ref<engine::GameObject> caption = child(g->transform(), "Label");
    const engine::Ref<engine::RectTransform> area = caption->AddComponent<engine::RectTransform>();
    area->SetAnchorMin({0.0f, 0.0f});
    area->SetAnchorMax({1.0f, 1.0f});
    area->SetSizeDelta({0.0f, 0.0f});
    const engine::Ref<engine::UiMeshText> text = caption->AddComponent<engine::UiMeshText>();
    text->SetRaycastTarget(false);
    text->SetFontSize(34.0f);
    text->SetText(label);
    return b;
  };
  deckEdit->_removeButton = button("Remove", -110.0f, 130.0f, "-", &DeckEditInspectActions::OnRemoveClicked);
  deckEdit->_spacer1 = place("Spacer1", -35.0f, {20.0f, 90.0f});
  deckEdit->_craftButton = button("Craft", 70.0f, 190.0f, Localization::GetLocalizedString("craft_button"),
                                  &DeckEditInspectActions::OnCraftClicked);
  deckEdit->_spacer2 = place("Spacer2", 175.0f, {20.0f, 90.0f});
  deckEdit->_addButton = button("Add", 250.0f, 130.0f, "+", &DeckEditInspectActions::OnAddClicked);
  deckEdit->_deckCountText = place("Count", -230.0f, {80.0f, 60.0f})->AddComponent<engine::UiMeshText>();
  deckEdit->_deckCountText->SetRaycastTarget(false);
  deckEdit->_inDeckIcon = place("InDeck", -290.0f, {40.0f, 40.0f})->AddComponent<engine::Image>();
  deckEdit->_inDeckIcon->SetRaycastTarget(false);
  auto line = content(SectionType::TextLine, "TextLine")->AddComponent<InspectViewTextLineSection>();
  line->_content = child(line->transform(), "Line")->AddComponent<engine::UiMeshText>();
  window->SetActive(false);
  return dialog;
}

// The post-match rewards' dialogs: the rewards dialog the locker listener
// and the league promotion hand out their lockers through, the quest
// progress popups and the promotion celebration.
void ComposeRewards(const engine::Ref<engine::GameObject>& root) {
  const std::vector<engine::Ref<RewardsFlow>> flows = root->GetComponentsInChildren<RewardsFlow>(true);
  const std::vector<engine::Ref<WayriderSelectionScreen_Portrait>> heroScreens =
      root->GetComponentsInChildren<WayriderSelectionScreen_Portrait>(true);
  if (flows.empty() && heroScreens.empty()) return;
  const engine::Ref<RewardsDialog> rewards =
      BuiltinDialog<RewardsDialog>("RewardsDialog", "the lockers' rewards are not shown");
  for (const engine::Ref<WayriderSelectionScreen_Portrait>& screen : heroScreens) {
    // The hero selection screen shows the influence lockers' rewards when it shows.
    if (!screen->_rewardsDialog) screen->_rewardsDialog = rewards;
    // A recruit offer the player cannot pay for says so, as in the store.
    if (screen->_confirmationDialog && !screen->_confirmationDialog->_insufficientFundsDialogPrefab)
      screen->_confirmationDialog->_insufficientFundsDialogPrefab = BuiltinDialog<InsufficientFundsDialog>(
          "InsufficientFundsDialog", "a recruit offer the player cannot pay for says nothing");
  }
  engine::Ref<QuestProgressDialog> quests =
      BuiltinDialog<QuestProgressDialog>("QuestProgressDialog", "the quests' progress is not shown");
  if (quests && !quests->_questPrefab)
    quests->_questPrefab = BuiltinDialog<Quest>("QuestTile", "the quests' progress shows no quests");
  engine::Ref<LeaguePromotionDialog> promotion =
      BuiltinDialog<LeaguePromotionDialog>("LeaguePromotionDialog", "league promotions are not shown");
  if (promotion && !promotion->_rewardsDialogPrefab) promotion->_rewardsDialogPrefab = rewards;
  // The trophies the flow lands in the league points banner after a match.
  const engine::Ref<VfxController> trophies =
      flows.empty()
          ? engine::Ref<VfxController>()
          : BuiltinDialog<VfxController>("TrophyPointsVfx", "the league points won show no trophies");
  for (const engine::Ref<RewardsFlow>& flow : flows) {
    if (!flow->_gainTrophyPointsVfxPrefab) flow->_gainTrophyPointsVfxPrefab = trophies;
    if (!flow->_lossTrophyPointsVfxPrefab) flow->_lossTrophyPointsVfxPrefab = trophies;
    if (!flow->_lockerListener) flow->_lockerListener = flow->gameObject().GetComponent<LockerListener>();
    if (!flow->_lockerListener)
      Tolvar::Log::Error(kHubScenesTag, "The rewards flow has no locker listener: the lockers are not shown");
    else if (!flow->_lockerListener->_dialogPrefab)
      flow->_lockerListener->_dialogPrefab = rewards;
    if (!flow->questDialog) flow->questDialog = quests;
    if (!flow->_leaguePromotionDialog) flow->_leaguePromotionDialog = promotion;
  }
}

// The hero screen's own canvas (its deck column) is drawn in the hub's world
// over the main menu island, as the islands' canvases are; its back button
// leaves the screen.
void ComposeHeroScreen(const engine::Ref<engine::GameObject>& root) {
  for (const engine::Ref<WayriderSelectionScreen_Portrait>& screen :
       root->GetComponentsInChildren<WayriderSelectionScreen_Portrait>(true)) {
    if (!screen->_canvas) continue;
    if (const engine::Ref<engine::Canvas> canvas =
            screen->_canvas->gameObject().GetComponent<engine::Canvas>())
      canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::Transform* back = screen->_canvas->transform().Find("Back");
    const engine::Ref<engine::Button> button =
        back ? back->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!button) {
      Tolvar::Log::Error(kHubScenesTag, "The hero screen has no back button: a player cannot leave it");
      continue;
    }
    button->onClick.AddListener(screen.get(), [owner = screen] {
      if (owner) owner->OnBackButtonPressed();
    });
  }
}

// The menu tutorial's view over the hub's menus, from its built-in
// template: it shows the application's tutorial steps while the hub is up.
void ComposeTutorialView(const engine::Ref<engine::GameObject>& root) {
  const engine::Ref<MetaNueView> view =
      BuiltinDialog<MetaNueView>("MetaNueView", "the menu tutorial shows no steps");
  if (!view) return;
  engine::Ref<MetaNueView> made = engine::Instantiate(*view, &root->transform());
  made->gameObject().SetName("MetaNueView");
}

// The main menu's buttons: play presses the play panel, heroes opens the
// hero screen (bound by the menu's references); the tutorial's gates hold
// each behind its menu-state bit and point at them.
void ComposeMainMenuGates(const engine::Ref<engine::GameObject>& root) {
  const auto button = [&](const char* path) {
    engine::Transform* t = root->transform().Find(path);
    engine::Ref<engine::Button> b =
        t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    if (!b)
      Tolvar::Log::Error(kHubScenesTag,
                         std::string("The main menu has no button ") + path + ": it is not gated");
    return b;
  };
  using MS = SharedConstants::MenuState;
  using L = Note::PointerLocation;
  engine::Ref<FeatureControl> gates = root->AddComponent<FeatureControl>();
  const std::pair<const char*, std::pair<MS, L>> controls[] = {
      {"PlayPanel", {MS::Play, L::PlayButton}},
      {"HeroesButton", {MS::WayriderSelect, L::WayriderSelectButton}},
  };
  engine::Ref<engine::Button> play;
  for (const auto& [path, gate] : controls) {
    const engine::Ref<engine::Button> b = button(path);
    if (!b) continue;
    if (gate.first == MS::Play) play = b;
    gates->ButtonLocks.push_back({gate.first, b});
    gates->PointerLocations.push_back(
        {gate.second, Note::StyleType::PointerDown, engine::Ref<engine::Transform>(&b->transform())});
  }
  const engine::Ref<ActivateDisplayNameMenu> panel =
      play ? play->gameObject().GetComponent<ActivateDisplayNameMenu>()
           : engine::Ref<ActivateDisplayNameMenu>();
  if (panel)
    play->onClick.AddListener(panel.get(), static_cast<void (ActivateDisplayNameMenu::*)()>(
                                               &ActivateDisplayNameMenu::ValidateAndPlay));
}

// The main menu's settings button opens the options menu for the player
// the hub's player panel shows; the menu calls the services it is given.
void ComposeSettingsButton(const engine::Ref<engine::GameObject>& root) {
  engine::Transform* t = root->transform().Find("SettingsButton");
  const engine::Ref<engine::Button> button =
      t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!button) {
    Tolvar::Log::Error(kHubScenesTag,
                       "The main menu has no settings button: the options menu cannot be opened");
    return;
  }
  const engine::Ref<OptionsMenuDialog> menu =
      BuiltinDialog<OptionsMenuDialog>("OptionsMenuDialog", "the settings button opens nothing");
  if (!menu) return;
  GiveServices(*menu);
  button->onClick.AddListener(button.get(), [menu] {
    if (!menu) return;
    if (const engine::Ref<PlayerData> player = DynamicRef<>::FindByType<PlayerData>())
      menu->ShowOptionsMenu(*player);
    else
      menu->Show({});
  });
}

// The main menu's button at `path` presses `press` of the T beside it.
template <class T>
void BindMenuButton(const engine::Ref<engine::GameObject>& root, const char* path, void (T::*press)()) {
  engine::Transform* t = root->transform().Find(path);
  const engine::Ref<engine::Button> button =
      t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  const engine::Ref<T> component = button ? button->gameObject().GetComponent<T>() : engine::Ref<T>();
  if (!component) {
    Tolvar::Log::Error(kHubScenesTag, std::string("The main menu has no ") + path + ": it opens nothing");
    return;
  }
  button->onClick.AddListener(component.get(), [component, press] {
    if (component) (component.get()->*press)();
  });
}

// The main menu's ways into the play modes: the mode button opens the mode
// dialog, the active event's button opens that event, the training banner
// the training dialog.
void ComposeModeButtons(const engine::Ref<engine::GameObject>& root) {
  BindMenuButton(root, "ModeButton", &RunBasedEvents::ChangeDialogButton::OnClicked);
  BindMenuButton(root, "EventsButton", &RunBasedEvents::EventsButton::OnClicked);
  BindMenuButton(root, "TrainingBanner", &TrainingModeBannerButton::OnClicked);
}

// The main menu's league widget opens the league screen; the rewards flow
// of the hub refreshes it after a match.
void ComposeLeagueWidget(const engine::Ref<engine::GameObject>& root) {
  BindMenuButton(root, "LeagueButton", &LeagueManager::OpenLeagueOrChestDialogue);
  const engine::Ref<LeagueManager> widget = root->GetComponentInChildren<LeagueManager>(true);
  if (!widget) return;
  for (const engine::Ref<RewardsFlow>& flow : engine::FindObjectsOfType<RewardsFlow>(true))
    if (!flow->_leagueManager) flow->_leagueManager = widget;
}

// The main menu's quest button opens the quest dialog or the forge selector.
void ComposeQuestButton(const engine::Ref<engine::GameObject>& root) {
  BindMenuButton(root, "QuestButton", &ForgeQuestManager::OpenQuestForgeDialogue);
}

// The hub's bottom bar: button i moves the hub to island i of its list.
void ComposeBottomBar(const engine::Ref<engine::GameObject>& root) {
  for (const engine::Ref<MenuSlide>& slide : root->GetComponentsInChildren<MenuSlide>(true))
    for (size_t i = 0; i < slide->HUDButtons.size() && i < slide->SceneNames.size(); ++i) {
      const engine::Ref<HUDButtonEnlarger>& entry = slide->HUDButtons[i];
      engine::Ref<engine::Button> button =
          entry ? entry->GetComponentInChildren<engine::Button>() : engine::Ref<engine::Button>();
      if (!button) {
        Tolvar::Log::Error(kHubScenesTag, "The hub's bottom bar has no button for " + slide->SceneNames[i]);
        continue;
      }
      button->onClick.AddListener(&*slide, [hub = slide, name = slide->SceneNames[i]] {
        if (hub) hub->SnapToMenu(name);
      });
    }
}

// The top bar's gems take the player to the store's gems.
void ComposeStoreJumps(const engine::Ref<engine::GameObject>& root) {
  engine::Transform* t = root->transform().Find("HUDCanvas/TopHUD/PlayerPanel/Gems");
  const engine::Ref<engine::Button> button =
      t ? t->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  const engine::Ref<StoreSectionJump> jump =
      button ? button->gameObject().GetComponent<StoreSectionJump>() : engine::Ref<StoreSectionJump>();
  const engine::Ref<MenuSlide> hub = root->GetComponentInChildren<MenuSlide>(true);
  if (!jump || !hub) {
    Tolvar::Log::Error(kHubScenesTag, "The top bar's gems lead nowhere: no button, store jump or hub");
    return;
  }
  button->onClick.AddListener(jump.get(), [jump, hub] {
    if (hub) hub->SnapToMenu(InsufficientFundsDialog::StoreIsland);
    // The section that sells a currency is named after it.
    if (jump) jump->JumpToStoreSection("Gems");
  });
}

}  // namespace

engine::SceneBuilder ClientScenes::GivingServices(void (*build)(engine::Scene)) {
  return [build](engine::Scene scene) {
    build(scene);
    for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects()) GiveServicesBelow(*root);
  };
}

void ClientScenes::BuildHUD(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = FromTemplate(scene);
  if (!root) return;
  MakeFindable<InventoryViewModel>(root);
  MakeFindable<UI::Store::StoreConfigViewModel>(root);
  MakeFindable<ProgressionViewModel>(root);
  MakeFindable<LeagueViewModel>(root);
  MakeFindable<QuestViewModel>(root);
  MakeFindable<ForgeViewModel>(root);
  // The view models call the services they are given.
  GiveServicesBelow(*root);
  MakeFindable<RunBasedEvents::RunBasedEventsViewModel>(root);
  MakeFindable<DeckViewModel>(root);
  MakeFindable<InfluenceViewModel>(root);
  MakeFindable<PlayerData>(root);
  MakeFindable<MainMenuDirector>(root);
  // The bottom bar's deck feed button shows while the feed holds decks not seen yet.
  MakeFindable<DeckFeedBadge>(root);
  MakeFindable<PostMatchRewards>(root);
  MakeFindable<WayriderSelectionScreen>(root);
  MakeFindable<MainMenuEnvironRoot>(root);
  // The player's level badge and the league points banner, which the
  // rewards flow replays the match's level and trophies in.
  MakeFindable<PostMatchPlayerLevel>(root);
  MakeFindable<PostMatchLeagueBanner>(root);
  // The hero model view looks for the stage camera among the scene's roots.
  if (engine::Transform* stage = root->transform().Find(WayriderModelSwap::StageCameraName))
    stage->SetParent(nullptr, true);
  // The card reveals' voice-over (packs, rewards, the store's cards).
  MakeFindable<MultiCardPresentationVOManager>(root);
  ComposeEvents(root);
  ComposeRewards(root);
  ComposeHeroScreen(root);
  ComposeTutorialView(root);
  ComposeBottomBar(root);
  ComposeStoreJumps(root);
  InspectViewDialog::DialogSource() = [dialog = BuildInspectDialog(root)](bool) { return dialog; };
}

// The deck editor takes the hub's place, and with it the hub's inspect
// window: its card inspections open a window of the editor's own, with the
// deck editor's actions, for as long as the editor is up.
void ClientScenes::BuildDeckEdit(engine::Scene scene) {
  DeckEditScene::Build(scene);
  for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects())
    if (root && root->GetComponentInChildren<DeckEdit>(true)) {
      InspectViewDialog::DialogSource() = [dialog = BuildInspectDialog(root)](bool) { return dialog; };
      return;
    }
}

void ClientScenes::BuildMainMenu(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = FromTemplate(scene);
  if (!root) return;
  MakeFindable<MainMenuHUDRefs>(root);
  // The quest button's forge state, which the quest model waits for.
  MakeFindable<ForgeQuestManager>(root);
  // The events of the main menu: their list (with its art) and the mode they
  // leave the player in, fetched while the load screen holds.
  const engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events =
      engine::FindObjectOfType<RunBasedEvents::RunBasedEventsViewModel>();
  if (events)
    events->StartCoroutine(events->MainMenuInitialize());
  else
    Tolvar::Log::Error(kHubScenesTag, "The main menu finds no events view model: it shows no events");
  // Play opens the matchmaking dialog and hands the match to the battle scene.
  const engine::Ref<IntroMatchMakingDialog> dialog =
      engine::Resources::Load<IntroMatchMakingDialog>("IntroMatchMakingDialog");
  if (!dialog)
    Tolvar::Log::Error(kHubScenesTag,
                       "The built-in resources hold no matchmaking dialog; play finds no match");
  // A search that fails tells the player why in the built-in message dialog
  // (the one the login greets a new account with): without it a lost link
  // would drop the player back on the menu unexplained.
  if (dialog && !dialog->_messageDialog) {
    dialog->_messageDialog = engine::Resources::Load<MessageDialog>("AccountCreatedDialog");
    if (!dialog->_messageDialog)
      Tolvar::Log::Error(kHubScenesTag,
                         "The built-in resources hold no message dialog: a failed search shows no reason");
  }
  for (const engine::Ref<ActivateDisplayNameMenu>& play :
       root->GetComponentsInChildren<ActivateDisplayNameMenu>(true)) {
    play->_matchMakingPrefab = dialog;
    if (play->_sceneName.empty()) play->_sceneName = BattleScene;
  }
  ComposeMainMenuGates(root);
  ComposeSettingsButton(root);
  ComposeModeButtons(root);
  ComposeLeagueWidget(root);
  ComposeQuestButton(root);
}

void ClientScenes::BuildBattleScene(engine::Scene) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create(BattleScene);
  root->SetActive(false);
  engine::Ref<ClientStateBehaviour> hub = root->AddComponent<ClientStateBehaviour>();
  root->AddComponent<iPhoneXBattleSceneAdjuster>();
  // The screen does not dim while the player thinks over a match.
  root->AddComponent<ScreenTimeoutBehavior>();
  // Real time for the link's open time-out, back-off and pings; the
  // process's executor for its socket and loops.
  BattleLinkSettings link;
  link.clock = std::make_shared<engine::RealClock>();
  link.executor = &platform::executor::Executor::Instance();
  hub->ConfigureLink(std::move(link));
  // The tutorial battle controller's template: kept inactive, copied by the
  // hub the first time a tutorial match type loads.
  engine::Ref<engine::GameObject> tutorialTemplate = engine::GameObject::Create("GameplayNue");
  tutorialTemplate->SetActive(false);
  tutorialTemplate->transform().SetParent(&root->transform(), false);
  engine::Ref<GameplayNue> tutorial = tutorialTemplate->AddComponent<GameplayNue>();
  tutorial->PassButtonDelay = 1.0f;
  hub->SetGameplayNuePrefab(tutorial);
  engine::Ref<engine::GameObject> outroObject = engine::GameObject::Create("OutroScreen");
  outroObject->transform().SetParent(&root->transform(), false);
  engine::Ref<Matchmaker> entry = root->AddComponent<Matchmaker>();
  entry->_clientStateBehaviour = hub;
  entry->MakeBattleViews = [](ClientStateBehaviour& battle, const std::string& content,
                              std::ostream& problems, std::optional<SharedConstants::MatchType> matchType) {
    auto views = std::make_shared<ClientBattleViews>(content, problems, matchType);
    views->ShowOn(battle);
    return views;
  };
  entry->_outro = outroObject->AddComponent<OutroScreen>();
  // The outro's league bar, filled after a won ranked match.
  if (const engine::Ref<OutroLeagueProgress> bar =
          BuiltinDialog<OutroLeagueProgress>("OutroLeagueProgress", "the outro shows no league progress"))
    entry->_outro->_leagueProgress = engine::Instantiate(*bar, &outroObject->transform());
  entry->_wayriderLoader = root->AddComponent<WayriderLoader>();
  engine::Ref<engine::GameObject> waiting = engine::GameObject::Create("WaitingOnOpponent");
  waiting->transform().SetParent(&root->transform(), false);
  waiting->SetActive(false);
  entry->_waitingOnOpponentPlayerScreen = waiting;
  // Hides the board's views while the arena's intro plays over them; the
  // views register with it when they are made.
  entry->_battleSceneUIEnabler = root->AddComponent<BattleSceneUIEnabler>();
  // Where the arena camera looks from once the board shows (a high view
  // down onto the pedestal), per orientation.
  auto place = [&root](const char* name, engine::Vector3 at) {
    engine::Ref<engine::GameObject> anchor = engine::GameObject::Create(name);
    anchor->transform().SetParent(&root->transform(), false);
    anchor->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(35.0f, 0.0f, 0.0f));
    return engine::Ref<engine::Transform>(&anchor->transform());
  };
  entry->_arenaCamPosition = place("ArenaCamPosition", {0.0f, 9.0f, -14.0f});
  entry->_arenaCamPositionLandscape = place("ArenaCamPositionLandscape", {0.0f, 7.0f, -12.0f});
  entry->_arenaCamFieldOfView = 50.0f;
  entry->_arenaCamFieldOfViewLandscape = 40.0f;
  // The entry reads the player record and the league progress: the hub's
  // view models have gone with the hub.
  root->AddComponent<InventoryViewModel>();
  root->AddComponent<LeagueViewModel>();
  root->AddComponent<ProgressionViewModel>();
  MakeFindable<InventoryViewModel>(root);
  MakeFindable<LeagueViewModel>(root);
  MakeFindable<ProgressionViewModel>(root);
  GiveServicesBelow(*root);
  root->SetActive(true);
}

bool ClientScenes::IsArena(std::string_view name) { return name == ForestArena; }

// Built asleep and woken at once: the references are set before the first Awake.
void ClientScenes::BuildArena(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create(scene.name());
  root->SetActive(false);
  auto child = [&root](const char* name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    object->transform().SetParent(&root->transform(), false);
    return object;
  };
  ArenaReferences::References refs;
  // The main camera stands on a rig that only the shakes move: the match
  // entry places the camera itself, and a shaken rig goes back to where it
  // was enrolled.
  engine::Ref<engine::GameObject> rig = child("CameraShakeRig");
  rig->AddComponent<CameraProxy>();
  rig->AddComponent<CameraShakeEffect>();
  engine::Ref<engine::GameObject> eye = engine::GameObject::Create("MainCam");
  eye->transform().SetParent(&rig->transform(), false);
  refs.MainCam = eye->AddComponent<engine::Camera>();
  // The intro's cameras drive the main camera through its brain.
  refs.MainCam->gameObject().AddComponent<engine::CameraBrain>();
  // Kept to the trimmed screen area; its field of view corrected on the
  // device models the start-up tuning lists.
  refs.MainCam->gameObject().AddComponent<LimitCameraAspect>();
  refs.MainCam->gameObject().AddComponent<CameraFOVAdjuster>();
  refs._localPortraitCam = child("LocalPortraitCam")->AddComponent<engine::Camera>();
  refs._remotePortraitCam = child("RemotePortraitCam")->AddComponent<engine::Camera>();
  // Each stands before its side's board model; the heroes' portraits keep
  // their width when the screen turns.
  for (const engine::Ref<engine::Camera>& portrait : {refs._localPortraitCam, refs._remotePortraitCam}) {
    portrait->transform().SetPosition(kPortraitCameraAt);
    portrait->gameObject().AddComponent<SquareFOV>();
  }
  refs.TurnOffDuringGameplayContainer = child(Matchmaker::TurnOffDuringGameplayId);
  engine::Ref<DynamicRefTarget> gameplayOff =
      refs.TurnOffDuringGameplayContainer->AddComponent<DynamicRefTarget>();
  gameplayOff->_id = Matchmaker::TurnOffDuringGameplayId;
  gameplayOff->Ref = &refs.TurnOffDuringGameplayContainer->transform();
  // Each timeline object plays its own timeline of the given length (s).
  auto timeline = [&child](const char* name, double seconds) {
    engine::Ref<engine::GameObject> object = child(name);
    engine::Ref<engine::TimelineAsset> asset = engine::DataAsset::CreateInstance<engine::TimelineAsset>();
    auto track = std::make_shared<engine::TrackAsset>();
    track->name = name;
    track->clips.push_back({0.0, seconds, 0.0, 0.0, name, nullptr});
    asset->tracks.push_back(std::move(track));
    object->AddComponent<engine::PlayableDirector>()->SetPlayableAsset(asset);
    return object;
  };
  refs.ArenaIntro = timeline("ArenaIntro", 2.0);
  refs.VezovavaraNUEIntro = timeline("VezovavaraNUEIntro", 2.5);
  refs.VezovavaraNUEIntro2 = timeline("VezovavaraNUEIntro2", 2.5);
  refs.EnterGameboard = timeline("EnterGameboard", 0.5);
  refs.ArenaOutro = timeline("ArenaOutro", 1.0);
  engine::Ref<ArenaReferences> arena = root->AddComponent<ArenaReferences>();
  arena->_portrait = refs;
  arena->_landscape = refs;
  root->AddComponent<DynamicRefTarget>()->Ref = arena;
  root->SetActive(true);
}

void ClientScenes::BuildStadium(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create(scene.name());
  engine::GameObject::Create("Crowd")->transform().SetParent(&root->transform(), false);
}

}  // namespace Corvane
