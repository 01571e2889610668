#include "features/balance_report/branch_balances/branch_overall_balance_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/balance_report/branch_balances/branch_balance_dialogs.h"
#include "features/balance_report/page/balance_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

#include <chrono>
#include <cmath>

namespace kavsar::balance_report {

namespace {

Q_LOGGING_CATEGORY(lcBranchBalances, "kavsar.balance_report.branches")

const QColor kBalanceGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kBalanceRed = QColor::fromRgba(0xFFC62828);
const QColor kBalanceLightRed = QColor::fromRgba(0xFFFFEBEE);
const QColor kBalanceTitle = QColor::fromRgba(0xFF0D2B5E);
const QColor kBalanceNoticeGreen = QColor::fromRgba(0xFF1B5E20);
constexpr std::chrono::seconds kBalanceErrorTime{4};
constexpr std::chrono::seconds kBalanceSuccessTime{2};

// Any status from 200 to 299 takes a request; the body is read only by the load, where an
// answer that is no JSON is no list of balances.
QCoro::Task<ServerAnswer> branchBalanceCall(ApiClient& client, HttpRequest request,
                                            Accepts::Body body = Accepts::Body::NotRead) {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = body;
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), std::move(accepts));
    co_return co_await calling;
}

// What a transfer's movement shows of it: the sending branch, the sum and the description.
QString transferKey(const BalanceTransfer& transfer) {
    return transfer.fromBranchId + u'\n' + QString::number(std::llround(transfer.amount * 100.0)) + u'\n' +
           transfer.description;
}

// The currency's caption ("SOM: " or "USD: " in Uzbek) and the amount, green at 0 or more and red below.
QWidget* branchCardLine(QWidget* parent, const QString& caption, double amount, const QString& objectName) {
    const QColor colour = amount >= 0 ? kBalanceGreen : kBalanceRed;
    QLabel* line = inkLabel(parent, caption + balanceMoneyText(amount), objectName, colour, true, 15);
    line->setProperty("negative", amount < 0);
    return line;
}

}  // namespace

BranchOverallBalancePage::BranchOverallBalancePage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                                   QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_transfers(client.writesInDoubt(), QStringLiteral("branch-balance-transfer")) {
    setObjectName(QStringLiteral("BranchOverallBalancePage"));
    auto* layout = flushColumn(this);
    layout->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    QLabel* title = inkLabel(this, QString(), QStringLiteral("branchBalancesTitle"), kBalanceTitle, true, 18);
    bindText(*title, m_tr, QStringLiteral("Filiallar umumiy balansi"));
    markPageTitle(*title, kBalanceTitle);
    bar->addWidget(title, 1);
    QPushButton* refresh = iconButton(this, QStringLiteral("branchBalancesRefresh"), m_tr, QStringLiteral("Yangilash"),
                                      QStringLiteral("refresh"), AppColors::text, 22);
    refresh->setFlat(true);
    connect(refresh, &QPushButton::clicked, this, [this] { load(); });
    bar->addWidget(refresh);
    m_transfer = iconButton(this, QStringLiteral("branchBalancesTransfer"), m_tr,
                            QStringLiteral("Filiallararo transfer"), QStringLiteral("swap_horiz"), AppColors::text, 22);
    m_transfer->setFlat(true);
    connect(m_transfer, &QPushButton::clicked, this, [this] { openTransfer(); });
    bar->addWidget(m_transfer);
    layout->addLayout(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("branchBalancesBusy")));
    m_list = insetColumn(nullptr, QMargins(16, 8, 16, 16), 12);
    m_body->addWidget(scrolledList(m_body, *m_list, QStringLiteral("branchBalancesScroll")));
    layout->addWidget(m_body, 1);

    followLanguage(*this, m_tr, [this] { render(); });
    runWhenFirstShown(*this, [this] { load(); });
}

BranchOverallBalancePage::~BranchOverallBalancePage() {
    delete m_dialog.data();
}

