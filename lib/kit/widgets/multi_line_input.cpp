#include "kit/widgets/multi_line_input.h"

#include <QTextLayout>
#include <QKeyEvent>
#include <QTextBlock>

#include <algorithm>

namespace kavsar {

MultiLineInput::MultiLineInput(int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), m_minLines(std::max(1, minLines)), m_maxLines(std::max(m_minLines, maxLines)),
      m_shownLines(m_minLines) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineInput::fitLines);
    setFixedHeight(heightFor(m_shownLines));
}

int MultiLineInput::heightFor(int lines) const {
    // What the frame, the style sheet's padding and the margins take around the text.
    const int chrome = height() - viewport()->height();
    return lines * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) + chrome;
}

QSize MultiLineInput::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), heightFor(m_shownLines)};
}

QSize MultiLineInput::minimumSizeHint() const {
    return {QPlainTextEdit::minimumSizeHint().width(), heightFor(m_minLines)};
}

void MultiLineInput::fitLines() {
    // Lines as laid out at the box's width, wrapped ones included.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    m_shownLines = std::clamp(lines, m_minLines, m_maxLines);
    // Up to its last line the box holds the whole text; the scroll bar the text box works out
    // while its height is still changing would be stale.
    setVerticalScrollBarPolicy(lines > m_maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int wanted = heightFor(m_shownLines);
    if (wanted == height())
        return;
    setFixedHeight(wanted);
    updateGeometry();
}

void MultiLineInput::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitLines();
}

void MultiLineInput::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kavsar
