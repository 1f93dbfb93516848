// The coroutine types under one name: the standard header where the library has it, the
// experimental one of older libc++ (the browser toolchain's) otherwise.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rt::coro
#else
#include <experimental/coroutine>
namespace rt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rt::coro
#endif
