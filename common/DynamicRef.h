#pragma once

#include <memory>
#include <string>

#include "common/DynamicRefService.h"
#include "engine/routine/Enumerator.h"

namespace Corvane {

template <class T = void>
class DynamicRef;

// A lazy handle on an object registered with the live game application's
// dynamic references (DynamicRefService), found anew on every question.
// Make one with DynamicRef<>::SearchById<T>(id) or DynamicRef<>::SearchByType<T>().
template <class T>
class DynamicRef : public std::enable_shared_from_this<DynamicRef<T>> {
 public:
  virtual ~DynamicRef() = default;

  // A wait that ends at the first once-per-frame check (or at once) at which
  // HasValue() is true. One wait serves every routine that awaits it.
  virtual const engine::EnumPtr& Wait() {
    if (!_wait) {
      std::weak_ptr<DynamicRef<T>> self = this->weak_from_this();
      _wait = engine::Until([self] {
        auto s = self.lock();
        return !s || s->HasValue();
      });
    }
    return _wait;
  }
  virtual bool HasValue() = 0;
  virtual engine::Ref<T> Value() = 0;

 protected:
  DynamicRef() = default;

 private:
  engine::EnumPtr _wait;
};

template <>
class DynamicRef<void> {
 public:
  template <class T>
  class IdDynamicRef final : public DynamicRef<T> {
   public:
    explicit IdDynamicRef(std::string id) : _id(std::move(id)) {}
    bool HasValue() override {
      DynamicRefService* refs = DynamicRefService::Live();
      return refs && refs->template GetById<T>(_id).first;
    }
    engine::Ref<T> Value() override {
      DynamicRefService* refs = DynamicRefService::Live();
      if (!refs) return {};
      return refs->template GetById<T>(_id).second;
    }

   private:
    std::string _id;
  };

  template <class T>
  class TypeDynamicRef final : public DynamicRef<T> {
   public:
    bool HasValue() override {
      DynamicRefService* refs = DynamicRefService::Live();
      return refs && refs->template GetByType<T>().first;
    }
    engine::Ref<T> Value() override {
      DynamicRefService* refs = DynamicRefService::Live();
      if (!refs) return {};
      return refs->template GetByType<T>().second;
    }
  };

  template <class T>
  static std::shared_ptr<DynamicRef<T>> SearchById(std::string id) {
    return std::make_shared<IdDynamicRef<T>>(std::move(id));
  }
  template <class T>
  static std::shared_ptr<DynamicRef<T>> SearchByType() {
    return std::make_shared<TypeDynamicRef<T>>();
  }

  // The object found under class T or id now; empty when there is none.
  template <class T>
  static engine::Ref<T> FindByType() {
    return TypeDynamicRef<T>().Value();
  }
  template <class T>
  static engine::Ref<T> FindById(std::string id) {
    return IdDynamicRef<T>(std::move(id)).Value();
  }
  // The plain object provided for class T now (DynamicRefService::
  // ProvideShared); none when there is none.
  template <class T>
  static std::shared_ptr<T> FindShared() {
    DynamicRefService* refs = DynamicRefService::Live();
    return refs ? refs->template GetShared<T>() : nullptr;
  }
};

}  // namespace Corvane
