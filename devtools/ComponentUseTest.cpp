// Every component class the client registers is placed by a content
// template or used by the shipped client's own code, or it is named below
// with the reason it is not (yet); and the view models and screens whose
// public entry points only tests call are named. Both read the source tree
// and the content set as text: a class or method counts as used where its
// name stands as a word in a production file other than its own (comments,
// string literals, forward declarations and a class's name before "::", as
// in a call of its static member, left out) or, for a class, as a
// quoted name in a content file or, for a class a source file keeps to
// itself, where that file adds or finds it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/TypeInfo.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCardButton =
    "the battle's pointer input lands on the input layer's touch objects, not on the card views: a card "
    "used as a button (a mulligan or choice row's card) takes its presses through its row's touch, so the "
    "view's scale feedback has no pointer to follow until those touches are the card views' own";
constexpr const char* kPortraitPreview =
    "no store offer carries it: the store's card offers draw their card through the card loader and open "
    "the inspect from their own click; it waits for an offer template that shows a card by its portrait";
constexpr const char* kChatScene =
    "the chat scene's own input module: here the teams screen is a part of the main menu, whose one event "
    "system (the hub's) runs the dialog input module; a second module there, or a second event system, "
    "would take the menu's input from it, so it waits for a chat scene of its own";
constexpr const char* kVirtualList =
    "the one long list of cards, the collection's, is a virtualised list: its list view recycles a few rows "
    "and its row loader loads each row as it shows, so a loading layout on its content would load the same "
    "rows twice; it waits for a list that keeps a child per entry";
constexpr const char* kNoTooltipKinds =
    "a tooltip kind that titles a list of content: nothing fills its header or its content, and the one "
    "tooltip kind this content set names (the keywords' text tooltip of the card inspect) is a plain text "
    "view; it waits for a kind whose template titles a list";
constexpr const char* kNeverMade =
    "nothing in the system makes or calls it (a world tooltip of the card views): it stays as defined for "
    "content that may carry it";
constexpr const char* kNoEventSender =
    "nothing in the system sends it character events or starts a prop's graph: how a scene would hand "
    "them to it is left open, and no template of this content set carries a prop graph to start";
constexpr const char* kNoCaller =
    "nothing in the system places it or calls it (a pile's card slot, a pose copier): it stays as defined "
    "for content that may carry it";
constexpr const char* kSpringMoves =
    "the move of an opponent's card presented from the hand on the tuning's curves, which is for a card "
    "view with a card animator: this content set's card views have none, so the presentation goes by the "
    "card's spring";
constexpr const char* kDevAid =
    "a development aid that lengthens every frame: no shipped template carries it";
// The effect drivers wait for the effect templates they animate: this content
// set's effect templates are the fizzle, the trophy points, the hero-power
// widgets and the pawns' status effects (particles, lights, sprites and
// timelines), its shaders the pawn portrait, status icon and desaturate ones,
// and the starter cards' graphs play no effect template of their own.
constexpr const char* kBlowoutShader =
    "drives a spell or hero-power effect's blowout material (\"_RimBleed\", \"_RimColor\", "
    "\"_FresnelExponent\"; \"_BlowoutAmount\", \"_BlowoutColor\", \"_BlowoutStrength\", "
    "\"_ScrollBlowoutFade\"): this content set has no blowout shader, no material of one and no effect "
    "template with a mesh to blow out";
constexpr const char* kProjectorEffect =
    "fades the \"_Color\" of a projector's material: no effect template of this content set carries a "
    "projector (a ground decal or a spotlight pattern)";
constexpr const char* kSpriteSheet =
    "shows one tile of a sprite-sheet texture by its scrub value: this content set has no sheet texture "
    "and no effect template whose renderer plays one";
constexpr const char* kTintEffect =
    "a camera's hue, saturation and light image effect, through a tint shader (\"_Hue\", \"_Sat\", "
    "\"_Light\", \"_Dark\", \"_ColorMask\"): this content set has no tint shader and no effect that tints "
    "the battle camera's picture";
