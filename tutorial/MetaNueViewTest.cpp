/*
 * Drives MetaNueView, GameobjectContext and MetaNueDialogListener against a live tutorial engine
 * with served scripts and stepped time. The fixture builds an inactive view with one wired panel;
 * a test adds what it needs, and Start then serves a script and activates the view, which makes
 * the engine deliver the first note. Time moves only through Frame, Pass and RunUntil, so checks
 * between them show what happens within a single call. Tests of the sequences serve a script that
 * waits for a context they do not enter, which keeps notes out of the way.
 */
#include "tutorial/MetaNueView.h"

#include <gtest/gtest.h>

#include "app/LocalizerMeshText.h"
#include "audio/AndroidVideoExtractor.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/video/VideoPlayer.h"
#include "rewards/CardExplosion.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/NueTestSupport.h"
#include "tutorial/PointerNue.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/MainMenuEnvironRoot.h"
#include "ui/VideoDialog.h"

namespace Corvane::Test {
namespace {

using Ctx = SharedConstants::MenuContext;
using L = Note::PointerLocation;

// Holds the view under test with just the narrator panel wired; the other panels, the blocker and
// the camera stay null, which the view accepts.
class MetaNueViewTest : public NueTest {
 protected:
  void SetUp() override {
    NueTest::SetUp();
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("MetaNueView");
    // Inactive while it is being wired, so that its arrival is reported to the engine only when
    // Start activates it with its fields in place.
    object->SetActive(false);
    view = object->AddComponent<MetaNueView>();
    engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Narrator");
    panel->transform().SetParent(&object->transform(), false);
    view->_narratorContainer = panel->AddComponent<PointerNue>();
    view->_narratorContainer->_pointer = panel;
    view->_narratorText = engine::GameObject::Create("NarratorText")->AddComponent<engine::Text>();
    view->WaitToTapDelay = 0.5f;
  }
  // Brings the tutorial to its first note. The tag fits the "between NUE1 End" line of the
  // scripts, and the context is set while the view is still inactive, so the first step goes out
  // on activation. Further panels, cameras or directors have to be wired before this call.
  void Start(std::string_view script) {
    tutorial.SetTags({"NUE1"});
    Serve(script);
    Refresh();
    nue->SetContext(Ctx::Main);
    view->gameObject().SetActive(true);  // the view's arrival dispatches the context
    Frame();
  }
  engine::Ref<MetaNueView> view;
};

// Walks three steps with two taps that count. It covers the delay before a tap, the delivery of
// the next note inside the tap's own call, and the rule that a voice line repeated by the
// following note is not played again.
TEST_F(MetaNueViewTest, ANoteWaitsForATapAfterItsDelayAndTheTapAdvances) {
  Start(
      "between NUE1 End\nawait context Main\nbrakkel voice VO1 - first\nbrakkel voice VO1 - second\n"
      "brakkel voice VO2 - third\n");
  EXPECT_EQ(view->_narratorText->text(), "first");
  // No time has passed since the note was shown beyond Start's frame, so the 0.5 s delay is still
  // running and the tap is ignored.
  view->TapToContinue();
  EXPECT_EQ(nue->ScriptIndex(), 0) << "a tap before the delay does nothing";
  // Six frames of 0.1 s take the wait past the 0.5 s of WaitToTapDelay.
  Pass(0.6f, 0.1f);
  view->TapToContinue();
  EXPECT_EQ(nue->ScriptIndex(), 1);
  // No frame is stepped after the tap: Advance delivers the next note before TapToContinue
  // returns, so the text must survive the clearing that comes earlier in that call.
  EXPECT_EQ(view->_narratorText->text(), "second");
  // The second note starts its own delay, so the earlier wait does not count for it.
  Pass(0.6f, 0.1f);
  view->TapToContinue();
  EXPECT_EQ(view->_narratorText->text(), "third");
  // Three notes carry VO1, VO1 and VO2, and the middle one is skipped although the notes were
  // cleared in between.
  EXPECT_EQ(view->PlayedVoiceLines(), (std::vector<std::string>{"VO1", "VO2"}))
      << "a repeated line plays once";
}

// Covers the lookup by the note's text. Nothing is tapped, so the second step is not shown and its
// id must stay unsent.
TEST_F(MetaNueViewTest, ShownStepsWithAReportIdAreReported) {
  engine::Ref<NueEventViewModel> reports = Add<NueEventViewModel>();
  // Keys and ids are matched by position: "first" goes with BI-1 and "second_s2" with BI-2. The
  // second key has the form of a text followed by a step id.
  reports->NueStepKey = {"first", "second_" + std::string("s2")};
  reports->BIIDValue = {"BI-1", "BI-2"};
  EXPECT_EQ(reports->GetBIID("nothing"), "");
  Start("between NUE1 End\nawait context Main\nbrakkel - first\nbrakkel - second\n");
  // The report travels as a request to the test server, so frames are run until it has arrived
  // instead of checking straight after Start.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo(tutorial.Path("bi_send_nue_event_v2.0")) == 1; }));
  EXPECT_EQ(reports->Sent(), std::vector<std::string>{"BI-1"});
  const std::string body = server.Requests().back().body;
  // The fields are searched for in the raw body; of the transaction id only the start of the field
  // is checked, as its value is not fixed by the test.
  EXPECT_NE(body.find(R"("tag":"BI-1")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("transactionId":")"), std::string::npos) << body;
}

// Start is not called, so the report comes from the distributor alone and not from a note of the
// view.
TEST_F(MetaNueViewTest, NarratorTextsBelowADistributorReportTheirKeys) {
  engine::Ref<NueEventViewModel> reports = Add<NueEventViewModel>();
  reports->NueStepKey = {"nue.narrator.one"};
  reports->BIIDValue = {"BI-N"};
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Narration");
  // The root stays inactive until the line below it and the distributor are both in place, so the
  // distributor finds the text's key when it wakes.
  root->SetActive(false);
  engine::Ref<engine::GameObject> line = engine::GameObject::Create("Line");
  line->transform().SetParent(&root->transform(), false);
  line->AddComponent<LocalizerMeshText>()->Key = "nue.narrator.one";
  root->AddComponent<NarratorStepRelayDistributor>();
  root->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return !reports->Sent().empty(); }));
  EXPECT_EQ(reports->Sent(), std::vector<std::string>{"BI-N"});
}

