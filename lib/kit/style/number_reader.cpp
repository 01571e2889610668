#include "kit/style/number_reader.h"

#include "toolkit/numbers/number_reader.h"

namespace kavsar {

std::optional<double> parseNumber(QStringView text, QChar decimalSeparator, QChar groupSeparator) {
    return toolkit::numbers::read(text, {.decimalSeparator = decimalSeparator,
                                         .groupSeparator = groupSeparator,
                                         .exponent = false});
}

}  // namespace kavsar
