#include "features/sales_scripts/pages/busy_script_page.h"

#include "features/sales_scripts/pages/page_actions.h"
#include "kit/widgets/deletion_question.h"

#include <QPointer>

namespace kavsar::sales_scripts {

QCoro::Task<void> BusyScriptPage::runBusy(std::function<QCoro::Task<void>()> action) {
    const auto failed = [this](const QString& text) { toast(text, true); };
    return runPageAction(
        this, [this](int step) { stepBusy(step); }, failed, std::move(action));
}

void BusyScriptPage::toast(const QString& text, bool error) {
    showSalesScriptNotice(*this, text, error);
}

void BusyScriptPage::confirmThenRun(const Tr& tr, const QString& title, const QString& message,
                                    std::function<QCoro::Task<void>()> action) {
    QPointer<BusyScriptPage> self(this);
    confirmDeletion(this, tr, title, message, [self, action = std::move(action)] {
        if (self)
            self->runBusy(action);
    });
}

void BusyScriptPage::stepBusy(int step) {
    m_busyCount += step;
    render();
}

}  // namespace kavsar::sales_scripts
