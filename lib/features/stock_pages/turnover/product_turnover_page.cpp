#include "features/stock_pages/turnover/product_turnover_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "features/stock_pages/models/stock_values.h"
#include "features/stock_pages/widgets/report_page_parts.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::stock_pages {

namespace {

Q_LOGGING_CATEGORY(lcTurnoverPage, "kavsar.stock_pages.turnover.page")

QVBoxLayout* scrolledColumn(QTabWidget* tabs, const QString& name) {
    QScrollArea* scroll = framelessScroll(tabs, name);
    auto* content = new QWidget(scroll);
    auto* column = paddedColumn(content, 8, 8);
    scroll->setWidget(content);
    return column;
}

// A card of one line: the icon in a tinted circle, the lines of text, the sum at the right.
QFrame* turnoverCard(QWidget* parent, const QString& icon, const QColor& tint, QVBoxLayout** lines) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("turnoverCard"));
    auto* row = insetRow(card, {12, 10, 12, 10});
    auto* circle = new QLabel(card);
    circle->setFixedSize(40, 40);
    circle->setAlignment(Qt::AlignCenter);
    circle->setObjectName(QStringLiteral("turnoverCircle"));
    // The sheet lays a light tint of the icon's colour behind it.
    circle->setProperty("tint", tintKey(tint));
    circle->setPixmap(AppStyle::icon(icon, tint, 22).pixmap(22, 22));
    row->addWidget(circle, 0, Qt::AlignTop);
    *lines = new QVBoxLayout;
    (*lines)->setSpacing(2);
    row->addLayout(*lines, 1);
    return card;
}

void addSum(QFrame* card, const QString& caption, const QString& sum, const QColor& color) {
    auto* column = new QVBoxLayout;
    column->addWidget(reportLabel(card, QStringLiteral("turnoverSumCaption"), caption, 11, false, AppColors::mutedText),
                      0, Qt::AlignRight);
    column->addWidget(reportLabel(card, QStringLiteral("turnoverSum"), sum, 15, true, color), 0, Qt::AlignRight);
    static_cast<QHBoxLayout*>(card->layout())->addLayout(column);
}

// The short text of a real number, always with a decimal point: 2.0, 1.5.
QString turnoverQuantity(double quantity) {
    return shortestDecimal(quantity);
}

}  // namespace

std::pair<qint64, qint64> dayPeriod(const QDate& day) {
    const QDateTime start(day, QTime(0, 0, 0));
    const QDateTime end(day, QTime(23, 59, 59));
    return {start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()};
}

QString turnoverMoney(double amount) {
    if (!std::isfinite(amount))
        amount = 0;
    QString digits = fixedHalfAway(amount, 3);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QChar(0x00A0));
    QString text = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        text += u',' + fraction;
    return text;
}

QString turnoverDate(qint64 epochMilliseconds) {
    if (epochMilliseconds == 0)
        return QStringLiteral("-");
    return QDateTime::fromMSecsSinceEpoch(epochMilliseconds).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

ProductTurnoverPage::ProductTurnoverPage(ApiClient& client, const Tr& tr, Clock now, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_service(client), m_selected(now()) {
    setObjectName(QStringLiteral("productTurnoverPage"));
    auto* layout = insetColumn(this, {16, 12, 16, 12});
    auto* bar = new QHBoxLayout;
    m_title = reportLabel(this, QStringLiteral("turnoverTitle"), {}, 20, true);
    bar->addWidget(m_title, 1);
    auto* calendar = new QPushButton(this);
    calendar->setObjectName(QStringLiteral("turnoverPickDay"));
    calendar->setFlat(true);
    AppStyle::setIcon(*calendar, QStringLiteral("calendar_today"), AppColors::blue, 22);
    bindToolTip(*calendar, tr, QStringLiteral("Sanani tanlash"));
    connect(calendar, &QPushButton::clicked, this, &ProductTurnoverPage::selectDate);
    bar->addWidget(calendar);
    layout->addLayout(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("turnoverBusy")));
    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("turnoverTabs"));
    m_soldColumn = scrolledColumn(m_tabs, QStringLiteral("turnoverSold"));
    m_returnedColumn = scrolledColumn(m_tabs, QStringLiteral("turnoverReturned"));
    m_tabs->addTab(m_soldColumn->parentWidget()->parentWidget()->parentWidget(),
                   AppStyle::icon(QStringLiteral("shopping_cart"), AppColors::blue, 18), QString());
    m_tabs->addTab(m_returnedColumn->parentWidget()->parentWidget()->parentWidget(),
                   AppStyle::icon(QStringLiteral("assignment_return"), QColor(0xF5, 0x7C, 0x00), 18), QString());
    m_body->addWidget(m_tabs);
    layout->addWidget(m_body, 1);
    followLanguage(*this, tr, [this] { render(); });
    fetchData();
}

