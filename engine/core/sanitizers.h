#pragma once
// ENG_ASAN is 1 in a unit built with AddressSanitizer: GCC defines __SANITIZE_ADDRESS__,
// Clang only answers __has_feature, so a test of the GCC macro alone misses Clang's builds.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_ASAN 1
#endif
#endif
#ifndef ENG_ASAN
#define ENG_ASAN 0
#endif