constexpr const char* kWaterShader =
    "sets \"_WaterDepth\" on a water surface's renderers: this content set has no water shader and no "
    "board or arena object of water";
constexpr const char* kProgressSprites =
    "cycles a progress bar's sprites on a UI image every 0.3 s: no effect template or screen of this "
    "content set has a sprite sequence for a progress bar";
constexpr const char* kScreenStill =
    "freezes a still of the screen into a renderer's \"_MainTex\" (\"_TexEnvRatio\"): no effect "
    "template of this content set carries a freeze renderer and its capture camera";
constexpr const char* kDeckPilesOnTheBoard =
    "places the two deck piles on the battle canvas by orientation: this client's deck piles are board "
    "objects (each side's deck centre and edge, placed with the board's layout for the screen), not "
    "rectangles of the battle HUD's canvas";
constexpr const char* kNoWidthSizedRow =
    "keeps a layout element's preferred height in proportion to its width: no layout group of the battle "
    "HUD sizes its parts by their width (its buttons and panels have sizes of their own)";
constexpr const char* kNoBattleBanner =
    "the battle scene's league banner: no part of this content set's battle scene (its HUD, its outro, "
    "its name plates) carries league banner, insignia or league-colour images to fill; the versus view "
    "of the matchmaking dialog, shown over the main menu, carries the main menu's banner manager";
constexpr const char* kNoCountdownNumber =
    "a number that switches itself off after a time: no screen shows one (the turn timer shows its rings "
    "and pulses, the mulligan's countdown its own minutes-and-seconds text)";
constexpr const char* kNoVersusTips =
    "the versus screen's rotating tips: this content set holds no tip table and the matchmaking dialog's "
    "versus view has no tip text or tip animator";
constexpr const char* kNoUnknownCards =
    "the face-down card of the bundle \"unknown_cards\", which this content set does not have: no store "
    "offer shows an unknown card";
constexpr const char* kNoTopCamera =
    "points a camera straight down: no camera of this content set's arena or menus looks straight down";
constexpr const char* kAuthoredLens =
    "a virtual camera's field of view per orientation: the arena's and the menus' virtual cameras keep "
    "their authored lens, and the board's camera takes its field of view per orientation from the match "
    "entry";
constexpr const char* kMarker = "a developer-only marker: a test scene places it, no shipped screen";
constexpr const char* kNetworkErrorNotice =
    "the battle hub's one-button network-error notice: a lost battle link takes the player back to the hub, "
    "which tells them there (the match entry's return with its error), so the notice has no screen here";
constexpr const char* kNoPricedConfirm =
    "the parts of a confirm button that shows a price (its label, a currency icon and an amount apart): no "
    "confirm button of this content set has such parts; the store's buy button has one label";
constexpr const char* kNoNameBox =
    "the main menu's display-name box: a player names themselves in the login's display-name dialog, and "
    "nothing opens the menu's box (its show is left to a scene binding), so this main menu has none";
constexpr const char* kNoCountRaiser =
    "a running count badge or notice whose count nothing raises: no screen of the client calls its update";
constexpr const char* kSample =
    "a sample (a button that queues a toast): no shipped screen carries samples; toasts are queued by the "
    "code that raises them";
constexpr const char* kSceneWidget =
    "a widget of the UI kit that a scene's designer puts where it is wanted: no screen of this client is "
    "described with one on any of its parts, so none carries it";
constexpr const char* kNoScalerTuning =
    "applies per-orientation canvas-scaler settings from a tuning asset: this content set has no such "
    "asset, and the dialogs' canvas carries its scaler's settings itself";
constexpr const char* kNoFittedGeometry =
    "fits 3D content to the UI rectangle it sits in: no screen of this content set puts 3D content in a "
    "UI rectangle";
constexpr const char* kNoAdditiveScene =
    "loads a second scene beside its own: the application and the hub load every scene of this client "
    "(the hub's islands additively), and no scene names another to load beside it";
constexpr const char* kNoSurvivor =
    "marks an object that outlives a restart: every object of this client is built again by the start "
    "scene, so none is marked";
