#include "features/referral/widgets/my_withdrawals_stack.h"

#include "core/translation/tr.h"
#include "features/referral/service/referral_http.h"
#include "features/referral/service/withdraw_api.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QPointer>

namespace kavsar::referral {

namespace {

enum Page { kLoading, kMessage, kRead };

}  // namespace

MyWithdrawalsStack::MyWithdrawalsStack(const QString& loadingName, const QString& messageName, QWidget* parent)
    : QStackedWidget(parent) {
    addWidget(progressRing(this, loadingName));
    m_message = plainLabel(QString(), this, messageName, LabelWrap::Words);
    addWidget(m_message);
}

void MyWithdrawalsStack::read(ApiClient& client, const Tr& tr, QWidget* page, Fill fill) {
    addWidget(page);
    load(client, tr, std::move(fill));
}

QCoro::Task<void> MyWithdrawalsStack::load(ApiClient& client, const Tr& tr, Fill fill) {
    const QPointer<MyWithdrawalsStack> self(this);
    try {
        auto reading = fetchMyWithdrawals(client);
        const QList<WithdrawalDto> requests = co_await std::move(reading);
        if (!self)
            co_return;
        const bool filled = fill(requests, *m_message);
        setCurrentIndex(filled ? kRead : kMessage);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        const QString failure = shownError(std::current_exception(), tr);
        followLanguage(*m_message, tr, [label = m_message, &tr, failure] {
            label->setText(tr.text(QStringLiteral("referral_programme.error_prefix")) + failure);
        });
        setCurrentIndex(kMessage);
    }
    m_loading = false;
}

}  // namespace kavsar::referral
