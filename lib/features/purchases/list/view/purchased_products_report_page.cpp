#include "features/purchases/list/view/purchased_products_report_page.h"
#include "core/records/chosen_id.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/purchase_repository.h"
#include "core/translation/tr.h"
#include "features/purchases/detail/purchase_info_dialog.h"
#include "features/purchases/list/widgets/purchase_filter_bar.h"
#include "kit/style/app_style.h"
#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/sub_line_delegate.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/object_lists.h"
#include "toolkit/json/scalar_values.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <array>
#include <numeric>

namespace kavsar::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchasedProducts, "kavsar.purchase.report")

// A value as received, without number formatting; empty when missing.
QString reportRaw(const boost::json::object& row, const char* key) {
    return toolkit::json::valueText(row.if_contains(key), 15);
}

QString reportOrDash(const boost::json::object& row, const char* key) {
    const QString text = reportRaw(row, key);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

bool reportFlag(const boost::json::object& row, const char* key) {
    const boost::json::value* value = row.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

// A price read from its text; a missing or unreadable value is 0.
double reportNumber(const boost::json::object& row, const char* key) {
    return parseNumber(reportRaw(row, key)).value_or(0.0);
}

// The columns share the table's width as small, medium and large ones; below the least width
// they keep it and the table scrolls sideways.
class PurchasedProductsTable : public QTableWidget {
public:
    static constexpr int kLeastWidth = 1000;

    PurchasedProductsTable(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {}

    // The style draws the titles heavier than the header's font measures them, so a long one
    // would be clipped at both ends; each is cut to its column here, in the drawn weight, with
    // the whole title in its tooltip.
    void setTitles(QStringList titles) {
        m_titles = std::move(titles);
        setHorizontalHeaderLabels(m_titles);
        fitTitles();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTableWidget::resizeEvent(event);
        // Invoice, branch, supplier, product, quantity, prices, date, action.
        static constexpr std::array<int, 8> kShares{2, 2, 3, 4, 2, 4, 2, 2};
        const int shareSum = std::accumulate(kShares.begin(), kShares.end(), 0);
        const int room = qMax(viewport()->width(), kLeastWidth - 2 * frameWidth());
        int used = 0;
        for (int column = 0; column < columnCount() && column < int(kShares.size()); ++column) {
            const int width = column + 1 == columnCount() ? room - used : room * kShares[column] / shareSum;
            horizontalHeader()->resizeSection(column, width);
            used += width;
        }
        fitTitles();
    }

private:
    static constexpr int kTitlePadding = 20;  // the style's section padding, both sides

    void fitTitles() {
        QFont drawn = horizontalHeader()->font();
        drawn.setWeight(QFont::DemiBold);
        const QFontMetrics metrics(drawn);
        for (int column = 0; column < m_titles.size() && column < columnCount(); ++column) {
            QTableWidgetItem* title = horizontalHeaderItem(column);
            if (!title)
                continue;
            const int room = qMax(horizontalHeader()->sectionSize(column) - kTitlePadding, 0);
            title->setText(metrics.elidedText(m_titles[column], Qt::ElideRight, room));
            title->setToolTip(m_titles[column]);
        }
    }

    QStringList m_titles;
};

QLabel* reportCellLabel(const QString& text, QWidget* parent, const char* objectName) {
    auto* label = plainLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

// The two price lines with the markup badge beside them.
QWidget* reportPriceCell(const boost::json::object& row, const Tr& tr) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("purchasedProductsPrices"));
    auto* across = insetRow(cell, {6, 0, 6, 0}, 8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addStretch();
    lines->addWidget(reportCellLabel(purchasedProductBuyLine(row, tr), cell, "purchasedProductsBuy"));
    lines->addWidget(reportCellLabel(purchasedProductSaleLine(row, tr), cell, "purchasedProductsSale"));
    lines->addStretch();
    across->addLayout(lines);
    across->addWidget(reportCellLabel(purchasedProductMargin(row), cell, "purchasedProductsMargin"), 0,
                      Qt::AlignVCenter);
    across->addStretch();
    return cell;
}

}  // namespace

QString purchasedProductDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return QStringLiteral("-");
    auto shown = [](const QDateTime& moment) { return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")); };
    if (value->is_int64())
        return shown(QDateTime::fromMSecsSinceEpoch(value->get_int64()));
    if (value->is_uint64())
        return shown(QDateTime::fromMSecsSinceEpoch(qint64(value->get_uint64())));
    if (!value->is_string())
        return QString::fromStdString(boost::json::serialize(*value));
    const QString text = QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    bool isInteger = false;
    const qint64 millis = text.toLongLong(&isInteger);
    if (isInteger)
        return shown(QDateTime::fromMSecsSinceEpoch(millis));
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            return day.toString(QStringLiteral("dd.MM.yyyy"));
        return text;
    }
    return shown(moment);
}

QString purchasedProductBuyLine(const boost::json::object& row, const Tr& tr) {
    return tr.text(QStringLiteral("Olish")) + QStringLiteral(": ") +
           (reportFlag(row, "buyPriceDollarCheck") ? QStringLiteral("$") + reportRaw(row, "buyPriceDollar")
                                                   : reportRaw(row, "buyPrice"));
}

QString purchasedProductSaleLine(const boost::json::object& row, const Tr& tr) {
    return tr.text(QStringLiteral("Sotish")) + QStringLiteral(": ") +
           (reportFlag(row, "salePriceDollarCheck") ? QStringLiteral("$") + reportRaw(row, "salePriceDollar")
                                                    : reportRaw(row, "salePrice"));
}

QString purchasedProductPrices(const boost::json::object& row, const Tr& tr) {
    return purchasedProductBuyLine(row, tr) + u'\n' + purchasedProductSaleLine(row, tr);
}

QString purchasedProductMargin(const boost::json::object& row) {
    return purchaseLineMargin(reportNumber(row, "buyPrice"), reportNumber(row, "salePrice"));
}

PurchasedProductsReportPage::PurchasedProductsReportPage(PurchaseServices services, FetchPurchasesBloc* filters,
                                                         QWidget* parent)
    : QWidget(parent), m_services(services), m_filters(filters) {
    setObjectName(QStringLiteral("purchasedProductsReportPage"));
    // The page stands on white, drawn by the style sheet.
    setAttribute(Qt::WA_StyledBackground);
    if (!m_filters) {
        m_ownFilters = std::make_unique<FetchPurchasesBloc>(services.purchases, services.users);
        m_filters = m_ownFilters.get();
        m_filters->add(fetch_purchases_event::DataLoaded{});
    }
    const Tr& tr = services.tr;
    auto* layout = paddedColumn(this, 12);
    QLabel* title = translatedLabel(tr, QStringLiteral("Mahsulotlar hisoboti"), this, QString());
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto* searchRow = new QHBoxLayout;
    m_search =
        lineField(this, QStringLiteral("purchasedProductsSearch"), tr, QStringLiteral("Mahsulot nomi yoki barkod..."));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), Qt::gray, 18), QLineEdit::LeadingPosition);
    searchRow->addWidget(m_search, 1);
    // The clear button stands at the field's end, inside its border.
    m_clear = iconButton(m_search, QStringLiteral("purchasedProductsClear"), tr, QStringLiteral("Tozalash"),
                         QStringLiteral("clear"), Qt::gray, 18);
    m_clear->hide();
    auto* inField = insetRow(m_search, {0, 0, 6, 0});
    inField->addStretch();
    inField->addWidget(m_clear);
    m_search->setTextMargins(0, 0, 26, 0);
    m_filterToggle = iconButton(this, QStringLiteral("purchasedProductsFilterToggle"), tr, QStringLiteral("Filtr"),
                                QStringLiteral("filter_list"), QColor(0x15, 0x65, 0xc0), 20);
    m_filterToggle->setFixedSize(44, 44);
    searchRow->addWidget(m_filterToggle);
    layout->addLayout(searchRow);

    // 10 under the search row, a light grey box of the filters.
    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("purchasedProductsFilters"));
    auto* panelPlace = insetColumn(m_filterPanel, {0, 10, 0, 0});
    auto* filterBox = new QFrame(m_filterPanel);
    filterBox->setObjectName(QStringLiteral("purchasedProductsFilterBox"));
    panelPlace->addWidget(filterBox);
    auto* panel = paddedColumn(filterBox, 12, 8);
    m_filterBar =
        new PurchaseFilterBar(*m_filters, tr, {QStringLiteral("purchasedProducts"), false, Qt::Vertical}, filterBox);
    panel->addWidget(m_filterBar);
    m_filterPanel->hide();
    layout->addWidget(m_filterPanel);
    connect(m_filterToggle, &QPushButton::clicked, this, [this] {
        const bool show = m_filterPanel->isHidden();
        m_filterPanel->setVisible(show);
        AppStyle::setIcon(*m_filterToggle, show ? QStringLiteral("filter_list_off") : QStringLiteral("filter_list"),
                          QColor(0x15, 0x65, 0xc0), 20);
    });

    layout->addSpacing(15);
    m_table = new PurchasedProductsTable(8, this);
    m_table->setObjectName(QStringLiteral("purchasedProductsTable"));
    // The heading polishes itself while the table is made, before the table has its name;
    // polished again, it takes the light blue of the named rule.
    QHeaderView* heading = m_table->horizontalHeader();
    repolish(*heading);
    m_table->setItemDelegateForColumn(3, new SubLineDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(85);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_message = plainLabel(QString(), this, QStringLiteral("purchasedProductsMessage"), LabelWrap::Words);
    m_message->setAlignment(Qt::AlignCenter);
    m_rowsArea = new QStackedLayout;
    m_rowsArea->addWidget(m_table);
    m_rowsArea->addWidget(m_message);
    layout->addLayout(m_rowsArea, 1);
    auto* pager = new QHBoxLayout;
    m_status = plainLabel(QString(), this, QStringLiteral("purchasedProductsStatus"));
    pager->addWidget(m_status, 1);
    m_previous = new QPushButton(QStringLiteral("‹"), this);
    m_previous->setObjectName(QStringLiteral("purchasedProductsPrevious"));
    bindToolTip(*m_previous, tr, QStringLiteral("Oldingi sahifa"));
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    m_next = new QPushButton(QStringLiteral("›"), this);
    m_next->setObjectName(QStringLiteral("purchasedProductsNext"));
    bindToolTip(*m_next, tr, QStringLiteral("Keyingi sahifa"));
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    pager->addWidget(m_previous);
    pager->addWidget(m_next);
    layout->addLayout(pager);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        m_debouncer.run([this] {
            m_query.search = m_search->text();
            reload();
        });
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        {
            const QSignalBlocker quiet(m_search);
            m_search->clear();
        }
        m_clear->hide();
        m_debouncer.dispose();
        m_query.search = QString();
        reload();
    });
    connect(m_filters, &toolkit::bloc::BlocBase::stateChanged, this, &PurchasedProductsReportPage::onFilters);
    followLanguage(*this, tr, [this] { applyTexts(); });
    onFilters();
    reload();
}

