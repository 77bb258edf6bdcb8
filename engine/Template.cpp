/*
 * Turns a JSON description into a tree of game objects that belongs to no scene. Parse reads text
 * and hands the document to Build; Build and Check both end in BuildStrictOrNot, which makes the
 * root, lets a Builder create objects and components, and then has it link the handle fields in a
 * second pass, when the objects that paths name exist. Structural faults throw BuildError and end
 * the build in either mode, while lesser problems are gathered in strict mode and logged
 * otherwise. A failed build destroys the root and returns an empty handle with the reason.
 */
#include "engine/Template.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include <boost/json/value_to.hpp>

#include "engine/AssetBundleFile.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/ErrorText.h"
#include "engine/FieldConversions.h"
#include "engine/FieldTable.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace engine {

namespace {

// The object itself when the handle can point at it, else the first of its
// components the handle can point at (a template's root answers for the
// components on it); none when nothing fits.
Object* Fitting(Object* target, const std::function<bool(Object*)>& accepts) {
  // Lets callers pass on the result of a failed look-up without a test of their own.
  if (!target) return nullptr;
  if (accepts(target)) return target;
  // Only a GameObject is widened to its components; a component that does not fit is not exchanged
  // for one beside it.
  if (auto* g = dynamic_cast<GameObject*>(target))
    for (const Ref<engine::Component>& other : g->GetAllComponents())
      if (accepts(other.get())) return other.get();
  return nullptr;
}

namespace json = boost::json;

// Ends the whole build, whereas Problem() lets it go on. BuildStrictOrNot turns it into the error
// text.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Atomic so that threads may read and set the mode at once. No other data hangs on it, so relaxed
// access is enough.
std::atomic<bool> gStrict{true};

// The names an object and a component description may hold.
constexpr std::string_view kObjectNames[] = {"name",     "active",      "layer", "tag",        "position",
                                             "rotation", "eulerAngles", "scale", "components", "children"};
constexpr std::string_view kComponentNames[] = {"type", "enabled", "fields"};

// A name of the document as a message quotes it: long ones cut at a
// character's start, control characters written as \xNN, so a quoted name
// never breaks the message's text or its lines.
std::string Shown(std::string_view name) {
  // Counted in bytes. The loop below steps back while the first byte left out is a UTF-8
  // continuation byte: with a two-byte character at bytes 63 and 64, the cut moves from 64 to 63
  // and the whole character is dropped.
  constexpr std::size_t kMax = 64;
  std::size_t cut = std::min(name.size(), kMax);
  while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  std::string shown;
  for (const char ch : name.substr(0, cut)) {
    const auto byte = static_cast<unsigned char>(ch);
    // Writes the high half of the byte first, so a line feed (0x0A) becomes \x0a.
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += ch;
    }
  }
  if (cut < name.size()) shown.append("...");
  return shown;
}

