#include "kit/style/money_formatter.h"

#include "core/formats/number_format.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

#include <QLocale>

#include <cmath>

namespace kavsar {

namespace {

// Beyond this a double has no fraction left to round, and scaling it could overflow.
constexpr double kNoFractionAbove = 1e15;

double roundTo(double value, int digits) {
    if (!std::isfinite(value) || std::abs(value) >= kNoFractionAbove)
        return value;
    const double scale = std::pow(10.0, digits);
    // Cents first, as everywhere money is shown, then the shown digits.
    const double cents = toolkit::numbers::roundMoney(value);
    return std::round(cents * scale) / scale + 0.0;
}

QString currencyText(const QLocale& locale, double amount, const QString& symbol, int digits) {
    const double rounded = roundTo(amount, digits);
    // The locale's own negative form can be the accounting one, "($1,234.50)"; a minus sign
    // reads the same on every screen.
    const QString text = locale.toCurrencyString(std::abs(rounded), symbol, digits);
    return rounded < 0 ? locale.negativeSign() + text : text;
}

}  // namespace

QString MoneyFormatterX::formatToSum(double amount, bool withCurrency) {
    const QLocale uz(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    if (withCurrency)
        return currencyText(uz, amount, QStringLiteral("So'm"), 1);
    const double rounded = roundTo(amount, 1);
    const QString text = uz.toString(std::abs(rounded), 'f', 1);
    return rounded < 0 ? uz.negativeSign() + text : text;
}

QString MoneyFormatterX::formatToSum(double amount, const Tr& tr) {
    const QLocale uz(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    return currencyText(uz, amount, ShownUnits::som(tr, ShownUnits::Spelling::Capital), 1);
}

QString MoneyFormatterX::formatToDollar(double amount) {
    // The locale's own form, with the dollar sign: a Uzbek or Russian computer's own currency
    // symbol would name so'm or roubles for a dollar amount.
    return currencyText(QLocale(), amount, QStringLiteral("$"), 2);
}

QString MoneyFormatterX::formatToSum(const AppNumberFormatter& formatter, double amount, const Tr& tr) {
    return formatter.format(roundTo(amount, 2)) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Capital);
}

QString MoneyFormatterX::formatToDollar(const AppNumberFormatter& formatter, double amount) {
    const double rounded = roundTo(amount, 2);
    const QString digits = formatter.format(std::abs(rounded));
    return rounded < 0 ? QStringLiteral("-$") + digits : QStringLiteral("$") + digits;
}

}  // namespace kavsar