void ProductTurnoverPage::chooseDay(const QDate& day) {
    const QDateTime picked(day, QTime(0, 0));
    if (picked == m_selected)
        return;
    m_selected = picked;
    render();
    fetchData();
}

void ProductTurnoverPage::selectDate() {
    [](QPointer<ProductTurnoverPage> self, QDate initial) -> QCoro::Task<void> {
        auto picking = pickDay(self, QDate(2020, 1, 1), QDate(2050, 1, 1), initial,
                               {QStringLiteral("turnoverDayPicker"), QStringLiteral("turnoverDayCalendar"), {}});
        const std::optional<QDate> picked = co_await std::move(picking);
        if (self && picked)
            self->chooseDay(*picked);
    }(QPointer(this), m_selected.date());
}

void ProductTurnoverPage::fetchData() {
    const int generation = ++m_generation;
    m_loading = true;
    render();
    [](QPointer<ProductTurnoverPage> self, ApiClient& client, ProductTurnoverService* service, QDate day,
       int generation) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            auto readingBranches = client.userStorage().fetchBranches();
            const QList<BranchModel> branches = co_await std::move(readingBranches);
            if (!self)
                co_return;
            const std::optional<QString> branchId =
                branches.isEmpty() ? std::nullopt : std::optional(branches.first().id);
            const auto [start, end] = dayPeriod(day);
            auto selling = service->fetchSoldProducts(kBusinessIdSlot, branchId, start, end);
            QList<SoldProductModel> sold = co_await std::move(selling);
            if (!self)
                co_return;
            auto returning = service->fetchReturnedProducts(kBusinessIdSlot, branchId, start, end);
            QList<returns::ReturnedProductModel> returned = co_await std::move(returning);
            // A day picked meanwhile has its own load: this one's lines belong to another day.
            if (!self || self->m_generation != generation)
                co_return;
            self->m_sold = std::move(sold);
            self->m_returned = std::move(returned);
        } catch (const std::exception& error) {
            qCWarning(lcTurnoverPage).noquote()
                << QStringLiteral("Maxsulot aylanmasini yuklashda xato: ") + QString::fromUtf8(error.what());
            failure = std::current_exception();
        }
        if (!self || self->m_generation != generation)
            co_return;
        // Lines that could not be read are told, never shown as a day without sales.
        self->m_failure = failure;
        if (failure) {
            self->m_sold.clear();
            self->m_returned.clear();
        }
        self->m_loading = false;
        self->render();
    }(QPointer(this), m_client, &m_service, m_selected.date(), generation);
}

void ProductTurnoverPage::render() {
    m_title->setText(m_tr.text(QStringLiteral("Maxsulot aylanmasi (")) +
                     m_selected.toString(QStringLiteral("dd.MM.yyyy")) + u')');
    m_tabs->setTabText(0, m_tr.text(QStringLiteral("stock_pages.sold")));
    m_tabs->setTabText(1, m_tr.text(QStringLiteral("stock_pages.returned")));
    m_failureView =
        replaceLoadFailure(m_failureView, *m_body, m_tr, m_loading ? nullptr : m_failure, [this] { fetchData(); });
    if (m_failureView) {
        m_body->setCurrentWidget(m_failureView);
        return;
    }
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    if (m_loading)
        return;
    buildSoldTab();
    buildReturnedTab();
}

