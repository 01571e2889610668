#pragma once

#include "core/page_fwd.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace kavsar::referral {

// Money on the referral pages: the "uz_UZ" currency form with the symbol "so'm" and no decimal
// digits, the digits grouped by threes with a no-break space and the symbol after the number
// ("1 200 000 so'm"), the symbol in the interface language. The amount is rounded to cents first,
// then to whole som half away from zero.
QString formatMoney(const Tr& tr, double amount);

// "yyyy-MM-dd" (the summary and the referred businesses) or "yyyy-MM-dd HH:mm" (the withdrawal
// requests) in local time; "-" without a date.
QString formatDay(const std::optional<QDateTime>& date);
QString formatDateTime(const std::optional<QDateTime>& date);

}  // namespace kavsar::referral

namespace kavsar::referral {

// `text` with every "{name}" of `values` replaced by its value.
QString withValues(QString text, std::initializer_list<std::pair<const char*, QString>> values);

}  // namespace kavsar::referral
