// Box2D's stack allocator (vendored, with aligned blocks): the solver asks it for arrays of
// 12-byte positions and velocities, then for arrays of pointers, back to back.
#include <box2d/b2_stack_allocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

bool Aligned(const void* block, std::uintptr_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

TEST(StackAllocator, EveryBlockIsAlignedForPointersAndDoublesWhateverCameBefore) {
  b2StackAllocator stack;
  std::vector<void*> blocks;
  // Odd multiples of 4 and of 1, as an island of 3 bodies asks for its positions.
  for (int size : {12, 8 * 3, 36, 1, 8, 12 * 7, 16}) blocks.push_back(stack.Allocate(size));
  for (void* block : blocks) EXPECT_TRUE(Aligned(block, alignof(double))) << block;
  // Freed in reverse, the buffer is whole again: the same first block comes back.
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) stack.Free(*block);
  void* again = stack.Allocate(12);
  EXPECT_EQ(again, blocks.front());
  stack.Free(again);
}

TEST(StackAllocator, BlocksPastTheBufferComeFromTheHeapAndTheBufferIsReusedAfter) {
  b2StackAllocator stack;
  void* first = stack.Allocate(b2_stackSize - 10);  // rounded up, it fills the buffer
  void* spilled = stack.Allocate(12);
  void* heap = stack.Allocate(b2_stackSize);
  EXPECT_TRUE(Aligned(spilled, alignof(double)));
  EXPECT_NE(spilled, static_cast<char*>(first) + b2_stackSize - 10);
  EXPECT_TRUE(Aligned(heap, alignof(double)));
  stack.Free(heap);
  stack.Free(spilled);
  stack.Free(first);
  // Each block gave back what it took, rounding included.
  EXPECT_EQ(stack.Allocate(8), first);
  stack.Free(first);
}

}  // namespace
