#include "features/salaries/pages/salary_list_shell.h"

#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_text.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::salaries {

SalaryListShell::SalaryListShell(const Tr& tr, ApiClient& client, QString businessId, bool loading, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_client(client),
      m_businessId(std::move(businessId)),
      m_loading(loading),
      m_body(new QStackedWidget(this)),
      m_list(new QWidget),
      m_rows(new QVBoxLayout(m_list)) {}

void SalaryListShell::addBody(QVBoxLayout& column, const SalaryListNames& names) {
    column.addWidget(m_body, 1);
    addSalaryListStack(*m_body, m_tr, names, m_list, m_rows);
    followLanguage(*this, m_tr, [this] { render(); });
}

quint64 SalaryListShell::startLoad() {
    const quint64 generation = ++m_generation;
    m_loading = true;
    render();
    return generation;
}

void SalaryListShell::endLoad(std::exception_ptr failure) {
    m_loading = false;
    m_failure = replaceLoadFailure(m_failure, *m_body, m_tr, failure, [this] { load(); });
    render();
}

bool SalaryListShell::showLoadState() {
    return !showReadPage(*m_body, {.busy = m_body->widget(0), .failure = m_failure},
                         {.loading = m_loading, .failed = m_failure != nullptr});
}

void SalaryListShell::showRows() {
    m_body->setCurrentIndex(m_rows->count() == 0 ? 1 : 2);
}

}  // namespace kavsar::salaries
