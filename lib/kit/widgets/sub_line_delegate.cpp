#include "kit/widgets/sub_line_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace kavsar {

namespace {

const QColor kSubLineGrey(0x75, 0x75, 0x75);

}  // namespace

QFont SubLineDelegate::subLineFont(const QFont& font) {
    QFont small = font;
    small.setPixelSize(SubLinePixelSize);
    small.setWeight(QFont::Normal);
    return small;
}

void SubLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString subLine = index.data(SubLineRole).toString();
    if (subLine.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString mainLine = cell.text;
    // The style draws the cell's background, selection and focus; the two lines come after.
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    const QFont small = subLineFont(cell.font);
    const QFontMetrics mainMetrics(cell.font);
    const QFontMetrics smallMetrics(small);
    const int height = mainMetrics.height() + smallMetrics.height();
    const int top = area.top() + qMax(0, (area.height() - height) / 2);
    const Qt::Alignment across = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    const bool selected = cell.state & QStyle::State_Selected;

    painter->save();
    painter->setClipRect(area);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect mainArea(area.left(), top, area.width(), mainMetrics.height());
    painter->drawText(mainArea, int(across | Qt::AlignVCenter),
                      mainMetrics.elidedText(mainLine, cell.textElideMode, area.width()));
    painter->setFont(small);
    painter->setPen(kSubLineGrey);
    const QRect subArea(area.left(), mainArea.bottom() + 1, area.width(), smallMetrics.height());
    painter->drawText(subArea, int(across | Qt::AlignVCenter),
                      smallMetrics.elidedText(subLine, cell.textElideMode, area.width()));
    painter->restore();
}

QSize SubLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString subLine = index.data(SubLineRole).toString();
    if (subLine.isEmpty())
        return size;
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QFontMetrics smallMetrics(subLineFont(cell.font));
    size.rheight() += smallMetrics.height();
    size.rwidth() = qMax(size.width(), smallMetrics.horizontalAdvance(subLine) + size.width() -
                                           QFontMetrics(cell.font).horizontalAdvance(cell.text));
    return size;
}

}  // namespace kavsar
