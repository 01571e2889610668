#pragma once

// For the walks over every built page: amounts that a page writes in another way than the
// number format the user chose, and the pages that keep a form of their own on purpose.

#include "core/formats/number_format.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace kavsar::demo::walk {

namespace detail {

inline bool isSpaceMark(const QString& mark) {
    return mark.size() == 1 && (mark.front().isSpace() || mark.front() == QChar(0x202F));
}

// Every kind of space counts as the same mark: a page may group with a plain or a fixed one.
inline bool sameMark(const QString& shown, const QString& chosen) {
    return shown == chosen || (isSpaceMark(shown) && isSpaceMark(chosen));
}

}  // namespace detail

// The amounts in `text` whose grouping or decimal mark differs from what `format` writes, for
// instance "1,250.00" or "4 200,0" where the format writes "1 250.00". Digits written together
// (ids, years, codes, figures a page leaves ungrouped) carry no mark and are not judged; nor are
// dates, times and versions, whose numbers are chained by marks ("18.12.2026", "04:24:35.924").
inline QStringList amountsInAnotherFormat(const QString& text, const NumFormatConfig& format) {
    static const QRegularExpression number(QStringLiteral(
        "(?<![\\d\\p{L}])(?<![\\d][.,:])(\\d{1,3}(?:([ \\x{00A0}\\x{202F},.])\\d{3})(?:\\2\\d{3})*|\\d+)"
        "(?:([.,])(\\d+))?(?![\\d\\p{L}])(?![.,:]\\d)"));
    QStringList found;
    for (auto match = number.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch amount = match.next();
        const QString group = amount.captured(2);
        const QString decimal = amount.captured(3);
        const bool groupAmiss = !group.isEmpty() && !detail::sameMark(group, format.groupSeparator);
        const bool decimalAmiss = !decimal.isEmpty() && decimal != format.decimalSeparator;
        if (groupAmiss || decimalAmiss)
            found.append(amount.captured(0));
    }
    return found;
}

// A page that writes amounts in a form of its own, whatever format is chosen: the page's path
// (its tabs included) and a pattern of the form it keeps.
struct FixedAmountForm {
    const char* place;
    const char* pattern;
};

// The so'm form of the "uz" locale with one decimal ("481 512,5"), which the sales list, the
// purchase and production editors, the expense pages and the role homes write their sums in.
inline constexpr char kUzbekSumForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*,\\d$";
// The currency form of the "uz" locale with two decimals ("150 000,00"), of the supplier pages,
// the production report, the warehouse keeper's home and the editor's dollar total.
inline constexpr char kUzbekCurrencyForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*,\\d\\d$";

// Whole so'm grouped by commas ("1,250,001"), of the instalment sales.
inline constexpr char kWholeCommaForm[] = "^\\d{1,3}(?:,\\d{3})+$";
// A short figure with a decimal comma ("2,7 mln"), of the customer report outside English.
inline constexpr char kShortFigureForm[] = "^\\d+,\\d$";

constexpr FixedAmountForm kFixedAmountForms[] = {
    {"/trades", kUzbekSumForm},
    {"/nasiya-sales", kWholeCommaForm},
    {"/outlays", kUzbekSumForm},
    {"/d", kUzbekSumForm},
    {"/kitchenOutlayPage", kUzbekSumForm},
    {"/constructionOutlayPage", kUzbekSumForm},
    {"/content", kUzbekSumForm},
    {"/pr-report", kUzbekCurrencyForm},
    {"/customer-report", kShortFigureForm},
    {"/fetchPurchasesPage/editPurchasePage", kUzbekSumForm},
    {"/fetchPurchasesPage/editPurchasePage", kUzbekCurrencyForm},
    {"/fetchProductionPage/editProductionPage", kUzbekSumForm},
    {"/trader-dashboard", kUzbekSumForm},
    {"/production-dashboard", kUzbekSumForm},
    {"/suppliers", kUzbekCurrencyForm},
    {"/suppliers-report", kUzbekCurrencyForm},
    {"/warehouse-dashboard", kUzbekCurrencyForm},
    // A product type's value is shown as the server sends it.
    {"/fetchProductTypesPage", "^0,5$"},
};

// `place` is a page's path, or its path and " tab " and the tab's position.
inline bool isFixedAmountForm(const QString& place, const QString& amount) {
    return std::any_of(std::begin(kFixedAmountForms), std::end(kFixedAmountForms), [&](const FixedAmountForm& form) {
        const QLatin1String page(form.place);
        return (place == page || (place.startsWith(page) && place.mid(page.size()).startsWith(u' '))) &&
               QRegularExpression(QString::fromLatin1(form.pattern)).match(amount).hasMatch();
    });
}

}  // namespace kavsar::demo::walk