template <std::size_t N>
bool Known(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Serves one document. The object count, the problems and the links still to be made gather in it
// during Node()'s recursion, so Node() is called on the root first and Link() once after it.
class Builder {
 public:
  explicit Builder(bool strict) : strict_(strict) {}

  // The problems met, one line each (strict mode; otherwise each was logged
  // when met).
  static constexpr std::size_t kListed = 20;  // reasons a failed build lists
  const std::vector<std::string>& problems() const { return problems_; }
  std::size_t moreProblems() const { return moreProblems_; }

  // Applies a description to an object that already exists and has its name. The path serves the
  // messages only and grows by one name per level, as in "Root/Child".
  void Node(const json::value& v, GameObject& g, const std::string& path, int depth) {
    // Both limits are tested before anything is made for this node, which bounds the recursion.
    // The root has depth 0 and counts as an object, so a depth of kMaxDepth and a count of
    // kMaxObjects still pass.
    if (depth > Template::kMaxDepth)
      throw BuildError(path + ": nested deeper than " + std::to_string(Template::kMaxDepth) + " levels");
    if (++objects_ > Template::kMaxObjects)
      throw BuildError("more than " + std::to_string(Template::kMaxObjects) + " objects");
    const json::object* o = v.if_object();
    if (!o) throw BuildError(path + ": an object description must be a JSON object");
    for (const auto& kv : *o)
      if (!Known(kObjectNames, kv.key())) Problem(path + ": unknown name '" + Shown(kv.key()) + "'", nullptr);
    // The result is dropped because the caller named the object already; the call is there to
    // refuse a name that is not a string.
    if (auto* x = o->if_contains("name")) Text(*x, path, "name");
    if (auto* x = o->if_contains("active")) g.SetActive(Bool(*x, path, "active"));
    if (auto* x = o->if_contains("layer")) {
      const int64_t layer = Int(*x, path, "layer");
      // Tested while still 64 bits wide: 4294967296 is refused here, where the narrowing below
      // would make it layer 0.
      if (layer < 0 || layer > 31) throw BuildError(path + ": \"layer\" must be in 0..31");
      g.SetLayer(static_cast<int32_t>(layer));
    }
    if (auto* x = o->if_contains("tag")) g.SetTag(Text(*x, path, "tag"));
    Transform& t = g.transform();
    if (auto* x = o->if_contains("position")) t.SetLocalPosition(Value<Vector3>(*x, path, "position"));
    if (auto* x = o->if_contains("rotation")) t.SetLocalRotation(Value<Quaternion>(*x, path, "rotation"));
    // Comes after "rotation", so when a description gives both, the Euler angles win.
    if (auto* x = o->if_contains("eulerAngles"))
      t.SetLocalEulerAngles(Value<Vector3>(*x, path, "eulerAngles"));
    if (auto* x = o->if_contains("scale")) t.SetLocalScale(Value<Vector3>(*x, path, "scale"));
    // An object's components are added before its children are made, so they are there when the
    // children's components arrive.
    if (auto* x = o->if_contains("components")) {
      const json::array* list = x->if_array();
      if (!list) throw BuildError(path + ": \"components\" must be an array");
      for (std::size_t i = 0; i < list->size(); ++i)
        Component(list->at(i), g, path + ".components[" + std::to_string(i) + "]");
    }
    if (auto* x = o->if_contains("children")) {
      const json::array* list = x->if_array();
      if (!list) throw BuildError(path + ": \"children\" must be an array");
      for (std::size_t i = 0; i < list->size(); ++i) {
        const json::value& c = list->at(i);
        std::string name = "GameObject";
        if (const json::object* co = c.if_object())
          if (auto* n = co->if_contains("name"))
            name = Text(*n, path, "children[" + std::to_string(i) + "].name");
        // Attached before its description is read, so the local position, rotation and scale that
        // Node sets are relative to this parent, and the child is part of the root's tree if the
        // build fails further on.
        Ref<GameObject> child = Template::NewChild(g, name);
        Node(c, *child, path + "/" + Shown(name), depth + 1);
      }
    }
  }

 private:
  // Adds one component and applies "enabled" and then "fields" to it. Without a usable type there
  // is nothing to apply the rest to, so those faults throw even when the build is not strict.
  void Component(const json::value& v, GameObject& g, const std::string& path) {
    const json::object* o = v.if_object();
    if (!o) throw BuildError(path + ": a component description must be a JSON object");
    for (const auto& kv : *o)
      if (!Known(kComponentNames, kv.key()))
        Problem(path + ": unknown name '" + Shown(kv.key()) + "'", nullptr);
    const json::value* typeName = o->if_contains("type");
    if (!typeName) throw BuildError(path + ": \"type\" is missing");
    const std::string name = Text(*typeName, path, "type");
    const TypeInfo* type = TypeRegistry::find(name);
    if (!type) throw BuildError(path + ": no registered class named '" + name + "'");
    if (!type->add) throw BuildError(path + ": '" + name + "' is not a component class that can be added");
    Ref<engine::Component> c = g.AddComponent(*type);
    if (!c) throw BuildError(path + ": '" + name + "' could not be added");
    const std::string where = path + " (" + name + ")";
    if (auto* x = o->if_contains("enabled")) {
      const bool on = Bool(*x, path, "enabled");
      if (auto b = c.as<Behaviour>())
        b->SetEnabled(on);
      else
        Problem(where + ": \"enabled\" applies to behaviours only", c.get());
    }
    if (auto* x = o->if_contains("fields")) {
      const json::object* fields = x->if_object();
      if (!fields) throw BuildError(path + ": \"fields\" must be a JSON object");
      const FieldTable* table = type->fields;
      // The pointer that the field table works on, got from the component. It stays null for a
      // class with no described fields, and then each plain value is reported as unknown.
      void* self = table && table->fromObject ? table->fromObject(c.get()) : nullptr;
      for (const auto& kv : *fields) {
        const std::string field(kv.key());
        // References are set aside by field name without asking whether the field exists, since
        // their targets may not be made yet. Link() looks the field up and reports an unknown one
        // there.
        if (auto targets = RefPaths(kv.value())) {
          links_.push_back({c, field, std::move(*targets), where, false});
          continue;
        }
        if (auto names = detail::ReferenceNames(kv.value(), "$asset")) {
          links_.push_back({c, field, std::move(*names), where, true});
          continue;
        }
        if (!self) {
          Problem(where + ": unknown field '" + Shown(field) + "' ('" + name + "' has no described fields)",
                  c.get());
          continue;
        }
        if (const FieldTable::Field* f = table->find(field, FieldTable::Names::Key); f && f->setRecords) {
          // Its handles may name objects made later in the tree.
          records_.push_back({c, field, kv.value(), where});
          continue;
        }
        const FieldResult r = table->Set(self, field, kv.value(), FieldTable::Names::Key);
        if (r.kind == FieldResult::Kind::Unknown)
          Problem(where + ": unknown field '" + Shown(field) + "'", c.get());
        else if (r.kind == FieldResult::Kind::BadValue)
          Problem(where + ": " + r.error, c.get());
      }
      // The component checks what it was given (finite sizes, kept rects),
      // as after any set of fields by name.
      if (self) c->OnFieldsSet();
    }
  }

 public:
  // Points the handle fields given as {"$ref": "path"} (or a list of them)
  // at objects of the tree: the path names children from the root ("" is
  // the root, "Art/Glow" a grandchild); the handle takes the object itself or
  // its first component it can point at. A reference that cannot be made is
  // reported and the field left as it is.
  void Link(GameObject& root) {
    // Record lists go first, then the fields that are handles themselves. The OnFieldsSet() call
    // in Component() was made before either, so it cannot have seen these handles.
    LinkRecords(root);
    for (const Link_& l : links_) {
      engine::Component* c = l.component.get();
      // A component that is gone by now has nothing to set, and nothing is reported for it.
      if (!c) continue;
      const FieldTable* table = c->type().fields;
      void* self = table && table->fromObject ? table->fromObject(c) : nullptr;
      const FieldTable::Field* f = self ? table->find(l.field, FieldTable::Names::Key) : nullptr;
      auto report = [&](const std::string& why) {
        Problem(l.where + ": field '" + Shown(l.field) + "': " + why, c);
      };
      if (!f) {
        Problem(l.where + ": unknown field '" + Shown(l.field) + "'", c);
        continue;
      }
      if (!f->setRefs) {
        report("not a handle, so it cannot take a reference");
        continue;
      }
      // A lone reference and a list of one arrive as the same one-element vector, so a single
      // handle takes both; a list field takes any number.
      if (!f->refList && l.paths.size() != 1) {
        report("a single handle takes one reference, not a list");
        continue;
      }
      std::vector<Object*> targets;
      if (l.asset) {
        // The look-up is in force only while a TemplateAssetScope lives, so the build has to run
        // inside one for asset names to resolve.
        const TemplateAssetScope::Find* find = TemplateAssetScope::Current();
        for (const std::string& n : l.paths) {
          Ref<Object> target = find ? (*find)(n) : Ref<Object>();
          Object* fit = Fitting(target.get(), f->refAccepts);
          if (!fit) {
            report(!find ? "'" + n + "' names an asset, and no bundle is being read"
                   : target
                       ? "'" + n + "' is not of the field's type"
                       : "no asset '" + n + "' in the bundle (or one that refers back to this template)");
            break;
          }
          targets.push_back(fit);
        }
        // All or nothing: a failed target left the loop early, so with three names and the second
        // missing there is one target against three names, and the field is not touched.
        if (targets.size() == l.paths.size()) f->setRefs(self, targets);
        continue;
      }
      for (const std::string& p : l.paths) {
        GameObject* g = Find(root, p);
        Object* target = Fitting(g, f->refAccepts);
        if (!target) {
          report(g ? "'" + p + "' has nothing of the field's type" : "no object at '" + p + "'");
          break;
        }
        targets.push_back(target);
      }
      if (targets.size() == l.paths.size()) f->setRefs(self, targets);
    }
  }

 private:
  // Lists of records holding handles: each handle a {"$ref": "path"} of the
  // tree or an {"$asset": "Name"} of the bundle being read.
  void LinkRecords(GameObject& root) {
    for (const Records_& r : records_) {
      engine::Component* c = r.component.get();
      if (!c) continue;
      const FieldTable* table = c->type().fields;
      void* self = table && table->fromObject ? table->fromObject(c) : nullptr;
      const FieldTable::Field* f = self ? table->find(r.field, FieldTable::Names::Key) : nullptr;
      // Passed over in silence, because Component() put the field here only after finding it with
      // setRecords.
      if (!f || !f->setRecords) continue;
      // Turns the JSON of one handle inside a record into its object, or gives null with the
      // reason in why. It captures root by reference, so it must not be kept beyond this call.
      const HandleResolver resolve = [&root](const json::value& v,
                                             const std::function<bool(Object*)>& accepts,
                                             std::string& why) -> Object* {
        // A handle inside a record takes one target, so a list of two or more falls through to the
        // message at the end.
        if (auto paths = RefPaths(v); paths && paths->size() == 1) {
          GameObject* g = Find(root, paths->front());
          if (Object* fit = Fitting(g, accepts)) return fit;
          why = g ? "'" + paths->front() + "' has nothing of the field's type"
                  : "no object at '" + paths->front() + "'";
          return nullptr;
        }
        if (auto names = detail::ReferenceNames(v, "$asset"); names && names->size() == 1) {
          const TemplateAssetScope::Find* find = TemplateAssetScope::Current();
          Ref<Object> target = find ? (*find)(names->front()) : Ref<Object>();
          if (Object* fit = Fitting(target.get(), accepts)) return fit;
          why = !find    ? "'" + names->front() + "' names an asset, and no bundle is being read"
                : target ? "'" + names->front() + "' is not of the field's type"
                         : "no asset '" + names->front() + "' in the bundle";
          return nullptr;
        }
        why = "a handle must be {\"$ref\": \"path\"} or {\"$asset\": \"Name\"}";
        return nullptr;
      };
      // An empty string from setRecords means that it succeeded.
      if (std::string why = f->setRecords(self, r.value, resolve); !why.empty())
        Problem(r.where + ": " + why, c);
    }
  }

  // Keeps its own copy of the JSON value until LinkRecords(), where the handles in it are
  // resolved.
  struct Records_ {
    Ref<engine::Component> component;
    std::string field;
    json::value value;
    std::string where;
  };
  std::vector<Records_> records_;

  // One handle field waiting for Link(). The text in where opens the messages about it, so they
  // can still say which component description the field came from.
  struct Link_ {
    Ref<engine::Component> component;
    std::string field;
    std::vector<std::string> paths;  // object paths, or asset names
    std::string where;
    bool asset = false;  // {"$asset": ...}: names resolved by the TemplateAssetScope
  };

  static std::optional<std::vector<std::string>> RefPaths(const json::value& v) {
    return detail::ReferenceNames(v, "$ref");
  }

  // Goes down one name per round: "Art/Glow" finds Art among the root's children, then Glow among
  // Art's. Of siblings with the same name the first is taken. An empty path gives the root, and
  // null means that some part had no match.
  static GameObject* Find(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty()) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      // With no slash left the rest becomes empty and the loop ends after this part; "Art/"
      // therefore finds the same object as "Art".
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      GameObject* next = nullptr;
      const Transform& t = at->transform();
      for (int32_t i = 0; i < t.childCount() && !next; ++i)
        if (t.GetChild(i).gameObject().name() == part) next = &t.GetChild(i).gameObject();
      if (!next) return nullptr;
      at = next;
    }
    return at;
  }

  // Strict: kept for the reason; otherwise logged now, and the build goes on.
  // A strict build keeps the first kListed reasons and counts the rest, so a
  // document broken throughout costs no more than one broken once.
  void Problem(std::string what, const Object* context) {
    if (!strict_) {
      Debug::LogError("Template " + what, context);
    } else if (problems_.size() < kListed) {
      problems_.push_back(std::move(what));
    } else {
      ++moreProblems_;
    }
  }

  std::vector<Link_> links_;
  const bool strict_;
  std::vector<std::string> problems_;
  std::size_t moreProblems_ = 0;

  static bool Bool(const json::value& v, const std::string& path, const std::string& key) {
    if (!v.is_bool()) throw BuildError(path + ": \"" + key + "\" must be true or false");
    return v.get_bool();
  }
  static int64_t Int(const json::value& v, const std::string& path, const std::string& key) {
    // A number held as a double, such as 3.0, is refused too.
    if (!v.is_int64()) throw BuildError(path + ": \"" + key + "\" must be an integer");
    return v.get_int64();
  }
  static std::string Text(const json::value& v, const std::string& path, const std::string& key) {
    if (!v.is_string()) throw BuildError(path + ": \"" + key + "\" must be a string");
    return std::string(v.get_string());
  }
  // Whatever the conversion throws is rethrown as a BuildError naming the path and key, so that
  // BuildStrictOrNot handles it like the other faults.
  template <class T>
  static T Value(const json::value& v, const std::string& path, const std::string& key) {
    try {
      return json::value_to<T>(v);
    } catch (const std::exception& e) {
      throw BuildError(path + ": \"" + key + "\": " + ErrorText(e));
    }
  }

  int objects_ = 0;
};

