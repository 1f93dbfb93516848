// Looking texts up in the runtime's language.
#include "runtime/language.h"

#include "runtime/runtime.h"

namespace rt {

Language& language(Runtime& runtime) { return runtime.context<Language>(); }

std::string_view tr(Runtime& runtime, std::string_view message) {
  return language(runtime).catalogue.find(message);
}

std::string fill(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  if (const auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace rt
