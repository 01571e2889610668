#include "kit/widgets/async_paged_table.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

enum StackPage { kRowsPage = 0, kErrorPage = 1, kLoadingPage = 2 };

}  // namespace

AsyncPagedTable::AsyncPagedTable(Options options, Loader loader, ErrorView errorView, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_loader(std::make_shared<const Loader>(std::move(loader))),
      m_errorView(std::move(errorView)),
      m_rowsPerPage(m_options.rowsPerPage) {
    setObjectName(QStringLiteral("pagedTable"));
    auto* layout = flushColumn(this);

    QScrollArea* scroll = framelessScroll(this);
    m_stack = new QStackedWidget(scroll);
    m_stack->setMinimumWidth(m_options.minimumWidth);
    scroll->setWidget(m_stack);
    layout->addWidget(scroll, 1);

    m_rowsPage = new QWidget(m_stack);
    auto* rowsLayout = flushColumn(m_rowsPage);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(1);
    rowsLayout->addLayout(m_grid);
    rowsLayout->addStretch(1);
    for (int column = 0; column < m_options.columns.size(); ++column) {
        const TableColumn& spec = m_options.columns[column];
        if (spec.width > 0)
            m_grid->setColumnMinimumWidth(column, spec.width);
        else
            m_grid->setColumnStretch(column, 1);
        if (m_options.showHeader) {
            QLabel* title = plainLabel(spec.title, m_rowsPage, QStringLiteral("pagedTableHeader%1").arg(column));
            makeBold(*title);
            m_grid->addWidget(title, 0, column);
            m_headers.append(title);
        }
    }
    m_stack->addWidget(m_rowsPage);

    m_errorHolder = new QWidget(m_stack);
    auto* errorLayout = new QVBoxLayout(m_errorHolder);
    errorLayout->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_errorHolder);

    m_spinner = new QWidget(m_stack);
    auto* spinnerLayout = new QVBoxLayout(m_spinner);
    QProgressBar* ring = busyBar(m_spinner, QStringLiteral("pagedTableLoading"));
    ring->setMaximumWidth(160);
    spinnerLayout->addWidget(ring, 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* sizeLabel = new QLabel(QStringLiteral("Qatorlar:"), this);
    if (m_options.tr)
        bindText(*sizeLabel, *m_options.tr, sizeLabel->text());
    footer->addWidget(sizeLabel);
    m_sizeChoice = new QComboBox(this);
    m_sizeChoice->setObjectName(QStringLiteral("pagedTableRowsPerPage"));
    for (const int choice : m_options.rowsPerPageChoices)
        m_sizeChoice->addItem(QString::number(choice), choice);
    m_sizeChoice->setCurrentIndex(int(m_options.rowsPerPageChoices.indexOf(m_rowsPerPage)));
    connect(m_sizeChoice, &QComboBox::activated, this,
            [this](int index) { setRowsPerPage(m_sizeChoice->itemData(index).toInt()); });
    footer->addWidget(m_sizeChoice);
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("pagedTableRange"));
    footer->addWidget(m_range);
    // Without the translation service the tool tip stays in Uzbek.
    const auto pageButton = [this, footer](const QString& arrow, const QString& name, const QString& toolTip) {
        auto* button = new QPushButton(arrow, this);
        button->setObjectName(name);
        if (m_options.tr)
            bindToolTip(*button, *m_options.tr, toolTip);
        else
            button->setToolTip(toolTip);
        footer->addWidget(button);
        return button;
    };
    m_previous =
        pageButton(QStringLiteral("‹"), QStringLiteral("pagedTablePrevious"), QStringLiteral("Oldingi sahifa"));
    connect(m_previous, &QPushButton::clicked, this, [this] { goTo(std::max(0, m_start - m_rowsPerPage)); });
    m_next = pageButton(QStringLiteral("›"), QStringLiteral("pagedTableNext"), QStringLiteral("Keyingi sahifa"));
    connect(m_next, &QPushButton::clicked, this, [this] { goTo(m_start + m_rowsPerPage); });
    layout->addLayout(footer);

    updateControls();
    // Unless its owner asked for a page already (a filter known at once).
    QTimer::singleShot(0, this, [this] {
        if (m_generation == 0)
            refresh();
    });
}

