#pragma once

#include <QString>

namespace kavsar {

class Tr;

// The name a cash desk's currency code is shown by in the interface language ("SOM" is the
// so'm, "DOLLAR" the dollar); a code it does not know is shown as it came. The code itself
// stays what is compared and sent.
QString currencyName(const Tr& tr, const QString& code);

}  // namespace kavsar