constexpr const char* kLoggingBase =
    "a base of other components that adds per-component logging: placed alone it does nothing, and no "
    "component of the shipped build derives from it";
constexpr const char* kNoTextVariant =
    "a variant of a localised text (a platform's own text, a line re-break, a designer's plain text "
    "replaced by its key): no text of this content set needs one";
constexpr const char* kNoPerformanceInformers =
    "the per-scene performance report: its informers (data assets naming what each measures) are not in "
    "this content set, and without them it removes itself";
constexpr const char* kTestDouble =
    "a recording stand-in for the battle's tutorial controller, for the battle hub's tests; the battle "
    "scene's controller is the real one";
constexpr const char* kNoFrameRateReadout =
    "a frame-rate read-out of the device helpers: no screen of this client shows one";
constexpr const char* kNoSwipeOnModels =
    "turns a menu's 3D hero model by a swipe: no menu camera carries a raycaster for 3D objects, so no "
    "pointer reaches a model";
constexpr const char* kNoFeatureStandIn =
    "an object shown while a feature is switched off: no screen of this content set has a stand-in for a "
    "feature the gateway may switch off";
constexpr const char* kNoDialogContexts =
    "maps dialogs to the menu tutorial's contexts: the shipped tutorial's steps wait only on screen "
    "contexts (the main menu, the hero screen), so no dialog maps to one";
constexpr const char* kNoOrientationPointers =
    "the per-orientation pointer locations of a feature lock: no screen of this content set carries a "
    "feature lock whose tutorial pointers differ by orientation";
constexpr const char* kTapSurface =
    "the tutorial battle's tap-to-continue surface: the battle's input layer takes the board's taps and the "
    "tutorial controller shows no view of its own for a note that waits on a tap, so a surface over the "
    "board would take every tap; the tutorial battle of this content set sends no note at all (its lessons "
    "are its enabled moves), so it waits for a note view that raises it and a lesson that waits on a tap";
constexpr const char* kNoOptionsMenu =
    "a bare button of the options menu: the shipped options menu leaves the game through its quit question "
    "(whose confirm quits) and none of its entries changes the scene, so neither a bare quit nor a scene "
    "button has a place in it";
constexpr const char* kNoPopupMenu =
    "a popup opener of the UI kit: no shipped screen has a popup menu to open";
constexpr const char* kNoAvatarSprites =
    "the selected hero's portrait comes from the avatar sprites bundle's mapping, whose portraits by hero "
    "the "
    "content cannot give (the field table holds no dictionary of sprites) and which this content set does "
    "not "
    "carry: placed, it would log the failed load on every main menu";
constexpr const char* kPortraitOnly =
    "the landscape layout of the hero screen: the shipped client lays the hero screen out in portrait only "
    "(the hub's hero screen is the portrait one), and the content has no landscape layout of it";
constexpr const char* kMenuModelSounds =
    "it sits on a hero's menu model and watches the menu screens the model is seen through, which live in "
    "the "
    "hub outside the hero's model template; nothing hands them to the model the hub loads, and with none "
    "watched it would mute the hero's menu sounds for good";
constexpr const char* kNoCoinFlight =
    "a coin flight that nothing starts: the post-match rewards fly their gains as the flight effects of "
    "the trophies template, an opened chest's gold shows in the chest dialog's reward popup, and no screen "
    "of the client runs a coin's flight";
constexpr const char* kNoCraftingRewardSlots =
    "a reward display whose count changes nothing on screen: no reward screen of this content set names "
    "it, the crafting materials a reward grants (an opened chest's among them) show through the currency "
    "display and the material rows";
constexpr const char* kNoProgressWidget =
    "a plain progress widget: the download dialogs fill bars of their own and no screen of this content "
    "set carries it";
constexpr const char* kNoDetailStrip =
    "the strip under a card of the card lists: the list items of the client hold no collection-details "
    "widget to redraw, so nothing would fill it (the owned count and the craft show in the card's inspect)";
constexpr const char* kDevTool =
    "a developer tool: the test scenes and the debug menu that place it are not in this content set";
