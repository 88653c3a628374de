#pragma once
// The coroutine library under its standard names. libc++ 13 (the web build's
// standard library) ships only the Coroutines TS header; clang 14 accepts its
// types for C++20 coroutines when they are visible as std::.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
