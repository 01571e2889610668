#include "features/orders/detail/delivery_countdown.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace kavsar::orders {

namespace {

const QColor kLeftText = QColor::fromRgba(0xFF12805C);
const QColor kReachedText = QColor::fromRgba(0xFFB42318);

}  // namespace

DeliveryCountdown::DeliveryCountdown(qint64 deliveryDate, const Tr& tr, Clock now, QWidget* parent)
    : QFrame(parent),
      m_deliveryDate(deliveryDate),
      m_tr(tr),
      m_now(std::move(now)),
      m_icon(new QLabel(this)),
      m_text(new QLabel(this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("deliveryCountdown"));
    m_text->setObjectName(QStringLiteral("deliveryCountdownText"));
    m_text->setTextFormat(Qt::PlainText);
    auto* row = insetRow(this, 10, 6, 6);
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &DeliveryCountdown::refresh);
    followLanguage(*this, m_tr, [this] { refresh(); });
}

QString DeliveryCountdown::text() const {
    return m_text->text();
}

bool DeliveryCountdown::ticking() const {
    return m_timer->isActive();
}

void DeliveryCountdown::refresh() {
    const qint64 left = m_deliveryDate - m_now();
    const bool reached = left <= 0;
    if (reached) {
        m_text->setText(m_tr.text(QStringLiteral("order_detail.countdown_reached")));
    } else {
        m_text->setText(m_tr.text(QStringLiteral("order_detail.countdown_left")) + u' ' +
                        timeLeftText(left, m_tr.text(QStringLiteral("order_detail.days"))));
    }
    if (reached == m_reached && !m_icon->pixmap().isNull())
        return;
    m_reached = reached;
    // The look lives in the style sheet, chosen by this property.
    setProperty("reached", reached);
    AppStyle::setIcon(*m_icon, reached ? QStringLiteral("timer_off") : QStringLiteral("timer"),
                      reached ? kReachedText : kLeftText, 18);
    repolish(*this);
    repolish(*m_text);
}

void DeliveryCountdown::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    refresh();
    m_timer->start();
}

void DeliveryCountdown::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    m_timer->stop();
}

}  // namespace kavsar::orders