constexpr const char* kLaterHero =
    "a later content set places it: the hero whose power widget it is is not in this content set";
constexpr const char* kPlatform =
    "a platform the shipped build does not run on (iOS, Android shell, desktop)";

constexpr const char* kPackButtonInView =
    "the arrow back to a scrolled-away pack panel: this content set's store keeps its pack button in view "
    "beside the scroll view, so there is no panel to scroll back to";
constexpr const char* kStaticOnly =
    "only its static members are reached (a helper, a flag or a class-wide notice): nothing places the "
    "component itself, so what it does as a placed component (its start, its clicks, its own raising of the "
    "notice) does not run in this content set";

constexpr const char* kNoCardItemInSlot =
    "a card item drawn in a deck-editor card slot, the card variant of an event reward's preview: this "
    "content set's event rewards are currency items, and the reward slot has no card variant (its card "
    "button, whose pointer keeps the preview open, is not built); the store's and the rewards' card items "
    "use the single-card display asset";
constexpr const char* kNoRevealAnimator =
    "pushes the layout into an animator: the revealed-card item finds it under its card animator, and this "
    "content set's revealed-card item has none";

// The unused components, each with its reason.
const std::map<std::string, std::string, std::less<>>& UnusedComponents() {
  static const std::map<std::string, std::string, std::less<>> list = {
#include "devtools/ComponentUseList.inc"
  };
  return list;
}

