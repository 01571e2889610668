#include "kit/style/number_or_zero.h"

#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar {

double numberOrZero(const boost::json::value* value) {
    if (!value)
        return 0;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        return std::isfinite(number) ? number : 0;
    }
    if (value->is_string())
        return parseNumber(toolkit::json::toQString(value->get_string())).value_or(0);
    return 0;
}

}  // namespace kavsar
