#include "features/social/common/lines_label.h"

#include "kit/widgets/text_lines.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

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
    if (width <= 0)
        return {};
    return elidedLines(m_text, font(), width, m_maxLines);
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
