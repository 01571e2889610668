#include "features/referral/view/withdraw_dialog.h"

#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/referral/service/referral_http.h"
#include "features/referral/widgets/my_withdrawals_stack.h"
#include "features/referral/widgets/referral_format.h"
#include "features/referral/widgets/withdrawal_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::referral {

namespace {

const QColor kDialogBlue = QColor::fromRgba(0xFF007AFF);
const QColor kDialogOrange(0xF5, 0x7C, 0x00);
const QColor kDialogGreen(0x2E, 0x7D, 0x32);

QString minimumText(const Tr& tr) {
    return formatMoney(tr, kMinimumWithdrawal);
}

QLabel* styledLabel(QWidget* parent, const QString& name) {
    return plainLabel(QString(), parent, name);
}

// The tone the sheet gives a tile of the figure's colour.
QString toneOf(const QColor& colour) {
    if (colour == kDialogOrange)
        return QStringLiteral("orange");
    if (colour == kDialogGreen)
        return QStringLiteral("green");
    return QStringLiteral("blue");
}

// A figure's tile ("balance" or "stat") in the figure's tone; its label and value marked for the sheet.
QFrame* figureTile(const char* kind, const QColor& colour, const QString& name, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setProperty("referralTile", QString::fromLatin1(kind));
    tile->setProperty("tone", toneOf(colour));
    return tile;
}

QLabel* tilePart(QWidget* tile, const QString& name, const char* part) {
    QLabel* label = styledLabel(tile, name);
    label->setProperty("tilePart", QString::fromLatin1(part));
    return label;
}

// A figure of the balance: an icon badge and the grey label above the amount in its colour.
QWidget* balanceTile(const Tr& tr, const QString& icon, const QString& labelKey, const QColor& colour,
                     const QString& name, QLabel*& value, QWidget* parent) {
    QFrame* tile = figureTile("balance", colour, name, parent);
    auto* column = paddedColumn(tile, 10, 6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(
        pictureTile(tile, QStringLiteral("referralTileBadge"), 30, AppStyle::icon(icon, colour, 18).pixmap(18, 18)));
    auto* label = tilePart(tile, name + QStringLiteral("Label"), "label");
    label->setWordWrap(true);
    bindText(*label, tr, labelKey);
    head->addWidget(label, 1);
    column->addLayout(head);
    value = tilePart(tile, name + QStringLiteral("Value"), "value");
    column->addWidget(value);
    return tile;
}

// An input with its icon before the text and a caption above.
QLineEdit* field(const Tr& tr, const QString& icon, const QString& labelKey, const QString& name, bool digits,
                 QVBoxLayout& column, QWidget* parent) {
    auto* caption = styledLabel(parent, name + QStringLiteral("Caption"));
    caption->setProperty("withdrawCaption", true);
    bindText(*caption, tr, labelKey);
    column.addWidget(caption);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->addAction(AppStyle::icon(icon, QColor(0x61, 0x61, 0x61), 18), QLineEdit::LeadingPosition);
    if (digits) {
        static const QRegularExpression onlyDigits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(onlyDigits, edit));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    column.addWidget(edit);
    return edit;
}

// A figure of the business's own requests: the label above the value, both centred.
QWidget* statTile(const Tr& tr, const QString& labelKey, const QColor& colour, const QString& name, QLabel*& value,
                  QWidget* parent) {
    QFrame* tile = figureTile("stat", colour, name, parent);
    tile->setFixedHeight(90);
    auto* column = paddedColumn(tile, 8);
    auto* label = tilePart(tile, name + QStringLiteral("Label"), "label");
    label->setAlignment(Qt::AlignCenter);
    bindText(*label, tr, labelKey);
    column->addWidget(label);
    value = tilePart(tile, name + QStringLiteral("Value"), "value");
    value->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    return tile;
}

}  // namespace

WithdrawChecks WithdrawChecks::of(const QString& fullName, const QString& cardNumber, const QString& amountText,
                                  const std::optional<WithdrawalSummary>& summary, bool busy) {
    WithdrawChecks checks;
    checks.nameOk = !fullName.trimmed().isEmpty();
    checks.cardOk = !cardNumber.trimmed().isEmpty();
    bool ok = false;
    const double amount = amountText.trimmed().toDouble(&ok);
    checks.amount = ok && std::isfinite(amount) ? amount : 0;
    const double withdrawable = summary ? summary->withdrawable : 0;
    checks.balanceOk = withdrawable >= kMinimumWithdrawal;
    checks.amountOk = summary && checks.amount >= kMinimumWithdrawal && checks.amount <= withdrawable;
    checks.canSubmit = !busy && summary && checks.nameOk && checks.cardOk && checks.balanceOk && checks.amountOk;
    if (!checks.amountOk && checks.amount > 0)
        checks.amountError = checks.amount < kMinimumWithdrawal ? AmountError::BelowMinimum : AmountError::AboveLimit;
    return checks;
}

WithdrawDialog::WithdrawDialog(ApiClient& client, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("referral_programme.withdraw")), parent),
      m_client(client),
      m_tr(tr),
      m_sender(client.writesInDoubt()) {
    setObjectName(QStringLiteral("withdrawDialog"));
    auto* host = new QWidget(this);
    host->setFixedWidth(520);
    auto* column = flushColumn(host, 8);
    m_spinner = progressRing(host, QStringLiteral("withdrawDialogLoading"));
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_body = new QWidget(host);
    auto* body = flushColumn(m_body, 6);
    m_tiles = new QWidget(m_body);
    auto* tilesColumn = flushColumn(m_tiles, 8);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    tilesColumn->addLayout(tiles);
    tiles->addWidget(
        balanceTile(tr, QStringLiteral("account_balance_wallet"), QStringLiteral("referral_programme.balance"),
                    kDialogBlue, QStringLiteral("withdrawBalance"), m_balance, m_tiles),
        1);
    tiles->addWidget(
        balanceTile(tr, QStringLiteral("hourglass_top"), QStringLiteral("referral_programme.pending_balance"),
                    kDialogOrange, QStringLiteral("withdrawPending"), m_pending, m_tiles),
        1);
    tiles->addWidget(balanceTile(tr, QStringLiteral("payments"), QStringLiteral("referral_programme.withdrawable"),
                                 kDialogGreen, QStringLiteral("withdrawWithdrawable"), m_withdrawable, m_tiles),
                     1);
    m_warning = new QFrame(m_tiles);
    m_warning->setObjectName(QStringLiteral("withdrawMinimumWarning"));

    auto* warningRow = insetColumn(m_warning, 12, 10);
    m_warningText = styledLabel(m_warning, QStringLiteral("withdrawMinimumWarningText"));
    m_warningText->setWordWrap(true);
    warningRow->addWidget(m_warningText);
    tilesColumn->addWidget(m_warning);
    body->addWidget(m_tiles);
    m_fullName = field(tr, QStringLiteral("person"), QStringLiteral("referral_programme.full_name"),
                       QStringLiteral("withdrawFullName"), false, *body, m_body);
    m_cardNumber = field(tr, QStringLiteral("credit_card"), QStringLiteral("referral_programme.card_number"),
                         QStringLiteral("withdrawCardNumber"), true, *body, m_body);
    auto* cardHint = styledLabel(m_body, QStringLiteral("withdrawCardHint"));
    bindText(*cardHint, tr, QStringLiteral("referral_programme.card_hint"));
    body->addWidget(cardHint);
    auto* amountCaption = styledLabel(m_body, QStringLiteral("withdrawAmountCaption"));
    amountCaption->setProperty("withdrawCaption", true);
    bindText(*amountCaption, tr, QStringLiteral("referral_programme.amount"));
    body->addWidget(amountCaption);
    auto* amountRow = new QHBoxLayout;
    m_amount = new QLineEdit(m_body);
    m_amount->setObjectName(QStringLiteral("withdrawAmount"));
    m_amount->addAction(AppStyle::icon(QStringLiteral("payments"), QColor(0x61, 0x61, 0x61), 18),
                        QLineEdit::LeadingPosition);
    static const QRegularExpression onlyDigits(QStringLiteral("[0-9]*"));
    m_amount->setValidator(new QRegularExpressionValidator(onlyDigits, m_amount));
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    amountRow->addWidget(m_amount, 1);
    m_max = new QPushButton(m_body);
    m_max->setObjectName(QStringLiteral("withdrawMax"));
    bindText(*m_max, tr, QStringLiteral("referral_programme.max"));
    connect(m_max, &QPushButton::clicked, this, [this] { writeMax(); });
    amountRow->addWidget(m_max);
    body->addLayout(amountRow);
    m_amountError = styledLabel(m_body, QStringLiteral("withdrawAmountError"));
    m_amountError->setWordWrap(true);
    body->addWidget(m_amountError);
    m_minimumHint = styledLabel(m_body, QStringLiteral("withdrawMinimumHint"));
    body->addWidget(m_minimumHint);
    m_errorLabel = styledLabel(m_body, QStringLiteral("withdrawDialogError"));
    m_errorLabel->setWordWrap(true);
    body->addWidget(m_errorLabel);
    column->addWidget(m_body);
    m_send = addCancelPrimaryRow(column, this, tr,
                                 {QStringLiteral("withdrawCancel"), QStringLiteral("referral_programme.cancel")},
                                 {QStringLiteral("withdrawSend"), QStringLiteral("referral_programme.send")});
    connect(m_send, &QPushButton::clicked, this, [this] { _submit(); });
    content()->addWidget(host);
    // Enter moves on to the next input.
    connect(m_fullName, &QLineEdit::returnPressed, m_cardNumber, qOverload<>(&QWidget::setFocus));
    connect(m_cardNumber, &QLineEdit::returnPressed, m_amount, qOverload<>(&QWidget::setFocus));
    for (QLineEdit* edit : {m_fullName, m_cardNumber, m_amount})
        connect(edit, &QLineEdit::textChanged, this, [this] { render(); });
    followLanguage(*this, tr, [this] {
        setTitle(m_tr.text(QStringLiteral("referral_programme.withdraw")));
        render();
    });
    _load();
}

WithdrawChecks WithdrawDialog::checks() const {
    return WithdrawChecks::of(m_fullName->text(), m_cardNumber->text(), m_amount->text(), m_summary,
                              m_loading || m_sending);
}

QCoro::Task<void> WithdrawDialog::_load() {
    const QPointer<WithdrawDialog> self(this);
    try {
        auto reading = fetchWithdrawalSummary(m_client);
        WithdrawalSummary summary = co_await std::move(reading);
        if (!self)
            co_return;
        m_summary = summary;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        m_error = referral::shownError(std::current_exception(), m_tr);
    }
    m_loading = false;
    render();
}

QCoro::Task<void> WithdrawDialog::_submit() {
    if (m_sending)
        co_return;
    const QPointer<WithdrawDialog> self(this);
    m_error.clear();
    const WithdrawChecks now = checks();
    if (!now.canSubmit) {
        render();
        co_return;
    }
    m_sending = true;
    setClosable(false);
    render();
    try {
        auto sending =
            m_sender.send(m_client, m_fullName->text().trimmed(), m_cardNumber->text().trimmed(), now.amount);
        const WriteResult result = co_await std::move(sending);
        if (!self)
            co_return;
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (result.outcome == WriteOutcome::Done) {
            m_sending = false;
            setClosable(true);
            done(QDialog::Accepted);
            co_return;
        }
        // It may be stored: the form stays as typed and nothing goes out until the list can say.
        m_error = m_tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        m_error = referral::shownError(std::current_exception(), m_tr);
    }
    m_sending = false;
    setClosable(true);
    render();
}

void WithdrawDialog::writeMax() {
    if (!m_summary || m_summary->withdrawable <= 0)
        return;
    m_amount->setText(QString::number(std::floor(m_summary->withdrawable), 'f', 0));
}

void WithdrawDialog::render() {
    const WithdrawChecks now = checks();
    m_spinner->setVisible(m_loading);
    m_body->setVisible(!m_loading);
    m_tiles->setVisible(m_summary.has_value());
    if (m_summary) {
        m_balance->setText(formatMoney(m_tr, m_summary->balance));
        m_pending->setText(formatMoney(m_tr, m_summary->pending));
        m_withdrawable->setText(formatMoney(m_tr, m_summary->withdrawable));
    }
    m_warning->setVisible(!now.balanceOk);
    m_warningText->setText(
        withValues(m_tr.text(QStringLiteral("referral_programme.minimum_warning")), {{"min", minimumText(m_tr)}}));
    m_max->setVisible(m_summary && m_summary->withdrawable > 0);
    m_minimumHint->setText(
        withValues(m_tr.text(QStringLiteral("referral_programme.minimum_hint")), {{"min", minimumText(m_tr)}}));
    m_amountError->setVisible(now.amountError != WithdrawChecks::AmountError::None);
    if (now.amountError == WithdrawChecks::AmountError::BelowMinimum)
        m_amountError->setText(
            withValues(m_tr.text(QStringLiteral("referral_programme.amount_below")), {{"min", minimumText(m_tr)}}));
    else if (now.amountError == WithdrawChecks::AmountError::AboveLimit)
        m_amountError->setText(m_tr.text(QStringLiteral("referral_programme.amount_above")));
    m_errorLabel->setVisible(!m_error.isEmpty());
    m_errorLabel->setText(m_error);
    m_send->setEnabled(now.canSubmit);
}

MyWithdrawalsSummary::MyWithdrawalsSummary(ApiClient& client, const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myWithdrawalsSummary"));
    auto* column = flushColumn(this);
    m_stack =
        new MyWithdrawalsStack(QStringLiteral("myWithdrawalsLoading"), QStringLiteral("myWithdrawalsError"), this);
    auto* loaded = new QWidget(m_stack);
    auto* loadedColumn = flushColumn(loaded, 8);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    tiles->addWidget(statTile(tr, QStringLiteral("referral_programme.status_pending"), kDialogOrange,
                              QStringLiteral("myWithdrawalsPending"), m_pendingCount, loaded),
                     1);
    tiles->addWidget(statTile(tr, QStringLiteral("referral_programme.status_approved"), kDialogGreen,
                              QStringLiteral("myWithdrawalsApproved"), m_approvedCount, loaded),
                     1);
    tiles->addWidget(statTile(tr, QStringLiteral("referral_programme.total_requested"), kDialogBlue,
                              QStringLiteral("myWithdrawalsTotal"), m_total, loaded),
                     1);
    loadedColumn->addLayout(tiles);
    auto* history = new QPushButton(loaded);
    history->setObjectName(QStringLiteral("myWithdrawalsHistory"));
    AppStyle::setIcon(*history, QStringLiteral("history"), kDialogBlue, 18);
    bindText(*history, tr, QStringLiteral("referral_programme.history"));
    connect(history, &QPushButton::clicked, this,
            [this, &client, &tr] { showMyWithdrawalsHistoryDialog(this, client, tr); });
    loadedColumn->addWidget(history);
    column->addWidget(m_stack);
    m_stack->read(client, tr, loaded, [this, &tr](const QList<WithdrawalDto>& requests, QLabel&) {
        qint64 pending = 0;
        qint64 approved = 0;
        double total = 0;
        for (const WithdrawalDto& request : requests) {
            (request.processed ? approved : pending) += 1;
            total += toolkit::numbers::roundMoney(request.amount);
        }
        m_pendingCount->setText(QString::number(pending));
        m_approvedCount->setText(QString::number(approved));
        m_total->setText(formatMoney(tr, total));
        return true;
    });
}

bool MyWithdrawalsSummary::loading() const {
    return m_stack->loading();
}

_HistoryDialog::_HistoryDialog(ApiClient& client, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("referral_programme.history")), parent) {
    setObjectName(QStringLiteral("withdrawHistoryDialog"));
    auto* host = new QWidget(this);
    host->setFixedSize(480, 520);
    auto* column = flushColumn(host);
    m_stack = new MyWithdrawalsStack(QStringLiteral("withdrawHistoryLoading"), QStringLiteral("withdrawHistoryMessage"),
                                     host);
    m_stack->message().setAlignment(Qt::AlignCenter);
    auto* scroll = framelessScroll(m_stack, QStringLiteral("withdrawHistoryScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* canvas = new QWidget(scroll);
    m_list = insetColumn(canvas, QMargins(0, 0, 6, 0), 10);
    scroll->setWidget(canvas);
    column->addWidget(m_stack, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* close = new QPushButton(host);
    close->setObjectName(QStringLiteral("withdrawHistoryClose"));
    bindText(*close, tr, QStringLiteral("referral_programme.close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(close);
    column->addLayout(actions);
    content()->addWidget(host);
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("referral_programme.history"))); });
    m_stack->read(client, tr, scroll, [this, &tr](const QList<WithdrawalDto>& requests, QLabel& message) {
        if (requests.isEmpty()) {
            bindText(message, tr, QStringLiteral("referral_programme.history_empty"));
            return false;
        }
        QWidget* canvas = m_list->parentWidget();
        for (const WithdrawalDto& request : requests) {
            QBoxLayout* rows = nullptr;
            QWidget* card = withdrawalCard(tr, request.fullName, request.processed, rows, canvas);
            addKv(*rows, tr, QStringLiteral("referral_programme.kv_promo"), request.promoCode,
                  QStringLiteral("withdrawPromo"), card);
            addRequestTail(*rows, tr, request, card);
            m_list->addWidget(card);
        }
        m_list->addStretch();
        return true;
    });
}

bool _HistoryDialog::loading() const {
    return m_stack->loading();
}

QCoro::Task<bool> showMyWithdrawalsHistoryDialog(QWidget* context, ApiClient& client, const Tr& tr) {
    return acceptedWhenClosed(new _HistoryDialog(client, tr, context ? context->window() : nullptr));
}

}  // namespace kavsar::referral
