#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/ObjectCell.h"

namespace engine {

struct TypeInfo;
template <class T>
class Ref;

// Thrown when a destroyed engine object is used through a handle.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything the engine owns: scene objects, components, data assets.
// Only the engine deletes objects; code holds them through Ref<T>.
class Object {
 public:
  virtual ~Object();
  // Engine objects are never copied as C++ values (Instantiate makes copies
  // from their described fields).
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Called after fields were set by name (FieldTable::Set and SetAll: a
  // template's fields, an override): a class checks there the values its
  // setters would refuse.
  virtual void OnFieldsSet() {}
  // Unique among all objects of the process, never 0.
  int32_t GetInstanceID() const { return id_; }
  // The registered type of this object (a bare record when unregistered).
  const TypeInfo& type() const;
  // False once the object has been destroyed.
  bool alive() const { return cell_->alive.load(std::memory_order_relaxed); }
  const std::shared_ptr<detail::ObjectCell>& cell() const { return cell_; }

  // Deferred destroy at the end of the frame (after t seconds of scaled time).
  static void Destroy(const Ref<Object>& obj, float t = 0.0f);
  // Destroys now: callbacks run and handles read absent at once; memory goes
  // at the end of the frame.
  static void DestroyImmediate(const Ref<Object>& obj);
  // Moves the object's root tree to the persistent scene.
  static void DontDestroyOnLoad(const Ref<Object>& obj);

 protected:
  Object();

 private:
  std::shared_ptr<detail::ObjectCell> cell_;
  int32_t id_;
  std::string name_;
};

namespace detail {
template <class T>
std::shared_ptr<detail::ObjectCell> CellForPointer(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
    return static_cast<const Object*>(p)->cell();
  } else {
    const auto* o = dynamic_cast<const Object*>(p);
    return o ? o->cell() : nullptr;
  }
}
[[noreturn]] void ThrowMissing(const std::type_info& t);
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using element = T;
};
}  // namespace detail

// Weak handle to an engine object (or an interface of one). Reads absent once
// the object is destroyed; dereferencing an absent handle throws
// MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) : cell_(detail::CellForPointer(p)), ptr_(cell_ ? p : nullptr) {}  // NOLINT
  Ref(T* p, std::shared_ptr<detail::ObjectCell> cell) : cell_(std::move(cell)), ptr_(p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : cell_(o.cell_), ptr_(o.ptr_) {}  // NOLINT

  explicit operator bool() const noexcept { return cell_ && cell_->alive.load(std::memory_order_relaxed); }
  // The object, or nullptr when absent.
  T* get() const noexcept { return *this ? ptr_ : nullptr; }
  T& operator*() const { return *checked(); }
  T* operator->() const { return checked(); }

  // Checked downcast (or cross-cast to an interface): absent on mismatch.
  template <class U>
  Ref<U> as() const {
    if (T* p = get()) {
      if (U* u = dynamic_cast<U*>(p)) return Ref<U>(u, cell_);
    }
    return {};
  }
  // Same object (or both absent).
  template <class U>
  bool operator==(const Ref<U>& o) const noexcept {
    const bool a = static_cast<bool>(*this), b = static_cast<bool>(o);
    return (!a && !b) || (a && b && cell_ == o.cell_);
  }
  bool operator==(std::nullptr_t) const noexcept { return !*this; }
  // The shared record (for hashing and identity).
  const std::shared_ptr<detail::ObjectCell>& cell() const noexcept { return cell_; }
  // The pointer as stored, even when the object is destroyed (identity only).
  T* raw() const noexcept { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  T* checked() const {
    if (!*this) detail::ThrowMissing(typeid(T));
    return ptr_;
  }
  std::shared_ptr<detail::ObjectCell> cell_;
  T* ptr_ = nullptr;
};

inline void Destroy(const Ref<Object>& obj, float t = 0.0f) { Object::Destroy(obj, t); }
inline void DestroyImmediate(const Ref<Object>& obj) { Object::DestroyImmediate(obj); }
inline void DontDestroyOnLoad(const Ref<Object>& obj) { Object::DontDestroyOnLoad(obj); }

BOOST_DESCRIBE_STRUCT(Object, (), ())

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.cell().get());
  }
};
