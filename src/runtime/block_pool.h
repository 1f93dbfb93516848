// Small blocks kept per thread for the next of about their size: what a scene is built of (its
// objects, their parts, its routines' frames) is made and freed by the hundred, match after
// match, and the heap is slow to hand the same blocks out again.
#pragma once

#include <cstddef>

namespace rt {

// A block of at least `size` bytes: a kept one when there is one of its size, else from the heap.
[[nodiscard]] void* takeBlock(std::size_t size);
// Keeps a block taken with `size` for the thread that frees it.
void keepBlock(void* block, std::size_t size) noexcept;

// An allocator of the pool, for the lists a scene keeps per object.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // converting, as every allocator can
  [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { keepBlock(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// A class whose objects come from the pool (a class that derives from it gets it too; one with a
// virtual destructor gives back its own size).
struct Pooled {
  static void* operator new(std::size_t size) { return takeBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { keepBlock(block, size); }
};

}  // namespace rt
