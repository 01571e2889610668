#pragma once

// What the given-salaries list and the staff pages of salaries run alike around their own rows:
// the stack of the busy ring, the empty line and the list; a load of which only the newest
// answer counts; and a failed load shown with its retry in place of the rows.

#include "core/page_fwd.h"
#include "features/salaries/pages/salary_page_parts.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <exception>

namespace kavsar::salaries {

class SalaryListShell : public QWidget {
public:
    bool loading() const { return m_loading; }
    virtual QCoro::Task<void> load() = 0;

protected:
    SalaryListShell(const Tr& tr, ApiClient& client, QString businessId, bool loading, QWidget* parent);

    virtual void render() = 0;

    // Puts the stack at the bottom of `column`, redrawn on a language change.
    void addBody(QVBoxLayout& column, const SalaryListNames& names);
    // Marks the page busy and hands back the load's number, to be compared with m_generation.
    quint64 startLoad();
    // Ends the newest load, with its failure in place of the rows when there was one.
    void endLoad(std::exception_ptr failure);
    // Shows the busy ring or the failure; false when the rows are not to be drawn.
    bool showLoadState();
    // Shows the rows drawn, or the empty line when there are none.
    void showRows();

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    bool m_loading;
    quint64 m_generation = 0;
    QStackedWidget* m_body;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    // The last load's failure, shown in place of the rows.
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::salaries
