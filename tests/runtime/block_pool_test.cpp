// The thread's pool of small blocks: a block given back is handed out again, whole, for the next
// request of about its size, and the lists a scene keeps draw on it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "runtime/block_pool.h"

namespace {

TEST(BlockPool, HandsAKeptBlockOutAgainWholeForTheNextOfItsSize) {
  // Each asks for the largest size its first block's size holds, across the grain's edges.
  struct Case {
    std::size_t first, next;
  };
  for (const Case c : {Case{1, 64}, Case{64, 1}, Case{65, 128}, Case{200, 256}, Case{2048, 1985}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.next);
    void* a = rt::takeBlock(c.first);
    std::memset(a, 1, c.first);
    rt::keepBlock(a, c.first);
    void* b = rt::takeBlock(c.next);
    EXPECT_EQ(b, a);
    std::memset(b, 2, c.next);  // the whole of it is the caller's (the address sanitizer checks)
    rt::keepBlock(b, c.next);
  }
  // A block of another size is not handed out for it.
  void* small = rt::takeBlock(32);
  rt::keepBlock(small, 32);
  void* large = rt::takeBlock(300);
  EXPECT_NE(large, small);
  rt::keepBlock(large, 300);
}

TEST(BlockPool, AListsStorageIsKeptForTheNextListOfItsSize) {
  const int* first = nullptr;
  {
    std::vector<int, rt::PoolAllocator<int>> list(16, 7);
    first = list.data();
  }
  std::vector<int, rt::PoolAllocator<int>> again(16, 8);
  EXPECT_EQ(again.data(), first);
  EXPECT_EQ(again.back(), 8);
}

}  // namespace
