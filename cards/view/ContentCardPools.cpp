/*
 * Makes card templates and blank card faces in code from card records, without keeping spare
 * faces: each face is built anew and a recycled one is destroyed. Lookups by id go through one
 * search over the records, which turns a record into a template object when it is first asked for
 * and hands out that same object afterwards. The templates hang under a single root that goes away
 * with the pools. Faces do not depend on the records: they are laid out from a type and a
 * legendary flag alone and carry no card's data yet.
 */
#include "cards/view/ContentCardPools.h"

#include "battle/board/SpringFollow.h"

#include <exception>
#include <filesystem>

#include "battle/graphs/ClientProxy.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/CurvedCardText.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "cards/view/ViewShapes.h"
#include "cards/view/VisualComponents.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

constexpr std::string_view kContentCardPoolsTag = "ContentCardPools";

// A face's parts in its own units (x right, y up, the face toward -z); the
// hand and the board scale the whole card.
constexpr engine::Vector2 kCardSize{2.4f, 3.4f};
constexpr float kSymbolSize = 0.5f;
// Half the card is 1.2 by 1.7, so a symbol of size 0.5 centred at 0.95 and 1.45 ends exactly at
// the card's edges (0.95 + 0.25 and 1.45 + 0.25). A change of the card's or the symbols' size
// means moving these points too.
constexpr engine::Vector3 kManaAt{-0.95f, 1.45f, 0.0f}, kRarityAt{0.95f, 1.45f, 0.0f},
    kColourAt{0.95f, 0.0f, 0.0f}, kPowerAt{-0.95f, -1.45f, 0.0f}, kHealthAt{0.95f, -1.45f, 0.0f},
    kNameAt{0.0f, 1.0f, 0.0f}, kTypeLineAt{0.0f, 0.0f, 0.0f}, kDescriptionAt{0.0f, -0.7f, 0.0f};
// Texts stand just in front of the frame.
constexpr engine::Vector3 kInFront{0.0f, 0.0f, -0.01f};
constexpr float kNumberSize = 0.4f, kNameSize = 0.26f, kLineSize = 0.18f;
// The name's width and height on a legendary face's banner.
constexpr engine::Vector2 kNameArea{2.0f, 0.4f};
using Type = SharedConstants::CardType;

// Parenting without keeping the world position leaves the part at its parent's origin, so the
// positions given later are in the card's own units wherever the card is.
engine::Ref<engine::GameObject> Part(engine::Transform& parent, const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent, false);
  return g;
}

engine::Ref<engine::MeshRenderer> Renderer(engine::Transform& parent, const std::string& name) {
  return Part(parent, name)->AddComponent<engine::MeshRenderer>();
}

engine::Ref<engine::MeshText> Text(engine::Transform& parent, const std::string& name) {
  return Part(parent, name)->AddComponent<engine::MeshText>();
}

// A legendary face's name follows the curve of its banner: a localized 3D
// text bent over the name's width.
engine::Ref<engine::MeshText> CurvedName(engine::Transform& parent) {
  engine::Ref<engine::GameObject> g = Part(parent, "Name");
  g->AddComponent<engine::RectTransform>()->SetSizeDelta(kNameArea);
  engine::Ref<CurvedCardText> name = g->AddComponent<CurvedCardText>();
  // A long name stays on one line, since a wrapped one would not follow a single curve.
  name->SetEnableWordWrapping(false);
  return engine::Ref<engine::MeshText>(name.get());
}

// Gives an absent face for a value outside the listed types. The object has its mover by then, and
// the caller has to destroy it.
engine::Ref<CardDetail> FaceOfType(engine::GameObject& object, Type type) {
  // The card's mover, found by the face when it is made.
  object.AddComponent<SpringFollow>();
  switch (type) {
    case Type::Creature:
      return engine::Ref<CardDetail>(object.AddComponent<CreatureCard>().get());
    case Type::Artifact:
      return engine::Ref<CardDetail>(object.AddComponent<ArtifactCard>().get());
    case Type::Trick:
      return engine::Ref<CardDetail>(object.AddComponent<TrickCard>().get());
    case Type::Skill:
      return engine::Ref<CardDetail>(object.AddComponent<SkillCard>().get());
    case Type::Sorcery:
      return engine::Ref<CardDetail>(object.AddComponent<SorceryCard>().get());
    case Type::Land:
      return engine::Ref<CardDetail>(object.AddComponent<LandCard>().get());
  }
  return {};
}

