// One name for the coroutine library: the standard header where it exists, the experimental one
// on toolchains (emscripten's clang 14) that only have that.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace rr::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rr::coro
#else
#include <experimental/coroutine>
namespace rr::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rr::coro
#endif