AsyncPagedTable::~AsyncPagedTable() = default;

void AsyncPagedTable::refresh() {
    load(m_start, m_rowsPerPage);
}

void AsyncPagedTable::setRowsPerPage(int count) {
    if (count <= 0 || count == m_rowsPerPage)
        return;
    m_rowsPerPage = count;
    m_sizeChoice->setCurrentIndex(int(m_options.rowsPerPageChoices.indexOf(count)));
    // The page that holds the first row shown so far.
    goTo(m_start / count * count);
}

void AsyncPagedTable::goTo(int startIndex) {
    m_start = startIndex;
    refresh();
}

QWidget* AsyncPagedTable::cellAt(int row, int column) const {
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= m_cells[row].size())
        return nullptr;
    return m_cells[row][column];
}

void AsyncPagedTable::setColumnTitles(const QStringList& titles) {
    for (int column = 0; column < titles.size() && column < m_headers.size(); ++column)
        m_headers[column]->setText(titles[column]);
}

QCoro::Task<void> AsyncPagedTable::load(int startIndex, int count) {
    const quint64 generation = ++m_generation;
    const QPointer<AsyncPagedTable> self(this);
    // A loader coroutine reads its captures again when its answer arrives, which may be after
    // the table (and the page) went away: the request holds its own share of them.
    const std::shared_ptr<const Loader> loader = m_loader;
    m_loading = true;
    m_stack->setCurrentIndex(kLoadingPage);
    updateControls();
    TablePage page;
    std::exception_ptr error;
    try {
        QCoro::Task<TablePage> request = (*loader)(startIndex, count);
        page = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (error)
        showError(error);
    else
        showPage(page);
}

void AsyncPagedTable::showPage(const TablePage& page) {
    // The data shrank under the page shown (its last rows were deleted): the last page that
    // still has rows is shown instead of an empty one.
    if (page.rowCount == 0 && m_start > 0 && page.total > 0) {
        goTo((page.total - 1) / m_rowsPerPage * m_rowsPerPage);
        return;
    }
    for (const QList<QWidget*>& row : std::as_const(m_cells)) {
        for (QWidget* cell : row)
            // A cell may hold the button whose click led here.
            retireWidget(cell);
    }
    m_cells.clear();
    const int headerRows = m_options.showHeader ? 1 : 0;
    for (int row = 0; row < page.rowCount; ++row) {
        QList<QWidget*> cells;
        for (int column = 0; column < m_options.columns.size(); ++column) {
            QWidget* cell = page.cell ? page.cell(row, column, m_rowsPage) : nullptr;
            if (!cell)
                cell = new QWidget(m_rowsPage);
            cell->setFixedHeight(m_options.rowHeight);
            m_grid->addWidget(cell, row + headerRows, column);
            cells.append(cell);
        }
        m_cells.append(cells);
    }
    retireWidget(m_errorWidget);
    m_errorWidget = nullptr;
    m_total = page.total;
    m_shownRows = page.rowCount;
    m_failed = false;
    m_stack->setCurrentIndex(kRowsPage);
    updateControls();
    Q_EMIT pageShown();
}

void AsyncPagedTable::showError(std::exception_ptr error) {
    retireWidget(m_errorWidget);
    m_errorWidget = m_errorView ? m_errorView(error, m_errorHolder) : nullptr;
    if (m_errorWidget)
        m_errorHolder->layout()->addWidget(m_errorWidget);
    m_failed = true;
    m_stack->setCurrentIndex(kErrorPage);
    updateControls();
    Q_EMIT pageFailed();
}

void AsyncPagedTable::updateControls() {
    const bool rowsShown = !m_loading && !m_failed;
    const int last = std::min(m_start + m_shownRows, m_total);
    m_range->setText(rowsShown && m_total > 0 ? QStringLiteral("%1–%2 / %3").arg(m_start + 1).arg(last).arg(m_total)
                                              : QStringLiteral("0 / %1").arg(rowsShown ? m_total : 0));
    m_previous->setEnabled(!m_loading && m_start > 0);
    m_next->setEnabled(rowsShown && m_start + m_rowsPerPage < m_total);
}

}  // namespace kavsar
