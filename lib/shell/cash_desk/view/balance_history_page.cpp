#include "shell/cash_desk/view/balance_history_page.h"

#include "kit/style/plain_label.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/layout_items.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/widgets/balance_card.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcBalanceHistory, "kavsar.cashdesk.history")

namespace kavsar {

namespace {

QString queryDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

BalanceHistoryPage::BalanceHistoryPage(CashDeskContext cashDesk, QWidget* parent)
    : QWidget(parent), m_cashDesk(cashDesk) {
    setObjectName(QStringLiteral("balanceHistoryPage"));
    setWindowTitle(m_cashDesk.tr.text(QStringLiteral("balance_history.title")));
    auto* column = new QVBoxLayout(this);

    // Like any page over another: its title, and a way back to the page under it.
    auto* header = new QHBoxLayout();
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("historyBack"));
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), AppColors::text, 22);
    back->setAutoRaise(true);
    back->setToolTip(m_cashDesk.tr.text(QStringLiteral("dialog_close")));
    connect(back, &QToolButton::clicked, this, &QWidget::close);
    header->addWidget(back);
    QLabel* title = plainLabel(windowTitle(), this, QStringLiteral("historyTitle"));
    header->addWidget(title, 1);
    column->addLayout(header);

    auto* branchRow = new QHBoxLayout();
    branchRow->addWidget(
        plainLabel(m_cashDesk.tr.text(QStringLiteral("balance_history.branch")), this, QStringLiteral("branchLabel")));
    m_branchBox = new QComboBox(this);
    m_branchBox->setObjectName(QStringLiteral("branchBox"));
    m_branchBox->hide();
    branchRow->addWidget(m_branchBox, 1);
    column->addLayout(branchRow);
    connect(m_branchBox, &QComboBox::activated, this, [this](int index) {
        const QString id = m_branchBox->itemData(index).toString();
        m_branchId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        loadBalance();
        fetchBalanceHistory(true);
    });

    m_stripHolder = new QWidget(this);
    m_stripHolder->setObjectName(QStringLiteral("balanceStrip"));
    new QVBoxLayout(m_stripHolder);
    m_stripHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stripHolder);

    auto* filters = new QHBoxLayout();
    m_dateButton = new QPushButton(m_cashDesk.tr.text(QStringLiteral("balance_history.date")), this);
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    connect(m_dateButton, &QPushButton::clicked, this, &BalanceHistoryPage::pickDateRange);
    filters->addWidget(m_dateButton);
    filters->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("balance_history.pay_method")), this,
                                  QStringLiteral("payMethodLabel")));
    m_payMethodBox = new QComboBox(this);
    m_payMethodBox->setObjectName(QStringLiteral("payMethodBox"));
    m_payMethodBox->addItem(m_cashDesk.tr.text(QStringLiteral("balance_history.all")), QString());
    connect(m_payMethodBox, &QComboBox::activated, this, [this](int index) {
        const QString id = m_payMethodBox->itemData(index).toString();
        m_payMethodId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        fetchBalanceHistory(true);
    });
    filters->addWidget(m_payMethodBox, 1);
    column->addLayout(filters);

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("movementList"));
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list, 1);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_list->verticalScrollBar()->maximum() - value <= 100 && m_hasMore && !m_loadingPage)
            fetchBalanceHistory(false);
    });
    // Rows are laid out after they are added; the list is checked again once they have been.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (!m_pageFailed)
            loadMoreIfNeeded();
    });

    renderStrip();
    renderMovements();
    start();
    loadPayMethods();
}

BalanceHistoryPage* BalanceHistoryPage::open(QWidget* context, CashDeskContext cashDesk) {
    auto* page = new BalanceHistoryPage(cashDesk, context ? context->window() : nullptr);
    // Over the window it was opened from, as large as it and centred on it (a page over the
    // page), and closed by Escape like the other dialogs.
    page->setWindowFlags(Qt::Dialog);
    page->setAttribute(Qt::WA_DeleteOnClose);
    const QWidget* owner = page->parentWidget();
    page->resize(owner && owner->width() > 0 ? owner->size() : QSize(900, 700));
    page->show();
    return page;
}

