#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::statistics {

struct ReportWidgetDefinition;

// One product of a ranking as the card reads it from the server's row.
struct RankedProductRow {
    QString name;           // "productName", "name" or "product"; empty when none
    double quantity = 0.0;  // "quantity", or "amount" without it
    double profit = 0.0;
    double daysSinceSale = 0.0;
    QString brandId;
    QString brandName;
    QString categoryId;
    QString categoryName;
    bool operator==(const RankedProductRow&) const = default;
};

struct NamedAmount {
    QString name;
    double value = 0.0;
    bool operator==(const NamedAmount&) const = default;
};

struct GrowthRow {
    QString name;
    double value = 0.0;
    double growth = 0.0;
    // A sum of money, written with " so‘m"; the customer count is a count.
    bool money = true;
    // Something to compare with in the period before; a rise from nothing has no percentage.
    bool hasBase = true;
    bool operator==(const GrowthRow&) const = default;
};

// What a card has read, by the layout of its kind.
struct ReportWidgetFigures {
    QList<RankedProductRow> rankedRows;  // in the server's order
    double stockAtBuyingPrice = 0.0;
    double stockAtSellingPrice = 0.0;
    double periodTotal = 0.0;
    double averageCheck = 0.0;
    double changePercent = 0.0;
    qint64 count = 0;
    double expenseTotal = 0.0;
    double expenseChangePercent = 0.0;
    QList<NamedAmount> expenseRows;  // largest first
    QList<GrowthRow> growthRows;
    bool operator==(const ReportWidgetFigures&) const = default;
};

// A number from a server value: a JSON number as it is; anything else as text with every ","
// removed, read by the one number reader; 0 for null and for text that is no number.
double reportWidgetNumber(const boost::json::value* value);
// reportWidgetNumber rounded to the nearest whole number.
qint64 reportWidgetInt(const boost::json::value* value);
// "#,##0.##" of the Uzbek locale: grouped thousands, at most two decimals, no trailing zeros.
QString reportWidgetMoney(double amount);
// "+" for 0 and above, the number with one decimal, "%" ("+0.0%", "-3.2%").
QString reportWidgetPercent(double percent);
// `value` ÷ the largest of `values` (taken from 0 up) within 0..1; 0 when that is not above 0.
double reportWidgetRankProgress(double value, const QList<NamedAmount>& values);

// A small report card that loads its own figures for a kind, a business, a branch (none for
// all) and a period, and shows them in the layout of its kind. It needs the VIEW_REPORT right.
class ReportWidgetCard : public QWidget {
    Q_OBJECT

public:
    ReportWidgetCard(QString kind, ApiClient& client, const Tr& tr, std::optional<QString> branchId,
                     std::optional<QString> businessId, QDateTime periodStart, QDateTime periodEnd,
                     QWidget* parent = nullptr);
    ~ReportWidgetCard() override;

    // kind|business|branch|start|end, the times as epoch milliseconds and an absent id as
    // "null": two cards with one key are the same card.
    static QString identityKey(const QString& kind, const std::optional<QString>& businessId,
                               const std::optional<QString>& branchId, const QDateTime& periodStart,
                               const QDateTime& periodEnd);
    QString identityKey() const { return m_key; }
    QString kind() const { return m_kind; }
    const ReportWidgetDefinition& definition() const { return *m_definition; }

    bool loading() const { return m_loading; }
    const std::optional<QString>& error() const { return m_error; }
    const ReportWidgetFigures& figures() const { return m_figures; }
    const std::optional<QString>& chosenBrand() const { return m_brand; }
    const std::optional<QString>& chosenCategory() const { return m_category; }
    // The ranking kinds' filters: none for "Barchasi"; each choice loads the ranking again.
    void chooseBrand(std::optional<QString> brandId);
    void chooseCategory(std::optional<QString> categoryId);

    static const QString kNoRightText;
    static const QString kFailureText;

private:
    QCoro::Task<void> load();
    void reload();
    void render();
    void renderSummary(QVBoxLayout* column);
    void renderMetric(QVBoxLayout* column);
    void renderGrowth(QVBoxLayout* column);
    void renderExpenses(QVBoxLayout* column);
    void renderRanking(QVBoxLayout* column);
    void addHeading(QVBoxLayout* column, const QString& key);

    QString m_kind;
    const ReportWidgetDefinition* m_definition;
    ApiClient& m_client;
    const Tr& m_tr;
    std::optional<QString> m_branchId;
    std::optional<QString> m_businessId;
    QDateTime m_start;
    QDateTime m_end;
    QString m_key;
    bool m_loading = true;
    std::optional<QString> m_error;
    ReportWidgetFigures m_figures;
    std::optional<QString> m_brand;
    std::optional<QString> m_category;
    int m_generation = 0;
    QVBoxLayout* m_frame = nullptr;
    QWidget* m_content = nullptr;
};

// The card of `kind` for a slot of a widget panel.
ReportWidgetCard* buildReportWidget(const QString& kind, ApiClient& client, const Tr& tr,
                                    const std::optional<QString>& branchId, const std::optional<QString>& businessId,
                                    const QDateTime& periodStart, const QDateTime& periodEnd,
                                    QWidget* parent = nullptr);

}  // namespace kavsar::statistics
