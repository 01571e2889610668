#include "shell/notifications/widgets/modal_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace kavsar {

ModalSheet* ModalSheet::open(QWidget* context, QWidget* content, std::optional<double> heightFraction) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window) {
        delete content;
        return nullptr;
    }
    auto* sheet = new ModalSheet(window, content, heightFraction);
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

ModalSheet::ModalSheet(QWidget* window, QWidget* content, std::optional<double> heightFraction)
    : QWidget(window), m_window(window), m_content(content), m_heightFraction(heightFraction) {
    setObjectName(QStringLiteral("modalSheet"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_content->setParent(this);
    m_content->show();
    window->installEventFilter(this);
    layoutContent();
}

void ModalSheet::dismiss() {
    if (m_dismissed)
        return;
    m_dismissed = true;
    if (m_window)
        m_window->removeEventFilter(this);
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

void ModalSheet::layoutContent() {
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    const int windowHeight = height();
    const int sheetWidth = m_maximumContentWidth ? std::min(width(), *m_maximumContentWidth) : width();
    int sheetHeight = m_heightFraction ? static_cast<int>(windowHeight * *m_heightFraction)
                                       : (m_content->hasHeightForWidth() ? m_content->heightForWidth(sheetWidth)
                                                                         : m_content->sizeHint().height());
    sheetHeight = std::clamp(sheetHeight, 0, windowHeight);
    // A new size puts the content in its place at once, even while it is still rising.
    if (m_slide)
        m_slide->stop();
    m_content->setGeometry((width() - sheetWidth) / 2, windowHeight - sheetHeight, sheetWidth, sheetHeight);
}

void ModalSheet::setMaximumContentWidth(int width) {
    m_maximumContentWidth = width;
    layoutContent();
}

void ModalSheet::slideIn(int duration) {
    const QPoint place = m_content->pos();
    if (m_slide)
        m_slide->stop();
    m_slide = new QPropertyAnimation(m_content, "pos", this);
    m_slide->setDuration(duration);
    m_slide->setStartValue(QPoint(place.x(), height()));
    m_slide->setEndValue(place);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_content->move(place.x(), height());
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ModalSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize)
        layoutContent();
    return QWidget::eventFilter(watched, event);
}

void ModalSheet::mousePressEvent(QMouseEvent* event) {
    if (!m_content->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void ModalSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x66));
}

}  // namespace kavsar