// A card file's tooltip records; one that cannot be read is left out with
// an error naming the card.
std::shared_ptr<std::vector<std::shared_ptr<TooltipModel>>> TooltipsOf(std::string_view card,
                                                                       const boost::json::array& records) {
  auto list = std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>();
  // The try block is inside the loop, so a bad record costs only itself. The number logged is its
  // index in the file, from 0: with the second of three unreadable, the error says (1) and the
  // list holds two.
  for (std::size_t i = 0; i < records.size(); ++i) {
    try {
      auto model = std::make_shared<TooltipModel>();
      platform::json::ReadInto(records[i], *model);
      list->push_back(std::move(model));
    } catch (const std::exception& e) {
      Tolvar::Log::Error(kContentCardPoolsTag, "The card " + CardFaceTexts::ForLog(card) +
                                                   " has an unreadable tooltip (" + std::to_string(i) +
                                                   "): " + CardFaceTexts::ForLog(e.what()));
    }
  }
  return list;
}

}  // namespace

// Makes no scene objects; that waits for the first lookup. The holder may be absent, and the
// templates' root then has no parent.
ContentCardPools::ContentCardPools(std::vector<ContentTemplate> cards,
                                   engine::Ref<engine::Transform> templateHolder)
    : _cards(std::move(cards)), _templateHolder(std::move(templateHolder)) {}

// The pools step down before their templates go. The root exists only once a template was made,
// and destroying it takes the templates under it along; faces handed out are not under it and
// stay.
ContentCardPools::~ContentCardPools() {
  ICardPools::Forget(this);
  if (_templateRoot) engine::Destroy(engine::Ref<engine::Object>(_templateRoot.get()));
}

// Cards come in the order of the folders. The search by id takes the first match, so with two
// cards of one id the earlier folder wins. A folder that throws adds no cards, and the ones after
// it are still read.
std::vector<ContentTemplate> ContentCardPools::LoadFolders(const std::vector<std::string>& folders) {
  std::vector<ContentTemplate> cards;
  for (const std::string& folder : folders) {
    try {
      for (ContentTemplate& card : ContentTemplate::LoadFolder(folder)) cards.push_back(std::move(card));
    } catch (const std::exception& e) {
      Tolvar::Log::Error(kContentCardPoolsTag,
                         std::string("The card files of a folder are skipped: ") + e.what());
    }
  }
  return cards;
}

// The order of the branches matters, as the two named keys need other types than their JSON kind
// would give them. A value that no branch takes, such as a boolean, an object or a fraction,
// leaves no variable.
engine::Ref<engine::GameObject> ContentCardPools::TemplateOf(const ContentTemplate& t) {
  auto g = engine::GameObject::Create(t.TolvarID);
  auto bb = g->AddComponent<platform::graph::Blackboard>();
  for (const auto& [key, value] : t.Blackboard) {
    const std::string name(key);
    // Checked before the plain integers, which would store the type as an int32_t and not as the
    // enum. Any JSON number is taken here, so 3.0 counts as 3.
    if (name == "CardType" && value.is_number()) {
      bb->AddVariable(name, static_cast<Type>(value.to_number<int32_t>()));
    } else if (value.is_int64()) {
      bb->AddVariable(name, static_cast<int32_t>(value.as_int64()));
    } else if (value.is_string()) {
      bb->AddVariable(name, std::string(value.as_string()));
    } else if (name == "Tooltips" && value.is_array()) {
      // Must come before the general array branch, which keeps integers alone and would turn the
      // tooltip records into an empty list.
      bb->AddVariable(name, TooltipsOf(t.TolvarID, value.as_array()));
    } else if (value.is_array()) {
      auto list = std::make_shared<std::vector<int32_t>>();
      for (const auto& e : value.as_array()) {
        // Other elements are left out without a gap, so [1, "a", 3] becomes 1, 3 and later values
        // move up.
        if (e.is_int64()) list->push_back(static_cast<int32_t>(e.as_int64()));
      }
      bb->AddVariable(name, list);
    }
  }
  auto proxy = g->AddComponent<AgentProxy>();
  const boost::json::value* id = t.Blackboard.if_contains("ID");
  // An ID string on the blackboard wins over the record's own id; without one the record's id is
  // used.
  proxy->TolvarID = id && id->is_string() ? std::string(id->as_string()) : t.TolvarID;
  proxy->Color = t.Color;
  proxy->Rarity = t.Rarity;
  proxy->Legendary = t.Legendary;
  proxy->SetID = t.SetID;
  return g;
}

