#pragma once

// The products sold and returned on one day, a card a line, on two tabs.

#include "core/page_fwd.h"
#include "features/stock_pages/turnover/product_turnover_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <exception>
#include <functional>

class QTabWidget;

namespace kavsar::stock_pages {

// The day's period in epoch milliseconds: 00:00:00 to 23:59:59 local time, whole seconds.
std::pair<qint64, qint64> dayPeriod(const QDate& day);
// "#,##0.###" of ru_RU: groups of three with a no-break space, a decimal comma, at most
// three decimals: 1234.5 is "1 234,5".
QString turnoverMoney(double amount);
// "-" for 0, else local "dd.MM.yyyy HH:mm".
QString turnoverDate(qint64 epochMilliseconds);

class ProductTurnoverPage : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // `client` and `tr` must outlive the page.
    ProductTurnoverPage(ApiClient& client, const Tr& tr, Clock now = &QDateTime::currentDateTime,
                        QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    QDateTime selectedDay() const { return m_selected; }
    const QList<SoldProductModel>& soldLines() const { return m_sold; }
    const QList<returns::ReturnedProductModel>& returnedLines() const { return m_returned; }
    QTabWidget* tabs() const { return m_tabs; }

    // The day the user picked (at midnight): a day other than the shown moment loads again.
    void chooseDay(const QDate& day);

private:
    void fetchData();
    void selectDate();
    void render();
    void buildSoldTab();
    void buildReturnedTab();

    ApiClient& m_client;
    const Tr& m_tr;
    ProductTurnoverService m_service;
    bool m_loading = true;
    QList<SoldProductModel> m_sold;
    QList<returns::ReturnedProductModel> m_returned;
    QDateTime m_selected;
    int m_generation = 0;
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;

    QLabel* m_title;
    QStackedWidget* m_body;
    QTabWidget* m_tabs;
    QVBoxLayout* m_soldColumn;
    QVBoxLayout* m_returnedColumn;
};

}  // namespace kavsar::stock_pages
