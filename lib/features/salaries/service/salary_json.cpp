#include "features/salaries/service/salary_json.h"

#include "core/records/json/json_converters.h"
#include "core/translation/language_locale.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavsar::salaries {

QString groupedWhole(qint64 value, const QString& language) {
    // The salary pages group as the interface language's locale does, not as the computer's.
    QLocale locale = languageLocale(language);
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

namespace {

qint64 clampedWhole(double value) {
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = 9.0e18;
    return qint64(std::clamp(value, -limit, limit));
}

}  // namespace

QString groupedRounded(double value, const QString& language) {
    return groupedWhole(clampedWhole(std::round(value)), language);
}

QString plainRounded(double value) {
    return QString::number(clampedWhole(std::round(value)));
}

QString groupedTruncated(double value, const QString& language) {
    return groupedWhole(clampedWhole(std::trunc(value)), language);
}

QString paymentKindName(const QString& code, const Tr& tr) {
    const QString plain = code.trimmed();
    if (plain.compare(QStringLiteral("AVANS"), Qt::CaseInsensitive) == 0)
        return tr.text(QStringLiteral("salaries.view_advance"));
    if (plain.compare(QStringLiteral("OYLIK"), Qt::CaseInsensitive) == 0)
        return tr.text(QStringLiteral("salaries.view_salary"));
    return code;
}

}  // namespace kavsar::salaries