// Covers a pointer whose target comes and goes while the note stays: hidden at first, shown on
// registration, hidden again on removal. A style without a panel or pointer is checked at the end.
TEST_F(MetaNueViewTest, APointerShowsOnceItsTargetRegisters) {
  Start(
      "between NUE1 End\nawait context Main\nnote ui PlayButton - tap\nbrakkel - go\n"
      "await context WayriderSelect\ntext - done\n");
  ASSERT_EQ(view->PointerNues().size(), 1u);
  // The same pointer is kept through the test, so the later checks show that it is hidden and
  // shown again and not created anew.
  const engine::Ref<PointerNue> pointer = view->PointerNues()[0];
  EXPECT_FALSE(pointer->Visible()) << "no play button yet";
  engine::Ref<engine::GameObject> button = engine::GameObject::Create("PlayButton");
  // Registering raises the engine's event, which leads through RegisterLocation to Place; no frame
  // is needed before the pointer shows.
  nue->RegisterPointerLocation(
      {L::PlayButton, Note::StyleType::Tap, engine::Ref<engine::Transform>(&button->transform())});
  EXPECT_TRUE(pointer->Visible());
  nue->UnregisterPointerLocation(L::PlayButton);
  EXPECT_FALSE(pointer->Visible());
  // Inspect is neither a pointer style nor one that PanelFor knows, so the note reaches the throw.
  Note bad;
  bad.Style = Note::StyleType::Inspect;
  EXPECT_THROW(view->ReceiveNote(bad), std::out_of_range);
}

