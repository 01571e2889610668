#include "features/returns/returned_products_history_page.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_transport.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavsar::returns {

namespace {

constexpr int kHistorySearchPause = 350;
constexpr int kHistoryMoreDistance = 220;

enum HistoryView { HistoryList, HistoryEmpty };

QString employeeOf(const QString& first, const QString& last) {
    return (first + u' ' + last).trimmed();
}

void addLines(const Tr& tr, const AppNumberFormatter& money, QTreeWidgetItem* parent,
              const QList<ReturnedProductItem>& items) {
    for (const ReturnedProductItem& item : items) {
        QString text = item.productName;
        if (!item.barcode.isEmpty())
            text += u'\n' + tr.text(QStringLiteral("returned_history.barcode")).arg(item.barcode);
        text += u'\n' + tr.text(QStringLiteral("returned_history.quantity"))
                            .arg(catalogue::decimalText(item.quantity), returnedMoney(tr, money, item.unitPrice));
        if (item.reason && !item.reason->isEmpty())
            text += u'\n' + tr.text(QStringLiteral("returned_history.reason")).arg(*item.reason);
        auto* line = new QTreeWidgetItem(parent, {text, returnedMoney(tr, money, item.totalSum)});
        line->setForeground(1, QColor(0xD3, 0x2F, 0x2F));
    }
}

}  // namespace

QString ReturnedProductsHistoryPage::normalizeSearch(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(u'\t');
    return text.trimmed();
}

ReturnedProductsHistoryPage::ReturnedProductsHistoryPage(ApiClient& client, sales::ReceiptServices receipts,
                                                         const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent),
      m_service(std::make_unique<ReturnedProductService>(client)),
      m_receipts(receipts),
      m_formats(formats),
      m_searchTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("returnedProductsHistoryPage"));
    auto* layout = new QVBoxLayout(this);
    const Tr& tr = m_receipts.tr;
    QLabel* title = translatedLabel(tr, QStringLiteral("returned_history.title"), this, QString());
    title->setObjectName(QStringLiteral("returnedHistoryTitle"));
    layout->addWidget(title);
    m_field = lineField(this, QStringLiteral("returnedHistorySearch"), tr, QStringLiteral("returned_history.search"));
    m_field->addAction(AppStyle::icon(QStringLiteral("qr_code_scanner"), AppColors::mutedText, 18),
                       QLineEdit::LeadingPosition);
    m_field->setClearButtonEnabled(true);
    layout->addWidget(m_field);
    m_body = new QStackedWidget(this);
    m_tree = new QTreeWidget(m_body);
    m_tree->setObjectName(QStringLiteral("returnedHistoryDays"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderHidden(true);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The print buttons sit in the last column as widgets, which sizing to the contents does not
    // count: the column is as wide as a button.
    m_tree->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    m_tree->setColumnWidth(2, 40);
    auto* empty = new QWidget(m_body);
    auto* emptyLayout = new QVBoxLayout(empty);
    m_emptyText = plainLabel(QString(), empty, QStringLiteral("returnedHistoryEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_retry = new QPushButton(empty);
    m_retry->setObjectName(QStringLiteral("returnedHistoryRetry"));
    AppStyle::setIcon(*m_retry, QStringLiteral("refresh"), AppColors::white, 18);
    bindText(*m_retry, tr, QStringLiteral("returned_history.retry"));
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addWidget(m_retry, 0, Qt::AlignCenter);
    emptyLayout->addStretch(1);
    m_body->addWidget(m_tree);
    m_body->addWidget(empty);
    layout->addWidget(m_body, 1);

    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kHistorySearchPause);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_searchTimer->stop();
            applySearch(QString());
            return;
        }
        m_searchTimer->start();
    });
    connect(m_searchTimer, &QTimer::timeout, this, [this] { applySearch(normalizeSearch(m_field->text())); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        m_searchTimer->stop();
        applySearch(normalizeSearch(m_field->text()));
    });
    connect(m_retry, &QPushButton::clicked, this, &ReturnedProductsHistoryPage::refresh);
    QScrollBar* bar = m_tree->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (m_loading || value < bar->maximum() - kHistoryMoreDistance || m_page >= m_totalPages - 1)
            return;
        ++m_page;
        loadData();
    });
    m_field->setFocus();
    // The days already read are drawn again in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &ReturnedProductsHistoryPage::render);
    connect(&formats, &NumberFormatStore::changed, this, &ReturnedProductsHistoryPage::render);
    render();
    loadData();
}

ReturnedProductsHistoryPage::~ReturnedProductsHistoryPage() = default;

void ReturnedProductsHistoryPage::refresh() {
    m_days.clear();
    m_page = 0;
    m_totalPages = 1;
    m_failed = false;
    loadData();
}

void ReturnedProductsHistoryPage::applySearch(const QString& text) {
    m_field->setFocus();
    if (text == m_search)
        return;
    m_search = text;
    refresh();
}

