#pragma once

// The salary records of the business by employee and branch: salary, paid, remaining and
// whether the record is open; closed, reopened, deleted, or opened in the employee's history.

#include "features/salaries/pages/salary_list_shell.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <boost/json.hpp>

#include <functional>
#include <memory>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::salaries {

// "All" first, then each record's branch name once, in order of first appearance.
QStringList branchNamesOf(const QList<boost::json::object>& records);

class SalaryListPage : public SalaryListShell {
    Q_OBJECT

public:
    // Opens the employee's history (user id, name, branch id) and calls back when it closes.
    using OpenHistory = std::function<void(const QString& userId, const QString& userName, const QString& branchId,
                                           std::function<void()> closed)>;

    // The sums are written in the chosen number format, anew when it changes.
    SalaryListPage(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString businessId,
                   OpenHistory openHistory, QWidget* parent = nullptr);

    QCoro::Task<void> load() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(const QString& branchName);
    void render() override;
    QWidget* card(const boost::json::object& record);
    QCoro::Task<void> toggleActive(QString id, bool active);
    void confirmDelete(const QString& id);

    const NumberFormatStore& m_formats;
    OpenHistory m_openHistory;
    QList<boost::json::object> m_records;
    QStringList m_branchNames{QStringLiteral("All")};
    QString m_chosen = QStringLiteral("All");
    QWidget* m_chips;
    QHBoxLayout* m_chipRow;
};

}  // namespace kavsar::salaries