void PurchasedProductsReportPage::applyTexts() {
    const Tr& tr = m_services.tr;
    QStringList titles;
    for (const char* key : {"invoice", "Filial", "Taminotchi", "Mahsulot", "Miqdor", "Narxlar / Marja", "Sana", "Amal"})
        titles.append(tr.text(QString::fromUtf8(key)));
    static_cast<PurchasedProductsTable*>(m_table)->setTitles(titles);
    if (m_loading)
        m_status->setText(tr.text(QStringLiteral("Yuklanmoqda...")));
    if (!m_messageKey.isEmpty())
        m_message->setText(tr.text(m_messageKey));
    fillRows(m_rows);
}

PurchasedProductsReportPage::~PurchasedProductsReportPage() {
    m_debouncer.dispose();
    if (m_ownFilters)
        m_ownFilters->close();
}

void PurchasedProductsReportPage::onFilters() {
    const FetchPurchasesState state = m_filters->state();
    m_filterBar->render(state);
    const bool first = !m_seenFilters;
    const bool changed = !first && (m_seenFilters->branch != state.branch ||
                                    m_seenFilters->supplier != state.supplier || m_seenFilters->date != state.date);
    m_seenFilters = state;
    // The report starts without the list's selections and follows them from their next change.
    if (!changed)
        return;
    m_query.branchId = chosenId(state.branch);
    m_query.supplierId = chosenId(state.supplier);
    m_query.startDate = state.date;
    reload();
}

