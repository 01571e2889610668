#include "features/sales/history/models/trades_data_source.h"

#include "core/api_client/api_client.h"
#include "core/repositories/trade_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTradesSource, "kavsar.trade.trades_source")

namespace kavsar::sales {

TradesDataSource::TradesDataSource(TradeRepository& trades, QObject* parent) : QObject(parent), m_trades(trades) {}

QCoro::Task<TradeRows> TradesDataSource::getRows(int startIndex, int count) {
    const TradeListQuery query = this->query(count > 0 ? startIndex / count : 0, count);
    QPointer<TradesDataSource> self(this);
    TradeRepository& trades = m_trades;
    // A failure goes to the page as it came: the page words it.
    auto loading = trades.getTrades(query);
    const TradeList list = co_await std::move(loading);
    if (self) {
        // Told after the rows are built, never while the table builds them.
        const double sum = list.totalSum;
        const qint64 countOf = list.totalCount;
        QTimer::singleShot(0, self.data(), [self, sum, countOf] {
            if (self)
                self->storeTotals(sum, countOf);
        });
    }
    TradeRows rows;
    rows.total = list.trades.totalElements;
    rows.rows = list.trades.content;
    co_return rows;
}

QCoro::Task<void> TradesDataSource::loadInitialData() {
    QPointer<TradesDataSource> self(this);
    TradeRepository& trades = m_trades;
    TradeListQuery query;
    query.size = 10;
    query.page = 0;
    query.filterTraderId = m_seller;
    try {
        auto loading = trades.getTrades(query);
        const TradeList list = co_await std::move(loading);
        if (self)
            self->storeTotals(list.totalSum, list.totalCount);
    } catch (const std::exception& error) {
        qCWarning(lcTradesSource).noquote() << "Load initial data error: " << error.what();
    }
}

TradeListQuery TradesDataSource::query(int page, int size) const {
    if (!m_seller)
        return m_filters.query(page, size);
    TradeFilters own = m_filters;
    own.traderId = m_seller;
    return own.query(page, size);
}

void TradesDataSource::keepToSeller(QString userId) {
    m_seller = std::move(userId);
    Q_EMIT refreshRequested();
}

void TradesDataSource::storeTotals(double sum, qint64 count) {
    m_totalSum = sum;
    m_totalCount = count;
    Q_EMIT totalsChanged();
}

template <typename Value>
void TradesDataSource::refilter(std::optional<Value> TradeFilters::*filter, std::optional<Value> value) {
    m_filters.*filter = std::move(value);
    Q_EMIT refreshRequested();
}

void TradesDataSource::branchChanged(std::optional<QString> branchId) {
    refilter(&TradeFilters::branchId, std::move(branchId));
}

void TradesDataSource::startDateChanged(std::optional<QString> startDate) {
    refilter(&TradeFilters::startDate, std::move(startDate));
}

void TradesDataSource::endDateChanged(std::optional<QString> endDate) {
    refilter(&TradeFilters::endDate, std::move(endDate));
}

void TradesDataSource::backingChanged(std::optional<bool> backing) {
    refilter(&TradeFilters::backing, backing);
}

void TradesDataSource::traderChanged(std::optional<QString> traderId) {
    refilter(&TradeFilters::traderId, std::move(traderId));
}

void TradesDataSource::invoiceChanged(std::optional<QString> invoice) {
    refilter(&TradeFilters::invoice, std::move(invoice));
}

void TradesDataSource::filtersChanged(std::optional<QString> branchId, std::optional<QString> startDate,
                                      std::optional<QString> endDate, std::optional<bool> backing,
                                      std::optional<QString> traderId) {
    m_filters.branchId = std::move(branchId);
    m_filters.startDate = std::move(startDate);
    m_filters.endDate = std::move(endDate);
    m_filters.backing = backing;
    m_filters.traderId = std::move(traderId);
    Q_EMIT refreshRequested();
}

}  // namespace kavsar::sales