void ReturnedProductsHistoryPage::loadData() {
    const int generation = ++m_generation;
    const int page = m_page;
    m_loading = true;
    render();
    QPointer<ReturnedProductsHistoryPage> self(this);
    [](QPointer<ReturnedProductsHistoryPage> self, ReturnedProductService* service, int generation, int page,
       QString search) -> QCoro::Task<void> {
        QCoro::Task<std::optional<ReturnedHistoryPage>> asking = service->fetchReturnedProductsHistory(page, search);
        const std::optional<ReturnedHistoryPage> answer = co_await asking;
        // A newer load (a search, a refresh) owns the page.
        if (!self || generation != self->m_generation)
            co_return;
        self->m_loading = false;
        if (!answer) {
            // The failed page is asked for again by the next scroll to the end.
            if (page > 0)
                --self->m_page;
            self->m_failed = true;
        } else {
            if (page == 0)
                self->m_days = answer->days;
            else
                self->m_days.append(answer->days);
            self->m_totalPages = answer->totalPages;
            self->m_failed = false;
        }
        self->render();
    }(self, m_service.get(), generation, page, m_search);
}

QCoro::Task<void> ReturnedProductsHistoryPage::printBatch(ReturnedProductBatch batch) {
    if (batch.branchId.isEmpty() || batch.items.isEmpty()) {
        AppNotice::show(this, m_receipts.tr.text(QStringLiteral("returned_history.incomplete")),
                        std::chrono::seconds(4));
        co_return;
    }
    QList<QVariantMap> lines;
    for (const ReturnedProductItem& item : batch.items)
        lines << QVariantMap{{QStringLiteral("productName"), item.productName},
                             {QStringLiteral("quantity"), item.quantity},
                             {QStringLiteral("unitPrice"), item.unitPrice},
                             {QStringLiteral("totalSum"), item.totalSum},
                             {QStringLiteral("reason"), item.reason.value_or(QString())},
                             {QStringLiteral("invoice"), item.invoice.value_or(QString())}};
    QPointer<ReturnedProductsHistoryPage> self(this);
    std::exception_ptr failure;
    try {
        auto printing = sales::generateReturnedProductsBatchReceipt(
            m_receipts, batch.branchId, batch.branchName, batch.createdAt, lines,
            employeeOf(batch.firstName, batch.lastName), batch.totalSum);
        co_await std::move(printing);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (self && failure)
        AppNotice::show(self,
                        self->m_receipts.tr.text(QStringLiteral("returned_history.receipt_failed"))
                            .arg(shownPrinterReason(failure, self->m_receipts.tr)),
                        std::chrono::seconds(4));
}

void ReturnedProductsHistoryPage::render() {
    const Tr& tr = m_receipts.tr;
    const AppNumberFormatter& money = m_formats.formatter();
    if (m_days.isEmpty()) {
        m_body->setCurrentIndex(m_loading ? HistoryList : HistoryEmpty);
        m_tree->clear();
        m_emptyText->setText(tr.text(m_failed              ? QStringLiteral("returned_history.load_failed")
                                     : !m_search.isEmpty() ? QStringLiteral("returned_history.not_found")
                                                           : QStringLiteral("returned_history.empty")));
        m_retry->setVisible(m_failed);
        return;
    }
    m_body->setCurrentIndex(HistoryList);
    m_tree->clear();
    for (const ReturnedProductDay& day : m_days) {
        auto* card = new QTreeWidgetItem(m_tree, {day.date, returnedMoney(tr, money, day.dailyTotalSum)});
        card->setForeground(1, QColor(0xD3, 0x2F, 0x2F));
        if (!day.groups.isEmpty()) {
            for (const ReturnedProductBatch& batch : day.groups) {
                const QString employee = employeeOf(batch.firstName, batch.lastName);
                auto* row = new QTreeWidgetItem(
                    card, {tr.text(batch.isBulk() ? QStringLiteral("returned_history.bulk")
                                                  : QStringLiteral("returned_history.single")) +
                           u'\n' +
                           tr.text(QStringLiteral("returned_history.batch_line_forms.") +
                                   pluralForm(tr.language(), batch.items.size()))
                               .arg(employee.isEmpty() ? tr.text(QStringLiteral("returned_history.unknown_employee"))
                                                       : employee,
                                    QString::number(batch.items.size()), returnedMoney(tr, money, batch.totalSum))});
                row->setForeground(0, batch.isBulk() ? QColor(0xEF, 0x6C, 0x00) : QColor(0x61, 0x61, 0x61));
                row->setIcon(0,
                             AppStyle::icon(QStringLiteral("assignment_return"),
                                            batch.isBulk() ? QColor(0xF5, 0x7C, 0x00) : QColor(0x9E, 0x9E, 0x9E), 20));
                auto* print = new QToolButton(m_tree);
                print->setObjectName(QStringLiteral("returnedHistoryPrintBatch"));
                print->setToolTip(tr.text(QStringLiteral("returned_history.print")));
                print->setIcon(AppStyle::icon(QStringLiteral("print"), AppColors::mutedText, 20));
                print->setAutoRaise(true);
                connect(print, &QToolButton::clicked, this, [this, batch] { printBatch(batch); });
                m_tree->setItemWidget(row, 2, print);
                addLines(tr, money, row, batch.items);
            }
        } else {
            for (const ReturnedProductUser& user : day.users) {
                auto* row = new QTreeWidgetItem(card, {user.firstName + u' ' + user.lastName + u'\n' +
                                                       tr.text(QStringLiteral("returned_history.user_total"))
                                                           .arg(returnedMoney(tr, money, user.userTotalSum))});
                addLines(tr, money, row, user.items);
            }
        }
        card->setExpanded(true);
    }
    if (m_loading)
        new QTreeWidgetItem(m_tree, {QStringLiteral("…")});
}

}  // namespace kavsar::returns
