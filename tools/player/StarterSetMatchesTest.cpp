// The starter set's match files (content/battles/starter-*.jsonl), each
// played to its end by the seeded player on the battle views the client
// itself installs (as `corvane-client --battle URL --player SEED` composes
// them), against the local battle server refusing every request its match
// does not await. Together they show on the board every card type, rarity,
// set and finish of the starter cards (content/cards/starter), every keyword
// they carry and the summoning sickness: read at each message from the
// engine layer's state (the card faces drawn, the pawns' and artifacts'
// graph hosts, the keywords each pawn's status effects show), and every
// status effect the starter pawns' keywords call for in the content's status
// tuning: each drawn on a pawn of the board (its status icon, a looping
// effect, a marker, the summoning sickness), and each pawn at the match's end
// drawing the effects of the keywords it then holds; a keyword the server
// gives a pawn and takes away again shows its effect and takes it away. Tarvik's
// widget on the local side turns from its pawn icon to its spawn aura once
// a legendary pawn of Tarvik's is shown attacking; Ezmar's shows its cost
// while its power is charged and keeps its aura shown whatever the server
// says of it.
#include <gtest/gtest.h>

#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/board/BattleBoard.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/PawnStatusVFX.h"
#include "battle/board/Player.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/presentation/BoardPages.h"
#include "battle/protocol/NetMessage.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/KeywordExtensions.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardPools.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "client/BattleRunApplication.h"
#include "client/ClientBattleViews.h"
#include "client/ClientMain.h"
#include "common/Wayrider.h"
#include "engine/Application.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RegularFile.h"
#include "engine/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/player/ScriptedPlayer.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Corvane::Test::SourcePath;
using Names = std::set<std::string>;

template <class E>
std::string Name(E e) {
  return boost::describe::enum_to_string(e, "?");
}

// What the starter cards hold, or what the board showed of them: each kind
// as its member names ("Creature", "Mythic", "Halder", "Foil", "Flying").
struct Kinds {
  Names types, rarities, sets, finishes, keywords, statuses;
  void Add(const Kinds& o) {
    for (auto [to, from] : {std::pair{&types, &o.types},
                            {&rarities, &o.rarities},
                            {&sets, &o.sets},
                            {&finishes, &o.finishes},
                            {&keywords, &o.keywords},
                            {&statuses, &o.statuses}})
      to->insert(from->begin(), from->end());
  }
};

// The pawns' status tuning of the content, by keyword name: the keywords
// with a status icon, those with a looping effect.
struct StatusTuning {
  Names icons, effects;
};

StatusTuning ReadStatusTuning() {
  std::ifstream in(SourcePath("content/bundles/pawnstatus/PawnStatusVFXPreferences.asset.json"));
  std::stringstream text;
  text << in.rdbuf();
  const boost::json::object fields = boost::json::parse(text.str()).at("fields").as_object();
  StatusTuning t;
  for (const boost::json::value& icon : fields.at("PawnStatusIcons").as_array())
    if (icon.as_object().contains("StatusIcon")) t.icons.insert(std::string(icon.at("Keyword").as_string()));
  for (const boost::json::value& vfx : fields.at("PawnStatusVFX").as_array())
    if (vfx.as_object().contains("MainVFX")) t.effects.insert(std::string(vfx.at("Keyword").as_string()));
  return t;
}

// What a pawn holding these keywords draws by the tuning: one icon keyword's
// icon, or the shared icon for several; a looping effect per keyword that has
// one; the trample and flying markers.
Names StatusesOf(const Names& keywords, const StatusTuning& tuning) {
  Names drawn;
  Names icons;
  for (const std::string& k : keywords) {
    if (tuning.icons.contains(k)) icons.insert(k);
    if (tuning.effects.contains(k)) drawn.insert(k + " effect");
  }
  if (icons.size() == 1) drawn.insert(*icons.begin() + " icon");
  if (icons.size() > 1) drawn.insert("shared icon");
  if (keywords.contains("Trample")) drawn.insert("trample markers");
  if (keywords.contains("Flying")) drawn.insert("flying marker");
  return drawn;
}