// The parts form a tree: the visual under the face, the frame with the card back, symbols and
// texts under the visual. The glows sit beside the frame and not in it, so switching the frame off
// or turning it leaves them as they are.
engine::Ref<CardDetail> ContentCardPools::MakeFace(Type type, bool legendary) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(legendary ? "LegendaryFace" : "Face");
  engine::Ref<CardDetail> face = FaceOfType(*g, type);
  if (!face) {
    // The object was created before the type was known to have a face, and would stay in the scene
    // as an empty one.
    engine::Destroy(engine::Ref<engine::Object>(g.get()));
    return {};
  }
  engine::Transform& root = g->transform();
  face->VisualComponents = Part(root, "Visual");
  engine::Transform& visual = face->VisualComponents->transform();
  face->Frame = Part(visual, "CardFrame");
  engine::Transform& frame = face->Frame->transform();
  face->CardBack = Part(frame, "CardBack");
  face->CardBack->SetActive(false);
  face->_signatureElements.Frame = Renderer(frame, "Frame");
  face->_signatureElements.Mana = Renderer(frame, "Mana");
  face->_signatureElements.Power = Renderer(frame, "Power");
  face->_signatureElements.Toughness = Renderer(frame, "Toughness");
  face->_rarity = Renderer(frame, "Rarity");
  face->_symbolCardColour = Renderer(frame, "Symbol");
  face->CardMeshs = {face->_signatureElements.Frame, face->_signatureElements.Mana};
  // The face's plan: the frame covers the card, the mana symbol and cost in
  // its upper left corner, the name over the type line and the description,
  // the stats' symbols and numbers in the lower corners.
  GiveFlatShape(face->_signatureElements.Frame->gameObject(), kCardSize);
  const auto corner = [](engine::MeshRenderer& symbol, engine::Vector3 at) {
    symbol.transform().SetLocalPosition(at);
    GiveFlatShape(symbol.gameObject(), {kSymbolSize, kSymbolSize});
  };
  corner(*face->_signatureElements.Mana, kManaAt);
  corner(*face->_signatureElements.Power, kPowerAt);
  corner(*face->_signatureElements.Toughness, kHealthAt);
  corner(*face->_rarity, kRarityAt);
  corner(*face->_symbolCardColour, kColourAt);
  face->_manaCostTextMesh = Text(frame, "ManaText");
  face->_nameTextMesh = legendary ? CurvedName(frame) : Text(frame, "Name");
  face->_cardtypeTextMesh = Text(frame, "TypeLine");
  face->_descriptionTextMesh = Text(frame, "Description");
  // The face looks toward -z, so the offset puts the cost at z -0.01, just before its symbol at 0.
  // In one plane the two would fight over which is drawn in front.
  PlaceText(*face->_manaCostTextMesh, kManaAt + kInFront, kNumberSize);
  PlaceText(*face->_nameTextMesh, kNameAt + kInFront, kNameSize);
  PlaceText(*face->_cardtypeTextMesh, kTypeLineAt + kInFront, kLineSize);
  PlaceText(*face->_descriptionTextMesh, kDescriptionAt + kInFront, kLineSize);
  // One edge glow per rarity, lit by the menus' card slots.
  for (const char* rarity : {"Base", "Common", "Rare", "Epic", "Mythic", "Token", "Signature"}) {
    // The list follows the order of the names, from Base at 0 to Signature at 6; a name put in
    // between shifts the indices of those after it.
    face->_outsideEdgeGlow.push_back(Part(visual, std::string("EdgeGlow") + rarity));
    face->_outsideEdgeGlow.back()->SetActive(false);
  }
  face->_glowEffectPlayable = Part(visual, "Playable");
  face->_glowEffectConditionMet = Part(visual, "ConditionMet");
  face->_glowEffectIneffective = Part(visual, "Ineffective");
  face->_glowEffectDrag = Part(visual, "Drag");
  for (auto* glow : {&face->_glowEffectPlayable, &face->_glowEffectConditionMet,
                     &face->_glowEffectIneffective, &face->_glowEffectDrag})
    (*glow)->SetActive(false);
  // Points at the transforms of the symbols made above and adds none of its own, so it has to come
  // after them.
  auto stats = Part(frame, "Stats")->AddComponent<Corvane::VisualComponents>();
  stats->Power = engine::Ref<engine::Transform>(&face->_signatureElements.Power->transform());
  stats->Health = engine::Ref<engine::Transform>(&face->_signatureElements.Toughness->transform());
  stats->Mana = engine::Ref<engine::Transform>(&face->_signatureElements.Mana->transform());
  // The power and toughness symbols are made for every type, but only creatures and artifacts get
  // numbers to go with them.
  if (auto* creature = dynamic_cast<CreatureCard*>(face.get())) {
    creature->PowerTextMesh = Text(frame, "PowerText");
    creature->HealthTextMesh = Text(frame, "HealthText");
    PlaceText(*creature->PowerTextMesh, kPowerAt + kInFront, kNumberSize);
    PlaceText(*creature->HealthTextMesh, kHealthAt + kInFront, kNumberSize);
  } else if (auto* artifact = dynamic_cast<ArtifactCard*>(face.get())) {
    // An artifact's durability takes the corner where a creature has its health. A face is one or
    // the other, so the two texts never meet.
    artifact->DurabilityTextMesh = Text(frame, "DurabilityText");
    PlaceText(*artifact->DurabilityTextMesh, kHealthAt + kInFront, kNumberSize);
  }
  face->_isLegendary = legendary;
  face->ResetName();
  return face;
}