// First the scene-object setter under four sets of tags, then the dialog listener, whose
// OnDialogChange is called directly so that no dialog has to be opened.
TEST_F(MetaNueViewTest, SceneObjectsAndDialogsSetTheContext) {
  struct Case {
    std::vector<std::string> tags;
    // With A required and B forbidden only {A} triggers: {A, B} fails on B, no tags fails on A,
    // and {B} fails on both.
    bool triggers;
  } cases[] = {{{"A"}, true}, {{"A", "B"}, false}, {{}, false}, {{"B"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tags));
    MenuDescriptor d;
    d.Tags = c.tags;
    d.GameModes.emplace();
    // The descriptor supplies the tags that Allowed asks the engine for, so it has to be set
    // before the object is enabled.
    nue->SetDescriptor(d);
    nue->SetContext(Ctx::Main);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Store");
    // OnEnable does the work, so the settings must be in place before the object is activated.
    object->SetActive(false);
    engine::Ref<GameobjectContext> context = object->AddComponent<GameobjectContext>();
    context->_contextToTrigger = Ctx::Store;
    context->_requireHasTag = "A";
    context->_requireMissingTag = "B";
    context->_resumeLastContextOnDisable = true;
    object->SetActive(true);
    EXPECT_EQ(nue->Context(), c.triggers ? Ctx::Store : Ctx::Main)
        << "a delay of 0 switches in the same frame";
    // Where the setter triggered, disabling restores the remembered Main; where it did not, the
    // context is still the Main set above. Both end the same.
    object->SetActive(false);
    EXPECT_EQ(nue->Context(), Ctx::Main);
  }
  engine::Ref<MetaNueDialogListener> listener =
      engine::GameObject::Create("Listener")->AddComponent<MetaNueDialogListener>();
  // The listener was created active, but the direct calls below do not depend on its subscription
  // to a dialog stack.
  listener->Map = {{"ForgeDialog", Ctx::Forge}};
  const std::string forge = "ForgeDialog", other = "Unmapped";
  listener->OnDialogChange(&forge);
  // A dialog context takes precedence over the screen's context, which stays Main underneath.
  EXPECT_EQ(nue->Context(), Ctx::Forge);
  listener->OnDialogChange(&other);
  EXPECT_EQ(nue->DialogContext(), Ctx::Forge) << "an unmapped dialog leaves the dialog context";
  // A null name stands for no dialog. It sets the dialog context to None, and the Main set earlier
  // shows again without being set anew.
  listener->OnDialogChange(nullptr);
  EXPECT_EQ(nue->Context(), Ctx::Main);
}

// Placed in a scene template, the context setters keep their settings in
// every copy.
TEST_F(MetaNueViewTest, ContextSettersKeepTheirSettingsWhenCopiedFromATemplate) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("Island");
  engine::Ref<GameobjectContext> context = root->AddComponent<GameobjectContext>();
  // The values set here all differ from the class's defaults (None, false, empty, 0), so a setting
  // lost in copying would show up as its default.
  context->_contextToTrigger = Ctx::Store;
  context->_isDialogContext = true;
  context->_requireHasTag = "A";
  context->_requireMissingTag = "B";
  context->_contextSwitchDelay = 0.25f;
  context->_resumeLastContextOnDisable = true;
  engine::Ref<MetaNueDialogListener> listener = root->AddComponent<MetaNueDialogListener>();
  listener->Map = {{"ForgeDialog", Ctx::Forge}};
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*root);
  engine::Ref<GameobjectContext> c = copy->GetComponent<GameobjectContext>();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->_contextToTrigger, Ctx::Store);
  EXPECT_TRUE(c->_isDialogContext);
  EXPECT_EQ(c->_requireHasTag, "A");
  EXPECT_EQ(c->_requireMissingTag, "B");
  EXPECT_FLOAT_EQ(c->_contextSwitchDelay, 0.25f);
  EXPECT_TRUE(c->_resumeLastContextOnDisable);
  engine::Ref<MetaNueDialogListener> l = copy->GetComponent<MetaNueDialogListener>();
  ASSERT_TRUE(l);
  // The size is asserted first, since the lines below index the copied list.
  ASSERT_EQ(l->Map.size(), 1u);
  EXPECT_EQ(l->Map[0].Source, "ForgeDialog");
  EXPECT_EQ(l->Map[0].Context, Ctx::Forge);
}

