#include "shell/sidebar/sidebar_wrapper.h"

#include "shell/sidebar/qirra_sidebar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace kavsar {

namespace {

constexpr int kShiftX = 230;
constexpr int kShiftY = 80;
constexpr qreal kScale = 0.88;

}  // namespace

SidebarWrapper::SidebarWrapper(QirraSidebar* sidebar, QWidget* child, QWidget* parent)
    : QWidget(parent),
      m_sidebar(sidebar),
      m_child(child),
      m_closeArea(new QWidget(this)),
      m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("sidebarWrapper"));
    m_sidebar->setParent(this);
    m_child->setParent(this);
    m_child->setObjectName(QStringLiteral("framePage"));
    m_closeArea->setObjectName(QStringLiteral("sidebarCloseArea"));
    m_closeArea->installEventFilter(this);
    m_closeArea->hide();
    m_sidebar->hide();
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_openness = value.toReal();
        place(m_openness);
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_sidebar->setVisible(m_open);
        m_closeArea->setVisible(m_open);
        update();
    });
}

void SidebarWrapper::setOpen(bool open) {
    if (open == m_open) {
        return;
    }
    m_open = open;
    if (open) {
        m_sidebar->show();
        m_closeArea->show();
        m_closeArea->raise();
    }
    m_animation->stop();
    m_animation->setStartValue(m_openness);
    m_animation->setEndValue(open ? 1.0 : 0.0);
    m_animation->start();
    update();
}

void SidebarWrapper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(m_openness);
}

void SidebarWrapper::paintEvent(QPaintEvent*) {
    if (m_openness <= 0) {
        return;
    }
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor::fromRgb(0x0D, 0x2A, 0x6B));
    gradient.setColorAt(1, QColor::fromRgb(0x33, 0x7A, 0xFF));
    painter.fillRect(rect(), gradient);
}

bool SidebarWrapper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_closeArea && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT closeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SidebarWrapper::place(qreal openness) {
    m_sidebar->setGeometry(0, 0, QirraSidebar::kWidth, height());
    const qreal scale = 1.0 - (1.0 - kScale) * openness;
    const QRect page(qRound(kShiftX * openness), qRound(kShiftY * openness), qRound(width() * scale),
                     qRound(height() * scale));
    m_child->setGeometry(page);
    m_closeArea->setGeometry(page);
    // Rounded corners only while the page is set aside.
    m_child->setProperty("aside", openness > 0);
    update();
}

}  // namespace kavsar
