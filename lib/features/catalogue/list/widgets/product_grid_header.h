#pragma once

// The product grid's header: titles with sorting marks, a filter cell under every column,
// and the column menu (hiding and choosing columns, setting and resetting filters). Sorting
// and filtering are the server's: the header only holds the query and says when it changed.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>

namespace kavsar::catalogue {

// The filter types of the column menu's filter dialog, as the server takes them.
QStringList gridFilterTypes();
// The translation key naming a filter type in the dialog.
QString gridFilterTypeKey(const QString& type);

class ProductGridHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 48;
    static constexpr int kFilterHeight = 34;
    // Text typed into a filter cell reaches the query this long after the last keystroke.
    static constexpr int kFilterDelayMs = 300;

    // `tr` must outlive the header.
    explicit ProductGridHeader(const Tr& tr, QWidget* parent = nullptr);

    // The fields of the columns, in the model's order, and which of them can be sorted.
    void setFields(QStringList fields, QList<bool> sortable);

    // The first sorted column in column order: its field and "asc" or "desc".
    std::optional<QString> sortField() const;
    std::optional<QString> sortDirection() const;
    // Sets the sort (none clears it) as a click would.
    void sortBy(const QString& field, std::optional<Qt::SortOrder> order);
    // The column filters as the server takes them; none when no filter is set.
    std::optional<QString> columnFiltersJson() const;
    // A filter row of the column (the filter dialog's way); "Contains" typed into the cell
    // is one too.
    void addFilter(const QString& field, const QString& type, const QString& value);
    void resetFilters();
    QLineEdit* filterCell(const QString& field) const;

    QStringList hiddenFields() const;
    // Hides exactly these fields without telling anyone.
    void restoreHidden(const QStringList& fields);
    void setFieldHidden(const QString& field, bool hidden);

    // Drops the sort and every filter without telling anyone.
    void clearQuery();

    QSize sizeHint() const override;

Q_SIGNALS:
    // The sort, a filter or the hidden columns changed through the grid.
    void queryChanged();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

private:
    void placeCells();
    void rebuildCells();
    void onClicked(int logicalIndex);
    void showMenu(const QPoint& at);
    void showColumnsDialog();
    void showFilterDialog(int logicalIndex);
    void cellsSettled();
    int indexOf(const QString& field) const;

    const Tr& m_tr;
    QStringList m_fields;
    QList<bool> m_sortable;
    // By field, so a column added or dropped before it does not move the sort.
    std::optional<std::pair<QString, Qt::SortOrder>> m_sort;
    void showSortMark();
    // Per field: filter rows from the filter dialog, in the order they were set.
    QHash<QString, QList<std::pair<QString, QString>>> m_filters;
    // Per field: the "Contains" text of its filter cell that the query holds.
    QHash<QString, QString> m_cellFilters;
    QList<QPointer<QLineEdit>> m_cells;
    QTimer m_cellTimer;
    bool m_quiet = false;
};

}  // namespace kavsar::catalogue