void PurchasedProductsReportPage::reload() {
    showPage(0);
}

void PurchasedProductsReportPage::showPage(int page) {
    if (page < 0)
        return;
    loadPage(page);
}

QCoro::Task<void> PurchasedProductsReportPage::loadPage(int page) {
    const QPointer<PurchasedProductsReportPage> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    m_status->setText(m_services.tr.text(QStringLiteral("Yuklanmoqda...")));
    PurchasedProductsQuery query;
    query.branchId = m_query.branchId;
    query.page = page;
    query.search = m_query.search;
    query.size = kPageSize;
    query.startDate = m_query.startDate;
    query.supplierId = m_query.supplierId;
    QString failure;
    try {
        QCoro::Task<boost::json::object> read = m_services.purchases.fetchPurchasedProductsReport(query);
        const boost::json::object answer = co_await read;
        if (!self || generation != m_generation)
            co_return;
        const QList<boost::json::object> rows = toolkit::json::objectsUnder(answer, "list");
        const boost::json::value* total = answer.if_contains("totalElements");
        m_total = total && total->is_number() ? total->to_number<qint64>() : 0;
        m_page = page;
        m_loading = false;
        m_rows = rows;
        fillRows(m_rows);
        m_messageKey = QStringLiteral("Mahsulotlar topilmadi");
        m_message->setText(m_services.tr.text(m_messageKey));
        m_rowsArea->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget*>(m_message) : m_table);
        m_status->setText(rows.isEmpty() ? QString()
                                         : QStringLiteral("%1 - %2 / %3")
                                               .arg(qint64(page) * kPageSize + 1)
                                               .arg(qint64(page) * kPageSize + rows.size())
                                               .arg(m_total));
        m_previous->setEnabled(page > 0);
        m_next->setEnabled((qint64(page) + 1) * kPageSize < m_total);
        co_return;
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception());
    }
    if (!self || generation != m_generation)
        co_return;
    qCWarning(lcPurchasedProducts).noquote() << QStringLiteral("DataSource Error: ") + failure;
    m_loading = false;
    m_rows.clear();
    m_table->setRowCount(0);
    m_messageKey.clear();
    m_message->setText(failure);
    m_rowsArea->setCurrentWidget(m_message);
    m_status->clear();
    m_previous->setEnabled(m_page > 0);
}

