// The thread's kept blocks, in a list per size.
#include "runtime/block_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RT_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_POISON_BLOCKS 1
#endif
#endif
#ifdef RT_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace rt {

namespace {

// Blocks are kept by size, rounded up to a grain; larger ones than the pool keeps go straight
// to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kSizes = 32;

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destructible, so a block freed after the thread's pool has closed (a scene destroyed
// late at exit) still finds it.
struct BlockPool {
  FreeBlock* free[kSizes];
  bool closed;
};
constinit thread_local BlockPool pool{};

// Returns the thread's kept blocks to the heap when the thread ends.
struct BlockPoolCloser {
  bool armed = false;
  ~BlockPoolCloser() {
    pool.closed = true;
    for (FreeBlock*& list : pool.free)
      while (FreeBlock* f = list) {
#ifdef RT_POISON_BLOCKS
        ASAN_UNPOISON_MEMORY_REGION(f, sizeof(FreeBlock));
#endif
        list = f->next;
        ::operator delete(f);
      }
  }
};
thread_local BlockPoolCloser closer;

std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* takeBlock(std::size_t size) {
  const std::size_t k = sizeClass(size);
  if (k >= kSizes || pool.closed) return ::operator new(size);
  if (FreeBlock* f = pool.free[k]) {
#ifdef RT_POISON_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(f, (k + 1) * kGrain);
#endif
    pool.free[k] = f->next;
    return f;
  }
  // Every block of a size is as large as the largest the size holds, so any can be reused.
  return ::operator new((k + 1) * kGrain);
}

void keepBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t k = sizeClass(size);
  if (k >= kSizes || pool.closed) {
    ::operator delete(block);
    return;
  }
  closer.armed = true;
  auto* f = static_cast<FreeBlock*>(block);
  f->next = pool.free[k];
  pool.free[k] = f;
#ifdef RT_POISON_BLOCKS
  // A block read after it was freed then fails loudly, as it would on the heap.
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(f) + sizeof(FreeBlock), (k + 1) * kGrain - sizeof(FreeBlock));
#endif
}

}  // namespace rt
