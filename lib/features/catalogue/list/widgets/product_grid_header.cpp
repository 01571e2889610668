#include "features/catalogue/list/widgets/product_grid_header.h"

#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::catalogue {

QStringList gridFilterTypes() {
    return {QStringLiteral("Contains"),     QStringLiteral("Equals"),
            QStringLiteral("Starts with"),  QStringLiteral("Ends with"),
            QStringLiteral("Greater than"), QStringLiteral("Greater than or equal to"),
            QStringLiteral("Less than"),    QStringLiteral("Less than or equal to")};
}

QString gridFilterTypeKey(const QString& type) {
    QString key = type.toLower();
    key.replace(u' ', u'_');
    return QStringLiteral("product_grid.filter_") + key;
}

ProductGridHeader::ProductGridHeader(const Tr& tr, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_tr(tr) {
    setObjectName(QStringLiteral("productGridHeader"));
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_cellTimer.setSingleShot(true);
    m_cellTimer.setInterval(kFilterDelayMs);
    connect(&m_cellTimer, &QTimer::timeout, this, &ProductGridHeader::cellsSettled);
    connect(this, &QHeaderView::sectionClicked, this, &ProductGridHeader::onClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &ProductGridHeader::showMenu);
    connect(this, &QHeaderView::sectionResized, this, &ProductGridHeader::placeCells);
    connect(this, &QHeaderView::geometriesChanged, this, &ProductGridHeader::placeCells);
    connect(this, &QHeaderView::sectionCountChanged, this, &ProductGridHeader::rebuildCells);
}

void ProductGridHeader::setFields(QStringList fields, QList<bool> sortable) {
    m_fields = std::move(fields);
    m_sortable = std::move(sortable);
    rebuildCells();
    showSortMark();
}

void ProductGridHeader::showSortMark() {
    const int index = m_sort ? indexOf(m_sort->first) : -1;
    setSortIndicatorShown(index >= 0);
    if (index >= 0)
        setSortIndicator(index, m_sort->second);
    viewport()->update();
}

int ProductGridHeader::indexOf(const QString& field) const {
    return int(m_fields.indexOf(field));
}

QSize ProductGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(kTitleHeight + kFilterHeight);
    return size;
}

void ProductGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top(), rect.width(), kTitleHeight), logicalIndex);
    painter->save();
    painter->fillRect(QRect(rect.left(), rect.top() + kTitleHeight, rect.width(), rect.height() - kTitleHeight),
                      palette().base());
    painter->restore();
}

bool ProductGridHeader::viewportEvent(QEvent* event) {
    // Clicks on the filter row belong to the cells, not to sorting.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->position().y() > kTitleHeight)
            return true;
    }
    const bool handled = QHeaderView::viewportEvent(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Paint)
        placeCells();
    return handled;
}

void ProductGridHeader::rebuildCells() {
    for (const QPointer<QLineEdit>& cell : m_cells)
        delete cell.data();
    m_cells.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        auto* cell = new QLineEdit(viewport());
        cell->setObjectName(QStringLiteral("filterCell_") + m_fields[i]);
        cell->setClearButtonEnabled(true);
        cell->setText(m_cellFilters.value(m_fields[i]));
        // Pictures and actions cannot be filtered by text.
        const bool textual = m_fields[i] != u"actions" && m_fields[i] != u"photo";
        cell->setVisible(textual);
        connect(cell, &QLineEdit::textEdited, this, [this] { m_cellTimer.start(); });
        connect(cell, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text.isEmpty())
                m_cellTimer.start();
        });
        m_cells.append(cell);
    }
    placeCells();
}

void ProductGridHeader::placeCells() {
    for (int i = 0; i < m_cells.size(); ++i) {
        QLineEdit* cell = m_cells[i];
        if (!cell)
            continue;
        const bool textual = m_fields[i] != u"actions" && m_fields[i] != u"photo";
        if (i >= count() || isSectionHidden(i) || !textual) {
            cell->hide();
            continue;
        }
        cell->setGeometry(sectionViewportPosition(i) + 2, kTitleHeight + 3, sectionSize(i) - 4, kFilterHeight - 6);
        cell->show();
    }
}

