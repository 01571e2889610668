#pragma once

// An employee's salary agreement: the fixed salary type in force with its amount, the KPI
// value, the period and the branches where the salary is earned.

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QStringList>

#include <boost/json.hpp>

#include <functional>
#include <optional>

namespace kavsar::salaries {

// The form as the agreement fills it.
struct AgreementForm {
    std::optional<QString> type;
    QString amount;
    QString kpi;
    QString startDate;
    QString endDate;
    boost::json::array entries;
    boost::json::array branches;
    QStringList tickedBranchIds;
};

// Reads an agreement record ("object" of GET agreement/{id}); malformed parts read as empty.
AgreementForm agreementFormOf(const boost::json::value& record);
// The chosen type's entry gets `amount` and goes active; the other fixed types go to 0.0 and
// inactive; the KPI entry, unless chosen itself, is saved active with `kpi`.
void rewriteAgreementEntries(boost::json::array& entries, const QString& type, double amount, double kpi);
boost::json::object agreementUpdateBody(const QString& startDate, const QString& endDate,
                                        const boost::json::array& entries, const QStringList& branchIds);
// PUT agreement/{id}; true when the server accepted it. Rewrites `entries` first.
QCoro::Task<bool> updateSalary(QString employeeId, QString type, double amount, QString startDate, QString endDate,
                               double kpi, ApiClient& client, boost::json::array& entries, QStringList branchIds);

class SalaryEditDialog : public AppDialog {
    Q_OBJECT

public:
    SalaryEditDialog(const Tr& tr, ApiClient& client, QString employeeId, QWidget* parent = nullptr);

    bool loading() const;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    void fill(const AgreementForm& form);
    void pickDate(QLineEdit* field, const QString& titleKey);
    void notify(const QString& key, const QColor& colour);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_employeeId;
    AgreementForm m_form;
    bool m_loadFailed = false;
    QStackedWidget* m_pages;
    QComboBox* m_type;
    QLineEdit* m_amount;
    QLineEdit* m_kpi;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QWidget* m_branchBox;
    QVBoxLayout* m_branchRows;
};

// Opens the editor; after a save runs `afterSave` and shows the green notice on `context`.
QCoro::Task<void> showEditSalaryDialog(QWidget* context, const Tr& tr, QString employeeId, ApiClient& client,
                                       std::function<void()> afterSave);

}  // namespace kavsar::salaries
