#include "features/sales/instalments/nasiya_sales_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/orders/waiting_service.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/trade_payment_once.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/sales/instalments/nasiya_payment_dialog.h"
#include "features/sales/instalments/nasiya_sale_card.h"
#include "features/sales/instalments/nasiya_sms_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include <boost/json/object.hpp>

namespace kavsar::sales {

// The page's requests live as long as any of its loads still runs, so a load that ends
// after the page has gone never reaches a repository that went with it.
struct NasiyaPageRequests {
    explicit NasiyaPageRequests(ApiClient& client)
        : client(&client),
          waiting(client),
          trades(client),
          customers(client),
          payments(client.writesInDoubt(), QString::fromLatin1(TradeRepository::kTradePaymentWrites)) {}

    // A payment goes on when the page is gone, but not past the client (the application is
    // closing): what is left is neither sent nor looked for.
    void requireClient() const {
        if (!client)
            throw std::runtime_error("the client is gone");
    }

    QPointer<ApiClient> client;

    WaitingService waiting;
    TradeRepository trades;
    CustomerRepository customers;
    // The parts paid: one whose answer was lost is looked for among the sale's payments before
    // a like part goes out, from this page, the counter, or after a restart.
    WriteOnceAgainstRecords payments;
    // Parts whose answers were lost that the sale showed stored since, when a later part asked
    // it: booked, though not by the part that asked.
    struct FoundPart {
        QString tradeId;
        QString identity;
        double amount = 0.0;
    };
    QList<FoundPart> found;
};

namespace {

constexpr int kNasiyaOrdersPage = 1000;
constexpr int kNasiyaWideOverview = 720;
// Two notches of a mouse wheel: pulled that far down past the top, the list reloads.
constexpr int kNasiyaPullDistance = 240;
constexpr std::chrono::milliseconds kNasiyaMessageTime{4000};

QCoro::Task<std::optional<NasiyaTradeSnapshot>> readNasiyaSnapshot(std::shared_ptr<NasiyaPageRequests> requests,
                                                                   QString tradeId) {
    std::optional<NasiyaTradeSnapshot> snapshot;
    try {
        auto reading = requests->trades.getTradeById(tradeId);
        const TradeInfoModel sale = co_await std::move(reading);
        snapshot = NasiyaTradeSnapshot{sale.trade.totalSum, sale.trade.paidSum};
    } catch (const std::exception&) {
        snapshot.reset();
    }
    co_return snapshot;
}

// Opening a reminder's address; a launcher that fails counts as not opened.
QCoro::Task<bool> launchNasiyaUri(toolkit::channels::ChannelRegistry& channels, QUrl uri) {
    const QVariantMap arguments{{QStringLiteral("url"), uri.toString(QUrl::FullyEncoded)}};
    bool opened = false;
    try {
        auto launching =
            channels.invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                  QString::fromLatin1(platform_channels::url_launcher::kLaunch), arguments);
        const QVariant answer = co_await std::move(launching);
        opened = answer.toBool();
    } catch (const std::exception&) {
        opened = false;
    }
    co_return opened;
}

bool refusedPayment(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TradePaymentRefused&) {
        return true;
    } catch (...) {
        return false;
    }
}

QCoro::Task<NasiyaPayOutcome> payOnNasiyaPage(QPointer<NasiyaSalesPage> page, NasiyaSale sale,
                                              NasiyaInstallment installment) {
    if (!page)
        co_return NasiyaPayOutcome{};
    auto paying = page->payInstallment(std::move(sale), std::move(installment));
    const NasiyaPayOutcome outcome = co_await std::move(paying);
    co_return outcome;
}

QWidget* overviewTile(const QString& icon, const Tr& tr, const QString& titleKey, const QString& valueName,
                      QLabel*& value, QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("nasiyaOverviewTile"));
    auto* row = new QHBoxLayout(tile);
    auto* picture = iconGlyph(tile, icon, AppColors::primary, 24);
    row->addWidget(picture);
    auto* column = new QVBoxLayout;
    QLabel* title = plainLabel(QString(), tile);
    bindText(*title, tr, titleKey);
    column->addWidget(title);
    value = plainLabel(QString(), tile, valueName);
    value->setProperty("tone", QStringLiteral("plain"));
    column->addWidget(value);
    row->addLayout(column, 1);
    return tile;
}

}  // namespace