void PurchasedProductsReportPage::fillRows(const QList<boost::json::object>& rows) {
    m_table->setRowCount(0);
    for (const boost::json::object& row : rows) {
        const int at = m_table->rowCount();
        m_table->insertRow(at);
        const QStringList cells{reportOrDash(row, "invoiceNumber"),
                                reportOrDash(row, "branchName"),
                                reportOrDash(row, "supplierName"),
                                reportOrDash(row, "productName"),
                                reportRaw(row, "quantity") + u' ' + reportRaw(row, "measurementName"),
                                QString(),
                                purchasedProductDate(row.if_contains("date"))};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(at, column, new QTableWidgetItem(cells[column]));
        QFont bold = m_table->font();
        bold.setBold(true);
        m_table->item(at, 0)->setFont(bold);
        QFont semiBold = m_table->font();
        semiBold.setWeight(QFont::DemiBold);
        m_table->item(at, 3)->setFont(semiBold);
        m_table->item(at, 3)->setData(SubLineDelegate::SubLineRole, reportRaw(row, "barcode"));
        m_table->setCellWidget(at, 5, reportPriceCell(row, m_services.tr));
        auto* open = new QPushButton;
        open->setObjectName(QStringLiteral("purchasedProductsOpen"));
        open->setToolTip(m_services.tr.text(QStringLiteral("Ko'rish")));
        AppStyle::setIcon(*open, QStringLiteral("visibility"), QColor(0x15, 0x65, 0xc0), 18);
        const QString purchaseId = reportRaw(row, "purchaseId");
        connect(open, &QPushButton::clicked, this, [this, purchaseId] {
            if (purchaseId.isEmpty())
                return;
            showPurchaseInfoDialog(m_services.client, m_services.purchases, m_services.tr,
                                   m_services.formats.formatter(), this, purchaseId);
        });
        m_table->setCellWidget(at, 7, open);
    }
}

}  // namespace kavsar::purchases
