#include "manufacture/common/typed_amount.h"

#include "app_ui/number_reader.h"

namespace kavsar::manufacture {

double typedAmount(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseNumber(text).value_or(0.0);
}

}  // namespace kavsar::manufacture