NasiyaSalesPage::NasiyaSalesPage(NasiyaSalesServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("nasiyaSalesPage"));
    auto* outer = flushColumn(this);
    m_scroll = framelessScroll(this);
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll, 1);
    auto* body = new QWidget(m_scroll);
    m_scroll->setWidget(body);
    auto* column = paddedColumn(body, 16);

    auto* header = new QHBoxLayout;
    auto* wallet = iconGlyph(body, QStringLiteral("account_balance_wallet"), AppColors::primary, 28);
    header->addWidget(wallet);
    auto* titles = new QVBoxLayout;
    const Tr& tr = m_services.tr;
    QLabel* title = plainLabel(QString(), body, QStringLiteral("nasiyaTitle"));
    bindText(*title, tr, QStringLiteral("nasiya.title"));
    title->setProperty("heading", true);
    titles->addWidget(title);
    QLabel* subtitle = plainLabel(QString(), body);
    bindText(*subtitle, tr, QStringLiteral("nasiya.subtitle"));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_refresh = new QPushButton(body);
    m_refresh->setObjectName(QStringLiteral("nasiyaRefresh"));
    bindToolTip(*m_refresh, tr, QStringLiteral("Yangilash"));
    AppStyle::setIcon(*m_refresh, QStringLiteral("refresh"), AppColors::primary, 22);
    connect(m_refresh, &QPushButton::clicked, this, &NasiyaSalesPage::refresh);
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_branchChooser = new QComboBox(body);
    m_branchChooser->setObjectName(QStringLiteral("nasiyaBranch"));
    followLanguage(*m_branchChooser, tr, [this] {
        m_branchChooser->setPlaceholderText(m_services.tr.text(QStringLiteral("nasiya.choose_branch")));
    });
    m_branchChooser->hide();
    connect(m_branchChooser, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_branches.size())
            return;
        m_selectedBranch = m_branches[index];
        redraw();
        loadSales(m_selectedBranch->id);
    });
    column->addWidget(m_branchChooser);

    m_errorBox = new QFrame(body);
    m_errorBox->setObjectName(QStringLiteral("nasiyaErrorBox"));
    auto* errorRow = new QHBoxLayout(m_errorBox);
    m_errorText = plainLabel(QString(), m_errorBox, QStringLiteral("nasiyaError"), LabelWrap::Words);
    m_errorText->setProperty("tone", QStringLiteral("bad"));
    errorRow->addWidget(m_errorText, 1);
    auto* retry = translatedButton(tr, QStringLiteral("nasiya.retry"), m_errorBox, QStringLiteral("nasiyaRetry"));
    connect(retry, &QPushButton::clicked, this, &NasiyaSalesPage::refresh);
    errorRow->addWidget(retry);
    m_errorBox->hide();
    column->addWidget(m_errorBox);

    m_loadingBox = new QProgressBar(body);
    m_loadingBox->setObjectName(QStringLiteral("nasiyaLoading"));
    static_cast<QProgressBar*>(m_loadingBox)->setRange(0, 0);
    column->addWidget(m_loadingBox);

    m_content = new QWidget(body);
    auto* content = flushColumn(m_content);
    m_overviewRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_overviewTiles << overviewTile(QStringLiteral("account_balance_wallet"), tr, QStringLiteral("nasiya.total_debt"),
                                    QStringLiteral("nasiyaOverviewDebt"), m_debtValue, m_content)
                    << overviewTile(QStringLiteral("today"), tr, QStringLiteral("nasiya.due_today"),
                                    QStringLiteral("nasiyaOverviewDueToday"), m_dueTodayValue, m_content)
                    << overviewTile(QStringLiteral("warning"), tr, QStringLiteral("nasiya.overdue"),
                                    QStringLiteral("nasiyaOverviewOverdue"), m_overdueValue, m_content);
    for (QWidget* tile : m_overviewTiles)
        m_overviewRow->addWidget(tile);
    content->addLayout(m_overviewRow);

    m_search = lineField(m_content, QStringLiteral("nasiyaSearch"), tr, QStringLiteral("nasiya.search"));
    // Qt shows the clear button only while there is text.
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_query = text;
        renderCards();
    });
    content->addWidget(m_search);

    auto* chipRow = new QHBoxLayout;
    m_chips = new QButtonGroup(this);
    const QList<std::pair<NasiyaDueFilter, QString>> chips{
        {NasiyaDueFilter::all, QStringLiteral("nasiya.filter_all")},
        {NasiyaDueFilter::today, QStringLiteral("nasiya.filter_today")},
        {NasiyaDueFilter::threeDays, QStringLiteral("nasiya.filter_three_days")},
        {NasiyaDueFilter::thisWeek, QStringLiteral("nasiya.filter_week")},
        {NasiyaDueFilter::overdue, QStringLiteral("nasiya.overdue")},
    };
    for (const auto& [filter, key] : chips) {
        auto* chip = translatedButton(tr, key, m_content, QStringLiteral("nasiyaFilterChip"));
        chip->setCheckable(true);
        chip->setChecked(filter == m_filter);
        m_chips->addButton(chip, int(filter));
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        m_filter = NasiyaDueFilter(id);
        renderCards();
    });
    content->addLayout(chipRow);
    m_cards = new QVBoxLayout;
    content->addLayout(m_cards);
    content->addStretch(1);
    column->addWidget(m_content, 1);

    m_message = plainLabel(QString(), this, QStringLiteral("nasiyaMessage"), LabelWrap::Words);
    m_message->hide();
    outer->addWidget(m_message);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(kNasiyaMessageTime);
    connect(m_messageTimer, &QTimer::timeout, m_message, &QWidget::hide);
    // The counts and the cards are drawn anew in the chosen language.
    connect(&tr, &Tr::languageChanged, this, &NasiyaSalesPage::redraw);
    connect(&m_services.formats, &NumberFormatStore::changed, this, &NasiyaSalesPage::redraw);
    redraw();
    runWhenFirstShown(*this, [this] {
        m_requests = std::make_shared<NasiyaPageRequests>(m_services.client);
        loadBranches();
    });
}

