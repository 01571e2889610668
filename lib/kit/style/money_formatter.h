#pragma once

#include <QString>

namespace kavsar {

class AppNumberFormatter;
class Tr;

// Sums of money as text. Amounts are rounded to cents first, then to the shown digits half
// away from zero, so 1234.55 shows as 1 234,6 whatever its binary form.
struct MoneyFormatterX {
    // The "uz" currency format with one fraction digit: "1 234,6" (a no-break space between
    // the groups, a decimal comma); "1 234,6 So'm" with `withCurrency`.
    static QString formatToSum(double amount, bool withCurrency = false);
    // The same with the currency word of the interface language: "1 234,6 So'm", "1 234,6 сум",
    // "1 234,6 UZS".
    static QString formatToSum(double amount, const Tr& tr);
    // The default locale's currency format with the dollar sign and two fraction digits
    // ("$1,234.50" on an English (United States) system, "1 234,50 $" on a Russian one); a
    // negative sum carries the locale's minus sign.
    static QString formatToDollar(double amount);

    // In the number format the user chose: "1 234.60 So'm", "1.234,60 сум", "1,234.60 UZS".
    static QString formatToSum(const AppNumberFormatter& formatter, double amount, const Tr& tr);
    // In the number format the user chose, with the dollar sign before it: "$1.234,50".
    static QString formatToDollar(const AppNumberFormatter& formatter, double amount);
};

}  // namespace kavsar
