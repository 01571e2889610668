#pragma once

#include <QtGlobal>

#include <cmath>

namespace kavsar {

// A quantity as a write's identity and the look-up of a lost answer compare it: in whole
// thousandths, rounded to the nearest, so that 0.1 + 0.2 and 0.3, or 0.57 typed and 0.57 read
// back from the server, are one quantity.
inline qint64 thousandths(double quantity) {
    return std::llround(quantity * 1000.0);
}

}  // namespace kavsar