BalanceHistoryPage::PayMethodGroups BalanceHistoryPage::groupByPayMethod(const QList<BalanceItem>& items) {
    PayMethodGroups groups;
    for (const BalanceItem& item : items) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&item](const auto& group) { return group.first == item.payMethodName; });
        if (found == groups.end())
            groups.append({item.payMethodName, {item}});
        else
            found->second.append(item);
    }
    return groups;
}

QString BalanceHistoryPage::iconBySource(const BalanceHistoryItem& movement) {
    static const QList<std::pair<QString, QString>> icons{
        {QStringLiteral("TRADE"), QStringLiteral("🛒")},     {QStringLiteral("OUTLAY"), QStringLiteral("🧾")},
        {QStringLiteral("CUSTOMERDEBT"), QStringLiteral("👤")}, {QStringLiteral("PURCHASE"), QStringLiteral("🛍")},
        {QStringLiteral("SUPPLIERDEBT"), QStringLiteral("🚚")}, {QStringLiteral("SALARY"), QStringLiteral("👛")},
        {QStringLiteral("MANUAL"), QStringLiteral("📝")},       {QStringLiteral("EXCHANGE"), QStringLiteral("💱")},
    };
    const QString source = movement.source.toUpper();
    QString icon = movement.plus ? QStringLiteral("⊕") : QStringLiteral("⊖");
    for (const auto& [name, glyph] : icons) {
        if (name == source)
            icon = glyph;
    }
    return icon;
}

void BalanceHistoryPage::chooseDateRange(QDate first, QDate last) {
    m_dateRange = std::make_pair(first, last);
    m_dateButton->setText(first.toString(QStringLiteral("dd.MM")) + QStringLiteral(" - ") +
                          last.toString(QStringLiteral("dd.MM")));
    fetchBalanceHistory(true);
}

void BalanceHistoryPage::reload() {
    loadBalance();
    fetchBalanceHistory(true);
}

void BalanceHistoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        renderStrip();
}

QCoro::Task<void> BalanceHistoryPage::start() {
    QPointer<BalanceHistoryPage> self(this);
    QCoro::Task<QList<BranchModel>> reading = userBranchesOrNone(m_cashDesk.client);
    const QList<BranchModel> branches = co_await reading;
    if (!self)
        co_return;
    m_branches = branches;
    m_branchesLoaded = true;
    showBranches();
    loadBalance();
    fetchBalanceHistory(true);
}

QCoro::Task<void> BalanceHistoryPage::loadPayMethods() {
    QPointer<BalanceHistoryPage> self(this);
    QCoro::Task<QList<PayMethodModel>> reading = payMethodsOrNone(m_cashDesk.client);
    const QList<PayMethodModel> methods = co_await reading;
    if (!self)
        co_return;
    m_payMethods = methods;
    for (const PayMethodModel& method : m_payMethods)
        m_payMethodBox->addItem(method.type, method.id);
}

void BalanceHistoryPage::showBranches() {
    m_branchBox->clear();
    m_branchBox->addItem(m_cashDesk.tr.text(QStringLiteral("balance_history.all_branches")), QString());
    for (const BranchModel& branch : m_branches)
        m_branchBox->addItem(branch.name, branch.id);
    m_branchBox->setCurrentIndex(m_branchId ? std::max(0, m_branchBox->findData(*m_branchId)) : 0);
    m_branchBox->show();
}

