#include "features/sales/history/view/sold_products_report_page.h"

#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/records/chosen_id.h"
#include "core/translation/tr.h"
#include "features/sales/history/bloc/fetch_trades_bloc.h"
#include "features/sales/history/service/product_return_service.h"
#include "features/sales/history/widgets/branch_filter.h"
#include "features/sales/history/widgets/bulk_return_dialog.h"
#include "features/sales/history/widgets/page_steps.h"
#include "features/sales/history/widgets/return_product_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/debouncer.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::sales {

namespace {

constexpr int kSoldRowsPerPage = 20;
constexpr int kSoldWideHistoryFrom = 720;

QString soldLineId(const boost::json::object& line) {
    const boost::json::value* value = line.if_contains("tradeProductId");
    return value && !value->is_null() ? toolkit::json::anyAsText(*value, "tradeProductId") : QString();
}

QString soldCellText(const boost::json::object& line, std::string_view key, const QString& missing) {
    const boost::json::value* value = line.if_contains(key);
    if (!value || value->is_null())
        return missing;
    const QString text = toolkit::json::anyAsText(*value, key);
    return text.isEmpty() ? missing : text;
}

}  // namespace

SoldProductsReportPage::SoldProductsReportPage(ApiClient& client, ReceiptServices receipts,
                                               const NumberFormatStore& formats, FetchTradesBloc& bloc,
                                               std::unique_ptr<FetchTradesBloc> ownBloc,
                                               std::function<void()> openHistory, QWidget* parent)
    : QWidget(parent),
      m_service(std::make_unique<ProductReturnService>(client)),
      m_receipts(receipts),
      m_formats(formats),
      m_ownBloc(std::move(ownBloc)),
      m_bloc(bloc),
      m_openHistory(std::move(openHistory)),
      m_debouncer(std::make_unique<Debouncer>(std::chrono::milliseconds(500))),
      m_list{.size = kSoldRowsPerPage},
      m_history(new QPushButton(this)),
      m_returnChosen(new QPushButton(this)),
      m_historyIcon(new QToolButton(this)),
      m_searchField(new QLineEdit(this)),
      m_branch(new QComboBox(this)),
      m_branchClear(new QToolButton(this)),
      m_table(new QTableWidget(0, 8, this)),
      m_empty(plainLabel(QString(), this, QStringLiteral("soldProductsEmpty"))),
      m_paging(new QWidget(this)),
      m_pageInfo(plainLabel(QString(), m_paging, QStringLiteral("soldProductsPageInfo"))),
      m_prev(new QPushButton(QStringLiteral("‹"), m_paging)),
      m_next(new QPushButton(QStringLiteral("›"), m_paging)) {
    setObjectName(QStringLiteral("SoldProductsReportPage"));
    auto* column = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    QLabel* title = plainLabel(QString(), this, QStringLiteral("soldProductsTitle"));
    bar->addWidget(title);
    bar->addStretch();
    m_history->setObjectName(QStringLiteral("soldProductsHistory"));
    m_history->setIcon(AppStyle::icon(QStringLiteral("history"), QColor(0xFF344054), 18));
    m_historyIcon->setObjectName(QStringLiteral("soldProductsHistoryIcon"));
    AppStyle::setIcon(*m_historyIcon, QStringLiteral("history"), QColor(0xFF344054), 22);
    bar->addWidget(m_history);
    bar->addWidget(m_historyIcon);
    m_returnChosen->setObjectName(QStringLiteral("soldProductsReturnChosen"));
    m_returnChosen->setProperty("role", QStringLiteral("primary"));
    bar->addWidget(m_returnChosen);
    column->addLayout(bar);

    m_searchField->setObjectName(QStringLiteral("soldProductsSearch"));
    m_searchField->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0xFF667085), 18),
                             QLineEdit::LeadingPosition);
    m_searchField->setClearButtonEnabled(true);
    column->addWidget(m_searchField);

    auto* branchRow = new QHBoxLayout;
    m_branch->setObjectName(QStringLiteral("soldProductsBranch"));
    m_branchClear->setObjectName(QStringLiteral("soldProductsBranchClear"));
    AppStyle::setIcon(*m_branchClear, QStringLiteral("close"), QColor(0xFFF04438), 16);
    m_branchClear->setAutoRaise(true);
    branchRow->addWidget(m_branch, 1);
    branchRow->addWidget(m_branchClear);
    column->addLayout(branchRow);

    m_table->setObjectName(QStringLiteral("soldProductsTable"));

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(70);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The invoice's and the return quantity's captions are the longest of their columns; the
    // columns are as wide as they are.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(6, QHeaderView::ResizeToContents);
    m_table->setMinimumWidth(800);
    column->addWidget(m_table, 1);
    m_column = column;
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->hide();
    column->addWidget(m_empty);
    auto* paging = flushRow(m_paging);
    paging->addStretch();
    paging->addWidget(m_pageInfo);
    m_prev->setObjectName(QStringLiteral("soldProductsPrevPage"));
    m_next->setObjectName(QStringLiteral("soldProductsNextPage"));
    paging->addWidget(m_prev);
    paging->addWidget(m_next);
    column->addWidget(m_paging);
    followLanguage(*this, m_receipts.tr, [this, title] {
        const Tr& tr = m_receipts.tr;
        const auto text = [&tr](const char* key) {
            return tr.text(QStringLiteral("sold_products.") + QLatin1String(key));
        };
        m_history->setText(text("history"));
        m_returnChosen->setText(text("return_chosen"));
        m_empty->setText(text("empty"));
        title->setText(text("title"));
        m_historyIcon->setToolTip(text("history_tip"));
        m_searchField->setPlaceholderText(text("search_hint"));
        m_branch->setPlaceholderText(tr.text(QStringLiteral("select_branch")));
        m_branchClear->setToolTip(text("clear"));
        m_table->setHorizontalHeaderLabels({tr.text(QStringLiteral("invoice")), text("product"), text("count"),
                                            text("price"), text("customer"), text("branch"), text("return_quantity"),
                                            text("action")});
        m_prev->setToolTip(text("previous"));
        m_next->setToolTip(text("next"));
    });
    // The prices follow a new number format; what was typed and chosen stays.
    connect(&formats, &NumberFormatStore::changed, this, &SoldProductsReportPage::showRows);

    const auto history = [this] {
        if (m_openHistory)
            m_openHistory();
    };
    connect(m_history, &QPushButton::clicked, this, history);
    connect(m_returnChosen, &QPushButton::clicked, this, &SoldProductsReportPage::returnChosen);
    connect(m_historyIcon, &QToolButton::clicked, this, history);
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString&) {
        m_debouncer->run([this] {
            m_search = m_searchField->text();
            m_list.index = 0;
            loadPage();
        });
    });
    // The clear button empties the field without an edit: no search, the same page.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() || !m_search || m_search->isEmpty())
            return;
        m_debouncer->dispose();
        m_search = QString();
        loadPage();
    });
    connectBranchFilter(*m_branch, *m_branchClear, m_bloc);
    connectPageSteps(*m_prev, *m_next, m_list, [this] { loadPage(); });
    // The first load does not use a branch chosen before the page opened.
    const std::optional<BranchModel>& chosen = m_bloc.state().branch;
    m_lastBranchShown = chosenId(chosen);
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        renderBranches();
        const std::optional<BranchModel>& branch = m_bloc.state().branch;
        const std::optional<QString> id = chosenId(branch);
        if (id == m_lastBranchShown)
            return;
        m_lastBranchShown = id;
        m_branchId = id;
        m_list.index = 0;
        loadPage();
    });
    renderBranches();
    placeHistoryButton();
    loadPage();
}

