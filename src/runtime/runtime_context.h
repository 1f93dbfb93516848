// State that belongs to one runtime rather than to a scene: what a game keeps from one scene to
// the next (settings chosen in one scene and read in another, sources shared by a scene). Each
// runtime holds one value of each type, made on first use and kept until the runtime goes, so
// two runtimes never share one, whatever threads they run on.
#pragma once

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
    for (const Entry& e : values_)
      if (e.type == &kTypeTag<T>) return static_cast<Held<T>&>(*e.value).value;
    auto held = std::make_unique<Held<T>>();
    T& value = held->value;
    values_.push_back({&kTypeTag<T>, std::move(held)});
    return value;
  }

 private:
  struct Value {
    virtual ~Value() = default;
  };
  template <class T>
  struct Held final : Value {
    T value{};
  };
  // One constant per type, whose address tells the types apart: a runtime holds few values, so a
  // look along them is as quick as any table.
  template <class T>
  static constexpr char kTypeTag = 0;
  struct Entry {
    const void* type;
    std::unique_ptr<Value> value;
  };

  std::vector<Entry> values_;
};

}  // namespace rt