// The one way to a finished tree. The mode is a parameter, so Check can be strict whatever the
// global setting says. The error text is written only when the build fails.
Ref<GameObject> BuildStrictOrNot(const json::value& doc, std::string_view defaultName, std::string& error,
                                 bool strict) {
  std::string name(defaultName);
  // The document's own name goes before defaultName. One that is not a string is passed over here
  // and refused in Node(), inside the try block.
  if (const json::object* o = doc.if_object())
    if (auto* n = o->if_contains("name"); n && n->is_string()) name = std::string(n->get_string());
  Ref<GameObject> root = Template::NewRoot(name);
  try {
    Builder builder(strict);
    builder.Node(doc, *root, name, 0);
    builder.Link(*root);
    // Also empty after a build that is not strict, whose problems went to the log, so such a build
    // returns what could be applied.
    if (builder.problems().empty()) return root;
    // The reason lists the first problems; a document with thousands is
    // broken throughout, and its reason stays readable.
    const auto& problems = builder.problems();
    std::string all;
    for (std::size_t i = 0; i < problems.size(); ++i) all += (i ? "; " : "") + problems[i];
    // With 25 problems the text lists 20 and ends in "; and 5 more problems".
    if (builder.moreProblems() > 0)
      all += "; and " + std::to_string(builder.moreProblems()) + " more problems";
    // Caught just below, so gathered problems and structural faults share one clean-up and one
    // form of message.
    throw BuildError(all);
  } catch (const BuildError& e) {
    DestroyImmediate(root);
    error = "Template '" + std::string(defaultName) + "': " + e.what();
    return {};
  }
}

}  // namespace