void ProductTurnoverPage::buildSoldTab() {
    retireLayoutItems(*m_soldColumn);
    QWidget* content = m_soldColumn->parentWidget();
    if (m_sold.isEmpty()) {
        m_soldColumn->addWidget(reportLabel(content, QStringLiteral("turnoverSoldEmpty"),
                                            m_tr.text(QStringLiteral("Tanlangan sanada sotilgan mahsulotlar yo'q")), 14,
                                            false, AppColors::mutedText),
                                1, Qt::AlignCenter);
        return;
    }
    for (const SoldProductModel& line : m_sold) {
        QVBoxLayout* lines = nullptr;
        QFrame* card = turnoverCard(content, QStringLiteral("inventory_2"), AppColors::blue, &lines);
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverProduct"), line.productName, 15, true));
        lines->addWidget(reportLabel(
            card, QStringLiteral("turnoverSoldLine"),
            m_tr.text(QStringLiteral("stock_pages.quantity_prefix")) + turnoverQuantity(line.quantity) +
                m_tr.text(QStringLiteral("stock_pages.pieces_receipt")) + line.invoice.value_or(QStringLiteral("-")),
            13, false));
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverDate"), turnoverDate(line.date), 11, false,
                                     AppColors::mutedText));
        addSum(card, m_tr.text(QStringLiteral("stock_pages.total")), turnoverMoney(line.totalSalePrice),
               QColor(0x2E, 0x7D, 0x32));
        m_soldColumn->addWidget(card);
    }
    m_soldColumn->addStretch(1);
}

void ProductTurnoverPage::buildReturnedTab() {
    retireLayoutItems(*m_returnedColumn);
    QWidget* content = m_returnedColumn->parentWidget();
    if (m_returned.isEmpty()) {
        m_returnedColumn->addWidget(
            reportLabel(content, QStringLiteral("turnoverReturnedEmpty"),
                        m_tr.text(QStringLiteral("Tanlangan sanada qaytarilgan mahsulotlar yo'q")), 14, false,
                        AppColors::mutedText),
            1, Qt::AlignCenter);
        return;
    }
    for (const returns::ReturnedProductModel& line : m_returned) {
        QVBoxLayout* lines = nullptr;
        QFrame* card = turnoverCard(content, QStringLiteral("assignment_return"), QColor(0xF5, 0x7C, 0x00), &lines);
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverProduct"), line.productName, 15, true));
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverReturnedLine"),
                                     m_tr.text(QStringLiteral("Qaytarildi: ")) +
                                         turnoverQuantity(line.returnedQuantity) +
                                         m_tr.text(QStringLiteral("stock_pages.pieces")),
                                     13, false, QColor(0xD3, 0x2F, 0x2F)));
        if (line.reason && !line.reason->isEmpty())
            lines->addWidget(reportLabel(card, QStringLiteral("turnoverReason"),
                                         m_tr.text(QStringLiteral("stock_pages.reason_prefix")) + *line.reason, 12,
                                         false, AppColors::text, true));
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverDate"),
                                     m_tr.text(QStringLiteral("stock_pages.date_prefix")) + turnoverDate(line.date), 11,
                                     false, AppColors::mutedText));
        lines->addWidget(reportLabel(card, QStringLiteral("turnoverCashier"),
                                     m_tr.text(QStringLiteral("stock_pages.employee_prefix")) + line.cashierName, 11,
                                     false, QColor(0x54, 0x6E, 0x7A)));
        addSum(card, m_tr.text(QStringLiteral("Qaytarilgan pul")), turnoverMoney(line.returnTotalSum),
               QColor(0xE6, 0x51, 0x00));
        m_returnedColumn->addWidget(card);
    }
    m_returnedColumn->addStretch(1);
}

}  // namespace kavsar::stock_pages
