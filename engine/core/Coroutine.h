#pragma once
// The coroutine library under one name: <coroutine> where the standard library has it,
// the older <experimental/coroutine> where only that one exists (the browser toolchain's).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif
