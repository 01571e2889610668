#include "kit/widgets/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace kavsar {

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QLabel(parent), m_full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setText(m_full);
    setToolTip(m_full);
}

void ElidedLabel::setFullText(QString text) {
    m_full = std::move(text);
    setToolTip(m_full);
    // Before its layout gives it a width the label asks for the whole text; its first resize cuts it.
    setText(testAttribute(Qt::WA_Resized) ? fontMetrics().elidedText(m_full, Qt::ElideRight, width()) : m_full);
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, event->size().width()));
}

}  // namespace kavsar
