// The one place where the leads page's board and toolbar meet the dialogs that edit a lead or
// configure the pipeline.

#include "core/translation/tr.h"
#include "features/leads/page/lids_page.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroSignal>
#include <QPointer>

namespace kavsar::leads {

namespace {

QCoro::Task<bool> confirmLidAction(QPointer<QWidget> context, const Tr& tr, QString message, QString title) {
    if (!context)
        co_return false;
    AppDialog::Confirmation question{title, message, tr.text(QStringLiteral("O‘chirish")),
                                     tr.text(QStringLiteral("Bekor qilish")), true};
    QPointer<AppDialog> dialog = AppDialog::confirm(context, question, {});
    if (!dialog)
        co_return false;
    // Kept until its answer is read: deleted on closing, it would take the queued answer with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const int answer = co_await finished;
    if (dialog)
        dialog->deleteLater();
    co_return answer == QDialog::Accepted;
}

}  // namespace

void wireLidsPage(LidsPageWiring wiring) {
    LidsPageAsks asks;
    QPointer<QWidget> context(&wiring.page);
    const Tr& tr = wiring.state.tr();
    asks.confirm = [context, &tr](QString message, QString title) {
        return confirmLidAction(context, tr, std::move(message), std::move(title));
    };
    wiring.state.setAsks(std::move(asks));
}

}  // namespace kavsar::leads
