#pragma once

#include <functional>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

// Templates: object trees kept outside every scene. Their components are
// made and their described fields set, but nothing in the tree wakes (no
// Awake, OnEnable, Start or Update) until a copy is made with Instantiate,
// which wakes as any new object does.
//
// A template document is a JSON object describing the root; children have the
// same shape:
//   {
//     "name": "Card",                     (default: the name given to Build)
//     "active": true, "layer": 0, "tag": "Untagged",
//     "position": {"x": 0, "y": 0, "z": 0},
//     "rotation": {"x": 0, "y": 0, "z": 0, "w": 1} | "eulerAngles": {...},
//     "scale": {"x": 1, "y": 1, "z": 1},
//     "components": [ {"type": "CardView", "enabled": true, "fields": {...}} ],
//     "children": [ {...}, ... ]
//   }
// "type" names a registered component class; "fields" sets its described
// fields by key: the member's name without the '_' that marks a private
// member ("sizeDelta" for `sizeDelta_`, "toastText" for `_toastText`, see
// FieldTable), so each field has one spelling, free of the C++ marks. A
// list element is "costs[0]". A handle field (Ref<T>, or a list of them)
// takes {"$ref": "Art/Glow"} (or a list of such): the object at that path of
// child names below the root ("" is the root), or its first component the
// handle can point at; copies made with Instantiate point into the copy.
// "enabled" applies to behaviours.
//
// Problems with a part of the document: a name the shape above does not have
// (of an object, a component or a field), a value that does not convert, a
// reference that cannot be made. Each is described by the object's path, the
// component and the field. In strict mode (the default: tests, the content
// packer and development builds) any problem makes no template at all; the
// reason lists the problems (the first twenty, long names cut). Otherwise (a player's build, which must still
// open content written for a newer or older client) each problem is reported
// as an error line and the rest of the document still applies.
// A document that is not of this shape, names an unknown or unaddable class,
// or nests deeper than kMaxDepth makes no template in either mode.
class Template {
 public:
  static constexpr int kMaxDepth = 48;
  static constexpr int kMaxObjects = 100000;

  // The template's root; absent (with the reason in `error` and an error
  // line) when the document is not a template.
  static Ref<GameObject> Build(const boost::json::value& doc, std::string_view defaultName,
                               std::string* error = nullptr);
  // Same from JSON text (size- and depth-limited).
  static Ref<GameObject> Parse(std::string_view json, std::string_view defaultName,
                               std::string* error = nullptr);

  // Code-built templates: a new root outside every scene, and a new child
  // under an object of a template.
  static Ref<GameObject> NewRoot(std::string name);
  static Ref<GameObject> NewChild(GameObject& parent, std::string name);

  // True when the object's tree is in no scene (a template or part of one).
  static bool IsTemplate(const GameObject& g);

  // Strict mode for every template built from then on (any thread may ask;
  // builds happen on the main thread).
  static bool strict();
  static void SetStrict(bool on);

  // Builds the document in strict mode, whatever the mode, and destroys the
  // result: "" when it is a template, else the reason. Logs nothing.
  static std::string Check(const boost::json::value& doc, std::string_view defaultName);
};

// While one lives (main thread), the templates built resolve handle fields
// given as {"$asset": "Name"} (or a list of them) through `find`: an asset
// bundle sets one while it builds its templates, so that a template names
// the bundle's controllers, meshes or timelines. Without one, or when `find`
// gives nothing the field can take, the field is a problem as a bad "$ref"
// is. Scopes nest; the innermost one answers.
class TemplateAssetScope {
 public:
  using Find = std::function<Ref<Object>(const std::string& name)>;
  explicit TemplateAssetScope(Find find);
  ~TemplateAssetScope();
  TemplateAssetScope(const TemplateAssetScope&) = delete;
  TemplateAssetScope& operator=(const TemplateAssetScope&) = delete;
  static const Find* Current();

 private:
  Find find_;
  const TemplateAssetScope* outer_;
};

namespace detail {
// Build without the error line: the reason goes to `error` only. Strict as
// Template::strict() says.
Ref<GameObject> BuildTemplate(const boost::json::value& doc, std::string_view defaultName,
                              std::string& error);
// The texts of {"<key>": "text"} or of a non-empty list of such; no value for
// any other value. The reference forms of templates ("$ref") and of data
// assets ("$asset").
std::optional<std::vector<std::string>> ReferenceNames(const boost::json::value& v, std::string_view key);
}  // namespace detail

}  // namespace engine
