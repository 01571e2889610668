#pragma once

// This month's figures of one employee on the staff details: work days, lateness, early
// leave, salary, advance, remainder and extra hours, and the month's payments.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <boost/json.hpp>

#include <exception>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::salaries {

// "1 kun 1 soat", "1 soat 30 daqiqa", "0 daqiqa"; exactly 0 hours is "0 d.". With `tr` the
// units are those of the interface language.
QString formatHoursToLongDuration(double hours, const Tr* tr = nullptr);

class SalaryWidget : public QWidget {
    Q_OBJECT

public:
    // The sums are written in the chosen number format, anew when it changes.
    SalaryWidget(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString userId,
                 QWidget* parent = nullptr);

    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> fetchSalaryData(QString userId);
    void render();
    void showSalaryHistoryDialog();

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    ApiClient& m_client;
    bool m_loading = true;
    std::optional<boost::json::object> m_summary;
    std::exception_ptr m_failure;
    QString m_userId;
    QStackedWidget* m_body;
};

}  // namespace kavsar::salaries
