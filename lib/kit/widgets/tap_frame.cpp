#include "kit/widgets/tap_frame.h"

#include <QMouseEvent>

namespace kavsar {

TapFrame::TapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void TapFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !m_onTap) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // The tap is the card's, as a button's click is: passed on to the parents, the event would
    // reach them through a card its action let go (a list drawn anew). Run from a copy for the
    // same reason.
    event->accept();
    const std::function<void()> onTap = m_onTap;
    onTap();
}

}  // namespace kavsar