SoldProductsReportPage::~SoldProductsReportPage() {
    m_debouncer->dispose();
}

void SoldProductsReportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeHistoryButton();
}

void SoldProductsReportPage::placeHistoryButton() {
    QWidget* top = window();
    const bool wide = (top ? top->width() : width()) >= kSoldWideHistoryFrom;
    m_history->setVisible(wide);
    m_historyIcon->setVisible(!wide);
}

void SoldProductsReportPage::renderBranches() {
    showBranchFilter(m_bloc.state(), *m_branch, *m_branchClear);
}

QCoro::Task<void> SoldProductsReportPage::loadPage() {
    ProductReturnService& service = *m_service;
    // Only the newest request's answer is shown.
    auto reading =
        newestAnswer(this, m_loads, service.getSoldProducts(m_branchId, m_list.index, m_list.size, m_search));
    std::optional<LoadAnswer<SoldProductsPage>> answer = co_await reading;
    if (!answer)
        co_return;
    const std::exception_ptr failure = answer->failure();
    const SoldProductsPage page = failure ? SoldProductsPage() : std::move(answer->value());
    m_rows = page.list;
    m_list.total = page.totalElements;
    // Lines that could not be read are no empty report.
    retireWidget(m_loadFailure);
    m_loadFailure = nullptr;
    if (failure) {
        m_loadFailure = loadFailureView(
            m_receipts.tr, failure, [this] { loadPage(); }, this);
        m_column->insertWidget(m_column->indexOf(m_table), m_loadFailure, 1);
    }
    m_table->setVisible(!failure);
    showRows();
    m_paging->setVisible(!failure);
    if (failure)
        m_empty->hide();
}

