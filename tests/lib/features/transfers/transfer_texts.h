#pragma once

// The texts the transfer tests give the screens: each key stands for itself, so that a test
// sees which text was chosen whatever the language's wording.

#include <QString>

namespace kavsar::testing {

inline QString keyText(const QString& key) {
    return key;
}

}  // namespace kavsar::testing
