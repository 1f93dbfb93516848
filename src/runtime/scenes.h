// The scene registry: each scene's builder, found by the scene's name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace rt {

class Scene;

// Creates a scene's objects, attaches its behaviours and fills their references.
using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  void add(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  [[nodiscard]] const SceneBuilder* find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, SceneBuilder, std::less<>> builders_;
};

}  // namespace rt
