#pragma once

#include "core/records/trade/trade_short_model.h"
#include "features/customers/service/customer_services.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kavsar {
class ImageSource;
class ProductSuggestionBloc;
}

namespace kavsar::customers {

class TradesMonthCalendar;

// GET customer/trades/{customerId} with "beginDate" and "endDate" ("yyyy-MM-dd"): the
// customer's sales of those days. A bare list or an object with a "data" list is read; another
// JSON body is no sales. No stored token, a refusal, a fault of the server or an unreadable sale
// fails the load.
QCoro::Task<QList<TradeShort>> fetchCustomerTrades(ApiClient& client, QDate beginDate, QString customerId,
                                                   QDate endDate);

// The sales by day: each sale under the calendar day of its UTC moment, in the order given.
QMap<QDate, QList<TradeShort>> groupTradesByDay(const QList<TradeShort>& trades);

// The balance tab of a customer's detail page: the products recommended today, a month
// calendar whose days carry the number of the customer's sales, and the month's sales.
// Turning the calendar loads that month; a day opens the list of its sales.
class CustomerAllTradesCalendar : public QWidget {
    Q_OBJECT

public:
    // `suggestions` is the host's container of the recommended products (none: the section
    // shows none); the section only reads its states.
    CustomerAllTradesCalendar(CustomerServices services, QString customerId, ProductSuggestionBloc* suggestions,
                              QWidget* parent = nullptr);
    ~CustomerAllTradesCalendar() override;

    QDate focusedDay() const { return m_focusedDay; }
    const QMap<QDate, QList<TradeShort>>& tradesByDay() const { return m_tradesByDay; }
    // Turns the calendar to the month of `day` and loads it.
    void showMonth(QDate day);
    // The list of one day's sales, as a tap on the day opens it.
    QCoro::Task<void> showTradesDialog(QDate day);

private:
    QCoro::Task<void> fetchTradesForMonth(QDate day);
    void renderSuggestions();
    void renderMonthList();

    CustomerServices m_services;
    QString m_customerId;
    QPointer<ProductSuggestionBloc> m_suggestions;
    std::unique_ptr<ImageSource> m_images;
    QDate m_focusedDay;
    QMap<QDate, QList<TradeShort>> m_tradesByDay;
    // The latest month load: only its answer is shown.
    quint64 m_load = 0;
    bool m_loading = false;
    std::exception_ptr m_loadError;
    QList<TradeShort> m_monthTrades;
    TradesMonthCalendar* m_calendar;
    QVBoxLayout* m_suggestionBox;
    QVBoxLayout* m_monthBox;
};

}  // namespace kavsar::customers
