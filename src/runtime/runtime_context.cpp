// Slots of the runtime context's types.
#include "runtime/runtime_context.h"

#include <atomic>

namespace rt {

std::size_t RuntimeContext::nextSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rt
