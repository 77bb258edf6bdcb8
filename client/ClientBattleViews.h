#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "battle/input/BattleInputViews.h"
#include "battle/scene/BattleHeroViews.h"
#include "cards/view/BattleBoardViews.h"
#include "cards/view/BattleCardViews.h"
#include "common/MetaGameEnums.h"
#include "engine/Object.h"

namespace engine {
class AssetBundle;
}

namespace Corvane {

class AgentProxy;
class BattleHud;
struct BattleHubTimings;
class CardOverlayPreferences;
class ClientStateBehaviour;
class TargettingPreferences;
class HeadlessBattle;

// What the client's battle run shows a battle with: the card views over the
// built content's cards, the board with the built hand fan, the heroes of
// the board's sides with their hero-power widgets and the reaction player
// (the scene's current one, else one playing the content's board/Reactions.json),
// the input, the HUD with the heroes' infos and the sound layer (started on
// the content's sound-bank table when the application has not started it),
// the pawns' status effects from the content's pawn status bundle, and the card inspector,
// with the heroes looking at the cards' points of interest; the targeting
// reticle and the choice overlays take their tuning from the content's
// board folder; with a tutorial
// match type, the tutorial controller limits the input to the lesson's
// moves. Problems of the built content go to err. Make it before the battle
// and keep it past the battle's end. Main thread only.
class ClientBattleViews {
 public:
  ClientBattleViews(const std::string& streamingAssets, std::ostream& err,
                    std::optional<SharedConstants::MatchType> matchType);
  ClientBattleViews(const ClientBattleViews&) = delete;
  ClientBattleViews& operator=(const ClientBattleViews&) = delete;

  // Before the battle is entered. A battle run alone has no arena: each
  // hero's portrait model is shown on a portrait camera of these views, as
  // the road's match entry shows it on the arena's.
  void ShowOn(HeadlessBattle& battle);
  // The same on a battle hub of the running client, before it enters the
  // battle; the objects made hide with the battle scene's visibility registry.
  void ShowOn(ClientStateBehaviour& hub);

  BattleCardViews& Cards() { return _cards; }
  // Null before ShowOn.
  BattleBoard* Board() { return _board ? _board->Board() : nullptr; }
  BattleInputViews& Input() { return _input; }
  // Null before ShowOn.
  BattleHeroViews* Heroes() { return _heroes ? &*_heroes : nullptr; }

  // Installs the inspect tuning of the file (the in-hand column, the tooltip
  // kinds); a file that cannot be read keeps the tuning in use, with one line
  // to err naming the file and the reason.
  static void UseInspectTuning(const std::string& path, std::ostream& err);
  // The rarity icon cells of every card set (CardRarityPreferences::Read);
  // a file that does not read leaves the cells as they were and says why.
  static void UseRarityIcons(const std::string& path, std::ostream& err);
  // The reticle's and the choice overlays' tuning: the file's values over
  // the class defaults; a file that cannot be read, or members that cannot
  // be applied, are one line to err (the defaults stay). On the battle's
  // engine.
  static engine::Ref<TargettingPreferences> ReadTargetingTuning(const std::string& path, std::ostream& err);
  static engine::Ref<CardOverlayPreferences> ReadOverlayTuning(const std::string& path, std::ostream& err);
  // The folder below the streaming assets that holds the board's templates
  // (each side's status: mana gems, mana numbers and health text; the stat
  // popups).
  static constexpr std::string_view kBoardTemplates = "bundles/startup";
  // The named template of that folder; none, with one line to err saying
  // what goes `without` it, naming the file and the reason, when it cannot
  // be read or is no template.
  static engine::Ref<engine::GameObject> ReadBoardTemplate(const std::string& streamingAssets,
                                                           std::string_view name, std::string_view without,
                                                           std::ostream& err);
  // The hub's timings: its own with the UI tuning's (banners, coin toss,
  // timer, counterspells, turn-start draws) and the audio tuning's (big
  // hits and summons) over them, each the running application's when it has
  // one, else the content's Preferences file of its name (a file that cannot
  // be read, or members that cannot be applied, are one line to err).
  static BattleHubTimings ReadHubTimings(BattleHubTimings timings, const std::string& streamingAssets,
                                         std::ostream& err);
  // The battle scene's holder of the pawns' tuning (spacing, scales, attack
  // and chevron offsets): the file's values over the class defaults; a file
  // that cannot be read, or members that cannot be applied, are one line to
  // err (the defaults stay).
  static void ShowPawnTuning(const std::string& path, std::ostream& err);
  // Failed effects fizzle on the pawn, artifact or land with the content's
  // fizzle effect (none when it cannot be read: no fizzle shows).
  static void ShowFizzles(const std::string& streamingAssets, std::ostream& err);
  // The players' health and the pawns' stats pop their changes with the
  // content's popups (a popup that cannot be read pops nothing of its kind).
  static void ShowPopups(const std::string& streamingAssets, std::ostream& err);
  // The folder below the streaming assets that holds the creature pawns'
  // templates (their identity, portrait material and voice events, named by
  // the pawn's definition) with the materials and shaders they name.
  static constexpr std::string_view kPawnTemplates = "downloadable/pawns";
  // That folder read as the bundle the packer makes of it; none, with one
  // line to err naming the file and the reason, when a file cannot be read.
  static engine::Ref<engine::AssetBundle> ReadPawnTemplates(const std::string& streamingAssets,
                                                            std::ostream& err);
  // A content folder read as the bundle the packer makes of it ("name.kind.json"
  // is the asset "name" of that kind; hidden files are not content); none,
  // with one line to err (`without`, then the folder or file and the reason)
  // when a file cannot be read or the folder is none.
  static engine::Ref<engine::AssetBundle> ReadFolderBundle(const std::filesystem::path& folder,
                                                           const char* without, std::ostream& err);
  // The folder below the streaming assets that holds the pawns' status
  // effects: their tuning (the asset kStatusTuning: keyword icons, looping,
  // gain and loss effects, summoning sickness) with the materials and effect
  // templates it names, and the markers template (kStatusMarkers) each pawn
  // view carries a copy of.
  static constexpr std::string_view kPawnStatus = "bundles/pawnstatus";
  static constexpr const char* kStatusTuning = "PawnStatusVFXPreferences";
  static constexpr const char* kStatusMarkers = "PawnStatusMarkers";
  // That folder read as the bundle the packer makes of it; none, with one
  // line to err naming the file and the reason, when a file cannot be read.
  static engine::Ref<engine::AssetBundle> ReadPawnStatus(const std::string& streamingAssets,
                                                         std::ostream& err);

  // The content's table of the audio layer's events and banks (the start
  // scene reads the same table from the built-in bundle).
  static constexpr std::string_view kSoundBankTable = "bundles/startup/SoundBanks.json";

 private:
  // A battle shown without the application's audio layer starts it on the
  // content's table, so that its banks and events are known; a table that
  // cannot be read, or a start that fails, is one line to err.
  void StartSoundOnTheContentsTable();

  std::string _streamingAssets;
  std::string _handLayout;
  std::ostream& _err;
  std::optional<SharedConstants::MatchType> _matchType;
  BattleCardViews _cards;
  std::optional<BattleBoardViews> _board;
  std::optional<BattleHeroViews> _heroes;
  BattleInputViews _input;
  // The pawns' templates the board copies, when the application has none.
  engine::Ref<engine::AssetBundle> _pawnTemplates;
  // The pawns' status tuning and markers.
  engine::Ref<engine::AssetBundle> _pawnStatus;
};

}  // namespace Corvane
