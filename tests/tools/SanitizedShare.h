#pragma once

// A whole walk is some twenty times slower under the sanitizers: the long walk tests play this
// fraction of their walks in a sanitized build (1 in SANITIZED_SHARE), still enough to meet
// every kind of screen.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr unsigned SANITIZED_SHARE = 4;
#else
inline constexpr unsigned SANITIZED_SHARE = 1;
#endif