QCoro::Task<void> BranchOverallBalancePage::load() {
    QPointer<BranchOverallBalancePage> self(this);
    const int generation = ++m_generation;
    QString failure;
    try {
        if (!m_businessId) {
            QCoro::Task<QString> reading = m_client.userStorage().fetchBusinessID();
            const QString businessId = co_await reading;
            if (!self)
                co_return;
            m_businessId = businessId;
        }
        HttpRequest request = apiRequest("GET", QStringLiteral("balance/overall/") + pathSegment(*m_businessId));
        QCoro::Task<ServerAnswer> sending = branchBalanceCall(m_client, std::move(request), Accepts::Body::Json);
        const ServerAnswer answer = co_await sending;
        if (!self || generation != m_generation)
            co_return;
        m_branches = branchBalancesOf(answer.body());
        m_loading = false;
        render();
        co_return;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    qCWarning(lcBranchBalances).noquote() << "balances not loaded:" << failure;
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    render();
    notify(m_tr.text(QStringLiteral("Balanslarni olishda xatolik")) + QStringLiteral(": ") + failure, true);
}

void BranchOverallBalancePage::editBranch(qsizetype index) {
    if (m_sending || index < 0 || index >= m_branches.size())
        return;
    delete m_dialog.data();
    auto* dialog = new BranchBalanceEditDialog(m_branches[index], m_tr, m_formats, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { saveBalance(dialog->edit()); });
    m_dialog = dialog;
    dialog->show();
}

void BranchOverallBalancePage::openTransfer() {
    if (m_sending)
        return;
    if (m_branches.size() < 2) {
        notify(m_tr.text(QStringLiteral("Transfer uchun kamida 2 ta filial kerak")), true);
        return;
    }
    delete m_dialog.data();
    auto* dialog = new BranchTransferDialog(m_branches, m_tr, m_formats, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { sendTransfer(dialog->transfer()); });
    m_dialog = dialog;
    dialog->show();
}

QCoro::Task<void> BranchOverallBalancePage::saveBalance(BalanceEdit edit) {
    if (m_sending || !m_businessId)
        co_return;
    boost::json::object body;
    body["somBalance"] = edit.somBalance;
    body["dollarBalance"] = edit.dollarBalance;
    body["description"] = toolkit::json::toJsonString(edit.description);
    QCoro::Task<void> sending =
        sendChange(apiRequest("PUT",
                              QStringLiteral("balance/overall/") + pathSegment(*m_businessId) + QLatin1Char('/') +
                                  pathSegment(edit.branchId),
                              {}, boost::json::value(std::move(body))),
                   QStringLiteral("Balans saqlandi"), QStringLiteral("Saqlashda xatolik"), "balance not saved:");
    co_await sending;
}

QCoro::Task<void> BranchOverallBalancePage::sendTransfer(BalanceTransfer transfer) {
    if (m_sending)
        co_return;
    setSending(true);
    boost::json::object body;
    body["fromBranchId"] = toolkit::json::toJsonString(transfer.fromBranchId);
    body["toBranchId"] = toolkit::json::toJsonString(transfer.toBranchId);
    body["amount"] = transfer.amount;
    body["isDollar"] = transfer.isDollar;
    body["description"] = toolkit::json::toJsonString(transfer.description);
    ApiClient& client = m_client;
    const SendWrite send = [&client, body]() -> QCoro::Task<QString> {
        QCoro::Task<ServerAnswer> sending = branchBalanceCall(
            client, apiRequest("POST", QStringLiteral("balance/transfer"), {}, boost::json::value(body)));
        co_await sending;
        co_return QString();
    };
    // A transfer carries no id: the sending branch's movements since it was sent, beyond the
    // ones this page already knows, tell whether the server took it.
    BalanceTransferRequest movement;
    movement.fromBranchId = transfer.fromBranchId;
    movement.amount = transfer.amount;
    movement.description = transfer.description;
    const CountWrites count = [&client, movement](qint64 sinceMs) {
        return countTransferMovements(client, movement, sinceMs);
    };
    QPointer<BranchOverallBalancePage> self(this);
    // Transfers the movements show alike may go to different branches: the whole body tells.
    QCoro::Task<WriteResult> sending =
        m_transfers.send(QString::fromStdString(toolkit::json::toText(body)), transferKey(transfer), send, count);
    const WriteResult result = co_await sending;
    if (!self)
        co_return;
    setSending(false);
    switch (result.outcome) {
    case WriteOutcome::Done:
        notify(m_tr.text(QStringLiteral("Transfer amalga oshirildi")), false);
        load();
        co_return;
    case WriteOutcome::Unknown:
        qCWarning(lcBranchBalances) << "transfer not known to be made: its answer was lost";
        notify(m_tr.text(QString::fromLatin1(kOutcomeUnknownKey)), true);
        co_return;
    case WriteOutcome::Failed:
        break;
    }
    const QString failure = shownReason(result.failure, m_tr);
    qCWarning(lcBranchBalances).noquote() << "transfer not made:" << failure;
    notify(m_tr.text(QStringLiteral("Transferda xatolik")) + QStringLiteral(": ") + failure, true);
}

QCoro::Task<void> BranchOverallBalancePage::sendChange(HttpRequest request, QString doneKey, QString failedKey,
                                                       const char* logWhat) {
    QPointer<BranchOverallBalancePage> self(this);
    setSending(true);
    QString failure;
    try {
        QCoro::Task<ServerAnswer> sending = branchBalanceCall(m_client, std::move(request));
        co_await sending;
        if (!self)
            co_return;
        setSending(false);
        notify(m_tr.text(doneKey), false);
        load();
        co_return;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    qCWarning(lcBranchBalances).noquote() << logWhat << failure;
    if (!self)
        co_return;
    setSending(false);
    notify(m_tr.text(failedKey) + QStringLiteral(": ") + failure, true);
}

void BranchOverallBalancePage::setSending(bool sending) {
    m_sending = sending;
    m_transfer->setEnabled(!sending);
    for (QPushButton* edit : findChildren<QPushButton*>(QStringLiteral("branchBalanceEdit")))
        edit->setEnabled(!sending);
}

void BranchOverallBalancePage::notify(const QString& text, bool isError) {
    NoticeBar::show(this, {}, text, isError ? balance_colors::errorText : kBalanceNoticeGreen, NoticeBar::Edge::Top,
                    isError ? kBalanceErrorTime : kBalanceSuccessTime, QStringLiteral("branchBalancesNotice"),
                    isError ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

void BranchOverallBalancePage::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    if (m_loading)
        return;
    retireLayoutItems(*m_list);
    QWidget* list = m_list->parentWidget();
    QLabel* heading = inkLabel(list, m_tr.text(QStringLiteral("Barcha payment methodlar yig‘indisi")),
                               QStringLiteral("branchBalancesHeading"), AppColors::mutedText, true, 14);
    m_list->addWidget(heading);
    for (qsizetype index = 0; index < m_branches.size(); ++index) {
        const BranchBalance& branch = m_branches[index];
        const bool negative = branch.somBalance < 0 || branch.dollarBalance < 0;
        auto* card = new BalancePanel(negative ? kBalanceLightRed : AppColors::white, AppColors::border, list);
        card->setObjectName(QStringLiteral("branchBalanceCard"));
        card->setProperty("negative", negative);
        auto* column = insetColumn(card, 16, 12, 8);
        auto* head = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setObjectName(QStringLiteral("branchBalanceIcon"));
        icon->setProperty("iconName", negative ? QStringLiteral("warning") : QStringLiteral("account_balance"));
        AppStyle::setIcon(*icon, negative ? QStringLiteral("warning") : QStringLiteral("account_balance"),
                          negative ? kBalanceRed : kBalanceGreen, 26);
        head->addWidget(icon);
        head->addWidget(inkLabel(card, branch.branchName.value_or(QStringLiteral("null")),
                                 QStringLiteral("branchBalanceName"), AppColors::text, true, 16),
                        1);
        auto* edit = new QPushButton(card);
        edit->setObjectName(QStringLiteral("branchBalanceEdit"));
        edit->setFlat(true);
        edit->setEnabled(!m_sending);
        AppStyle::setIcon(*edit, QStringLiteral("edit"), AppColors::primary, 20);
        bindToolTip(*edit, m_tr, QStringLiteral("Tahrirlash"));
        connect(edit, &QPushButton::clicked, this, [this, index] { editBranch(index); });
        head->addWidget(edit);
        column->addLayout(head);
        auto* divider = new QWidget(card);
        divider->setFixedHeight(1);
        fillBackground(*divider, AppColors::border);
        column->addWidget(divider);
        column->addWidget(branchCardLine(card, m_tr.text(QStringLiteral("SOM: ")), branch.somBalance,
                                         QStringLiteral("branchBalanceSom")));
        column->addWidget(branchCardLine(card, m_tr.text(QStringLiteral("USD: ")), branch.dollarBalance,
                                         QStringLiteral("branchBalanceUsd")));
        if (branch.description && !branch.description->trimmed().isEmpty()) {
            column->addWidget(inkLabel(card,
                                       m_tr.text(QStringLiteral("Izoh")) + QStringLiteral(": ") + *branch.description,
                                       QStringLiteral("branchBalanceNote"), balance_colors::captionGrey, false));
        }
        m_list->addWidget(card);
    }
    m_list->addStretch(1);
}

}  // namespace kavsar::balance_report
