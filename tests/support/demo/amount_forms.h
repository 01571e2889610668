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
// dates, times and versions, whose numbers are chained by marks ("18.12.2026", "04:24:35.924"),
// telephone numbers, whose groups of any size are chained by spaces ("+998 90 123 45 67"),
// coordinates and other values named by a word and a colon ("lat:41.311081"), and shares and
// factors ("12.5%", "2.47×"), which are not amounts.
inline QStringList amountsInAnotherFormat(const QString& text, const NumFormatConfig& format) {
    static const QRegularExpression number(
        QStringLiteral("(?<![\\d\\p{L}+])(?<![\\d][.,: \\x{00A0}])(?<!\\p{L}:)"
                       "(\\d{1,3}(?:([ \\x{00A0}\\x{202F},.])\\d{3})(?:\\2\\d{3})*|\\d+)"
                       "(?:([.,])(\\d+))?(?![\\d\\p{L}])(?![.,: \\x{00A0}]\\d)(?!\\s?[%\\x{00D7}])"));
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

// The so'm form of the "uz" locale with one decimal ("481 512,5").
inline constexpr char kUzbekSumForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*,\\d$";
// The currency form of the "uz" locale with two decimals ("150 000,00"), of the products report.
inline constexpr char kUzbekCurrencyForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*,\\d\\d$";
// The "uz" locale's "#,##0.##" ("87 800", "87 800,5"), of the production cost correction.
inline constexpr char kUzbekShortMoneyForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*(?:,\\d{1,2})?$";

// Whole so'm grouped by threes with a space ("98 766"), of the withdrawal requests and the
// dashboards' order tabs.
inline constexpr char kSpaceWholeForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})+$";
// Two decimals grouped by threes with a space ("1 500 000.00"), of the branch balances.
inline constexpr char kSpaceDotForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*\\.\\d\\d$";
// The "uz_UZ" decimal pattern, grouped, at most three decimals ("1 500 000", "12,5"), of the AI
// catalogue's prices.
inline constexpr char kUzbekDecimalForm[] = "^\\d{1,3}(?:[ \\x{00A0}]\\d{3})*(?:,\\d{1,3})?$";
// A plain decimal with a point ("2.0", "0.29"): the counter's count of items, the prices a
// report shows as received.
inline constexpr char kPlainDecimalForm[] = "^\\d+\\.\\d+$";
// A plain decimal with exactly two decimals ("12650.00"): the agent home's sums, the cost
// correction's quantities and an order's distance.
inline constexpr char kPlainTwoDecimalsForm[] = "^\\d+\\.\\d\\d$";
// A plain decimal with exactly one ("12.5"): the hours the assistant saved, the delivery
// recommendations' stock and quantities.
inline constexpr char kPlainOneDecimalForm[] = "^\\d+\\.\\d$";
// A rating with one decimal ("4.4" of 5).
inline constexpr char kRatingForm[] = "^\\d\\.\\d$";
// The number format card previews every format on 1000000, 95000, 1500 and 500.
inline constexpr char kFormatPreviewForm[] =
    "^(?:1([ \\x{00A0},.])000\\g{1}000|95[ \\x{00A0},.]000|1[ \\x{00A0},.]500|500)(?:[.,]00)?$";

constexpr FixedAmountForm kFixedAmountForms[] = {
    {"/d", kUzbekSumForm},
    {"/trade-window", kPlainDecimalForm},
    {"/trader-dashboard tab 0", kPlainDecimalForm},
    {"/trader-dashboard tab 2", kPlainDecimalForm},
    {"/purchased-products-report", kPlainDecimalForm},
    {"/waitingDetail", kPlainTwoDecimalsForm},
    {"/trader-dashboard tab 5", kPlainTwoDecimalsForm},
    {"/warehouse-dashboard tab 5", kPlainTwoDecimalsForm},
    {"/trader-dashboard tab 5", kSpaceWholeForm},
    {"/warehouse-dashboard tab 5", kSpaceWholeForm},
    {"/referral-request", kSpaceWholeForm},
    {"/ai-catalog", kUzbekDecimalForm},
    {"/reports reportTile_branch_overall_balance", kSpaceDotForm},
    {"/settings settingsHubCard_1", kFormatPreviewForm},
    // The referral summary's bonus and tariff prices, whole so'm of the "uz_UZ" currency form.
    {"/referral", kSpaceWholeForm},
    {"/production-cost-corrections", kUzbekShortMoneyForm},
    {"/reports reportTile_products", kUzbekCurrencyForm},
    {"/market-reviews", kRatingForm},
    // Quantities, prices and sums written as plain decimals, as received or with a count of
    // decimals of their own: the production and deleted-sales reports, recipes, production
    // requests, cars, the agent home, the delivery recommendations, the cost correction, the
    // hours the assistant saved.
    {"/pr-report", kPlainDecimalForm},
    {"/reports reportTile_production_report", kPlainDecimalForm},
    {"/reports reportTile_products", kPlainDecimalForm},
    {"/reports reportTile_deleted_sales", kPlainDecimalForm},
    {"/content", kPlainDecimalForm},
    {"/fetchProductionPage", kPlainDecimalForm},
    {"/production", kPlainDecimalForm},
    {"/production-dashboard tab 0", kPlainDecimalForm},
    {"/production-dashboard tab 4", kPlainDecimalForm},
    {"/production-requests", kPlainDecimalForm},
    {"/production-dashboard tab 1", kPlainDecimalForm},
    {"/fetchCarsPage", kPlainDecimalForm},
    {"/agent-dashboard", kPlainTwoDecimalsForm},
    {"/delivery-recommendations", kPlainOneDecimalForm},
    {"/production-cost-corrections", kPlainTwoDecimalsForm},
    {"/social-ai-reports", kPlainOneDecimalForm},
    // The new stock count's shortage and surplus: sums of counted differences, quantities
    // written as the count's lines write them.
    {"/revision reviziyaAdd", kPlainDecimalForm},
    // Values shown as the server sends them: a product type's, the business vision's key figures,
    // the prices of services.
    {"/fetchProductTypesPage", "^0,5$"},
    {"/business-vision", kPlainDecimalForm},
    {"/services", kPlainDecimalForm},
    // The pricing rules' example, a sentence of the page's own.
    {"/web-settings", "^1[05]0 000$"},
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