QLineEdit* ProductGridHeader::filterCell(const QString& field) const {
    const int index = indexOf(field);
    return index < 0 || index >= m_cells.size() ? nullptr : m_cells[index].data();
}

void ProductGridHeader::cellsSettled() {
    QHash<QString, QString> typed;
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i] && !m_cells[i]->text().isEmpty())
            typed.insert(m_fields[i], m_cells[i]->text());
    }
    if (typed == m_cellFilters)
        return;
    m_cellFilters = typed;
    if (!m_quiet)
        Q_EMIT queryChanged();
}

void ProductGridHeader::onClicked(int logicalIndex) {
    if (logicalIndex < 0 || logicalIndex >= m_sortable.size() || !m_sortable[logicalIndex])
        return;
    // None, ascending, descending, none again.
    std::optional<Qt::SortOrder> next = Qt::AscendingOrder;
    if (m_sort && m_sort->first == m_fields[logicalIndex])
        next = m_sort->second == Qt::AscendingOrder ? std::optional<Qt::SortOrder>(Qt::DescendingOrder) : std::nullopt;
    sortBy(m_fields[logicalIndex], next);
}

void ProductGridHeader::sortBy(const QString& field, std::optional<Qt::SortOrder> order) {
    const int index = indexOf(field);
    if (index < 0)
        return;
    if (order)
        m_sort = std::make_pair(field, *order);
    else
        m_sort.reset();
    showSortMark();
    if (!m_quiet)
        Q_EMIT queryChanged();
}

std::optional<QString> ProductGridHeader::sortField() const {
    if (!m_sort || indexOf(m_sort->first) < 0)
        return std::nullopt;
    return m_sort->first;
}

std::optional<QString> ProductGridHeader::sortDirection() const {
    if (!sortField())
        return std::nullopt;
    return m_sort->second == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc");
}

void ProductGridHeader::addFilter(const QString& field, const QString& type, const QString& value) {
    if (indexOf(field) < 0 || value.isEmpty())
        return;
    m_filters[field].append({type, value});
    if (!m_quiet)
        Q_EMIT queryChanged();
}

void ProductGridHeader::resetFilters() {
    const bool hadAny = !m_filters.isEmpty() || !m_cellFilters.isEmpty();
    m_filters.clear();
    m_cellFilters.clear();
    m_cellTimer.stop();
    for (const QPointer<QLineEdit>& cell : m_cells) {
        if (cell) {
            const QSignalBlocker quiet(cell);
            cell->clear();
        }
    }
    if (hadAny && !m_quiet)
        Q_EMIT queryChanged();
}

std::optional<QString> ProductGridHeader::columnFiltersJson() const {
    boost::json::object filters;
    for (const QString& field : m_fields) {
        boost::json::array rows;
        const QString typed = m_cellFilters.value(field);
        if (!typed.isEmpty())
            rows.push_back(boost::json::object{{"Contains", toolkit::json::toJsonString(typed)}});
        for (const auto& [type, value] : m_filters.value(field))
            rows.push_back(boost::json::object{{type.toStdString(), toolkit::json::toJsonString(value)}});
        if (!rows.empty())
            filters[field.toStdString()] = std::move(rows);
    }
    if (filters.empty())
        return std::nullopt;
    return QString::fromUtf8(toolkit::json::toBytes(filters));
}

QStringList ProductGridHeader::hiddenFields() const {
    QStringList hidden;
    for (int i = 0; i < m_fields.size() && i < count(); ++i) {
        if (isSectionHidden(i))
            hidden.append(m_fields[i]);
    }
    return hidden;
}

