#pragma once

// The row source of the sales list: the filters the page hands it, one page of sales per
// request, and the totals of the last answer for the page's statistics header.

#include "core/records/trade/trade_model.h"
#include "features/sales/history/models/trade_filters.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kavsar {
class TradeRepository;
}

namespace kavsar::sales {

struct TradeRows {
    qint64 total = 0;  // every row of the query
    QList<TradeContent> rows;
};

class TradesDataSource : public QObject {
    Q_OBJECT

public:
    explicit TradesDataSource(TradeRepository& trades, QObject* parent = nullptr);

    double totalSum() const { return m_totalSum; }
    qint64 totalCount() const { return m_totalCount; }

    // Page startIndex / count of `count` sales under the filters. Fails with the texts the
    // table shows ("Network error ...", "Malumot mavjud emas") or GetTradesFailure.
    QCoro::Task<TradeRows> getRows(int startIndex, int count);
    // The totals of the whole business before the first page arrives; never fails.
    QCoro::Task<void> loadInitialData();

    // Each setter stores its value (none clears it) and asks the table to load again.
    void branchChanged(std::optional<QString> branchId);
    void startDateChanged(std::optional<QString> startDate);
    void endDateChanged(std::optional<QString> endDate);
    void backingChanged(std::optional<bool> backing);
    void traderChanged(std::optional<QString> traderId);
    void invoiceChanged(std::optional<QString> invoice);
    // Only the sales of this seller are asked for, whatever seller the filters name: a user
    // who may see only its own sales.
    void keepToSeller(QString userId);
    // The five filters of the filter section at once, with one reload.
    void filtersChanged(std::optional<QString> branchId, std::optional<QString> startDate,
                        std::optional<QString> endDate, std::optional<bool> backing, std::optional<QString> traderId);

Q_SIGNALS:
    void totalsChanged();
    // The filters changed: the table asks getRows again for its current page.
    void refreshRequested();

private:
    void storeTotals(double sum, qint64 count);
    TradeListQuery query(int page, int size) const;
    // One filter set, and the rows asked for again.
    template <typename Value>
    void refilter(std::optional<Value> TradeFilters::*filter, std::optional<Value> value);

    TradeRepository& m_trades;
    double m_totalSum = 0;
    qint64 m_totalCount = 0;
    TradeFilters m_filters;
    std::optional<QString> m_seller;
};

}  // namespace kavsar::sales
