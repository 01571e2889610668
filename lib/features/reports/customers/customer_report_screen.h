#pragma once

#include "core/page_fwd.h"
#include "features/reports/models/report_values.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace kavsar {
class NumberFormatStore;
class UserRepository;
}  // namespace kavsar

namespace kavsar::reports {

class StaggeredGrow;
struct ReportAnswer;

// How many customers one branch of the user has and what they owe, the customer groups with
// their shares, and the top customers with their sales and profit; the figures grow in one
// after another. A failed read is a console line, and the page tells it with a way to try again.
class CustomerReportScreen : public QWidget {
    Q_OBJECT

public:
    // The sums follow the chosen number format's decimal mark, anew when it changes.
    CustomerReportScreen(ApiClient& client, UserRepository& users, const Tr& tr, const NumberFormatStore& formats,
                         QWidget* parent = nullptr);
    ~CustomerReportScreen() override;

    bool loading() const { return m_loading; }
    qint64 customerCount() const { return m_count; }
    double totalDebt() const { return m_debt; }
    QString chosenBranch() const { return m_chosenBranch; }
    const StaggeredGrow& animations() const { return *m_grow; }
    void chooseBranch(const QString& branchId);

private:
    struct Lists;
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchBranches();
    QCoro::Task<void> loadBranch();
    // A GET of a customers' report of the business, of one branch when one is given.
    QCoro::Task<ReportAnswer> askForBusiness(QString path, std::optional<QString> branchId, QString errorText);
    // The answer of a read for the load of `generation`, its failure noted; none when it comes
    // late, the page gone or a later load begun.
    QCoro::Task<std::optional<ReportAnswer>> currentAnswer(QCoro::Task<ReportAnswer> asking, int generation);
    QCoro::Task<void> fetchCustomerData(QString branchId, int generation);
    QCoro::Task<void> fetchCustomerGroups(int generation);
    QCoro::Task<void> fetchTopCustomers(QString branchId, int generation);
    // Keeps the first failure of a branch's reads, which the page then tells in place of its figures.
    void noteFailure(const ReportAnswer& answer);
    void render();
    void startAnimations();

    ApiClient& m_client;
    UserRepository& m_users;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::unique_ptr<Lists> m_lists;
    bool m_loading = true;
    QList<BranchOption> m_branches;
    QString m_chosenBranch;
    qint64 m_count = 0;
    double m_debt = 0.0;
    int m_generation = 0;
    std::exception_ptr m_failure;
    StaggeredGrow* m_grow;
    // The branch's counters were read in the load under way.
    bool m_countRead = false;

    QStackedWidget* m_body = nullptr;
    QComboBox* m_branchBox = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<QWidget*> m_animated;
};

}  // namespace kavsar::reports