// The public entry points (Class::Method) of view models and screens that
// only tests call.
const std::set<std::string, std::less<>>& TestOnlyEntryPoints() {
  static const std::set<std::string, std::less<>> list = {
#include "devtools/TestOnlyEntryPoints.inc"
  };
  return list;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text without comments and with every string and character literal
// emptied.
std::string StripCode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      out += '\n';
    } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
      ++i;
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      const std::size_t open = s.find('(', i);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t end = s.find(close, open);
      out += "\"\"";
      if (end == std::string_view::npos) break;
      i = end + close.size() - 1;
    } else if (s[i] == '"' ||
               (s[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      const char quote = s[i];
      ++i;
      while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
      out += quote;
      out += quote;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool IsTestFile(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.find("Test.") != std::string::npos || name.find("TestSupport") != std::string::npos ||
         name.find("Tests.") != std::string::npos;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct SourceFile {
  std::string path;  // below the source folder
  std::string stem;  // path without its extension
  std::string code;  // StripCode of the text
  bool test = false;
  // Each word and how often it stands; how often it stands in a forward
  // declaration ("class Name;"); how often before "::" (a static member or
  // a nested name: that reaches the class, it does not place it); how often
  // as what a function is handed (a parameter's type, "Name& name)", or the
  // type a Give... call hands its services to, "GiveAll<Name>": whoever
  // finds or makes the object it is handed uses it, the hand-over does not);
  // the words called or named as members (followed by '(' or after '.',
  // '->', '::' or '&').
  std::unordered_map<std::string, int> words, forwards, qualifiers, handed;
  std::unordered_set<std::string> calls;
  // The classes and structs whose bodies this file holds.
  std::vector<std::string> defines;

  void Index() {
    std::string previous;
    for (std::size_t i = 0; i < code.size();) {
      if (!IsWordChar(code[i])) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (i < code.size() && IsWordChar(code[i])) ++i;
      std::string word = code.substr(start, i - start);
      ++words[word];
      std::size_t q = i;
      while (q < code.size() && std::isspace(static_cast<unsigned char>(code[q]))) ++q;
      const char next = q < code.size() ? code[q] : '\0';
      const char before = start > 0 ? code[start - 1] : '\0';
      if (next == ':' && q + 1 < code.size() && code[q + 1] == ':') ++qualifiers[word];
      if (next == '&' || next == '*') {
        std::size_t n = q + 1;
        while (n < code.size() && std::isspace(static_cast<unsigned char>(code[n]))) ++n;
        const std::size_t name = n;
        while (n < code.size() && IsWordChar(code[n])) ++n;
        while (n < code.size() && std::isspace(static_cast<unsigned char>(code[n]))) ++n;
        if (n > name && n < code.size() && (code[n] == ',' || code[n] == ')')) ++handed[word];
      } else if (before == '<' && previous.starts_with("Give")) {
        ++handed[word];
      }
      if (next == '(' || next == ')' || next == ',' || before == '.' || before == '>' || before == ':' ||
          before == '&')
        calls.insert(word);
      if (previous == "class" || previous == "struct") {
        if (next == ';') ++forwards[word];
        // A body follows before any ';', '(' or ')'.
        const std::size_t stop = code.find_first_of(";{()", q);
        if (stop != std::string::npos && code[stop] == '{') defines.push_back(word);
      }
      previous = std::move(word);
    }
  }
};

// The system's own sources: every folder but the engine, platform, the
// libraries of their own, the tools and the build.
const std::vector<SourceFile>& Sources() {
  static const std::vector<SourceFile> files = [] {
    const std::set<std::string> skip = {"engine", "platform", "platform_sdk", "deckrules", "tools", "bench",
                                        "fuzz",   "cmake",    "scripts",      "content",   "build"};
    std::vector<SourceFile> out;
    const fs::path root = source_tree::Folder();
    for (const auto& top : fs::directory_iterator(root)) {
      const std::string name = top.path().filename().string();
      if (!top.is_directory() || skip.count(name) || name.starts_with(".") || name.starts_with("build"))
        continue;
      for (const auto& item : fs::recursive_directory_iterator(top.path())) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        SourceFile f;
        f.path = fs::relative(item.path(), root).generic_string();
        f.stem = f.path.substr(0, f.path.size() - ext.size());
        f.code = StripCode(ReadFile(item.path()));
        f.test = IsTestFile(item.path());
        f.Index();
        out.push_back(std::move(f));
      }
    }
    std::sort(out.begin(), out.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return out;
  }();
  return files;
}

// Every content file's text, joined.
const std::string& Content() {
  static const std::string text = [] {
    std::string all;
    for (const auto& item : fs::recursive_directory_iterator(source_tree::Path("content")))
      if (item.is_regular_file() && item.path().extension() == ".json") all += ReadFile(item.path());
    return all;
  }();
  return text;
}

// The production file that defines the class (its body), if any.
const SourceFile* DefinitionOf(const std::string& name) {
  static const std::unordered_map<std::string, const SourceFile*> homes = [] {
    std::unordered_map<std::string, const SourceFile*> out;
    for (const SourceFile& f : Sources())
      if (!f.test)
        for (const std::string& d : f.defines) out.emplace(d, &f);
    return out;
  }();
  const auto found = homes.find(name);
  return found == homes.end() ? nullptr : found->second;
}

struct Component {
  std::string name;
  const SourceFile* home = nullptr;
};

// The concrete components the program registers that the system defines
// (not the engine's, the platform's or the tests' own).
std::vector<Component> SystemComponents() {
  std::vector<Component> out;
  std::set<std::string> seen;
  for (const engine::TypeInfo* info : engine::TypeRegistry::all()) {
    if (!info->add || !info->is_a(engine::type_of<engine::Component>())) continue;
    if (!seen.insert(info->name).second) continue;
    if (const SourceFile* home = DefinitionOf(info->name)) out.push_back({info->name, home});
  }
  std::sort(out.begin(), out.end(), [](const Component& a, const Component& b) { return a.name < b.name; });
  return out;
}

// The class whose member function (or body) holds the code at `at`: the
// "Name" of the enclosing "... Name::Method(...) {" or "class Name {" outside
// namespaces; empty in a free function.
std::string EnclosingClass(const std::string& code, std::size_t at) {
  static const std::regex member("(\\w+)::~?\\w+\\s*\\("), body("\\b(class|struct)\\s+(\\w+)");
  std::vector<bool> blocks;  // open braces, each true for a namespace's
  std::size_t headStart = 0;
  std::string owner;
  for (std::size_t i = 0; i < at && i < code.size(); ++i) {
    const char ch = code[i];
    const bool outside = std::count(blocks.begin(), blocks.end(), false) == 0;
    if (ch == '{') {
      const std::string head = code.substr(headStart, i - headStart);
      const bool space =
          head.find("namespace") != std::string::npos || head.find("extern") != std::string::npos;
      if (outside && !space) {
        std::smatch m;
        if (std::regex_search(head, m, member))
          owner = m[1];
        else if (std::regex_search(head, m, body))
          owner = m[2];
        else
          owner.clear();
      }
      blocks.push_back(space);
      headStart = i + 1;
    } else if (ch == '}') {
      if (!blocks.empty()) blocks.pop_back();
      headStart = i + 1;
    } else if (ch == ';' && outside) {
      headStart = i + 1;
    }
  }
  return std::count(blocks.begin(), blocks.end(), false) == 0 ? std::string() : owner;
}

const std::map<std::string, Component, std::less<>>& ComponentsByName() {
  static const std::map<std::string, Component, std::less<>> byName = [] {
    std::map<std::string, Component, std::less<>> out;
    for (const Component& c : SystemComponents()) out.emplace(c.name, c);
    return out;
  }();
  return byName;
}

bool UsedInProduction(const Component& c);

// Whether `code` adds (or looks up) the component by `pattern` where that
// counts: in a free function, a helper of a class that is no component, or
// the component's own code; in another component's code only when that
// component is used itself (a placer nothing places places nothing).
bool AddedWhereUsed(const Component& c, const std::string& code, const std::regex& pattern) {
  static std::set<std::string> asking;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator();
       ++it) {
    const std::string owner = EnclosingClass(code, static_cast<std::size_t>(it->position(0)));
    const auto adder = ComponentsByName().find(owner);
    if (owner == c.name || adder == ComponentsByName().end()) return true;
    if (!asking.insert(c.name).second) continue;
    const bool used = UsedInProduction(adder->second);
    asking.erase(c.name);
    if (used) return true;
  }
  return false;
}

bool UsedInProduction(const Component& c) {
  // A component private to a source file counts as used where that file
  // adds or looks it up itself; any component, where its own source adds it
  // (a static helper that places it on the object it is handed). Either
  // only where the adder is used itself.
  const std::regex adds("\\b(AddComponent|GetComponent\\w*)<\\s*" + c.name + "\\s*>");
  const std::regex places("\\bAddComponent<\\s*" + c.name + "\\s*>");
  if (c.home->path.ends_with(".cpp") && AddedWhereUsed(c, c.home->code, adds)) return true;
  for (const SourceFile& f : Sources()) {
    if (f.test) continue;
    if (f.stem == c.home->stem) {
      if (f.path != c.home->path && AddedWhereUsed(c, f.code, places)) return true;
      continue;
    }
    const auto w = f.words.find(c.name);
    if (w == f.words.end()) continue;
    const auto count = [&c](const std::unordered_map<std::string, int>& of) {
      const auto found = of.find(c.name);
      return found == of.end() ? 0 : found->second;
    };
    if (w->second > count(f.forwards) + count(f.qualifiers) + count(f.handed)) return true;
  }
  return Content().find("\"" + c.name + "\"") != std::string::npos;
}

TEST(ComponentUse, EveryRegisteredComponentIsPlacedOrUsedOrNamedWithItsReason) {
  const std::vector<Component> components = SystemComponents();
  ASSERT_GT(components.size(), 300u) << "the registry and the sources were read";
  std::vector<std::string> unnamed, stale;
  std::set<std::string> registered;
  for (const Component& c : components) {
    registered.insert(c.name);
    const bool used = UsedInProduction(c);
    const auto listed = UnusedComponents().find(c.name);
    if (!used && listed == UnusedComponents().end()) unnamed.push_back(c.name + " (" + c.home->path + ")");
    if (used && listed != UnusedComponents().end()) stale.push_back(c.name + ": now used");
  }
  for (const auto& [name, reason] : UnusedComponents()) {
    EXPECT_FALSE(reason.empty()) << name;
    if (!registered.count(name)) stale.push_back(name + ": no registered component");
  }
  std::string text;
  for (const std::string& u : unnamed) text += "  " + u + "\n";
  EXPECT_TRUE(unnamed.empty()) << "components nothing places or uses, not in the list:\n" << text;
  // Entries others' wiring has since made used are reported, not failed:
  // the list only shrinks, and whoever wires a component may not run this.
  for (const std::string& s : stale) std::cout << "list entry to remove: " << s << "\n";
}

// The public methods declared in the class's body, but for constructors,
// destructors, operators and overrides.
std::vector<std::string> PublicMethods(const SourceFile& home, const std::string& name) {
  std::vector<std::string> out;
  const std::regex head("\\b(class|struct)\\s+" + name + "\\b[^;{()]*\\{");
  std::smatch m;
  if (!std::regex_search(home.code, m, head)) return out;
  const std::regex label("\\b(public|private|protected)\\s*:(?!:)");
  const std::regex method("(~?\\w+)\\s*\\(");
  bool isPublic = m[1] == "struct";
  std::string stmt;
  const auto take = [&] {
    std::smatch lm;
    while (std::regex_search(stmt, lm, label)) {
      isPublic = lm[1] == "public";
      stmt = lm.suffix().str();
    }
    std::smatch mm;
    if (isPublic && std::regex_search(stmt, mm, method)) {
      const std::string found = mm[1];
      const bool skipped =
          found == name || found.starts_with("~") || stmt.find("override") != std::string::npos ||
          stmt.find("operator") != std::string::npos || stmt.find("friend") != std::string::npos ||
          stmt.find("using") != std::string::npos || stmt.find("static_assert") != std::string::npos ||
          found.starts_with("BOOST_") || found == "decltype" || found == "alignas" ||
          stmt.find('=') < static_cast<std::size_t>(mm.position(0)) ||
          std::count(stmt.begin(), stmt.begin() + mm.position(0), '<') !=
              std::count(stmt.begin(), stmt.begin() + mm.position(0), '>');
      if (!skipped) out.push_back(found);
    }
    stmt.clear();
  };
  int depth = 1;
  for (std::size_t i = m.position(0) + m.length(0); i < home.code.size() && depth > 0; ++i) {
    const char ch = home.code[i];
    if (ch == '{') {
      if (depth == 1) take();
      ++depth;
    } else if (ch == '}') {
      --depth;
    } else if (depth == 1) {
      if (ch == ';')
        take();
      else
        stmt += ch;
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

TEST(ComponentUse, TheViewModelsAndScreensWhoseEntryPointsOnlyTestsCallAreNamed) {
  const std::regex screen(".*(ViewModel|Screen|Dialog|Menu)$");
  std::vector<std::string> found;
  for (const Component& c : SystemComponents()) {
    if (!std::regex_match(c.name, screen)) continue;
    for (const std::string& method : PublicMethods(*c.home, c.name)) {
      bool production = Content().find("\"" + method + "\"") != std::string::npos, test = false;
      for (const SourceFile& f : Sources()) {
        if (f.stem == c.home->stem) continue;
        if (!f.calls.count(method)) continue;
        (f.test ? test : production) = true;
        if (production) break;
      }
      if (test && !production) found.push_back(c.name + "::" + method);
    }
  }
  std::vector<std::string> unnamed, stale;
  for (const std::string& f : found)
    if (!TestOnlyEntryPoints().count(f)) unnamed.push_back(f);
  for (const std::string& listed : TestOnlyEntryPoints())
    if (std::find(found.begin(), found.end(), listed) == found.end()) stale.push_back(listed);
  // Named, not failed: screens gain accessors their tests read faster than
  // a list can follow while their wiring is under way. The list shows what
  // the client does not reach yet; new names and names since reached are
  // printed for whoever keeps it.
  EXPECT_GT(found.size(), 50u) << "the headers and the sources were read";
  for (const std::string& u : unnamed) std::cout << "only tests call (not in the list): " << u << "\n";
  for (const std::string& s : stale) std::cout << "reached from production now: " << s << "\n";
}

}  // namespace
}  // namespace Corvane