namespace {
// The innermost living scope, or null. It is shared without a lock, so scopes belong on one
// thread.
const TemplateAssetScope* gAssetScope = nullptr;
}  // namespace

// Remembers the scope it covers, and the destructor puts that one back. This holds only when
// scopes end in the reverse order of their making, as local variables do.
TemplateAssetScope::TemplateAssetScope(Find find) : find_(std::move(find)), outer_(gAssetScope) {
  gAssetScope = this;
}

TemplateAssetScope::~TemplateAssetScope() { gAssetScope = outer_; }

// The pointer leads into the scope object, so it is good only while that scope lives.
const TemplateAssetScope::Find* TemplateAssetScope::Current() {
  return gAssetScope ? &gAssetScope->find_ : nullptr;
}

namespace detail {
// Gives the names in {key: "name"} or in a list of such objects, in their order. An empty list or
// one element of another shape yields nullopt for the whole value, so [{"$ref": "A"}, 3] is
// handled as plain data.
std::optional<std::vector<std::string>> ReferenceNames(const json::value& v, std::string_view key) {
  auto one = [key](const json::value& e) -> std::optional<std::string> {
    const json::object* o = e.if_object();
    // The key must be the only member; an object with anything beside it is data and not a
    // reference.
    const json::value* r = o && o->size() == 1 ? o->if_contains(key) : nullptr;
    if (!r || !r->is_string()) return std::nullopt;
    return std::string(r->get_string());
  };
  if (auto p = one(v)) return std::vector<std::string>{*p};
  const json::array* list = v.if_array();
  if (!list || list->empty()) return std::nullopt;
  std::vector<std::string> out;
  for (const json::value& e : *list) {
    auto p = one(e);
    if (!p) return std::nullopt;
    out.push_back(std::move(*p));
  }
  return out;
}

// Hands the reason for a failed build back without logging it, which is left to the caller, as in
// Template::Build.
Ref<GameObject> BuildTemplate(const boost::json::value& doc, std::string_view defaultName,
                              std::string& error) {
  return BuildStrictOrNot(doc, defaultName, error, Template::strict());
}
}  // namespace detail

