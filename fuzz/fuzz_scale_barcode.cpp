// The weight-barcode reader: only thirteen digits (blanks around them aside) that start with a
// scale's prefix are a weight label, with a five-digit weight; every other code stays as it is.

#include "features/counter/bloc/scale_barcode.h"

#include "fuzz_check.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader logs every code it reads; at fuzzing speed that is all the run would do.
    QLoggingCategory::setFilterRules(QStringLiteral("kavsar.trade.scan.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Up to the first newline: the scales' prefixes, comma-separated; the rest is the scanned code.
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(u'\n');
    const QStringList raw = split < 0 ? QStringList() : input.left(split).split(u',');
    const QString code = split < 0 ? input : input.mid(split + 1);

    const QStringList prefixes = kavsar::counter::normalizeScalePrefixes(raw);
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        const QString& prefix = prefixes[i];
        FUZZ_CHECK(!prefix.isEmpty(), "an empty prefix");
        FUZZ_CHECK(std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }),
                   "a prefix that is not digits: " + prefix.toStdString());
        FUZZ_CHECK(prefixes.indexOf(prefix) == i, "a repeated prefix");
        FUZZ_CHECK(i == 0 || prefixes[i - 1].size() >= prefix.size(), "prefixes not longest first");
    }

    const kavsar::counter::ScaleBarcodeParseResult result = kavsar::counter::parseScaleBarcode(code, prefixes);
    const QString trimmed = code.trimmed();
    if (!result.isScale) {
        FUZZ_CHECK(result.code == trimmed && result.quantity == 1.0, "an ordinary code was changed");
        return 0;
    }
    FUZZ_CHECK(trimmed.size() == 13 &&
                   std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }),
               "a weight label from " + trimmed.toStdString());
    FUZZ_CHECK(std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const QString& p) {
                               return trimmed.startsWith(p) && result.code == trimmed.mid(p.size(), 7 - p.size());
                           }),
               "a weight label without its scale's prefix");
    FUZZ_CHECK(result.quantity >= 0.0 && result.quantity <= 99.999, "a weight beyond five digits of grams");
    return 0;
}