void BalanceHistoryPage::loadBalance() {
    const quint64 generation = ++m_stripGeneration;
    m_stripStatus = StripStatus::running;
    renderStrip();
    QPointer<BalanceHistoryPage> self(this);
    const std::optional<QString> branch = m_branchId;
    ApiClient& client = m_cashDesk.client;
    [](QPointer<BalanceHistoryPage> self, ApiClient& client, std::optional<QString> branch,
       quint64 generation) -> QCoro::Task<void> {
        QList<BalanceItem> items;
        bool failed = false;
        try {
            if (branch) {
                auto fetchBranchBalanceCall = fetchBranchBalance(client, *branch);
                items = co_await fetchBranchBalanceCall;
            } else {
                auto fetchBusinessBalanceCall = fetchBusinessBalance(client);
                items = co_await fetchBusinessBalanceCall;
            }
        } catch (const std::exception& error) {
            qCWarning(lcBalanceHistory) << "balance:" << error.what();
            failed = true;
        }
        if (!self || generation != self->m_stripGeneration)
            co_return;
        self->m_stripItems = items;
        self->m_stripStatus = failed ? StripStatus::failed : StripStatus::finished;
        self->renderStrip();
    }(self, client, branch, generation);
}

void BalanceHistoryPage::renderStrip() {
    QLayout* layout = m_stripHolder->layout();
    deleteLayoutItems(*layout);
    if (m_stripStatus == StripStatus::running) {
        layout->addWidget(busyBar(m_stripHolder, QStringLiteral("stripProgress")));
        return;
    }
    if (m_stripStatus == StripStatus::failed || m_stripItems.isEmpty()) {
        layout->addWidget(plainLabel(m_cashDesk.tr.text(QStringLiteral("balance_history.empty")), m_stripHolder,
                                     QStringLiteral("stripEmpty")));
        return;
    }
    const int pageWidth = std::max(width(), 1);
    const bool wide = pageWidth > 600;
    const QSize cardSize = wide ? QSize(400, 220) : QSize(int(0.75 * pageWidth), int(0.6 * 0.75 * pageWidth));
    const int stripHeight = wide ? 260 : int(0.45 * pageWidth);

    auto* strip = new QScrollArea(m_stripHolder);
    strip->setObjectName(QStringLiteral("stripScroll"));
    strip->setFixedHeight(stripHeight);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFrameShape(QFrame::NoFrame);
    auto* row = new QWidget(strip);
    auto* cards = new QHBoxLayout(row);
    cards->setAlignment(wide ? Qt::AlignLeft : Qt::AlignHCenter);
    const QString branchId = m_branchId.value_or(QString());
    QPointer<BalanceHistoryPage> self(this);
    const std::function<void()> reload = [self] {
        if (self)
            self->reload();
    };
    for (const auto& [name, items] : groupByPayMethod(m_stripItems)) {
        cards->addWidget(
            new BalanceCard(name, items, cardSize, branchId, m_cashDesk, items.first().branchName, reload, row));
    }
    strip->setWidget(row);
    layout->addWidget(strip);
}

QCoro::Task<void> BalanceHistoryPage::fetchBalanceHistory(bool reset) {
    if (m_loadingPage) {
        // The page on its way answers the old filter; drop it and start again once it is in.
        if (reset) {
            m_resetWaiting = true;
            ++m_historyGeneration;
        }
        co_return;
    }
    m_loadingPage = true;
    if (!m_branchId && !m_branches.isEmpty()) {
        m_branchId = m_branches.first().id;
        m_branchBox->setCurrentIndex(std::max(0, m_branchBox->findData(*m_branchId)));
    }
    if (!m_branchId) {
        m_loadingPage = false;
        co_return;
    }
    if (reset) {
        m_page = 0;
        m_movements.clear();
        m_hasMore = true;
        renderMovements();
    }
    BalanceHistoryQuery query;
    query.branchId = *m_branchId;
    query.page = m_page;
    query.payMethodId = m_payMethodId;
    if (m_dateRange)
        query.dateRange = std::make_pair(queryDate(m_dateRange->first), queryDate(m_dateRange->second));
    const quint64 generation = m_historyGeneration;
    QPointer<BalanceHistoryPage> self(this);
    bool loaded = false;
    try {
        auto fetchBalanceHistoryCall = kavsar::fetchBalanceHistory(m_cashDesk.client, query);
        const QList<BalanceHistoryItem> page = co_await fetchBalanceHistoryCall;
        if (self && generation == m_historyGeneration) {
            m_movements.append(page);
            m_hasMore = page.size() == 10;
            ++m_page;
            loaded = true;
        }
    } catch (const std::exception& error) {
        qCWarning(lcBalanceHistory).noquote() << "History fetch error:" << error.what();
    }
    if (self && generation == m_historyGeneration)
        m_pageFailed = !loaded;
    if (!self)
        co_return;
    m_loadingPage = false;
    if (m_resetWaiting) {
        m_resetWaiting = false;
        fetchBalanceHistory(true);
        co_return;
    }
    renderMovements();
    if (loaded)
        loadMoreIfNeeded();
}