// A jump to the hero montage shows its video in the montage's context, with
// the tutorial camera kept on through cleared notes, and returns to the main
// menu when the video is gone.
TEST_F(MetaNueViewTest, TheHeroMontagePlaysItsVideoInItsOwnContextAndReturnsToTheMainMenu) {
  engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
  engine::Ref<Tolvar::DialogStack> stack =
      engine::Instantiate(*DialogContentTemplate("DialogStack"))->GetComponent<Tolvar::DialogStack>();
  ASSERT_TRUE(stack);
  // The stack gets its root template before the App refers to it, so it can open a dialog as soon
  // as the montage asks.
  stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
  h.App()->DialogStack = stack;
  engine::Ref<engine::GameObject> videoRoot = engine::Template::NewRoot("MontageVideo");
  engine::Ref<Scripts::Video::VideoDialog> video = videoRoot->AddComponent<Scripts::Video::VideoDialog>();
  video->_player = videoRoot->AddComponent<engine::VideoPlayer>();
  video->_player->SetSource(engine::VideoSource::Url);
  video->_videoTitleMobileLow = "montage.mp4";
  view->_videoDialog = video;
  view->_metaNueCamera = engine::GameObject::Create("TutorialCamera");
  // Off at first, so that finding it on later proves that the montage switched it on.
  view->_metaNueCamera->SetActive(false);
  // The script waits for the Collection context, which this test does not enter, so no note of the
  // script mixes with the montage.
  Start("between NUE1 End\nawait context Collection\ntext - later\n");

  // The engine's event is raised directly, as a jump to the montage would do.
  nue->OnWayriderMontage();
  Frame();
  EXPECT_EQ(nue->Context(), Ctx::WayriderMontageVideo);
  EXPECT_TRUE(view->InNueSequence());
  ASSERT_EQ(stack->Count(), 1) << "the video dialog is shown";
  // Clears the notes in mid-sequence: the flag is still up, so the camera must stay on.
  view->ClearAllNotes();
  EXPECT_TRUE(view->_metaNueCamera->activeSelf()) << "the sequence keeps the tutorial camera";
  // The first montage is still running, so this request is dropped and the stack keeps a single
  // dialog.
  nue->OnWayriderMontage();
  Frame();
  EXPECT_EQ(stack->Count(), 1) << "one montage at a time";

  // Takes the dialog away while its video is unfinished. The view's wait watches the dialog as
  // well as the playback, so it ends here too.
  stack->Clear();
  // A few frames let the dialog's removal take effect and the waiting coroutine run to its end.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(nue->Context(), Ctx::Main);
  EXPECT_FALSE(view->InNueSequence());
  // With the sequence over, the same call as before now turns the camera off.
  view->ClearAllNotes();
  EXPECT_FALSE(view->_metaNueCamera->activeSelf());
}

