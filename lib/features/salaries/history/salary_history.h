#pragma once

// One employee's salary periods with their payments: the full page that pays and corrects,
// and the shorter read-only dialog of the staff list.

#include "core/api_client/load_guards.h"
#include "features/salaries/report/salary_period_report_dialog.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>
#include <QWidget>

#include <boost/json.hpp>

#include <exception>
#include <optional>

class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;

namespace kavsar {
class ApiClient;
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::salaries {

// GET salary/user-salaries for `userId`, `size` periods of the first page: the answer's
// "object" list (an answer without one is the empty list). Transport failures are raised.
QCoro::Task<boost::json::array> fetchUserSalaries(ApiClient& client, QString userId, int size);

// A payment item is an advance when its "status" is "AVANS" in any case.
bool isAdvance(const boost::json::value& item);
// The payment's time: "createdAt", else "date"; none when neither is an instant.
std::optional<qint64> paymentTime(const boost::json::value& item);

class SalaryHistoryPage : public QWidget {
    Q_OBJECT

public:
    // The sums are written in the chosen number format, anew when it changes.
    SalaryHistoryPage(const Tr& tr, const NumberFormatStore& formats, QString userId, QString userName,
                      QString branchId, ApiClient& client, BytesSaver saver = desktopBytesSaver(),
                      QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    QCoro::Task<void> refreshData();
    // Puts `button` before the employee's name, so a host's way back shares the title's row.
    void addLeadingButton(QWidget* button);

private:
    void render();
    QWidget* salaryCard(const boost::json::value& period, bool expanded);
    QWidget* historyItem(const boost::json::value& item, QWidget* parent);
    void pay(bool advance);
    QCoro::Task<void> editAdvance(boost::json::value item);
    void openReport(const boost::json::value& period);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QString m_userId;
    QString m_userName;
    QString m_branchId;
    ApiClient& m_client;
    BytesSaver m_saver;
    LatestLoad m_loads;
    bool m_loading = true;
    std::exception_ptr m_failure;
    boost::json::array m_periods;
    QStackedWidget* m_body;
    QWidget* m_list;
    QVBoxLayout* m_cards;
    QHBoxLayout* m_bar = nullptr;
};

class SalaryViewDialog : public AppDialog {
    Q_OBJECT

public:
    SalaryViewDialog(const Tr& tr, const NumberFormatStore& formats, QString userId, ApiClient& client,
                     QWidget* parent = nullptr);

    bool loading() const;

private:
    QCoro::Task<void> load(QString userId, ApiClient& client);
    QWidget* periodCard(const boost::json::value& period, QWidget* parent);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QStackedWidget* m_body;
};

}  // namespace kavsar::salaries