void SoldProductsReportPage::showRows() {
    m_table->clearContents();
    m_table->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const boost::json::object& line = m_rows[row];
        auto* invoice = new QTableWidgetItem(soldCellText(line, "invoice", QStringLiteral("-")));
        QFont bold = invoice->font();
        bold.setBold(true);
        invoice->setFont(bold);
        m_table->setItem(row, 0, invoice);
        auto* product = new QWidget(m_table);
        auto* productColumn = insetColumn(product, 4, 2);
        productColumn->addWidget(plainLabel(soldCellText(line, "productName", QStringLiteral("-")), product,
                                            QStringLiteral("soldProductName")));
        const QString barcode = soldCellText(line, "barcode", QString());
        if (!barcode.isEmpty()) {
            QLabel* code = plainLabel(barcode, product, QStringLiteral("soldProductBarcode"));
            productColumn->addWidget(code);
        }
        m_table->setCellWidget(row, 1, product);
        m_table->setItem(row, 2, new QTableWidgetItem(soldQuantityText(soldLineNumber(line, "soldQuantity"))));
        m_table->setItem(row, 3, new QTableWidgetItem(m_formats.formatter().format(soldLineNumber(line, "unitPrice"))));
        m_table->setItem(row, 4, new QTableWidgetItem(soldCellText(line, "customerName", QStringLiteral("-"))));
        m_table->setItem(row, 5, new QTableWidgetItem(soldCellText(line, "branchName", QStringLiteral("-"))));
        const QString id = soldLineId(line);
        const bool chosen = std::any_of(m_chosen.begin(), m_chosen.end(),
                                        [&](const boost::json::object& picked) { return soldLineId(picked) == id; });
        auto* quantity = new QLineEdit(m_quantities.value(id), m_table);
        quantity->setObjectName(QStringLiteral("soldProductQuantity"));
        quantity->setPlaceholderText(QStringLiteral("0"));
        quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        quantity->setFixedSize(80, 40);
        quantity->setProperty("chosen", chosen);
        quantity->setProperty("lineId", id);
        connect(quantity, &QLineEdit::textEdited, this,
                [this, line](const QString& text) { quantityTyped(line, text); });
        m_table->setCellWidget(row, 6, quantity);
        if (chosen) {
            for (int column = 0; column < m_table->columnCount(); ++column)
                if (QTableWidgetItem* item = m_table->item(row, column))
                    item->setBackground(QColor(0xFFE3F2FD));
        }
        auto* back = iconToolButton(m_table, QStringLiteral("soldProductReturn"), QStringLiteral("assignment_return"),
                                    QColor(0xFFF04438), 22, m_receipts.tr, QStringLiteral("sold_products.return"));
        connect(back, &QToolButton::clicked, this, [this, line] { openReturn(line); });
        m_table->setCellWidget(row, 7, back);
    }
    const bool empty = m_rows.isEmpty();
    m_empty->setVisible(empty);
    showPageSteps(m_list, m_rows.size(), *m_pageInfo, *m_prev, *m_next);
}

void SoldProductsReportPage::quantityTyped(const boost::json::object& line, const QString& text) {
    const QString id = soldLineId(line);
    m_quantities.insert(id, text);
    const double quantity = returnQuantityOf(text);
    const auto found = std::find_if(m_chosen.begin(), m_chosen.end(),
                                    [&](const boost::json::object& picked) { return soldLineId(picked) == id; });
    if (quantity > 0) {
        // A line chosen before keeps its place and takes the new quantity.
        if (found != m_chosen.end()) {
            (*found)["returnQty"] = quantity;
        } else {
            boost::json::object picked = line;
            picked["returnQty"] = quantity;
            m_chosen << picked;
        }
    } else if (found != m_chosen.end()) {
        m_chosen.erase(found);
    }
    // The row shows at once whether its line is chosen.
    const bool chosen = quantity > 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* field = qobject_cast<QLineEdit*>(m_table->cellWidget(row, 6));
        if (!field || field->property("lineId").toString() != id)
            continue;
        if (field->property("chosen").toBool() != chosen) {
            field->setProperty("chosen", chosen);
            repolish(*field);
        }
        for (int column = 0; column < m_table->columnCount(); ++column)
            if (QTableWidgetItem* item = m_table->item(row, column))
                item->setBackground(chosen ? QBrush(QColor(0xFFE3F2FD)) : QBrush());
    }
}

void SoldProductsReportPage::clearControllers() {
    m_quantities.clear();
    m_chosen.clear();
    showRows();
}

void SoldProductsReportPage::returnChosen() {
    if (m_chosen.isEmpty()) {
        AppToast::errorToast(this, m_receipts.tr.text(QStringLiteral("sold_products.no_quantity")));
        return;
    }
    QPointer<SoldProductsReportPage> self(this);
    showBulkReturnDialog(
        this,
        [self] {
            if (!self)
                return;
            self->clearControllers();
            self->loadPage();
        },
        m_chosen, *m_service, m_receipts, m_formats.formatter());
}

void SoldProductsReportPage::openReturn(const boost::json::object& line) {
    QPointer<SoldProductsReportPage> self(this);
    showReturnProductDialog(
        this, line,
        [self] {
            if (!self)
                return;
            self->clearControllers();
            self->loadPage();
        },
        *m_service, m_receipts, m_formats.formatter());
}

}  // namespace kavsar::sales