// The guide's second intro: its timeline plays in its own context, the main
// menu comes in a second before the timeline ends, and the guide goes once
// the hero selection has been open for its disappear time.
TEST_F(MetaNueViewTest, TheGuidesSecondIntroHandsOverToTheMainMenuAndLeavesAfterTheHeroSelectionOpens) {
  auto timeline = engine::DataAsset::CreateInstance<engine::TimelineAsset>();
  auto track = std::make_shared<engine::TrackAsset>();
  engine::TimelineClip clip;
  // One clip of 3 s makes the timeline 3 s long; with the offset of 1 the menu's mark falls at 2
  // s.
  clip.duration = 3.0;
  track->clips.push_back(clip);
  timeline->tracks.push_back(track);
  view->_orloIntroDirector2 =
      engine::GameObject::Create("OrloIntro2")->AddComponent<engine::PlayableDirector>();
  view->_orloIntroDirector2->SetPlayableAsset(timeline);
  view->_orloNue = engine::GameObject::Create("Orlo");
  view->_OrloNueCamera = engine::GameObject::Create("OrloCamera")->AddComponent<engine::Camera>();
  view->_narratorContainerIntro = engine::GameObject::Create("IntroSpeech");
  view->_mainMenuEnterTimeOffset = 1.0f;
  view->_orloDisappearTime = 0.5f;
  // The context this script waits for does not come up here, so its note does not interfere.
  Start("between NUE1 End\nawait context Collection\ntext - later\n");
  std::vector<Ctx> contexts;
  // Records the changes in order, so that the last check also catches an extra or repeated switch.
  nue->OnContextChanged.Add(this, [&](Ctx c) { contexts.push_back(c); });

  nue->OnOrloPlay2();
  // No frame has passed since the event: the coroutine sets the context before its first wait.
  EXPECT_EQ(nue->Context(), Ctx::OrloTalking2);
  EXPECT_TRUE(view->InNueSequence());
  // 1.5 s in, still before the mark at 2 s.
  Pass(1.5f, 0.1f);
  EXPECT_EQ(nue->Context(), Ctx::OrloTalking2) << "the timeline still runs its first two seconds";
  EXPECT_TRUE(view->_OrloNueCamera->enabled());
  // Now 2.5 s in: past the mark, yet before the timeline's end at 3 s.
  Pass(1.0f, 0.1f);
  EXPECT_EQ(nue->Context(), Ctx::Main) << "a second before the end the main menu comes in";
  EXPECT_FALSE(view->_OrloNueCamera->enabled());
  // About 4.5 s in, the timeline is long over, which shows that the guide's exit does not depend
  // on it.
  Pass(2.0f, 0.1f);
  EXPECT_TRUE(view->_orloNue->activeSelf()) << "the guide stays until the hero selection opens";
  nue->SetContext(Ctx::WayriderSelect);
  // 0.3 s after the selection opened is short of the 0.5 s disappear time; the next 0.5 s brings
  // it to 0.8 s.
  Pass(0.3f, 0.1f);
  EXPECT_TRUE(view->_orloNue->activeSelf());
  Pass(0.5f, 0.1f);
  EXPECT_FALSE(view->_orloNue->activeSelf());
  EXPECT_FALSE(view->_narratorContainerIntro->activeSelf());
  EXPECT_FALSE(view->InNueSequence());
  // Exactly three changes: hiding the guide ends the sequence without touching the context.
  EXPECT_EQ(contexts, (std::vector<Ctx>{Ctx::OrloTalking2, Ctx::Main, Ctx::WayriderSelect}));
  // The handler refers to the local list, so it must be gone before the list is.
  nue->OnContextChanged.RemoveAll(this);
}

