// The rounding that turns the thumb drag's fraction of the travel into a scroll position.
#pragma once

#include <cmath>
#include <cstdint>

// Halves round up for positive numbers; a negative one is truncated (-2.5 gives -2). Values
// beyond a 32-bit integer are first brought back into its range, NaN gives 0.
inline double RoundHalfUp(double x) {
    if (std::isnan(x)) return 0.0;
    if (x >= 2147483647.0) return 2147483647.0;
    if (x <= -2147483648.0) return -2147483648.0;
    int32_t t = static_cast<int32_t>(x);
    if (x - t >= 0.5) t = t + 1;
    return t;
}
