#pragma once

// The closed cash-desk shifts of the business, page by page in the server's order,
// optionally within a range of days; any shift opens in its full report.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <boost/json.hpp>

#include <optional>
#include <utility>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::salaries {

// The instants a range of days asks for: the first day at 00:00 and the last day at 23:59 local time.
std::pair<qint64, qint64> rangeInstants(const QDate& first, const QDate& last);

class CashboxHistoryPage : public QWidget {
    Q_OBJECT

public:
    // The balances follow `formats`, which must outlive the page.
    CashboxHistoryPage(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString businessId,
                       QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool moreExpected() const { return m_hasMore; }
    int shiftCount() const { return int(m_shifts.size()); }
    // A load while another is running is dropped, except that a refresh asked meanwhile
    // (a new or removed range) runs once the running one ends, so the list matches the strip.
    QCoro::Task<void> loadData(bool isRefresh = false);
    void setRange(std::optional<std::pair<QDate, QDate>> range);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderStrip();
    void renderList();
    QWidget* row(const boost::json::value& shift);
    void pickRange();
    void scrolled(int value);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    ApiClient& m_client;
    QString m_businessId;
    boost::json::array m_shifts;
    int m_page = 0;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_refreshWaiting = false;
    std::optional<std::pair<QDate, QDate>> m_range;
    QWidget* m_strip;
    QHBoxLayout* m_stripRow;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
};

}  // namespace kavsar::salaries