// Matches the record's own id or the ID on its blackboard. Both lead to the same template, because
// it is stored under the record's id whichever one was asked for. An unknown id gives an absent
// reference.
engine::Ref<engine::GameObject> ContentCardPools::Find(std::string_view id) {
  for (const ContentTemplate& card : _cards) {
    const boost::json::value* design = card.Blackboard.if_contains("ID");
    const bool named = card.TolvarID == id || (design && design->is_string() && design->as_string() == id);
    if (!named) continue;
    // One template per card, by its file's design id.
    engine::Ref<engine::GameObject>& made = _templates[card.TolvarID];
    // A template destroyed elsewhere reads absent like one never made, and is then made again.
    if (made) return made;
    if (!_templateRoot) {
      _templateRoot = engine::GameObject::Create("CardTemplates");
      if (_templateHolder) _templateRoot->transform().SetParent(_templateHolder.get(), false);
    }
    made = TemplateOf(card);
    made->transform().SetParent(&_templateRoot->transform(), false);
    return made;
  }
  return {};
}

// The id is taken by value because a routine can outlive the caller's string. Done is set even
// when the card is unknown, so a finished result without a template means there is no such card,
// not that it is still loading.
engine::Routine ContentCardPools::TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) {
  if (!result) co_return;
  result->Template = Find(id);
  result->Done = true;
}

// Absent for a type without a face. A null parent is allowed and leaves the face at the top of the
// scene.
engine::Ref<CardDetail> ContentCardPools::CreateVanillaCard(Type type, bool legendary,
                                                            engine::Transform* parent) {
  engine::Ref<CardDetail> face = MakeFace(type, legendary);
  if (face && parent) face->transform().SetParent(parent, false);
  return face;
}

// Destroys the view's whole object, so a caller must not count on getting it back; an absent view
// is ignored.
void ContentCardPools::Recycle(engine::Ref<CardBehaviour> view) {
  if (view) engine::Destroy(engine::Ref<engine::Object>(&view->gameObject()));
}

// The first request for a card makes its template. The blackboard returned belongs to that
// template, so the pointer must not be kept beyond the life of these pools; an unknown id gives
// null.
const platform::graph::Blackboard* ContentCardPools::GetCardBBFromGUID(std::string_view id) {
  engine::Ref<engine::GameObject> found = Find(id);
  return found ? found->GetComponent<platform::graph::Blackboard>().get() : nullptr;
}

}  // namespace Corvane