void BalanceHistoryPage::loadMoreIfNeeded() {
    const QScrollBar* bar = m_list->verticalScrollBar();
    if (m_hasMore && !m_loadingPage && bar->maximum() - bar->value() <= 100)
        fetchBalanceHistory(false);
}

QWidget* BalanceHistoryPage::movementRow(const BalanceHistoryItem& movement, QWidget* parent) const {
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("movementRow"));
    row->setProperty("plus", movement.plus);
    auto* layout = new QHBoxLayout(row);
    QLabel* icon = plainLabel(iconBySource(movement), row, QStringLiteral("movementIcon"));
    layout->addWidget(icon);

    auto* middle = new QVBoxLayout();
    const QString title = !movement.description.isEmpty() ? movement.description
                          : !movement.source.isEmpty()    ? movement.source
                                                       : m_cashDesk.tr.text(QStringLiteral("balance_history.unknown"));
    middle->addWidget(plainLabel(title, row, QStringLiteral("movementTitle")));
    const QString when =
        QDateTime::fromMSecsSinceEpoch(movement.date).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    middle->addWidget(
        plainLabel(movement.currency + QStringLiteral(" | ") + movement.payMethodType + QStringLiteral(" | ") + when,
                   row, QStringLiteral("movementDetails")));
    layout->addLayout(middle, 1);

    const AppNumberFormatter& formatter = m_cashDesk.formats.formatter();
    auto* right = new QVBoxLayout();
    QLabel* amount = plainLabel(
        (movement.plus ? QStringLiteral("+") : QStringLiteral("-")) + formatter.format(std::abs(movement.summa)), row,
        QStringLiteral("movementAmount"));
    right->addWidget(amount, 0, Qt::AlignRight);
    right->addWidget(
        plainLabel(
            m_cashDesk.tr.text(QStringLiteral("balance_history.total")).arg(formatter.format(movement.totalSumma)), row,
            QStringLiteral("movementTotal")),
        0, Qt::AlignRight);
    layout->addLayout(right);
    return row;
}

void BalanceHistoryPage::renderMovements() {
    auto* body = new QWidget();
    auto* rows = new QVBoxLayout(body);
    int shown = 0;
    for (const BalanceHistoryItem& movement : m_movements) {
        if (movement.summa != 0.0) {
            rows->addWidget(movementRow(movement, body));
            ++shown;
        }
    }
    // The list has ended with nothing in it: say so rather than leave an empty area.
    if (shown == 0 && !m_hasMore) {
        QLabel* empty = plainLabel(m_cashDesk.tr.text(QStringLiteral("cash_desk.no_movements")), body,
                                   QStringLiteral("movementsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        rows->addWidget(empty);
    }
    if (m_hasMore) {
        rows->addWidget(busyBar(body, QStringLiteral("moreProgress")));
    }
    rows->addStretch(1);
    m_list->setWidget(body);
}

QCoro::Task<void> BalanceHistoryPage::pickDateRange() {
    const QPointer<BalanceHistoryPage> self(this);
    const QDate today = QDate::currentDate();
    const QDate latest = QDateTime::currentDateTime().addSecs(24 * 3600).date();
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        kavsar::pickDateRange(this, QDate(2023, 1, 1), latest, m_dateRange.value_or(std::pair(today, today)));
    const std::optional<std::pair<QDate, QDate>> chosen = co_await picking;
    if (self && chosen)
        chooseDateRange(chosen->first, chosen->second);
}

}  // namespace kavsar
