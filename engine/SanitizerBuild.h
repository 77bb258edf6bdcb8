#pragma once

// Whether this unit is compiled with a sanitizer's instrumentation: g++ names
// it by a macro, clang by a feature test. Tests widen time bounds under them
// (every memory access is checked) and leave out what the runtimes forbid
// (replacing the allocator, running out of descriptors).
#if defined(__has_feature)
#define CORVANE_HAS_FEATURE(x) __has_feature(x)
#else
#define CORVANE_HAS_FEATURE(x) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || CORVANE_HAS_FEATURE(address_sanitizer)
#define CORVANE_ADDRESS_SANITIZER 1
#else
#define CORVANE_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__) || CORVANE_HAS_FEATURE(thread_sanitizer)
#define CORVANE_THREAD_SANITIZER 1
#else
#define CORVANE_THREAD_SANITIZER 0
#endif

#define CORVANE_SANITIZED (CORVANE_ADDRESS_SANITIZER || CORVANE_THREAD_SANITIZER)
