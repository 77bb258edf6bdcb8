/*
 * Tests the inspect dialog's actions against a local gateway: copying a shared deck, exporting,
 * deleting, and keeping the warning marks current. Each dialog test first calls StartModels, which
 * stocks the stores, starts the models and builds dialog templates by hand; it then shows the
 * dialog, waits for its setup, calls an action and polls with Until while frames run. Results are
 * read where they end up: the deck store, the recorded requests, the clipboard and the dialog
 * stack. The merging of export entries is a static function and is tested without this world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>

#include "app/AssetLoader.h"
#include "app/DynamicRefTarget.h"
#include "app/PlayerPreferences.h"
#include "app/StageTestSupport.h"
#include "cards/view/CardPreview.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "decks/DeckCard.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckImportExportManager.h"
#include "decks/DeckRow.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/ImportReplaceDeckDialog.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/clipboard/Clipboard.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/ConfirmDownloadDialog.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

namespace Corvane {
namespace {

using ::RunBasedEvents::RunBasedEventsViewModel;

using Test::Red;
using Test::White;

// The inspect dialog over the deck models of a local gateway, on the
// application's dialog stack. The play mode is set before the models start.
class DeckInspectActionsTest : public ::Corvane::Test::DeckWorld {
 protected:
  // own: decks of the white hero stored beside its starter.
  void StartModels(int32_t modeType, int own = 0) {
    // The stores are filled before the models are added, so that the models start with this
    // content.
    StockCollection();
    AddOwnDecks(WhiteHero, White, own);
    PlayerPreferences::SetInt(RunBasedEventsViewModel::CurrentModeTypeKey, modeType);
    validation = AddModel<DeckValidationManager>("DeckValidation");
    deckModel = AddModel<DeckViewModel>("Decks");
    deckModel->_deckValidationManager = validation;
    events = AddModel<RunBasedEventsViewModel>("Events");
    AddModel<InventoryViewModel>("Inventory");
    AddModel<CraftingViewModel>("Crafting");
    AddModel<InfluenceViewModel>("Influence");
    collectionModel = AddModel<CardCollectionViewModel>("Collection");

    engine::Ref<engine::GameObject> rootTemplate =
        ::Corvane::Test::Stage::ContentTemplate("startup", "DialogRoot");
    stack = engine::Instantiate(*::Corvane::Test::Stage::ContentTemplate("startup", "DialogStack"))
                ->GetComponent<Tolvar::DialogStack>();
    ASSERT_TRUE(stack);
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    app->DialogStack = stack;
    GiveServicesToDialogs(*stack);

    // These templates hold little more than a RectTransform and the dialog component. A test that
    // needs more, such as rows or the delete question, sets it on the template before it calls
    // Show.
    inspect = DialogTemplate<WRDeckInspectDialog>("DeckInspect");
    inspect->_titleText = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
    inspect->_titleText->transform().SetParent(&inspect->transform(), false);
    engine::Ref<engine::GameObject> editor = engine::GameObject::Create("Editor");
    // Inactive until its services and fields are set, so that the editor does not come alive half
    // wired.
    editor->SetActive(false);
    editor->transform().SetParent(&inspect->transform(), false);
    engine::Ref<DeckEditViewModel> model = editor->AddComponent<DeckEditViewModel>();
    GiveServices(*model);
    model->_manualDeckInitialization = true;
    model->_deckValidationManager = validation;
    editor->SetActive(true);
    inspect->_deckEditViewModel = model;
    inspect->_cancelConfirmDialog = DialogTemplate<CancelConfirmDialog>("YesNo");
    inspect->_messageDialog = DialogTemplate<MessageDialog>("Message");
    inspect->_replaceDialog = DialogTemplate<ImportReplaceDeckDialog>("Replace");
    Frame();
    // With this wait, a test opens its dialog with deck validation ready. ASSERT_TRUE leaves by a
    // plain return, which is why this method returns void.
    ASSERT_TRUE(Until([&] { return validation->IsInitialized; }));
  }
  template <class T>
  static engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>();
    return root->AddComponent<T>();
  }
  template <class T>
  engine::Ref<T> Top() const {
    // The result is empty when the stack is empty or another type is on top, so Until can poll
    // this for one kind of dialog to appear.
    engine::Ref<Tolvar::DialogStack::Dialog> top = stack->TopDialog();
    return top ? engine::Ref<T>(dynamic_cast<T*>(top.get())) : engine::Ref<T>();
  }
  // A received deck of the hero: 15 pairs of its creatures and its land.
  CreateDeckResponse Received(const std::string& hero, int32_t colour) const {
    CreateDeckResponse deck;
    deck.WayriderId = hero;
    deck.Name = "<size=200>Shared";
    deck.Cards.emplace();
    // The land goes first, then the numbers 16 to 30 twice each: 1 + 15 * 2 = 31 ids. A received
    // deck lists its copies one by one, where a stored deck holds one entry with a count.
    deck.Cards->push_back(::Corvane::Test::CardId(colour, 0));
    for (int32_t n = 16; n < 31; ++n)
      for (int copy = 0; copy < 2; ++copy) deck.Cards->push_back(::Corvane::Test::CardId(colour, n));
    return deck;
  }
  void AddOwnDecks(const std::string& hero, int32_t colour, int count) {
    for (int i = 0; i < count; ++i) {
      gateway::DeckStore::Deck deck;
      deck.wayriderId = hero;
      deck.name = "Own " + std::to_string(i);
      deck.land.cardId = ::Corvane::Test::CardId(colour, 0);
      for (int32_t n = 16; n < 31; ++n) {
        gateway::DeckStore::Card card;
        card.cardId = ::Corvane::Test::CardId(colour, n);
        card.count = 2;
        deck.cards.push_back(card);
      }
      decks->AddDeck(deck);
    }
  }
  std::vector<boost::json::value> Reports() const {
    std::vector<boost::json::value> out;
    for (const auto& r : server.RequestsTo("/api/biDeckCopy")) out.push_back(boost::json::parse(r.body));
    return out;
  }
  // Frames until the dialog has set itself up.
  bool SetUpDone(const engine::Ref<WRDeckInspectDialog>& d) {
    return Until([&] { return !d || d->SetupDone(); });
  }

  engine::Ref<DeckValidationManager> validation;
  engine::Ref<DeckViewModel> deckModel;
  engine::Ref<RunBasedEventsViewModel> events;
  engine::Ref<CardCollectionViewModel> collectionModel;
  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<WRDeckInspectDialog> inspect;
  engine::Ref<AssetLoader> OpenPreviewBundle(const std::vector<std::string>& cardIds);
  void TearDown() override {
    // The base class takes its world down first, then the preview folder goes. The error_code form
    // of remove_all reports a failed removal without throwing, so a leftover folder does not fail
    // the test.
    DeckWorld::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(previewFolder, ignored);
  }
  std::filesystem::path previewFolder = ::Corvane::Test::MakeUniqueTempFolder("corvane-previews");
};

// What the test does after ImportDeck: Yes and No answer the question, CloseReplace dismisses the
// replace dialog, Confirm acknowledges a message, and None touches nothing, so the copy has to
// finish by itself.
enum class Answer { None, Yes, No, CloseReplace, Confirm };

struct CopyCase {
  const char* name;
  int32_t mode;  // 0 standard, 1 training
  DeckShareType share;
  int ownDecks;
  bool ownedHero;
  Answer answer;
  bool asked;
  bool saved;
  std::optional<std::string> report;  // the reported result, none: no report
};

class DeckCopyTest : public DeckInspectActionsTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(DeckCopyTest, ACopyAsksOutsideTheStandardModeSavesOrReplacesAndReportsItsOutcome) {
  const CopyCase& c = GetParam();
  const std::string hero = c.ownedHero ? WhiteHero : "11111111-2222-4333-8444-555555555555";
  StartModels(c.mode, c.ownDecks);
  // Taken after StartModels, so the starter and the case's own decks are already in the number and
  // a saved copy adds exactly one.
  const std::size_t before = decks->Decks().size();

  engine::Ref<WRDeckInspectDialog> dialog =
      WRDeckInspectDialog::Show(*inspect, Received(hero, White), c.share, "block-7");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(SetUpDone(dialog));
  ASSERT_TRUE(dialog->_titleText);
  EXPECT_EQ(dialog->_titleText->text(), "<size=200>Shared") << "another player's name shows as typed";
  EXPECT_FALSE(dialog->_titleText->richText());
  dialog->ImportDeck();
  bool asked = false;
  // The copy goes on over later frames, so each answer waits for its dialog to reach the top;
  // before that, Top is empty and must not be dereferenced.
  switch (c.answer) {
    case Answer::Yes:
    case Answer::No:
      ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<CancelConfirmDialog>()); }));
      asked = true;
      if (c.answer == Answer::Yes)
        Top<CancelConfirmDialog>()->OnYes();
      else
        Top<CancelConfirmDialog>()->OnNo();
      break;
    case Answer::CloseReplace:
      ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<ImportReplaceDeckDialog>()); }))
          << (Top<MessageDialog>() ? "a message instead" : "");
      Top<ImportReplaceDeckDialog>()->Dismiss();
      break;
    case Answer::Confirm:
      ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<MessageDialog>()); }));
      Top<MessageDialog>()->ConfirmPressed();
      break;
    case Answer::None:
      break;
  }
  ASSERT_TRUE(Until([&] { return !dialog || !dialog->IsOpen(); }));
  // Ten more frames give a late save or report time to arrive, which matters in the cases that
  // expect none.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(decks->Decks().size(), before + (c.saved ? 1 : 0));
  if (c.saved) {
    EXPECT_EQ(decks->Decks().back().source,
              c.share == DeckShareType::Team
                  ? "TeamShare"
                  : (c.share == DeckShareType::DeckFeed ? "DeckFeed" : "External"));
    // For the training case answered with yes this is a real change: it starts in mode 1, and the
    // copy leaves the player in the standard mode.
    EXPECT_EQ(events->CurrentModeType(), ::RunBasedEvents::ModeType::Standard);
  }
  const auto reports = Reports();
  if (!c.report) {
    EXPECT_TRUE(reports.empty());
    return;
  }
  ASSERT_EQ(reports.size(), 1u);
  const boost::json::object& r = reports[0].as_object();
  EXPECT_EQ(r.at("result").as_string(), *c.report);
  EXPECT_EQ(r.at("copyType").as_string(), ShareTypeText(c.share));
  EXPECT_EQ(r.at("deckInfo").at("wayriderId").as_string(), hero);
  // The id given to Show fills one field, and the other is an explicit JSON null. Boost's at()
  // throws for an absent key, so leaving the field out would fail as well.
  if (c.share == DeckShareType::DeckFeed) {
    EXPECT_EQ(r.at("deckBlockId").as_string(), "block-7");
    EXPECT_TRUE(r.at("shareId").is_null());
  } else {
    EXPECT_EQ(r.at("shareId").as_string(), "block-7");
    EXPECT_TRUE(r.at("deckBlockId").is_null());
  }
}

// The values follow the field order of CopyCase. "three own decks, closed", for example, stores
// three decks beside the starter, is led to the replace dialog, dismisses it, and expects no
// question, no new deck and the result NoAvailableSlot.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckCopyTest,
    ::testing::Values(
        CopyCase{"standard asks nothing", 0, DeckShareType::Team, 0, true, Answer::None, false, true,
                 "Success"},
        CopyCase{"training, yes", 1, DeckShareType::DeckFeed, 0, true, Answer::Yes, true, true, "Success"},
        CopyCase{"training, no", 1, DeckShareType::Team, 0, true, Answer::No, true, false, std::nullopt},
        CopyCase{"a code is never reported", 0, DeckShareType::ExternalLink, 0, true, Answer::None, false,
                 true, std::nullopt},
        CopyCase{"three own decks, closed", 0, DeckShareType::DeckFeed, 3, true, Answer::CloseReplace, false,
                 false, "NoAvailableSlot"},
        CopyCase{"hero not owned", 0, DeckShareType::Team, 0, false, Answer::Confirm, false, false,
                 "MissingWayrider"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) {
      // GoogleTest allows no spaces or punctuation in a test name, so they are dropped: "training,
      // yes" becomes "trainingyes". Case names must still differ after that. The cast is needed
      // because isalnum is undefined for negative char values.
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(DeckExportEntriesTest, CopiesAndFinishesOfOneDesignBecomeOneEntryInOrderOfFirstAppearance) {
  const auto designOf = [](const std::string& id) -> std::optional<std::pair<std::string, int32_t>> {
    if (id == "a" || id == "a-foil-art") return std::pair<std::string, int32_t>{"card_a", 2};
    if (id == "b") return std::pair<std::string, int32_t>{"card_b", 5};
    return std::nullopt;
  };
  const std::vector<DeckCard> cards = {
      {"b", "", 1}, {"a", "", 1}, {"a", "foil", 1}, {"a-foil-art", "", 1}, {"b", "", 1}};
  // The entry for b leads because b appears first, although its second copy is the last card: 1 +
  // 1 = 2. The other three cards reach card_a through two ids and a finish, and make 3.
  const std::vector<ExportDeckEntry> entries = WRDeckInspectDialog::ExportEntries(cards, designOf);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].TolvarId, "card_b");
  EXPECT_EQ(entries[0].Cost, 5);
  EXPECT_EQ(entries[0].Count, 2);
  EXPECT_EQ(entries[1].TolvarId, "card_a");
  EXPECT_EQ(entries[1].Count, 3) << "two copies and two finishes of one design";
  EXPECT_THROW(WRDeckInspectDialog::ExportEntries({{"unknown", "", 1}}, designOf), std::runtime_error);

  // A served count in the billions is exported as the copies a deck counts
  // of one entry, not spread into billions of lines (nor summed past int32).
  const int32_t most = std::numeric_limits<int32_t>::max();
  // Each count is limited before the sum: the two cards of design a give twice kMostCopiesCounted,
  // so the limit holds per card and not per design. The negative count of b becomes 0, and its
  // entry stays in the list.
  const std::vector<ExportDeckEntry> served =
      WRDeckInspectDialog::ExportEntries({{"a", "", most}, {"a", "foil", most}, {"b", "", -3}}, designOf);
  ASSERT_EQ(served.size(), 2u);
  EXPECT_EQ(served[0].Count, 2 * DeckCard::kMostCopiesCounted);
  EXPECT_EQ(served[1].Count, 0);
}

// A stored deck exported from the dialog: the code on the clipboard is the
// run's own export (the clipboard offer skips it) and reads back to the
// deck's hero, land and cards.
TEST_F(DeckInspectActionsTest, AStoredDeckExportsItsCodeToTheClipboard) {
  StartModels(0);
  AddOwnDecks(RedHero, Red, 1);  // read by no model: the dialog is given the deck
  const gateway::DeckStore::Deck stored = decks->Decks().back();
  DeckResponse deck;
  deck.Id = stored.id;
  deck.WayriderId = RedHero;
  deck.Name = stored.name;
  deck.Land = DeckCard(stored.land.cardId, "", 1);
  deck.Cards.emplace();
  for (const auto& card : stored.cards) deck.Cards->emplace_back(card.cardId, "", card.count);
  // Emptied first, so that a code left by an earlier test cannot pass for this export.
  platform::Clipboard::SetText("");
  engine::Ref<WRDeckInspectDialog> dialog = WRDeckInspectDialog::Show(*inspect, deck, false);
  ASSERT_TRUE(SetUpDone(dialog));
  dialog->ExportDeck();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<MessageDialog>()); }));
  const std::string code = platform::Clipboard::GetText();
  EXPECT_NE(code.find("DV1"), std::string::npos);
  EXPECT_NE(code.find("Ana"), std::string::npos) << "the player's display name is in the comment lines";
  // The run remembers the whole exported text, comment lines included; the next check expects no
  // offer for exactly that text.
  EXPECT_EQ(DeckImportExportManager::RunExportCache(), code);
  EXPECT_FALSE(collectionModel->DeckCodes().CheckClipboardForDeck()) << "the own export is not offered";

  // Just the comment lines before DV1 are replaced. The code is the same, but the text no longer
  // equals the remembered export, so it is offered like a deck from someone else.
  platform::Clipboard::SetText("## a friend's\n" + code.substr(code.find("DV1")));
  const auto read = collectionModel->DeckCodes().CheckClipboardForDeck();
  ASSERT_TRUE(read);
  const auto received = collectionModel->DeckCodes().ResolveDeck(*read);
  ASSERT_TRUE(received && received->Cards);
  EXPECT_EQ(received->WayriderId, RedHero);
  // The 15 stored entries come back as 31 ids: the land in front, then two copies of each card.
  EXPECT_EQ(received->Cards->size(), 31u);
  EXPECT_EQ(received->Cards->front(), stored.land.cardId);
  Top<MessageDialog>()->ConfirmPressed();
  EXPECT_TRUE(Until([&] { return !dialog || !dialog->IsOpen(); }))
      << "the message's confirm closes the dialog";
}

// The stored deck of the gateway's last deck, as the dialog is given it.
DeckResponse StoredDeck(const gateway::DeckStore::Deck& stored) {
  // The delete test depends on two of these fields: the id ends up in the request path, and Locked
  // makes the dialog refuse. Each card stays one entry with its count.
  DeckResponse deck;
  deck.Id = stored.id;
  deck.WayriderId = stored.wayriderId;
  deck.Name = stored.name;
  deck.Locked = stored.locked;
  deck.Land = DeckCard(stored.land.cardId, "", 1);
  deck.Cards.emplace();
  for (const auto& card : stored.cards) deck.Cards->emplace_back(card.cardId, "", card.count);
  return deck;
}

// A card preview bundle packed for the test: one preview per card id, each
// with its warning icon, opened in an asset loader of the scene.
engine::Ref<AssetLoader> DeckInspectActionsTest::OpenPreviewBundle(const std::vector<std::string>& cardIds) {
  const std::filesystem::path& folder = previewFolder;
  namespace fs = std::filesystem;
  // The bundle name serves as content folder, as packed file name and as the key given to the
  // loader, so the three must agree.
  const std::string bundle = AssetLoader::MirelleAssetBundle::CardPreviews.Name;
  const fs::path content = folder / "preview-content" / bundle;
  fs::create_directories(content);
  for (const std::string& id : cardIds) {
    const std::string name = CardPreview::GetAddressableName(id, "", CardPreview::Mode::Icon);
    // The temporary stream closes at the end of the statement, so each file is complete before
    // Pack reads the folder. The $ref points the preview's WarningIcon at the child named Warning,
    // whose active state the marks are read from.
    std::ofstream(content / (name + ".template.json"))
        << R"({"name":")" << name
        << R"(","components":[{"type":"RectTransform"},{"type":"CardPreview","fields":{"WarningIcon":{"$ref":"Warning"}}}],)"
        << R"("children":[{"name":"Warning","components":[{"type":"RectTransform"},{"type":"Image"}]}]})";
  }
  packer::Pack(folder / "preview-content", folder / "preview-packed");
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Assets");
  engine::Ref<AssetLoader> loader = object->AddComponent<AssetLoader>();
  object->AddComponent<DynamicRefTarget>()->Ref = loader;
  auto open = engine::AssetBundle::LoadFromFileAsync((folder / "preview-packed" / bundle).string());
  // EXPECT and not ASSERT, because this method returns a value and GoogleTest's ASSERT macros need
  // a void function.
  EXPECT_TRUE(Until([&] { return open->isDone(); }));
  EXPECT_TRUE(loader->CompleteAssetBundleLoadRequest(bundle, *open)) << open->error();
  return loader;
}

TEST_F(DeckInspectActionsTest, TheWarningMarksFollowTheCollectionWhileTheDialogIsOpen) {
  StartModels(0, 1);
  const gateway::DeckStore::Deck stored = decks->Decks().back();
  // Makes sure that the last deck is the own one and not a starter.
  ASSERT_EQ(stored.name, "Own 0");
  std::vector<std::string> ids = {stored.land.cardId};
  for (const auto& card : stored.cards) ids.push_back(card.cardId);
  engine::Ref<AssetLoader> loader = OpenPreviewBundle(ids);
  Frame();

  // A row template with ten slots, built inactive. The deck's 15 different cards do not fit in ten
  // slots, so the dialog has to make more than one row from it.
  engine::Ref<engine::GameObject> rowObject = engine::GameObject::Create("Row");
  rowObject->SetActive(false);
  engine::Ref<DeckRow> row = rowObject->AddComponent<DeckRow>();
  for (int i = 0; i < 10; ++i) {
    engine::Ref<engine::GameObject> slot = engine::GameObject::Create("Slot");
    slot->transform().SetParent(&rowObject->transform());
    engine::Ref<DeckEditCardSlot> s = slot->AddComponent<DeckEditCardSlot>();
    s->_emptyPortrait = engine::GameObject::Create("Empty");
    s->_emptyPortrait->transform().SetParent(&slot->transform());
    s->_filledPortrait = engine::GameObject::Create("Filled");
    s->_filledPortrait->transform().SetParent(&slot->transform());
    row->Slots.push_back(s);
  }
  inspect->_deckRowTemplate = row;
  inspect->_layoutGroup = engine::Ref<engine::Transform>(&engine::GameObject::Create("Layout")->transform());

  engine::Ref<WRDeckInspectDialog> dialog = WRDeckInspectDialog::Show(*inspect, StoredDeck(stored), false);
  ASSERT_TRUE(SetUpDone(dialog));
  // Warning marks of the shown cards, by card id.
  auto marks = [&] {
    // Keyed by card id, so several slots with one card count once. Slots without a preview or a
    // loaded card are left out, and the size therefore tells how far loading has come.
    std::map<std::string, bool> out;
    for (const auto& r : dialog->Rows())
      for (const auto& slot : r->Slots)
        if (engine::Ref<CardPreview> preview = slot->GetCardPreview(); preview && slot->LoadedCard())
          out[slot->LoadedCard()->Id] =
              preview->WarningIcon && preview->WarningIcon->gameObject().activeSelf();
    return out;
  };
  // The number is 15 and not 16: the land has a preview in the bundle but is not expected in the
  // rows. Waiting for the full number keeps the next loop from passing on an incomplete map.
  ASSERT_TRUE(Until([&] { return marks().size() == 15u; })) << "every pair shows its preview";
  for (const auto& [id, warned] : marks()) EXPECT_FALSE(warned) << id;

  // The player loses one card of the deck: its mark comes with the collection
  // change, the others stay clear.
  const std::string lost = stored.cards.front().cardId;
  for (gateway::CollectionStore::Card card : collection->Cards())
    if (card.id == lost) {
      card.count = 0;
      collection->AddCard(card);
    }
  engine::Ref<InventoryViewModel> inventory = DynamicRef<>::FindByType<InventoryViewModel>();
  ASSERT_TRUE(inventory);
  // The inventory is told of the change by a direct call. The dialog is neither reopened nor
  // touched, so the mark has to reach it through the collection.
  inventory->CollectionInventoryUpdated();
  // On the fresh map, operator[] adds false for an id that is not shown at the moment, so the wait
  // simply goes on.
  ASSERT_TRUE(Until([&] { return marks()[lost]; })) << "the lost card is marked";
  for (const auto& [id, warned] : marks()) {
    if (id != lost) {
      EXPECT_FALSE(warned) << id;
    }
  }
  (void)loader;
}

TEST_F(DeckInspectActionsTest, DeleteTwiceWhileAskingStartsOneDeleteAndALockedDeckRefuses) {
  StartModels(0, 1);
  inspect->_confirmDialog = DialogTemplate<CancelConfirmDialog>("Delete");
  const gateway::DeckStore::Deck own = decks->Decks().back();
  engine::Ref<WRDeckInspectDialog> dialog = WRDeckInspectDialog::Show(*inspect, StoredDeck(own), false);
  ASSERT_TRUE(SetUpDone(dialog));
  dialog->DeleteDeck();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<CancelConfirmDialog>()); }));
  // The second call comes while the question is still open and must not ask again. The frame after
  // it gives a second question time to appear.
  dialog->DeleteDeck();
  Frame();
  EXPECT_EQ(stack->Count(), 2) << "one question over the dialog";
  Top<CancelConfirmDialog>()->OnYes();
  ASSERT_TRUE(Until([&] { return !dialog || !dialog->IsOpen(); }));
  for (const auto& deck : decks->Decks()) EXPECT_NE(deck.id, own.id) << "deleted";
  // Counted by path over the whole test, so a repeated request would show even after the store has
  // dropped the deck.
  EXPECT_EQ(server.CountTo("/api/deck/" + own.id), 1u) << "one delete";

  // The hero's starter deck: neither delete nor edit does anything.
  gateway::DeckStore::Deck starter;
  for (const auto& deck : decks->Decks())
    if (deck.locked && deck.wayriderId == WhiteHero) starter = deck;
  // Without a match, starter would keep an empty id and the refusal checks below would prove
  // nothing.
  ASSERT_FALSE(starter.id.empty());
  engine::Ref<WRDeckInspectDialog> locked = WRDeckInspectDialog::Show(*inspect, StoredDeck(starter), false);
  ASSERT_TRUE(SetUpDone(locked));
  locked->DeleteDeck();
  locked->EditDeck();
  // A refusal shows only as something that does not happen, so a few frames pass before the
  // checks.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(locked->Deleting());
  EXPECT_TRUE(locked->IsOpen());
  EXPECT_EQ(stack->Count(), 1) << "no question";
}

}  // namespace
}  // namespace Corvane
