// Main-thread time of one battle frame with both heroes' portraits animating
// on top of the busy board: each portrait's brain (game state, idle timers, look-at
// blending of head and eyes toward a point that moves between the board and
// the other hero every half second), blinking, and its intro timeline looping
// with the face and ambient-light tracks driving the face. The baseline is
// the same busy frame without heroes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/scene/character/BattleSituation.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/hero/Blinking.h"
#include "battle/scene/hero/DirectorTimeline.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "bench/BusyScene.h"
#include "bench/SilentLog.h"
#include "common/BattleEnums.h"
#include "common/WayriderConstants.h"
#include "engine/AssetBundle.h"
#include "engine/Instantiate.h"
#include "engine/animation/Animator.h"
#include "engine/timeline/PlayableDirector.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/GraphReader.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using Corvane::CharacterBehaviour;
using Corvane::PointOfInterest;

// The busy frame of the board benchmarks.
constexpr bench_scene::Scene kBoard{200, 50, 20, 300, 2000};

// The local side's main phase, its turn.
struct MainPhase : Corvane::IBattleSituation {
  bool local = true;
  bool LocalPlayerIsActive() const override { return local; }
  Corvane::SharedConstants::MainStatePhase Phase() const override {
    return Corvane::SharedConstants::MainStatePhase::Main;
  }
  int32_t CurrentTurnAttackers() const override { return 0; }
};

// Moves each hero's look between its board point and the other hero.
class LookDirector : public Behaviour {
 public:
  std::vector<Ref<CharacterBehaviour>> brains;
  std::vector<Ref<PointOfInterest>> boards, others;
  float next = 0.0f;
  bool board = true;
  void Update() override {
    next -= 1.0f / 60.0f;
    if (next > 0.0f) return;
    next = 0.5f;
    board = !board;
    for (std::size_t i = 0; i < brains.size(); ++i)
      brains[i]->SetLookTarget(Corvane::RigRef<Corvane::IPointOfInterest>(board ? Ref<Component>(boards[i])
                                                                                : Ref<Component>(others[i])));
  }
};

struct Content {
  fs::path out;
  packer::PackResult packed;
  Content() {
    out = fs::temp_directory_path() / ("hero-frame-bench-" + std::to_string(::getpid()));
    packed = packer::Pack(source_tree::Path("content/downloadable"), out);
  }
  ~Content() { fs::remove_all(out); }
};

const std::string& BrainGraph() {
  static const std::string text = [] {
    std::ifstream file(source_tree::Path("content/heroes/HeroBrain.graph.json"));
    std::stringstream in;
    in << file.rdbuf();
    return in.str();
  }();
  return text;
}

// Both heroes' portraits loaded from the packed content, set up as the
// board's sides do.
std::vector<Ref<AssetBundle>> LoadHeroes(const Content& content, benchmark::State& state) {
  std::vector<Ref<AssetBundle>> bundles;
  auto situation = std::make_shared<MainPhase>();
  auto boardCamera = GameObject::Create("BoardCamera")->AddComponent<Camera>();
  auto looks = GameObject::Create("Looks")->AddComponent<LookDirector>();
  int side = 0;
  for (const char* id : {Corvane::Scripts::Util::WayriderConstants::RukanId,
                         Corvane::Scripts::Util::WayriderConstants::DolmakId}) {
    const bool local = side++ == 0;
    Ref<AssetBundle> bundle;
    for (const auto& b : content.packed.bundles)
      if (b.name == std::string("wr") + id) bundle = AssetBundle::LoadFromFile(b.path.string());
    if (!bundle) {
      state.SkipWithError("a hero bundle is missing");
      return bundles;
    }
    bundles.push_back(bundle);
    Ref<GameObject> model = Instantiate(*bundle->LoadAsset<GameObject>("PortraitPrefab"));
    GameObject& body = model->GetComponent<Corvane::WayriderRoot>()->FaceAnimator->gameObject();
    Ref<CharacterBehaviour> brain = body.GetComponent<CharacterBehaviour>();
    auto boardPoint = GameObject::Create("Board")->AddComponent<PointOfInterest>();
    boardPoint->transform().SetPosition({local ? -1.0f : 1.0f, 0.0f, 2.0f});
    auto other = GameObject::Create("Other")->AddComponent<PointOfInterest>();
    other->transform().SetPosition({local ? 2.0f : -2.0f, 1.6f, 0.5f});
    (local ? brain->_localBoardPOI : brain->_remoteBoardPOI) = boardPoint;
    (local ? brain->_localLookAtDirections : brain->_remoteLookAtDirections) = {other};
    // The content's designer graph decides what the brain does.
    auto owner = body.AddComponent<platform::graph::GraphOwner>();
    owner->SetGraph(platform::graph::ReadGraph(BrainGraph()));
    brain->_behaviourTree = owner;
    brain->Init(situation, boardCamera, GameObject::Create("Portrait")->AddComponent<Camera>(), local);
    body.GetComponent<Corvane::Blinking>()->ActivateBlinking();
    body.GetComponent<PlayableDirector>()->extrapolationMode = DirectorWrapMode::Loop;
    body.GetComponent<Corvane::DirectorTimeline>()->Play();
    looks->brains.push_back(brain);
    looks->boards.push_back(boardPoint);
    looks->others.push_back(other);
  }
  return bundles;
}

void Frame(benchmark::State& state, bool heroes) {
  Debug::SetLogHandler(std::make_shared<bench::SilentLog>());
  {
    static const Content content;
    EngineConfig config;
    config.clock = std::make_shared<VirtualClock>();
    Engine e(std::move(config));
    bench_scene::Build(kBoard);
    std::vector<Ref<AssetBundle>> bundles;
    if (heroes) bundles = LoadHeroes(content, state);
    for (int i = 0; i < 120; ++i) e.StepFrame(1.0f / 60.0f);  // Start calls, looks under way
    for (auto _ : state) e.StepFrame(1.0f / 60.0f);
    for (auto& b : bundles) b->Unload(true);
  }
  Debug::SetLogHandler(nullptr);
}

void BusyBoardFrame(benchmark::State& state) { Frame(state, false); }
void BusyBoardFrameWithBothHeroes(benchmark::State& state) { Frame(state, true); }

}  // namespace

BENCHMARK(BusyBoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyBoardFrameWithBothHeroes)->Unit(benchmark::kMicrosecond);
