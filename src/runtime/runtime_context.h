// State that belongs to one runtime rather than to a scene: what a game keeps from one scene to
// the next (settings chosen in one scene and read in another, sources shared by a scene). Each
// runtime holds one value of each type, made on first use and kept until the runtime goes, so
// two runtimes never share one, whatever threads they run on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace rt {

class RuntimeContext {
 public:
  RuntimeContext() = default;
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  // This runtime's value of type T, default-made on first use.
  template <class T>
  [[nodiscard]] T& get() {
    const std::size_t slot = slotOf<T>();
    if (slot >= values_.size()) values_.resize(slot + 1);
    std::unique_ptr<Value>& value = values_[slot];
    if (!value) value = std::make_unique<Held<T>>();
    return static_cast<Held<T>&>(*value).value;
  }

 private:
  struct Value {
    virtual ~Value() = default;
  };
  template <class T>
  struct Held final : Value {
    T value{};
  };

  // Each type gets its slot once for the whole program; the slots themselves are per runtime.
  static std::size_t nextSlot();
  template <class T>
  static std::size_t slotOf() {
    static const std::size_t slot = nextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Value>> values_;
};

}  // namespace rt
