#pragma once

namespace kavsar {

// The rate (so'm per dollar) a screen converts with while the business's own is not known yet.
inline constexpr double kFallbackDollarRate = 12800.0;

}  // namespace kavsar