// Placed in the hub's template, the view's copy shows its notes in its own
// panels: each panel's container, text and chevrons point into the copy.
TEST_F(MetaNueViewTest, TheSpeechPanelsOfACopyFromATemplateAreTheCopysOwn) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("MetaNueView");
  engine::Ref<MetaNueView> original = root->AddComponent<MetaNueView>();
  // Pointers to members let one row address the same panel in the template and in the copy.
  struct Panel {
    Note::StyleType style;
    const char* name;
    engine::Ref<PointerNue> MetaNueView::*container;
    engine::Ref<engine::TextGraphic> MetaNueView::*text;
    engine::Ref<engine::GameObject> MetaNueView::*chevrons;
  };
  using V = MetaNueView;
  // The pairs of style and panel mirror PanelFor; a style moved to another panel there has to be
  // moved here as well.
  const std::vector<Panel> panels{
      {Note::StyleType::Pyrelle, "Wayrider", &V::_wayriderContainer, &V::_wayriderText,
       &V::_wayriderChevrons},
      {Note::StyleType::Brakkel, "Narrator", &V::_narratorContainer, &V::_narratorText,
       &V::_narratorChevrons},
      {Note::StyleType::Text, "Message", &V::_tutorialMessageContainer, &V::_tutorialMessageText,
       &V::_tutorialMessageChevrons},
      {Note::StyleType::Speech, "Caption", &V::_narratorCaptionContainer, &V::_narratorCaptionText,
       &V::_narratorCaptionChevrons},
  };
  for (const Panel& p : panels) {
    engine::Ref<engine::GameObject> container = engine::Template::NewChild(*root, p.name);
    (*original).*p.container = container->AddComponent<PointerNue>();
    ((*original).*p.container)->_pointer = container;
    (*original).*p.text = engine::Template::NewChild(*container, "Text")->AddComponent<engine::Text>();
    (*original).*p.chevrons = engine::Template::NewChild(*container, "Chevrons");
  }
  original->_raycastBlocker = engine::Template::NewChild(*root, "Blocker");
  original->_metaNueCamera = engine::Template::NewChild(*root, "Camera");
  // Both numbers differ from the defaults of 0.75 and 0.5, so a value that was not copied would be
  // noticed.
  original->_cardExplosionTimeOffset = 0.5f;
  original->WaitToTapDelay = 0.25f;
  view->gameObject().SetActive(false);
  // The fixture's own view is removed, so that the copy alone answers the engine's notes.
  engine::Destroy(engine::Ref<engine::GameObject>(&view->gameObject()));
  engine::Ref<engine::GameObject> copyObject = engine::Instantiate(*root);
  // From here the fixture's pointer means the copy, so Start activates and drives it.
  view = copyObject->GetComponent<MetaNueView>();
  ASSERT_TRUE(view);
  EXPECT_FLOAT_EQ(view->_cardExplosionTimeOffset, 0.5f);
  EXPECT_FLOAT_EQ(view->WaitToTapDelay, 0.25f);
  ASSERT_TRUE(view->_raycastBlocker);
  // The parent tells the copy's object from the template's: a reference that was copied as it
  // stood would still have the template's root as its parent.
  EXPECT_EQ(view->_raycastBlocker->transform().parent(), &copyObject->transform());
  ASSERT_TRUE(view->_metaNueCamera);
  EXPECT_EQ(view->_metaNueCamera->transform().parent(), &copyObject->transform());
  Start("between NUE1 End\nawait context Main\nbrakkel - first\n");
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    const engine::Ref<PointerNue> container = (*view).*p.container;
    ASSERT_TRUE(container);
    EXPECT_EQ(container->transform().parent(), &copyObject->transform());
    ASSERT_TRUE((*view).*p.text);
    EXPECT_EQ(((*view).*p.text)->transform().parent(), &container->transform());
    ASSERT_TRUE((*view).*p.chevrons);
    EXPECT_EQ(((*view).*p.chevrons)->transform().parent(), &container->transform());
    Note note;
    note.Style = p.style;
    note.Type = Note::TargetType::Position;
    // The text differs from panel to panel, so a note that lands in the wrong one fails the
    // comparison.
    note.Text = std::string("say.") + p.name;
    note.ShowChevron = false;
    view->ReceiveNote(note);
    EXPECT_TRUE(container->gameObject().activeSelf());
    EXPECT_EQ(((*view).*p.text)->text(), note.Text);
    EXPECT_FALSE(((*view).*p.chevrons)->activeSelf());
    // Had the copy kept a reference to the template's text, the note would have been written
    // there.
    EXPECT_EQ(((*original).*p.text)->text(), "") << "the template's panel shows nothing";
  }
}