// The starter cards' kinds, from their files; the finishes are the plain
// one, foil, and legendary when a card is; the statuses what the creatures'
// keywords draw on their pawns, and the summoning sickness. `pawnKeywords`:
// the keywords the creatures carry.
Kinds StarterKinds(Names& ids, Names& pawnKeywords, const StatusTuning& tuning) {
  Kinds k;
  k.finishes = {"Plain", "Foil"};
  k.statuses = {"summoning sickness"};
  for (const auto& entry : fs::directory_iterator(SourcePath("content/cards/starter"))) {
    if (!entry.path().filename().string().ends_with(".card.json")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const boost::json::object card = boost::json::parse(text.str()).as_object();
    ids.insert(std::string(card.at("ID").as_string()));
    k.types.insert(Name(static_cast<SharedConstants::CardType>(card.at("CardType").as_int64())));
    k.rarities.insert(std::string(card.at("Rarity").as_string()));
    k.sets.insert(std::string(card.at("SetID").as_string()));
    if (card.contains("Legendary") && card.at("Legendary").as_bool()) k.finishes.insert("Legendary");
    Names held;
    if (const boost::json::value* list = card.if_contains("KeyWords"))
      for (const boost::json::value& w : list->as_array())
        held.insert(Name(static_cast<SharedConstants::KeyWords>(w.at("Keyword").as_int64())));
    k.keywords.insert(held.begin(), held.end());
    if (card.at("CardType").as_int64() != static_cast<int64_t>(SharedConstants::CardType::Creature)) continue;
    pawnKeywords.insert(held.begin(), held.end());
    for (const std::string& status : StatusesOf(held, tuning)) k.statuses.insert(status);
  }
  return k;
}

bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

// The status effects a pawn view draws now: its status icon (by the
// keyword whose icon material it shows, or the shared one), the looping
// effects, the markers and the summoning sickness.
Names DrawnStatuses(const PawnStatusVFX& status) {
  Names drawn;
  if (Shown(status._pawnStatusIcon.get()) && status.Preferences) {
    const engine::Ref<engine::Material> shown = status._pawnStatusIcon->sharedMaterial();
    if (shown && shown == status.Preferences->MultiStatusIconMaterial) drawn.insert("shared icon");
    for (const auto& icon : status.Preferences->PawnStatusIcons)
      if (shown && icon.StatusIcon == shown) drawn.insert(Name(icon.Keyword) + " icon");
  }
  for (int32_t i = 0; i <= static_cast<int32_t>(SharedConstants::KeyWords::Paincast); ++i)
    if (Shown(status.RunningVFX(static_cast<SharedConstants::KeyWords>(i))))
      drawn.insert(Name(static_cast<SharedConstants::KeyWords>(i)) + " effect");
  if (Shown(status._leftTrampleIcon.get()) || Shown(status._rightTrampleIcon.get()))
    drawn.insert("trample markers");
  if (Shown(status._pawnFlyingIcon)) drawn.insert("flying marker");
  if (Shown(status.SummoningSicknessEffect())) drawn.insert("summoning sickness");
  return drawn;
}

void AddProxy(Kinds& seen, const AgentProxy& proxy) {
  seen.rarities.insert(Name(proxy.Rarity));
  seen.sets.insert(Name(proxy.SetID));
  seen.finishes.insert(proxy.Foil ? "Foil" : "Plain");
  if (proxy.Legendary) seen.finishes.insert("Legendary");
}

// The card a pawn or an artifact on the board shows (its portrait's card
// object, as the board loaded it): its id, rarity and set.
void AddBoundCard(Kinds& seen, Names& cards, ClientStateBehaviour& hub, const std::string& bound) {
  auto* pages = dynamic_cast<BoardPages*>(&hub.Presentation().Board());
  auto* board = pages ? dynamic_cast<BattleBoard*>(pages->Objects) : nullptr;
  const std::shared_ptr<CardLoadResult> card = board ? board->LoadedCardObject(bound) : nullptr;
  const engine::Ref<AgentProxy> proxy =
      card && card->Template ? card->Template->GetComponent<AgentProxy>() : engine::Ref<AgentProxy>();
  if (!proxy) return;
  seen.rarities.insert(Name(proxy->Rarity));
  seen.sets.insert(Name(proxy->SetID));
  cards.insert(proxy->TolvarID);
}

std::string FaceType(const CardDetail& face) {
  if (dynamic_cast<const CreatureCard*>(&face)) return "Creature";
  if (dynamic_cast<const ArtifactCard*>(&face)) return "Artifact";
  if (dynamic_cast<const TrickCard*>(&face)) return "Trick";
  if (dynamic_cast<const SkillCard*>(&face)) return "Skill";
  if (dynamic_cast<const SorceryCard*>(&face)) return "Sorcery";
  if (dynamic_cast<const LandCard*>(&face)) return "Land";
  return "?";
}

// What the board shows now of the battle's objects.
void Look(ClientStateBehaviour& hub, Kinds& seen, Names& cards) {
  // The card faces drawn: their class is the card type, their graph host the
  // rest; the keywords a card in the hand carries.
  for (const engine::Ref<CardDetail>& face : engine::FindObjectsOfType<CardDetail>()) {
    if (!Shown(face.get()) || !face->Proxy()) continue;
    seen.types.insert(FaceType(*face));
    AddProxy(seen, *face->Proxy());
    cards.insert(face->Proxy()->TolvarID);
  }
  for (const auto& [id, object] : hub.NetState().NetObjects()) {
    if (auto card = std::dynamic_pointer_cast<ClientCard>(object)) {
      if (card->Location() == SharedConstants::CardLocation::Hand && card->BBVariables)
        for (SharedConstants::KeyWords w : KeywordExtensions::GetActiveKeywords(*card->BBVariables))
          seen.keywords.insert(Name(w));
    } else if (auto pawn = std::dynamic_pointer_cast<ClientPawn>(object)) {
      if (!pawn->PawnBehavior || !Shown(pawn->PawnBehavior.get())) continue;
      seen.types.insert("Creature");
      if (pawn->ProxyObject) AddProxy(seen, *pawn->ProxyObject);
      AddBoundCard(seen, cards, hub, pawn->BoundCard);
      if (engine::Ref<PawnStatusVFX> status =
              pawn->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>()) {
        for (SharedConstants::KeyWords w : status->CurrentKeywords()) seen.keywords.insert(Name(w));
        for (const std::string& drawn : DrawnStatuses(*status)) seen.statuses.insert(drawn);
      }
    } else if (auto artifact = std::dynamic_pointer_cast<ClientArtifact>(object)) {
      if (!artifact->ArtifactBehavior || !Shown(artifact->ArtifactBehavior.get())) continue;
      seen.types.insert("Artifact");
      if (artifact->ArtifactBehavior->Proxy) AddProxy(seen, *artifact->ArtifactBehavior->Proxy);
      AddBoundCard(seen, cards, hub, artifact->BoundCard);
    }
  }
}

// How the local side's Tarvik widget looks now ("" when the local hero is
// another): its pawn icon, or past a legendary attacker its spawn aura
// holding the bench's pawn.
std::string TarvikLook() {
  for (const engine::Ref<TarvikAuraUI>& widget : engine::FindObjectsOfType<TarvikAuraUI>(true)) {
    if (!widget->Local) continue;
    const bool aura = widget->_spawnCreatureAura && widget->_spawnCreatureAura->gameObject().activeSelf();
    const bool icon = widget->_pawnIcon && widget->_pawnIcon->gameObject().activeSelf();
    if (aura == icon) return aura ? "icon and aura" : "nothing";
    if (icon) return "pawn icon";
    return Shown(widget->PawnOnTheBench().get()) ? "spawn aura with the bench pawn" : "spawn aura, no pawn";
  }
  return "";
}

// How the local side's Ezmar widget looks now ("" when the local hero is
// another): whether its cost shows (the power charged) and whether its aura
// shows.
std::string EzmarLook(ClientBattleViews& views) {
  const engine::Ref<Player> side = views.Board() ? views.Board()->Side(true) : engine::Ref<Player>();
  const auto* widget = side && side->AuraUIHandler
                           ? dynamic_cast<const EzmarAuraUI*>(side->AuraUIHandler->CurrAuraUI)
                           : nullptr;
  if (!widget) return "";
  const bool cost = widget->_manaCost && widget->_manaCost->activeSelf();
  const engine::Ref<IAuraUIContainer> aura = widget->AuraContainer();
  return std::string(cost ? "cost" : "no cost") + (!aura                             ? ", no aura container"
                                                   : aura->gameObject().activeSelf() ? ", aura"
                                                                                     : ", no aura");
}

struct StarterRun {
  int status = 0;
  std::string out, err, failure;
  Kinds seen;
  Names cards;
  // Each change of the local Tarvik widget's look.
  std::vector<std::string> tarvik;
  // Each change of the local Ezmar widget's look.
  std::vector<std::string> ezmar;
  // At the game over, each pawn on the board whose status effects differ
  // from what its keywords call for: its id, what it draws, what it should.
  std::vector<std::string> unlike;
  // The pawns that drew the summoning sickness and later, still on the
  // board, no longer did.
  std::set<int32_t> sick, cured;
  // What each pawn drew at the last message, and the keyword statuses a pawn
  // drew and later, still on the board, no longer did.
  std::map<int32_t, Names> drawn;
  Names went;
};

// Each shown pawn's drawn status effects against those its keywords call for
// (the summoning sickness aside, which follows the turn).
std::vector<std::string> UnlikeTheirKeywords(ClientStateBehaviour& hub, const StatusTuning& tuning) {
  std::vector<std::string> unlike;
  for (const auto& [id, object] : hub.NetState().NetObjects()) {
    auto pawn = std::dynamic_pointer_cast<ClientPawn>(object);
    if (!pawn || !pawn->PawnBehavior || !Shown(pawn->PawnBehavior.get())) continue;
    engine::Ref<PawnStatusVFX> status = pawn->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>();
    if (!status) continue;
    Names held;
    if (pawn->BBVariables)
      for (SharedConstants::KeyWords w : KeywordExtensions::GetActiveKeywords(*pawn->BBVariables))
        held.insert(Name(w));
    Names drawn = DrawnStatuses(*status);
    drawn.erase("summoning sickness");
    const Names wanted = StatusesOf(held, tuning);
    if (drawn == wanted) continue;
    std::string line = "pawn " + std::to_string(id) + " draws";
    for (const std::string& d : drawn) line += " [" + d + "]";
    line += " for";
    for (const std::string& w : wanted) line += " [" + w + "]";
    unlike.push_back(line);
  }
  return unlike;
}

StarterRun PlayStarter(const std::string& match, uint64_t seed, const StatusTuning& tuning) {
  const auto script = battle_server::Script::LoadMatchFile(SourcePath("content/battles/" + match));
  battle_server::BattleServerOptions options;
  options.script = script;
  options.refuseUnscripted = true;
  battle_server::BattleServer server(std::move(options));
  engine::Application::SetDevelopmentBuild(true);
  StarterRun run;
  std::ostringstream out, err;
  {
    ClientBattleViews views(SourcePath("content"), err, std::nullopt);
    BattlePlayer made = SeededBattlePlayers()(seed, err);
    HeadlessBattle::Options::Player side{made.tick, made.stalled};
    std::optional<BattleRunApplication> application;
    run.status = RunHeadlessBattle(
        server.Url(), out, err,
        [&](HeadlessBattle& battle) {
          application.emplace(SourcePath("content"), err);
          views.ShowOn(battle);
          ClientStateBehaviour& hub = battle.Hub();
          hub.OnMessageReceived.Add(&run, [&run, &hub, &tuning, &views](const NetMessage& message) {
            Look(hub, run.seen, run.cards);
            for (const auto& [id, object] : hub.NetState().NetObjects()) {
              auto pawn = std::dynamic_pointer_cast<ClientPawn>(object);
              engine::Ref<PawnStatusVFX> status =
                  pawn && pawn->PawnBehavior ? pawn->PawnBehavior->gameObject().GetComponent<PawnStatusVFX>()
                                             : engine::Ref<PawnStatusVFX>();
              if (!status || !Shown(pawn->PawnBehavior.get())) continue;
              if (Shown(status->SummoningSicknessEffect()))
                run.sick.insert(id);
              else if (run.sick.contains(id))
                run.cured.insert(id);
              Names now = DrawnStatuses(*status);
              now.erase("summoning sickness");
              for (const std::string& before : run.drawn[id])
                if (!now.contains(before)) run.went.insert(before);
              run.drawn[id] = std::move(now);
            }
            if (message.ID == NetMessage::IDs::GameOver) run.unlike = UnlikeTheirKeywords(hub, tuning);
            if (const std::string look = TarvikLook();
                !look.empty() && (run.tarvik.empty() || run.tarvik.back() != look))
              run.tarvik.push_back(look);
            if (const std::string look = EzmarLook(views);
                !look.empty() && (run.ezmar.empty() || run.ezmar.back() != look))
              run.ezmar.push_back(look);
          });
        },
        "", side);
  }
  engine::Application::SetDevelopmentBuild(false);
  run.out = out.str();
  run.err = err.str();
  run.failure = server.Failure();
  return run;
}

std::string Missing(const Names& wanted, const Names& seen) {
  std::string missing;
  for (const std::string& n : wanted)
    if (!seen.contains(n)) missing += n + " ";
  return missing;
}

TEST(StarterSetMatchesTest, TheMatchesEndAsStatedAndShowEveryKindOfTheSetOnTheBoard) {
  Names ids, pawnKeywords;
  const StatusTuning tuning = ReadStatusTuning();
  const Kinds wanted = StarterKinds(ids, pawnKeywords, tuning);
  ASSERT_GE(ids.size(), 40u);
  // Every keyword a starter pawn holds is drawn: an icon or a looping effect.
  Names tuned = tuning.icons;
  tuned.insert(tuning.effects.begin(), tuning.effects.end());
  EXPECT_EQ(Missing(pawnKeywords, tuned), "") << "pawn keywords without a status icon or effect";
  std::vector<std::string> matches;
  for (const auto& entry : fs::directory_iterator(SourcePath("content/battles")))
    if (const std::string name = entry.path().filename().string();
        name.starts_with("starter-") && name.ends_with(".jsonl"))
      matches.push_back(name);
  std::sort(matches.begin(), matches.end());
  // One match per pair of the five heroes.
  ASSERT_EQ(matches.size(), 10u);
  Kinds seen;
  Names cards;
  std::size_t curedPawns = 0;
  // Rukan's turn sets a local pawn on fire, which burns out as the local
  // turn starts: its effect comes and goes with the pawn's keywords.
  const std::map<std::string, Names> gone = {{"starter-ezmar-rukan.jsonl", {"OnFire effect"}}};
  // The local Tarvik widget: the pawn icon until a legendary pawn of its
  // side attacks, then the spawn aura with the bench's pawn.
  const std::map<std::string, std::vector<std::string>> tarvikLooks = {
      {"starter-tarvik-dolmak.jsonl", {"pawn icon"}},
      {"starter-tarvik-halder.jsonl", {"pawn icon", "spawn aura with the bench pawn"}},
  };
  // The local Ezmar widget: its cost shows while the power is charged, and
  // its aura stays shown when the server says to hide it.
  const std::map<std::string, std::vector<std::string>> ezmarLooks = {
      {"starter-ezmar-rukan.jsonl", {"no cost, aura", "cost, aura", "no cost, aura", "cost, aura"}},
      {"starter-ezmar-tarvik.jsonl", {"no cost, aura"}},
  };
  uint64_t seed = 66;
  for (const std::string& match : matches) {
    SCOPED_TRACE(match);
    const StarterRun run = PlayStarter(match, ++seed, tuning);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto script = battle_server::Script::LoadMatchFile(SourcePath("content/battles/" + match));
    BattleSummary summary = BattleSummary::FromJson(run.out.substr(0, run.out.find('\n')));
    summary.Objects.reset();
    EXPECT_EQ(summary, Corvane::Test::StatedFinal(script)) << run.out;
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.err.find("stalled"), std::string::npos) << run.err;
    const auto looks = tarvikLooks.find(match);
    EXPECT_EQ(run.tarvik, looks == tarvikLooks.end() ? std::vector<std::string>{} : looks->second);
    const auto ezmar = ezmarLooks.find(match);
    EXPECT_EQ(run.ezmar, ezmar == ezmarLooks.end() ? std::vector<std::string>{} : ezmar->second);
    EXPECT_EQ(run.unlike, std::vector<std::string>{}) << "pawns whose status effects are not their keywords'";
    EXPECT_FALSE(run.sick.empty()) << "no pawn drew its summoning sickness";
    curedPawns += run.cured.size();
    const auto went = gone.find(match);
    EXPECT_EQ(run.went, went == gone.end() ? Names{} : went->second)
        << "statuses that went with their keyword";
    seen.Add(run.seen);
    cards.insert(run.cards.begin(), run.cards.end());
  }
  EXPECT_EQ(Missing(wanted.types, seen.types), "") << "card types never shown";
  EXPECT_EQ(Missing(wanted.rarities, seen.rarities), "") << "rarities never shown";
  EXPECT_EQ(Missing(wanted.sets, seen.sets), "") << "card sets never shown";
  EXPECT_EQ(Missing(wanted.finishes, seen.finishes), "") << "finishes never shown";
  EXPECT_EQ(Missing(wanted.keywords, seen.keywords), "") << "keywords never shown";
  EXPECT_EQ(Missing(wanted.statuses, seen.statuses), "") << "status effects never shown";
  EXPECT_EQ(Missing(ids, cards), "") << "starter cards never shown";
  EXPECT_GT(curedPawns, 0u) << "no pawn's summoning sickness ever went";
}

}  // namespace
}  // namespace Corvane