Ref<GameObject> Template::Build(const boost::json::value& doc, std::string_view defaultName,
                                std::string* error) {
  std::string why;
  Ref<GameObject> root = detail::BuildTemplate(doc, defaultName, why);
  if (!root) {
    Debug::LogError(why);
    if (error) *error = why;
  }
  return root;
}

// Reports only a failure to read the text. What goes wrong later is logged and passed on by Build,
// so no failure is logged twice.
Ref<GameObject> Template::Parse(std::string_view text, std::string_view defaultName, std::string* error) {
  std::string why;
  auto doc = AssetBundleFile::ParseJson(text, why);
  if (!doc) {
    why = "Template '" + std::string(defaultName) + "': " + why;
    Debug::LogError(why);
    if (error) *error = why;
    return {};
  }
  return Build(*doc, defaultName, error);
}

// The object is made detached, in no scene, which is what IsTemplate goes by.
Ref<GameObject> Template::NewRoot(std::string name) {
  detail::AssertMainThread("Template::NewRoot");
  GameObject* g = World::Current().NewDetachedGameObject(std::move(name));
  return Ref<GameObject>(g, g->cell());
}

Ref<GameObject> Template::NewChild(GameObject& parent, std::string name) {
  GameObject* g = World::Current().NewDetachedGameObject(std::move(name));
  g->transform().SetParent(&parent.transform(), false);
  return Ref<GameObject>(g, g->cell());
}

// Having no scene is the whole test; nothing on the object itself marks it as a template.
bool Template::IsTemplate(const GameObject& g) { return World::Current().SceneOf(g) == nullptr; }

bool Template::strict() { return gStrict.load(std::memory_order_relaxed); }
void Template::SetStrict(bool on) { gStrict.store(on, std::memory_order_relaxed); }

// Makes the whole tree strictly, whatever strict() says, and destroys it at once. An empty result
// means that no problem was met, and a reason is returned without being logged. Asset names need a
// living TemplateAssetScope here as well.
std::string Template::Check(const boost::json::value& doc, std::string_view defaultName) {
  std::string why;
  if (Ref<GameObject> root = BuildStrictOrNot(doc, defaultName, why, true)) DestroyImmediate(root);
  return why;
}

}  // namespace engine
