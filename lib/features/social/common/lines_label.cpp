#include "features/social/common/lines_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kavsar::social {

LinesLabel::LinesLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_maxLines(qMax(1, maxLines)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(text);
}

void LinesLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QStringList LinesLabel::linesAt(int width) const {
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics(font());
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int i = 0; i < m_maxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool lastAllowed = i == m_maxLines - 1;
        const QString piece = m_text.mid(line.textStart(), line.textLength());
        if (lastAllowed && line.textStart() + line.textLength() < m_text.size()) {
            lines << metrics.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << piece.trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList LinesLabel::shownLines() const {
    return linesAt(width());
}

int LinesLabel::heightForWidth(int width) const {
    const int count = qMax<int>(1, int(linesAt(width).size()));
    return count * QFontMetrics(font()).lineSpacing();
}

QSize LinesLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int wide = qMin(metrics.horizontalAdvance(m_text) + 2, 320);
    return {wide, heightForWidth(wide)};
}

QSize LinesLabel::minimumSizeHint() const {
    return {20, QFontMetrics(font()).lineSpacing()};
}

void LinesLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    int y = metrics.ascent();
    for (const QString& line : linesAt(width())) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}

void LinesLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace kavsar::social