void ProductGridHeader::restoreHidden(const QStringList& fields) {
    const bool wasQuiet = std::exchange(m_quiet, true);
    for (int i = 0; i < m_fields.size() && i < count(); ++i)
        setSectionHidden(i, fields.contains(m_fields[i]));
    m_quiet = wasQuiet;
    placeCells();
}

void ProductGridHeader::setFieldHidden(const QString& field, bool hidden) {
    const int index = indexOf(field);
    if (index < 0 || isSectionHidden(index) == hidden)
        return;
    setSectionHidden(index, hidden);
    placeCells();
    if (!m_quiet)
        Q_EMIT queryChanged();
}

void ProductGridHeader::clearQuery() {
    const bool wasQuiet = std::exchange(m_quiet, true);
    m_sort.reset();
    showSortMark();
    resetFilters();
    m_quiet = wasQuiet;
}

void ProductGridHeader::showMenu(const QPoint& at) {
    const int logicalIndex = logicalIndexAt(at);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("gridColumnMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (logicalIndex >= 0) {
        menu->addAction(m_tr.text(QStringLiteral("product_grid.hide_column")), this,
                        [this, logicalIndex] { setFieldHidden(m_fields.value(logicalIndex), true); });
    }
    QAction* columns =
        menu->addAction(m_tr.text(QStringLiteral("product_grid.set_columns")), this, &ProductGridHeader::showColumnsDialog);
    columns->setObjectName(QStringLiteral("gridSetColumns"));
    if (logicalIndex >= 0 && m_sortable.value(logicalIndex)) {
        menu->addAction(m_tr.text(QStringLiteral("product_grid.set_filter")), this, [this, logicalIndex] { showFilterDialog(logicalIndex); });
    }
    menu->addAction(m_tr.text(QStringLiteral("product_grid.reset_filter")), this, &ProductGridHeader::resetFilters);
    menu->popup(mapToGlobal(at));
}

void ProductGridHeader::showColumnsDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("product_grid.set_columns")), window());
    dialog->setObjectName(QStringLiteral("gridColumnsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = dialog->content();
    for (int i = 0; i < m_fields.size(); ++i) {
        auto* box = new QCheckBox(model() ? model()->headerData(i, Qt::Horizontal).toString() : m_fields[i], dialog);
        box->setObjectName(QStringLiteral("gridColumn_") + m_fields[i]);
        box->setChecked(!isSectionHidden(i));
        connect(box, &QCheckBox::toggled, this,
                [this, field = m_fields[i]](bool shown) { setFieldHidden(field, !shown); });
        layout->addWidget(box);
    }
    auto* close = new QPushButton(m_tr.text(QStringLiteral("product_grid.close")), dialog);
    close->setObjectName(QStringLiteral("gridColumnsClose"));
    connect(close, &QPushButton::clicked, dialog, &AppDialog::accept);
    layout->addWidget(close);
    dialog->open();
}

void ProductGridHeader::showFilterDialog(int logicalIndex) {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("product_grid.set_filter")), window());
    dialog->setObjectName(QStringLiteral("gridFilterDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = dialog->content();
    auto* type = new QComboBox(dialog);
    type->setObjectName(QStringLiteral("gridFilterType"));
    for (const QString& each : gridFilterTypes())
        type->addItem(m_tr.text(gridFilterTypeKey(each)), each);
    auto* value = new QLineEdit(dialog);
    value->setObjectName(QStringLiteral("gridFilterValue"));
    layout->addWidget(type);
    layout->addWidget(value);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(m_tr.text(QStringLiteral("product_grid.cancel")), dialog);
    auto* apply = new QPushButton(m_tr.text(QStringLiteral("product_grid.apply")), dialog);
    apply->setObjectName(QStringLiteral("gridFilterApply"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &AppDialog::reject);
    connect(apply, &QPushButton::clicked, dialog, [this, dialog, type, value, field = m_fields.value(logicalIndex)] {
        addFilter(field, type->currentData().toString(), value->text());
        dialog->accept();
    });
    dialog->open();
}

}  // namespace kavsar::catalogue
