// The one place where the leads page's board and toolbar meet the dialogs that edit a lead or
// configure the pipeline.

#include "core/translation/tr.h"
#include "features/leads/board/lid_countdown_ticker.h"
#include "features/leads/calls/lid_calls.h"
#include "features/leads/create/lid_create_dialogs.h"
#include "features/leads/detail/lid_detail_sheet.h"
#include "features/leads/edits/lid_edits.h"
#include "features/leads/managers/lid_managers.h"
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

// An action on one lead, run while the page's state is still there.
std::function<void(const LidItem&)> onLid(QPointer<LidsPageState> state,
                                          QCoro::Task<void> (*run)(LidsPageState&, LidItem)) {
    return [state, run](const LidItem& lid) {
        if (state)
            run(*state, lid);
    };
}

std::function<void()> onPage(QPointer<LidsPageState> state, QCoro::Task<void> (*run)(LidsPageState&)) {
    return [state, run] {
        if (state)
            run(*state);
    };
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
    installLidEditAsks(wiring.state);

    QPointer<LidsPageState> state(&wiring.state);
    LidCardActions& card = wiring.card;
    card.showDetails = [state](const LidItem& lid) {
        if (state)
            showLidDetails(*state, lid);
    };
    card.editUserName = onLid(state, &editUserName);
    card.editDescription = onLid(state, &editDescription);
    card.editResponsible = onLid(state, &editResponsible);
    card.editPurchaseProbability = onLid(state, &editPurchaseProbability);
    card.editCallbackAt = [state](const LidItem& lid) {
        if (state)
            editCallbackAt(*state, lid);
    };
    card.editStatus = [state](const LidItem& lid) {
        if (state)
            editStatus(*state, lid);
    };
    card.openSocialChat = [state](const LidItem& lid) {
        if (state)
            openSocialChat(*state, lid);
    };
    if (std::shared_ptr<UrlOpener> opener = wiring.services.opener) {
        card.callPhone = [state, opener](const LidItem& lid, const QString& phone) {
            if (state)
                callPhone(*state, lid, phone, opener);
        };
    }
    QPointer<LidCountdownTicker> ticker(&wiring.ticker);
    card.callbackCountdown = [state, ticker, &tr](const LidItem& lid, QWidget* parent) -> QWidget* {
        auto* countdown = new LidCallbackCountdown(*lid.callbackAt, tr, parent);
        if (ticker)
            ticker->follow(countdown);
        QObject::connect(countdown, &LidCallbackCountdown::clicked, countdown, [state, lid] {
            if (state)
                editCallbackAt(*state, lid);
        });
        return countdown;
    };

    LidToolbarActions& toolbar = wiring.toolbar;
    toolbar.create = onPage(state, &createLid);
    toolbar.showStatusManager = onPage(state, &showStatusManager);
    toolbar.showSourceManager = onPage(state, &showSourceManager);
    toolbar.showFieldManager = onPage(state, &showFieldManager);
    toolbar.showRejectionReasonManager = onPage(state, &showRejectionReasonManager);

    if (toolkit::channels::ChannelRegistry* channels = wiring.services.channels) {
        wiring.afterFirstLoad = [state, channels] {
            if (state)
                initializeCallRecordingShare(*state, *channels);
        };
    }
}

}  // namespace kavsar::leads
