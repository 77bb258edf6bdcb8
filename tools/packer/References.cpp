/*
 * Looks for names in a content folder that lead nowhere: card sets, rarities, graphs, hero
 * templates, bundle assets, cards, heroes, item displays and leagues. CheckReferences runs a
 * ReferenceCheck, which first reads the known sets, icons, heroes and cards into its members and
 * then goes through the documents that refer to them. Problems don't stop the run; each becomes a
 * line of text with the file and field, and the lines are returned together. Tables that the
 * content doesn't have, such as the set list, switch off the checks that depend on them.
 */
#include "tools/packer/References.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <boost/describe/enumerators.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include "common/GameConstants.h"

namespace packer {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// The templates every hero's own bundle holds (the hero container opens them by these names).
constexpr const char* kHeroTemplates[] = {"WayriderGraph", "ArenaPrefab",     "PortraitPrefab",
                                          "AuraPrefab",    "WRUIObjectLocal", "WRUIObjectRemote"};

using Names = std::set<std::string, std::less<>>;

// A file that can't be opened reads as empty text, which the JSON parse of a whole document then
// reports as not JSON.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The asset name of a content file: its file name up to the first '.'.
std::string AssetName(const fs::path& file) {
  const std::string name = file.filename().string();
  // Without a '.', find gives npos and the whole file name is the asset name. "Hero.template.json"
  // gives "Hero".
  return name.substr(0, name.find('.'));
}

bool EndsWith(const fs::path& file, std::string_view tail) {
  return file.filename().string().ends_with(tail);
}

// The regular files below a folder that the packer takes as content (no
// hidden files or folders), sorted.
std::vector<fs::path> ContentFilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder counts as one without files, so callers needn't test for content folders that
  // are optional.
  if (!fs::is_directory(folder, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') {
      // Skipping the entry alone would still let the iterator descend into a hidden folder.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path());
  }
  // Sorted so that problem lines come in the same order on each run, and so that the first of two
  // heroes with one id is always the same.
  std::sort(files.begin(), files.end());
  return files;
}

// Content documents nest deeper than the parser's default allows (templates).
json::value ParseContentJson(std::string_view text, boost::system::error_code& ec) {
  json::parse_options options;
  options.max_depth = 512;
  return json::parse(text, ec, {}, options);
}

// A missing key and a value that isn't a string both read as "", so callers that need to tell them
// apart look at the value themselves.
std::string Text(const json::object& o, std::string_view key) {
  const json::value* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Takes the names from the described enumerators, so a rarity added to the enum's description is
// known here without a second list to keep up.
Names RarityNames() {
  Names names;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Corvane::GameConstants::Rarity>>(
      [&](auto e) { names.insert(e.name); });
  return names;
}

// Holds the state of one pass over one content folder: the known names, and the problems found so
// far.
class ReferenceCheck {
 public:
  explicit ReferenceCheck(fs::path root) : root_(std::move(root)), rarities_(RarityNames()) {}

  // The Read steps must come before the Check steps, which look names up in what those have
  // filled. The problem list is moved out at the end, so an object serves for one run.
  std::vector<std::string> Run() {
    ReadSets();
    ReadRarityIcons();
    ReadHeroes();
    ReadCards();
    CheckCards();
    CheckHeroBundles();
    CheckAssetNames();
    CheckMatches();
    CheckGatewayData();
    return std::move(problems_);
  }

 private:
  // Works on the path text alone and writes '/' on every platform, so the lines read the same
  // everywhere.
  std::string Rel(const fs::path& file) const { return file.lexically_relative(root_).generic_string(); }

  // Makes lines such as: cards/a.card.json: "SetID" names no card set 'X'. The after part adds
  // where the name was looked for.
  void Problem(const std::string& where, std::string_view field, std::string_view kind, std::string_view id,
               std::string_view after = {}) {
    problems_.push_back(where + ": \"" + std::string(field) + "\" names no " + std::string(kind) + " '" +
                        std::string(id) + "'" + std::string(after));
  }

  // The file's JSON, or none with a line saying why.
  std::optional<json::value> Read(const fs::path& file, const std::string& where) {
    boost::system::error_code ec;
    json::value doc = ParseContentJson(ReadText(file), ec);
    if (ec) {
      problems_.push_back(where + ": not JSON (" + ec.message() + ")");
      return std::nullopt;
    }
    return doc;
  }

  void ReadSets() {
    const fs::path file = root_ / "Preferences" / "CardSetSettings.json";
    if (!fs::exists(file)) return;
    // Set by the file's presence, not its contents. Without the file set names go unchecked; with
    // a file that lists no sets, each SetID given as a string is reported.
    haveSets_ = true;
    const auto doc = Read(file, Rel(file));
    const json::object* o = doc ? doc->if_object() : nullptr;
    const json::value* list = o ? o->if_contains("SetSettings") : nullptr;
    if (!list || !list->is_array()) return;
    for (const json::value& s : list->as_array())
      if (s.is_object()) sets_.insert(Text(s.as_object(), "Set"));
  }

  // The rarity icon cells by set: every card's set and rarity has one.
  void ReadRarityIcons() {
    const fs::path file = root_ / "Preferences" / "CardRarityPreferences.json";
    if (!fs::exists(file)) return;
    // As with the sets, the file's presence turns the icon check on, whatever it holds.
    haveIcons_ = true;
    const auto doc = Read(file, Rel(file));
    const json::object* o = doc ? doc->if_object() : nullptr;
    const json::value* list = o ? o->if_contains("CardSets") : nullptr;
    if (!list || !list->is_array()) return;
    for (const json::value& s : list->as_array()) {
      const json::object* set = s.if_object();
      const json::value* rarities = set ? set->if_contains("Rarities") : nullptr;
      // A set without a "Rarities" array gets no entry in icons_, which CheckCards treats like a
      // set without icons.
      if (!rarities || !rarities->is_array()) continue;
      Names& names = icons_[Text(*set, "Set")];
      for (const json::value& r : rarities->as_array())
        if (r.is_object()) names.insert(Text(r.as_object(), "Rarity"));
    }
  }

  void ReadHeroes() {
    for (const fs::path& file : ContentFilesBelow(root_ / "downloadable" / "wayrider_info")) {
      if (!EndsWith(file, ".json")) continue;
      const auto doc = Read(file, Rel(file));
      const json::object* o = doc ? doc->if_object() : nullptr;
      // Other documents may lie in this folder; only those of this type with a non-empty id count
      // as heroes.
      if (!o || Text(*o, "type") != "WayriderInfo") continue;
      const json::value* fields = o->if_contains("fields");
      const std::string id = fields && fields->is_object() ? Text(fields->as_object(), "WayriderId") : "";
      // emplace keeps the first file of a repeated id, so the hero's bundle problems are reported
      // under that file.
      if (!id.empty()) heroes_.emplace(id, file);
    }
  }

  // A card is known by its file name and also by its "ID" when it has one: "fire.card.json" with
  // ID "c7" answers to both "fire" and "c7". A card file that doesn't parse is reported but still
  // known by its file name, so references to it don't add further lines.
  void ReadCards() {
    for (const char* folder : {"cards", "cardfaces"})
      for (const fs::path& file : ContentFilesBelow(root_ / folder)) {
        if (!EndsWith(file, ".card.json")) continue;
        cardFiles_.push_back(file);
        cards_.insert(AssetName(file));
        const auto doc = Read(file, Rel(file));
        if (const json::object* o = doc ? doc->if_object() : nullptr; o && !Text(*o, "ID").empty())
          cards_.insert(Text(*o, "ID"));
      }
    // Templates here count as cards too, by file name alone; their contents aren't read in this
    // step.
    for (const fs::path& file : ContentFilesBelow(root_ / "downloadable" / "cards"))
      if (EndsWith(file, ".template.json")) cards_.insert(AssetName(file));
  }

  // Goes through the card files a second time, since ReadCards kept only their names and paths.
  void CheckCards() {
    for (const fs::path& file : cardFiles_) {
      const std::string where = Rel(file);
      boost::system::error_code ec;
      const json::value doc = ParseContentJson(ReadText(file), ec);
      if (ec || !doc.is_object()) continue;  // said when read
      const json::object& card = doc.as_object();
      // Only a string that is no known rarity is reported; a missing rarity falls back to "Base"
      // further down.
      if (const json::value* r = card.if_contains("Rarity");
          r && r->is_string() && !rarities_.contains(r->as_string()))
        Problem(where, "Rarity", "rarity", r->as_string());
      if (const json::value* s = card.if_contains("SetID");
          s && s->is_string() && haveSets_ && !sets_.contains(s->as_string()))
        Problem(where, "SetID", "card set", s->as_string());
      // A card without a set or a rarity is of the base ones.
      const json::value* set = card.if_contains("SetID");
      const json::value* rarity = card.if_contains("Rarity");
      const std::string setName = set && set->is_string() ? std::string(set->as_string()) : "Base";
      const std::string rarityName =
          rarity && rarity->is_string() ? std::string(rarity->as_string()) : "Base";
      // Asks for an icon only when set and rarity are both known, so a name already reported above
      // doesn't get a second line. A card with SetID "Core" and no Rarity needs "Base" among the
      // icons of "Core". The contains test comes before icons_[setName], which would otherwise add
      // an empty entry.
      if (haveIcons_ && (!set || set->is_string()) && (!rarity || rarity->is_string()) &&
          rarities_.contains(rarityName) && (!haveSets_ || sets_.contains(setName)) &&
          (!icons_.contains(setName) || !icons_[setName].contains(rarityName)))
        Problem(where, "Rarity", "rarity", rarityName,
                " in set '" + setName + "' of Preferences/CardRarityPreferences.json");
      const json::value* graphs = card.if_contains("Graphs");
      if (!graphs || !graphs->is_array()) continue;
      for (const json::value& g : graphs->as_array()) {
        if (!g.is_string()) continue;
        const std::string name(g.as_string());
        // A graph must lie right beside its card: "Burn" named in cards/red/a.card.json means
        // cards/red/Burn.graph.json.
        if (!fs::exists(file.parent_path() / (name + ".graph.json"))) Problem(where, "Graphs", "graph", name);
      }
    }
  }

  // A hero's own bundle: downloadable/wr<id>/.
  fs::path HeroBundle(std::string_view id) const { return root_ / "downloadable" / ("wr" + std::string(id)); }

  // Wants each name in kHeroTemplates as a template somewhere below the hero's folder. A hero
  // without a folder holds none of them and so gets a line for each, under the file that declares
  // the hero.
  void CheckHeroBundles() {
    for (const auto& [id, file] : heroes_) {
      Names held;
      for (const fs::path& f : ContentFilesBelow(HeroBundle(id)))
        if (EndsWith(f, ".template.json")) held.insert(AssetName(f));
      for (const char* name : kHeroTemplates)
        if (!held.contains(name))
          Problem(Rel(file), "WayriderId", "template", name, " in the hero's bundle " + Rel(HeroBundle(id)));
    }
  }

  // Every {"$asset": name} of a bundle folder's JSON files names an asset of
  // the folder or of a folder it depends on.
  void CheckAssetNames() {
    // The two roots are handled apart: the maps below start empty for each, so a dependency is
    // looked up among the folders of the same root.
    for (const char* root : {"bundles", "downloadable"}) {
      std::error_code ec;
      if (!fs::is_directory(root_ / root, ec)) continue;
      std::map<std::string, Names> assets;  // by bundle folder name
      std::map<std::string, std::vector<std::string>> dependencies;
      std::vector<fs::path> folders;
      for (const auto& item : fs::directory_iterator(root_ / root, ec))
        if (item.is_directory() && item.path().filename().string().front() != '.')
          folders.push_back(item.path());
      std::sort(folders.begin(), folders.end());
      // This pass gathers the names of all folders before the next one looks any up, because a
      // dependency may sort after the bundle that needs it.
      for (const fs::path& folder : folders) {
        Names& names = assets[folder.filename().string()];
        // Files of every kind count, not just JSON, as a template may name an image or other raw
        // asset.
        for (const fs::path& f : ContentFilesBelow(folder)) names.insert(AssetName(f));
        const fs::path deps = folder / ".bundle.json";
        if (!fs::exists(deps)) continue;
        const auto doc = Read(deps, Rel(deps));
        const json::object* o = doc ? doc->if_object() : nullptr;
        const json::value* list = o ? o->if_contains("dependencies") : nullptr;
        if (!list || !list->is_array()) continue;
        for (const json::value& d : list->as_array())
          if (d.is_string()) dependencies[folder.filename().string()].emplace_back(d.as_string());
      }
      for (const fs::path& folder : folders) {
        const std::string bundle = folder.filename().string();
        // Looks in the bundle itself and in its direct dependencies. If A depends on B and B on C,
        // a name held only by C is unknown in A. A dependency without a folder adds no names.
        auto known = [&](std::string_view name) {
          if (assets[bundle].contains(name)) return true;
          for (const std::string& d : dependencies[bundle])
            if (auto it = assets.find(d); it != assets.end() && it->second.contains(name)) return true;
          return false;
        };
        for (const fs::path& f : ContentFilesBelow(folder)) {
          if (!EndsWith(f, ".json")) continue;
          const auto doc = Read(f, Rel(f));
          if (!doc) continue;
          Walk(*doc, "", [&](const json::object& o, const std::string& path) {
            // An object is taken as a reference only when "$asset" is its sole key; with other
            // keys beside it, it is ordinary data.
            const json::value* name = o.size() == 1 ? o.if_contains("$asset") : nullptr;
            if (name && name->is_string() && !known(name->as_string()))
              Problem(Rel(f), path.empty() ? "$asset" : path, "asset", name->as_string());
          });
        }
      }
    }
  }

  // A missing, non-string or empty id refers to nothing and passes; HeroRef follows the same rule.
  void CardRef(const std::string& where, std::string_view field, const json::value* id) {
    if (id && id->is_string() && !id->as_string().empty() && !cards_.contains(id->as_string()))
      Problem(where, field, "card", id->as_string());
  }
  void HeroRef(const std::string& where, std::string_view field, const json::value* id) {
    if (id && id->is_string() && !id->as_string().empty() && !heroes_.contains(id->as_string()))
      Problem(where, field, "hero", id->as_string());
  }

  void CheckMatches() {
    for (const fs::path& file : ContentFilesBelow(root_ / "battles")) {
      if (file.extension() != ".jsonl") continue;
      std::istringstream lines(ReadText(file));
      std::string line;
      // Each line is a document of its own. Blank lines are skipped but still counted, so
      // "battles/a.jsonl:3" is the third line as an editor shows it.
      for (int n = 1; std::getline(lines, line); ++n) {
        // The '\r' makes an empty line of a file with CRLF endings count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = Rel(file) + ":" + std::to_string(n);
        boost::system::error_code ec;
        const json::value doc = ParseContentJson(line, ec);
        if (ec) {
          problems_.push_back(where + ": not JSON (" + ec.message() + ")");
          // A malformed line costs only itself; the lines after it are still checked.
          continue;
        }
        Walk(doc, "", [&](const json::object& o, const std::string&) {
          // A player's definition is its hero; every other object's is a card.
          if (Text(o, "Kind") == "ClientPlayer")
            HeroRef(where, "Definition", o.if_contains("Definition"));
          else
            CardRef(where, "Definition", o.if_contains("Definition"));
          CardRef(where, "CardID", o.if_contains("CardID"));
          for (const char* hero : {"WayriderID", "WRId", "RemoteWRId"})
            HeroRef(where, hero, o.if_contains(hero));
        });
      }
    }
  }

  // Each gateway document is walked twice: once to collect its league names, then to check what
  // its objects refer to. Objects are recognised by their keys at any depth, so the checks don't
  // depend on the layout of the document.
  void CheckGatewayData() {
    for (const fs::path& file : ContentFilesBelow(root_ / "gateway")) {
      if (!EndsWith(file, ".json")) continue;
      const std::string where = Rel(file);
      const auto doc = Read(file, where);
      if (!doc) continue;
      // The item displays of the skus bundle, which every item's "UiAsset"
      // names (the loaders read that bundle whatever the item says).
      Names displays;
      for (const fs::path& f : ContentFilesBelow(root_ / "downloadable" / "skus"))
        if (EndsWith(f, ".asset.json")) displays.insert(AssetName(f));
      // The league table's names, for the chest track and promotions.
      Names leagues;
      bool haveLeagues = false;
      // A separate walk, because the league table may stand after the objects that name its
      // leagues. Names from several "leagues" arrays in one document are pooled.
      Walk(*doc, "", [&](const json::object& o, const std::string&) {
        const json::value* table = o.if_contains("leagues");
        if (!table || !table->is_array()) return;
        haveLeagues = true;
        for (const json::value& l : table->as_array())
          if (l.is_object()) leagues.insert(Text(l.as_object(), "name"));
      });
      Walk(*doc, "", [&](const json::object& o, const std::string& path) {
        // Gives the field's full place for the message: key "UiAsset" in the object at
        // "sections/1" becomes "sections/1/UiAsset".
        auto at = [&](std::string_view key) {
          return path.empty() ? std::string(key) : path + "/" + std::string(key);
        };
        if (const json::value* display = o.if_contains("UiAsset");
            display && display->is_string() && !displays.contains(display->as_string()))
          Problem(where, at("UiAsset"), "item display in downloadable/skus", display->as_string());
        // The "Type" decides what "Id" means, so an id under another type isn't checked. The card
        // and rarity lists below are checked whatever the type is.
        if (const json::value* meta = o.if_contains("MetaData"); meta && meta->is_object()) {
          const json::object& m = meta->as_object();
          const std::string type = Text(m, "Type");
          if (type == "SingleCardMetaData") CardRef(where, at("MetaData/Id"), m.if_contains("Id"));
          // A hero item: the server's kind name, or the client's record name.
          if (type == "WayriderMetaData" || type == "WayriderSkuMetaData")
            HeroRef(where, at("MetaData/Id"), m.if_contains("Id"));
          // The cards a pack deals when it is opened.
          if (const json::value* list = m.if_contains("cardVariations"); list && list->is_array())
            for (std::size_t i = 0; i < list->as_array().size(); ++i)
              if (const json::value& c = list->as_array()[i]; c.is_object())
                CardRef(where, at("MetaData/cardVariations/" + std::to_string(i) + "/cardId"),
                        c.as_object().if_contains("cardId"));
          if (const json::value* list = m.if_contains("Rarities"); list && list->is_array())
            for (const json::value& r : list->as_array())
              if (r.is_string() && !rarities_.contains(r.as_string()))
                Problem(where, at("MetaData/Rarities"), "rarity", r.as_string());
        }
        // The elements are ids themselves, not objects, so each is passed to HeroRef directly, and
        // a message names the list without an index.
        for (const char* key : {"availableWayriderIds", "bannedWayriderIds"})
          if (const json::value* list = o.if_contains(key); list && list->is_array())
            for (const json::value& h : list->as_array()) HeroRef(where, at(key), &h);
        HeroRef(where, at("wayriderId"), o.if_contains("wayriderId"));
        // A deck: its land and cards name card ids.
        if (const json::value* land = o.if_contains("land"); land && land->is_object())
          CardRef(where, at("land/cardId"), land->as_object().if_contains("cardId"));
        // The index goes into the path, so a message can point at "cards/2/cardId" in a long deck.
        // Elements that aren't objects are passed over.
        if (const json::value* list = o.if_contains("cards"); list && list->is_array())
          for (std::size_t i = 0; i < list->as_array().size(); ++i)
            if (const json::value& c = list->as_array()[i]; c.is_object())
              CardRef(where, at("cards/" + std::to_string(i) + "/cardId"),
                      c.as_object().if_contains("cardId"));
        // The crafting recipes of the starter player name cards.
        if (const json::value* list = o.if_contains("recipes"); list && list->is_array())
          for (std::size_t i = 0; i < list->as_array().size(); ++i)
            if (const json::value& r = list->as_array()[i]; r.is_object())
              CardRef(where, at("recipes/" + std::to_string(i) + "/cardId"),
                      r.as_object().if_contains("cardId"));
        // Without a league table in this document there is nothing to compare with, so league
        // names go unchecked. An empty name counts as no league.
        if (haveLeagues)
          for (const char* key : {"leagueName", "promoteTo"})
            if (const json::value* l = o.if_contains(key);
                l && l->is_string() && !l->as_string().empty() && !leagues.contains(l->as_string()))
              Problem(where, at(key), "league", l->as_string());
      });
    }
  }

  // Calls visit(object, path) for every object in a document, outermost
  // first; the path names the object's place ("sections/1/skus").
  template <typename Visit>
  static void Walk(const json::value& v, const std::string& path, Visit&& visit) {
    // The root has the path "", and leaving out the '/' there keeps paths from starting with one.
    auto child = [&](std::string_view key) {
      return path.empty() ? std::string(key) : path + "/" + std::string(key);
    };
    if (const json::object* o = v.if_object()) {
      visit(*o, path);
      // Children are visited after their parent, and an array adds its index as a path step. Plain
      // values end the descent, so visit sees objects only.
      for (const auto& kv : *o) Walk(kv.value(), child(kv.key()), visit);
    } else if (const json::array* a = v.if_array()) {
      for (std::size_t i = 0; i < a->size(); ++i) Walk((*a)[i], child(std::to_string(i)), visit);
    }
  }

  fs::path root_;
  Names rarities_;
  Names sets_;
  bool haveSets_ = false;
  std::map<std::string, Names> icons_;  // rarity icon names by set
  bool haveIcons_ = false;
  // From hero id to the file that declares it, which is the place named when the hero's bundle
  // lacks a template.
  std::map<std::string, fs::path, std::less<>> heroes_;
  // File names and declared ids share this one set, so a reference may use either form.
  Names cards_;
  // Kept in the order read, for the second pass in CheckCards.
  std::vector<fs::path> cardFiles_;
  std::vector<std::string> problems_;
};

}  // namespace

// An empty result means that no problem was found. A path that is no folder is returned as a
// problem line too instead of being thrown, so the caller has one kind of result to print.
std::vector<std::string> CheckReferences(const fs::path& content) {
  std::error_code ec;
  if (!fs::is_directory(content, ec)) return {content.string() + ": not a folder"};
  return ReferenceCheck(content).Run();
}

}  // namespace packer