// The guide's first intro holds the load screen until the montage video is
// extracted and the main menu's environment is there (its lights switched
// on), then plays the guide's timeline in its own context; the main menu's
// context returns the card explosion offset before the timeline's end.
TEST_F(MetaNueViewTest, TheGuidesFirstIntroWaitsForTheMenusEnvironmentAndReturnsToTheMainMenuBeforeItsEnd) {
  auto timeline = engine::DataAsset::CreateInstance<engine::TimelineAsset>();
  auto track = std::make_shared<engine::TrackAsset>();
  engine::TimelineClip clip;
  clip.duration = 3.0;
  track->clips.push_back(clip);
  timeline->tracks.push_back(track);
  view->_orloIntroDirector1 =
      engine::GameObject::Create("OrloIntro1")->AddComponent<engine::PlayableDirector>();
  view->_orloIntroDirector1->SetPlayableAsset(timeline);
  view->_orloNue = engine::GameObject::Create("Orlo");
  view->_orloNue->SetActive(false);
  view->_metaNueCamera = engine::GameObject::Create("TutorialCamera");
  view->_metaNueCamera->SetActive(false);
  // With the 3 s clip this puts the return to Main at 2.25 s of the timeline.
  view->_cardExplosionTimeOffset = 0.75f;
  Start("between NUE1 End\nawait context Collection\ntext - later\n");
  std::vector<Ctx> contexts;
  nue->OnContextChanged.Add(this, [&](Ctx c) { contexts.push_back(c); });

  nue->OnOrloPlay1();
  EXPECT_TRUE(view->InNueSequence());
  EXPECT_TRUE(view->_metaNueCamera->activeSelf());
  // The lock is taken within the event's call, before the first frame of waiting.
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 1u) << "the load screen stays up";
  Pass(0.5f, 0.1f);
  // The guide is switched on only after both the extractor and the card loader are found, so it
  // serves as the mark of how far the routine has come.
  EXPECT_FALSE(view->_orloNue->activeSelf()) << "waits for the video extractor";
  Add<AndroidVideoExtractor>();
  Pass(0.5f, 0.1f);
  EXPECT_FALSE(view->_orloNue->activeSelf()) << "waits for the card explosion loader";
  Add<CardExplosionLoader>();
  Pass(1.0f, 0.1f);
  EXPECT_TRUE(view->_orloNue->activeSelf());
  // A whole second has passed, but the timeline was paused after one frame, so its time stays near
  // zero.
  EXPECT_LT(view->_orloIntroDirector1->time(), 0.2) << "the timeline is held after its first frame";
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 1u) << "the environment is not there yet";
  EXPECT_TRUE(contexts.empty());

  engine::Ref<engine::GameObject> lightObject = engine::GameObject::Create("EnvironmentLight");
  engine::Ref<engine::Light> light = lightObject->AddComponent<engine::Light>();
  // The light starts off, so that finding it on shows that the sequence switched on the
  // environment's lights.
  lightObject->SetActive(false);
  engine::Ref<MainMenuEnvironRoot> environment = Add<MainMenuEnvironRoot>();
  environment->_environmentLights = {light};
  // Stops at the first context change. The lock must be back by then, because the sequence returns
  // it and waits for the load scene to go before it sets a context.
  RunUntil([&] { return !contexts.empty(); });
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u) << "the lock is returned";
  EXPECT_TRUE(lightObject->activeSelf()) << "the environment's lights are on";
  ASSERT_EQ(contexts, std::vector<Ctx>{Ctx::OrloTalking1});
  // The timeline resumes from close to 0, so it stands at about 1.5 s, before the 2.25 s mark.
  Pass(1.5f, 0.1f);
  EXPECT_EQ(contexts.back(), Ctx::OrloTalking1) << "the timeline's first two seconds";
  // At about 2.5 s the mark is passed but the 3 s are not over, so Main is back while the sequence
  // flag still holds.
  Pass(1.0f, 0.1f);
  EXPECT_EQ(contexts, (std::vector<Ctx>{Ctx::OrloTalking1, Ctx::Main})) << "0.75 s before the end";
  EXPECT_TRUE(view->InNueSequence());
  Pass(1.0f, 0.1f);
  EXPECT_FALSE(view->InNueSequence());
  // The end of the sequence leaves the camera on; it goes off with the next clearing of the notes.
  view->ClearAllNotes();
  EXPECT_FALSE(view->_metaNueCamera->activeSelf());
  nue->OnContextChanged.RemoveAll(this);
}

}  // namespace
}  // namespace Corvane::Test
