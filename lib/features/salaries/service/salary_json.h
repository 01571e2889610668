#pragma once

// The salary pages' figures as text: grouped in the interface language, rounded or cut, and a
// payment's kind by its name; the answers' values are read by the lenient readers of core.

#include "core/records/json/lenient_json.h"

#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar::salaries {

using lenient_json::instantOf;
using lenient_json::member;
using lenient_json::numberOf;
using lenient_json::numberOr;
using lenient_json::plainNumber;
using lenient_json::textOf;
using lenient_json::textOr;

// A whole number grouped by threes with the grouping sign of the interface language's locale
// ("1 234" in Uzbek and Russian, with a no-break space; "1,234" in English).
QString groupedWhole(qint64 value, const QString& language);
// Rounded half away from zero, then grouped.
QString groupedRounded(double value, const QString& language);
// Rounded half away from zero, not grouped ("1234"); 0 for a value that is not finite.
QString plainRounded(double value);
// Cut toward zero, then grouped.
QString groupedTruncated(double value, const QString& language);
// A payment's kind as the user reads it: the codes "AVANS" and "OYLIK" (in any case) by their
// translated names, any other kind as the server wrote it.
QString paymentKindName(const QString& code, const Tr& tr);

}  // namespace kavsar::salaries
