#include "features/referral/view/withdraw_requests_page.h"

#include "core/translation/tr.h"
#include "features/referral/service/referral_http.h"
#include "features/referral/widgets/referral_format.h"
#include "features/referral/widgets/referral_page_bar.h"
#include "features/referral/widgets/withdrawal_widgets.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace kavsar::referral {

namespace {

enum RequestsView { ListLoading, ListMessage, ListShown };

struct FilterPart {
    const char* name;
    const char* key;
    std::optional<bool> processed;
};

const std::array<FilterPart, 3> kFilterParts{{
    {"withdrawFilterAll", "referral_programme.filter_all", std::nullopt},
    {"withdrawFilterPending", "referral_programme.status_pending", false},
    {"withdrawFilterApproved", "referral_programme.status_approved", true},
}};

}  // namespace

WithdrawRequestsPage::WithdrawRequestsPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_filters(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("withdrawRequestsPage"));
    auto* column = flushColumn(this, 0);
    column->addWidget(referralPageBar(
        tr, QStringLiteral("referral_programme.requests_title"), QStringLiteral("withdrawRequests"), LabelWrap::None,
        [this] { _reload(); }, this));

    auto* segments = new QWidget(this);
    segments->setObjectName(QStringLiteral("withdrawFilters"));
    auto* segmentRow = insetRow(segments, QMargins(16, 0, 16, 8), 0);
    m_filters->setExclusive(true);
    for (size_t i = 0; i < kFilterParts.size(); ++i) {
        const FilterPart& part = kFilterParts[i];
        auto* button = new QPushButton(segments);
        button->setObjectName(QString::fromLatin1(part.name));
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setProperty("segment", i == 0 ? "first" : i + 1 == kFilterParts.size() ? "last" : "middle");
        bindText(*button, tr, QString::fromLatin1(part.key));
        m_filters->addButton(button, static_cast<int>(i));
        segmentRow->addWidget(button);
    }
    segmentRow->addStretch();

    connect(m_filters, &QButtonGroup::idClicked, this,
            [this](int id) { setFilter(kFilterParts[static_cast<size_t>(id)].processed); });
    column->addWidget(segments);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("withdrawRequestsLoading")));
    auto* message = new QWidget(m_stack);
    auto* messageColumn = insetColumn(message, QMargins(16, 60, 16, 16));
    m_message = new QLabel(message);
    m_message->setObjectName(QStringLiteral("withdrawRequestsMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    messageColumn->addWidget(m_message);
    messageColumn->addStretch();
    m_stack->addWidget(message);
    m_scroll = framelessScroll(m_stack, QStringLiteral("withdrawRequestsScroll"));
    m_stack->addWidget(m_scroll);
    column->addWidget(m_stack, 1);
    _reload();
}

void WithdrawRequestsPage::setFilter(std::optional<bool> processed) {
    m_filter = processed;
    for (size_t i = 0; i < kFilterParts.size(); ++i) {
        if (kFilterParts[i].processed == processed)
            m_filters->button(static_cast<int>(i))->setChecked(true);
    }
    _reload();
}

QCoro::Task<void> WithdrawRequestsPage::_reload() {
    const QPointer<WithdrawRequestsPage> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    m_stack->setCurrentIndex(ListLoading);
    try {
        auto reading = fetchWithdrawals(m_client, m_filter);
        QList<WithdrawalDto> requests = co_await std::move(reading);
        if (!self || generation != m_generation)
            co_return;
        m_requests = std::move(requests);
        showList();
    } catch (const std::exception&) {
        if (!self || generation != m_generation)
            co_return;
        m_requests.clear();
        bindText(*m_message, m_tr, QStringLiteral("referral_programme.list_error"));
        m_stack->setCurrentIndex(ListMessage);
    }
    m_loading = false;
}

void WithdrawRequestsPage::showList() {
    if (m_requests.isEmpty()) {
        bindText(*m_message, m_tr, QStringLiteral("referral_programme.list_empty"));
        m_stack->setCurrentIndex(ListMessage);
        return;
    }
    auto* canvas = new QWidget;
    auto* column = insetColumn(canvas, QMargins(16, 4, 16, 16), 10);
    for (const WithdrawalDto& request : std::as_const(m_requests)) {
        QBoxLayout* rows = nullptr;
        QWidget* card = withdrawalCard(m_tr, request.businessName.isEmpty() ? request.businessId : request.businessName,
                                       request.processed, rows, canvas);
        addKv(*rows, m_tr, QStringLiteral("referral_programme.kv_promo"), request.promoCode,
              QStringLiteral("withdrawPromo"), card);
        addKv(*rows, m_tr, QStringLiteral("referral_programme.kv_full_name"), request.fullName,
              QStringLiteral("withdrawFullNameValue"), card);
        addRequestTail(*rows, m_tr, request, card);
        if (!request.processed) {
            QPushButton* approve = translatedButton(m_tr, QStringLiteral("referral_programme.confirm"), card,
                                                    QStringLiteral("withdrawConfirm"), QStringLiteral("primary"),
                                                    QStringLiteral("verified"));
            approve->setProperty("requestId", request.id);
            approve->setEnabled(!m_confirming.contains(request.id));
            connect(approve, &QPushButton::clicked, this, [this, request] { confirm(request); });
            rows->addWidget(approve);
        }
        column->addWidget(card);
    }
    column->addStretch();
    m_scroll->setWidget(canvas);
    m_stack->setCurrentIndex(ListShown);
}

QCoro::Task<bool> WithdrawRequestsPage::ask(const WithdrawalDto& request) {
    const QString message = m_tr.text(QStringLiteral("referral_programme.confirm_question")) + QStringLiteral("\n\n") +
                            request.fullName + u'\n' + request.cardNumber + u'\n' +
                            m_tr.text(QStringLiteral("referral_programme.amount_line")) +
                            formatMoney(m_tr, request.amount);
    AppDialog* dialog = AppDialog::confirm(this,
                                           {m_tr.text(QStringLiteral("referral_programme.confirm")), message,
                                            m_tr.text(QStringLiteral("referral_programme.confirm")),
                                            m_tr.text(QStringLiteral("referral_programme.confirm_cancel")), false},
                                           {});
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

QCoro::Task<void> WithdrawRequestsPage::confirm(WithdrawalDto request) {
    if (m_confirming.contains(request.id))
        co_return;
    const QPointer<WithdrawRequestsPage> self(this);
    const auto buttonsOf = [this](const QString& id) {
        QList<QPushButton*> buttons;
        for (QPushButton* button : findChildren<QPushButton*>(QStringLiteral("withdrawConfirm"))) {
            if (button->property("requestId").toString() == id)
                buttons.append(button);
        }
        return buttons;
    };
    const auto setBusy = [this, buttonsOf](const QString& id, bool busy) {
        if (busy)
            m_confirming.insert(id);
        else
            m_confirming.remove(id);
        for (QPushButton* button : buttonsOf(id))
            button->setEnabled(!busy);
    };
    setBusy(request.id, true);
    auto asking = ask(request);
    const bool confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!confirmed) {
        setBusy(request.id, false);
        co_return;
    }
    try {
        auto sending = processWithdrawal(m_client, request.id);
        co_await std::move(sending);
        if (!self)
            co_return;
        setBusy(request.id, false);
        notice(m_tr.text(QStringLiteral("referral_programme.confirmed")), std::chrono::seconds(4));
        _reload();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        setBusy(request.id, false);
        notice(m_tr.text(QStringLiteral("referral_programme.failed")) + shownError(std::current_exception(), m_tr),
               std::chrono::seconds(4));
    }
}

void WithdrawRequestsPage::notice(const QString& text, std::chrono::milliseconds duration) {
    NoticeBar::show(this, QString(), text, QColor(0x1F, 0x29, 0x37), NoticeBar::Edge::Bottom, duration,
                    QStringLiteral("withdrawRequestsNotice"));
}

}  // namespace kavsar::referral
