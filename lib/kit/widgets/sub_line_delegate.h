#pragma once

#include <QStyledItemDelegate>

namespace kavsar {

// A table cell of two lines: the item's own text, in the item's font and colour, over a small
// grey line held in `SubLineDelegate::SubLineRole` (a price's so'm figure under its dollar
// figure, a product's barcode under its name). A cell without that line draws as usual.
class SubLineDelegate : public QStyledItemDelegate {
public:
    static constexpr int SubLineRole = Qt::UserRole + 40;
    static constexpr int SubLinePixelSize = 11;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The small grey line's font for a cell drawn in `font`.
    static QFont subLineFont(const QFont& font);
};

}  // namespace kavsar
