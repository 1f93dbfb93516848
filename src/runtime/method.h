// A method found by its name once, when the scene is built, and the error a name that finds
// nothing raises there.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

class SceneObject;

// A method that a behaviour exposes by name, found once: calling it looks nothing up. It lives
// as long as the behaviour does.
class Method {
 public:
  Method() = default;
  [[nodiscard]] std::string_view name() const { return name_ ? std::string_view(*name_) : std::string_view{}; }
  void operator()() const { (*call_)(); }
  explicit operator bool() const { return call_ != nullptr; }
  friend bool operator==(const Method& a, const Method& b) { return a.call_ == b.call_; }

 private:
  friend class SceneObject;
  Method(const std::string& name, const std::function<void()>& call) : name_(&name), call_(&call) {}
  const std::string* name_ = nullptr;
  const std::function<void()>* call_ = nullptr;
};

// A name that the scene gives and that names nothing: a mistake in the scene, reported where the
// scene is built instead of leaving a match waiting for a call that never comes.
class UnknownName : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace rt
