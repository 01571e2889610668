#include "features/settings/business/typed_number.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

QString decimalSeparatorOf(const NumFormatConfig& format) {
    return format.decimalSeparator.isEmpty() ? QStringLiteral(".") : format.decimalSeparator;
}

}  // namespace

QString typedDecimalText(double value, const NumFormatConfig& format) {
    QString text = QString::fromStdString(toolkit::json::toText(boost::json::value(value)));
    text.replace(u'.', decimalSeparatorOf(format));
    return text;
}

std::optional<double> readTypedDecimal(const QString& text, const NumFormatConfig& format) {
    return LocalizedNumberInputFormatter::parseLocalized(text.trimmed(), decimalSeparatorOf(format),
                                                         format.groupSeparator);
}

}  // namespace kavsar::settings