NasiyaSalesPage::~NasiyaSalesPage() = default;

bool NasiyaSalesPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched == m_scroll->viewport()) {
        const int up = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const QScrollBar* bar = m_scroll->verticalScrollBar();
        // Pulled down past the top: the sales are loaded again, once per pull.
        m_pulled = up > 0 && bar->value() <= bar->minimum() ? m_pulled + up : 0;
        if (m_pulled >= kNasiyaPullDistance) {
            m_pulled = 0;
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NasiyaSalesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverview();
}

void NasiyaSalesPage::placeOverview() {
    const bool wide = m_content->width() > kNasiyaWideOverview;
    m_overviewRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QCoro::Task<void> NasiyaSalesPage::loadBranches() {
    QPointer<NasiyaSalesPage> self(this);
    // Read now: a failure may come when the page has gone.
    const QString branchesFailed = m_services.tr.text(QStringLiteral("nasiya.branches_failed"));
    std::exception_ptr failure;
    try {
        auto reading = m_services.client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await std::move(reading);
        if (!self)
            co_return;
        m_branches = branches;
        m_selectedBranch.reset();
        if (!branches.isEmpty())
            m_selectedBranch = branches.first();
        if (branches.isEmpty()) {
            m_loading = false;
            m_error = m_services.tr.text(QStringLiteral("nasiya.no_branch"));
            redraw();
            Q_EMIT salesLoaded();
            co_return;
        }
        redraw();
        auto loading = loadSales(branches.first().id);
        co_await std::move(loading);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self || !failure)
        co_return;
    m_loading = false;
    m_error = failureText(branchesFailed, failure, m_services.tr);
    redraw();
}

QCoro::Task<void> NasiyaSalesPage::loadSales(QString branchId) {
    QPointer<NasiyaSalesPage> self(this);
    const std::shared_ptr<NasiyaPageRequests> requests = m_requests;
    if (!requests)
        co_return;
    // Loads may overlap (a branch change during a load); only the newest one is shown.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    redraw();
    const QString salesFailed = m_services.tr.text(QStringLiteral("nasiya.sales_failed"));
    std::exception_ptr failure;
    try {
        if (m_payMethods.isEmpty()) {
            QList<PayMethodModel> methods;
            try {
                auto reading = requests->trades.getPaymethods();
                methods = co_await std::move(reading);
            } catch (const std::exception&) {
                methods.clear();
            }
            if (!self)
                co_return;
            if (m_payMethods.isEmpty())
                m_payMethods = methods;
        }
        QHash<QString, QString> phones;
        try {
            auto reading = requests->customers.fetchCustomersForTrade(branchId);
            const QList<CustomerTradeModel> customers = co_await std::move(reading);
            for (const CustomerTradeModel& customer : customers)
                phones.insert(customer.id, customer.phoneNumber);
        } catch (const std::exception&) {
            phones.clear();
        }
        // Unread orders are no "no sales" and no zero debt: their failure fails the load.
        auto readingOrders = requests->waiting.fetchWaitingList(branchId, 0, kNasiyaOrdersPage);
        const QList<Waiting> orders = co_await std::move(readingOrders);
        QList<Waiting> kept;
        QStringList tradeIds;
        for (const Waiting& order : orders) {
            if (!order.isNasiya() || !order.tradeId || order.tradeId->isEmpty())
                continue;
            kept << order;
            if (!tradeIds.contains(*order.tradeId))
                tradeIds << *order.tradeId;
        }
        // Every sale is read at once; each task starts as it is made.
        std::vector<QCoro::Task<std::optional<NasiyaTradeSnapshot>>> reads;
        reads.reserve(std::size_t(tradeIds.size()));
        for (const QString& tradeId : tradeIds)
            reads.push_back(readNasiyaSnapshot(requests, tradeId));
        QHash<QString, NasiyaTradeSnapshot> snapshots;
        for (qsizetype i = 0; i < tradeIds.size(); ++i) {
            auto& reading = reads[std::size_t(i)];
            const std::optional<NasiyaTradeSnapshot> snapshot = co_await std::move(reading);
            if (snapshot)
                snapshots.insert(tradeIds[i], *snapshot);
        }
        QList<NasiyaSale> sales;
        for (const Waiting& order : kept) {
            const auto found = snapshots.constFind(*order.tradeId);
            const std::optional<NasiyaTradeSnapshot> snapshot =
                found == snapshots.cend() ? std::nullopt : std::optional<NasiyaTradeSnapshot>(*found);
            sales << buildNasiyaSale(order, snapshot, phones);
        }
        if (!self || generation != m_generation)
            co_return;
        m_sales = sales;
        m_salesBranchId = branchId;
        m_loading = false;
        redraw();
        Q_EMIT salesLoaded();
        co_return;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_error = failureText(salesFailed, failure, m_services.tr);
    redraw();
    Q_EMIT salesLoaded();
}

void NasiyaSalesPage::refresh() {
    if (m_selectedBranch)
        loadSales(m_selectedBranch->id);
}

QList<NasiyaSale> NasiyaSalesPage::visibleSales() const {
    const QDate today = m_services.today();
    QList<NasiyaSale> visible;
    for (const NasiyaSale& sale : m_sales) {
        if (nasiyaMatchesSearch(sale, m_query) && nasiyaMatchesFilter(sale, m_filter, today))
            visible << sale;
    }
    return visible;
}

void NasiyaSalesPage::redraw() {
    m_refresh->setEnabled(!m_loading);
    m_branchChooser->setVisible(m_branches.size() > 1);
    if (m_branchChooser->count() != m_branches.size()) {
        m_branchChooser->clear();
        for (const BranchModel& branch : m_branches)
            m_branchChooser->addItem(AppStyle::icon(QStringLiteral("store"), AppColors::mutedText, 16), branch.name);
    }
    int selected = -1;
    for (qsizetype i = 0; m_selectedBranch && i < m_branches.size(); ++i) {
        if (m_branches[i].id == m_selectedBranch->id)
            selected = int(i);
    }
    m_branchChooser->setCurrentIndex(selected);
    m_errorBox->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    m_loadingBox->setVisible(m_loading);
    // After a failure only the selected branch's own sales may stand under the error; a branch
    // never read shows no figures at all.
    const bool unread = m_error && m_selectedBranch && m_salesBranchId != m_selectedBranch->id;
    m_content->setVisible(!m_loading && !unread);
    const NasiyaOverview overview = nasiyaOverview(m_sales, m_services.today());
    m_debtValue->setText(nasiyaMoney(m_services.tr, m_services.formats.formatter(), overview.remainingDebt));
    m_dueTodayValue->setText(m_services.tr.text(QStringLiteral("nasiya.customers")).arg(overview.dueToday));
    m_overdueValue->setText(m_services.tr.text(QStringLiteral("nasiya.customers")).arg(overview.overdue));
    renderCards();
}

void NasiyaSalesPage::renderCards() {
    retireLayoutItems(*m_cards);
    const auto emptyBox = [this](const QString& title, const QString& line) {
        auto* box = new QFrame(m_content);
        box->setObjectName(QStringLiteral("nasiyaEmpty"));
        auto* column = new QVBoxLayout(box);
        QLabel* heading = plainLabel(title, box, QStringLiteral("nasiyaEmptyTitle"));
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
        QLabel* text = plainLabel(line, box, QStringLiteral("nasiyaEmptyLine"), LabelWrap::Words);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        m_cards->addWidget(box);
    };
    if (m_sales.isEmpty()) {
        emptyBox(m_services.tr.text(QStringLiteral("nasiya.empty_title")),
                 m_services.tr.text(QStringLiteral("nasiya.empty_line")));
        return;
    }
    const QList<NasiyaSale> visible = visibleSales();
    if (visible.isEmpty()) {
        emptyBox(m_services.tr.text(QStringLiteral("nasiya.no_match_title")),
                 m_services.tr.text(QStringLiteral("nasiya.no_match_line")));
        return;
    }
    const QDate today = m_services.today();
    for (const NasiyaSale& sale : visible) {
        NasiyaSaleCard::Actions actions;
        actions.sms = [this, sale] { smsCustomer(sale); };
        actions.call = [this, sale] { callCustomer(sale); };
        actions.schedule = [this, sale] { showSchedule(sale); };
        m_cards->addWidget(new NasiyaSaleCard(sale, today, m_services.tr, m_services.formats.formatter(),
                                              std::move(actions), m_content));
    }
}

void NasiyaSalesPage::showMessage(const QString& text) {
    m_message->hide();
    m_message->setText(text);
    m_message->show();
    m_messageTimer->start();
}

QWidget* NasiyaSalesPage::dialogParent() {
    if (m_sheet)
        return m_sheet;
    return this;
}

QCoro::Task<void> NasiyaSalesPage::showSchedule(NasiyaSale sale) {
    QPointer<NasiyaSalesPage> self(this);
    NasiyaPayHandler pay = [self](NasiyaSale paid, NasiyaInstallment installment) {
        return payOnNasiyaPage(self, std::move(paid), std::move(installment));
    };
    auto* sheet = new NasiyaScheduleSheet(std::move(sale), m_services.today(), m_services.tr,
                                          m_services.formats.formatter(), std::move(pay), this);
    sheet->setWindowModality(Qt::WindowModal);
    m_sheet = sheet;
    sheet->show();
    DialogResult closed{sheet};
    const int result = co_await closed;
    const bool stale = sheet && sheet->bookedSomething();
    if (sheet)
        sheet->deleteLater();
    if (!self)
        co_return;
    if ((result == QDialog::Accepted || stale) && m_selectedBranch)
        loadSales(m_selectedBranch->id);
}

QCoro::Task<NasiyaPayOutcome> NasiyaSalesPage::payInstallment(NasiyaSale sale, NasiyaInstallment installment) {
    QPointer<NasiyaSalesPage> self(this);
    const std::shared_ptr<NasiyaPageRequests> requests = m_requests;
    NasiyaPayOutcome outcome;
    const QString tradeId = sale.waiting.tradeId.value_or(QString()).trimmed();
    if (tradeId.isEmpty()) {
        showMessage(m_services.tr.text(QStringLiteral("nasiya.no_trade")));
        co_return outcome;
    }
    if (sale.remainingDebt() <= kNasiyaTolerance || installment.unpaidRest() <= kNasiyaTolerance) {
        showMessage(m_services.tr.text(QStringLiteral("nasiya.already_closed")));
        co_return outcome;
    }
    if (!requests)
        co_return outcome;
    if (m_payMethods.isEmpty()) {
        bool readFailed = false;
        QList<PayMethodModel> methods;
        try {
            auto reading = requests->trades.getPaymethods();
            methods = co_await std::move(reading);
        } catch (const std::exception&) {
            readFailed = true;
        }
        if (!self)
            co_return outcome;
        if (readFailed) {
            showMessage(m_services.tr.text(QStringLiteral("nasiya.methods_failed")));
            co_return outcome;
        }
        m_payMethods = methods;
        redraw();
        if (m_payMethods.isEmpty()) {
            showMessage(m_services.tr.text(QStringLiteral("nasiya.no_methods")));
            co_return outcome;
        }
    }
    auto* dialog = new NasiyaPaymentDialog(sale, installment, m_payMethods, m_services.tr,
                                           m_services.formats.formatter(), dialogParent());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    DialogResult closed{dialog};
    const int result = co_await closed;
    QList<NasiyaPaymentPart> parts;
    if (dialog) {
        parts = dialog->parts();
        dialog->deleteLater();
    }
    if (!self || result != QDialog::Accepted || parts.isEmpty())
        co_return outcome;
    // One part after another, each once the one before it was answered. The texts are read
    // now: the page may be gone when an answer comes.
    const QString paymentFailed = m_services.tr.text(QStringLiteral("nasiya.payment_failed"));
    const QString notSaved =
        paymentFailed + QStringLiteral(": ") + m_services.tr.text(QStringLiteral("nasiya.payment_not_saved"));
    const QString outcomeUnknown = m_services.tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    std::optional<QString> failure;
    for (const NasiyaPaymentPart& part : parts) {
        const boost::json::object body = nasiyaPaymentBody(part.method, part.amount);
        const QString identity = tradePaymentIdentity(tradeId, PaymentUploadModel::fromJson(body));
        WriteResult result;
        try {
            requests->requireClient();
            const std::weak_ptr<NasiyaPageRequests> kept = requests;
            auto paying = payIntoTradeOnce(requests->payments, requests->trades, tradeId, body,
                                           [kept, tradeId, identity, amount = part.amount] {
                                               if (const std::shared_ptr<NasiyaPageRequests> alive = kept.lock())
                                                   alive->found.append({tradeId, identity, amount});
                                           });
            result = co_await std::move(paying);
        } catch (...) {
            result.failure = std::current_exception();
        }
        for (const NasiyaPageRequests::FoundPart& earlier : std::exchange(requests->found, {})) {
            if (earlier.tradeId == tradeId && earlier.identity != identity)
                outcome.booked += earlier.amount;
        }
        if (result.outcome == WriteOutcome::Unknown)
            failure = outcomeUnknown;
        else if (result.outcome == WriteOutcome::Failed)
            failure = refusedPayment(result.failure) ? notSaved : failureText(paymentFailed, result.failure);
        if (failure)
            break;
        outcome.booked += part.amount;
    }
    if (!self)
        co_return outcome;
    if (failure) {
        showMessage(*failure);
        co_return outcome;
    }
    outcome.saved = true;
    showMessage(m_services.tr.text(QStringLiteral("nasiya.payment_saved")));
    co_return outcome;
}

QString NasiyaSalesPage::reachableNumber(const NasiyaSale& sale) {
    const QString number = normalizePhone(sale.phone);
    if (number.isEmpty())
        showMessage(m_services.tr.text(QStringLiteral("nasiya.no_phone")));
    return number;
}

QCoro::Task<void> NasiyaSalesPage::openOutside(QUrl uri, QString failedKey) {
    QPointer<NasiyaSalesPage> self(this);
    auto launching = launchNasiyaUri(m_services.channels, std::move(uri));
    const bool opened = co_await std::move(launching);
    if (self && !opened)
        showMessage(m_services.tr.text(failedKey));
}

QCoro::Task<void> NasiyaSalesPage::smsCustomer(NasiyaSale sale) {
    QPointer<NasiyaSalesPage> self(this);
    const QString number = reachableNumber(sale);
    if (number.isEmpty())
        co_return;
    const QDate today = m_services.today();
    auto* dialog = new NasiyaSmsDialog(sale, today, m_services.tr, this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    DialogResult closed{dialog};
    const int result = co_await closed;
    std::optional<NasiyaSmsTemplate> chosen;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = dialog->selected();
        dialog->deleteLater();
    }
    if (!self || !chosen)
        co_return;
    const QString uri = nasiyaSmsUri(number, buildSmsMessage(sale, *chosen, today));
    auto opening =
        openOutside(QUrl::fromEncoded(uri.toLatin1(), QUrl::StrictMode), QStringLiteral("nasiya.sms_failed"));
    co_await std::move(opening);
}

QCoro::Task<void> NasiyaSalesPage::callCustomer(NasiyaSale sale) {
    const QString number = reachableNumber(sale);
    if (number.isEmpty())
        co_return;
    QUrl uri;
    uri.setScheme(QStringLiteral("tel"));
    uri.setPath(number);
    auto opening = openOutside(std::move(uri), QStringLiteral("nasiya.call_failed"));
    co_await std::move(opening);
}

}  // namespace kavsar::sales
