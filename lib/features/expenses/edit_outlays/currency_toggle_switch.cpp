#include "features/expenses/edit_outlays/currency_toggle_switch.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kavsar::expenses {

CurrencyToggleSwitch::CurrencyToggleSwitch(const Tr& tr, bool value, std::function<void(bool)> onChanged,
                                           QWidget* parent)
    : QWidget(parent), m_value(value), m_onChanged(std::move(onChanged)) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    bindToolTip(*this, tr, QStringLiteral("So'm / dollar"));
    setAccessibleName(value ? QStringLiteral("USD") : QStringLiteral("UZS"));
}

void CurrencyToggleSwitch::setValue(bool value) {
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleName(value ? QStringLiteral("USD") : QStringLiteral("UZS"));
    update();
}

void CurrencyToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_value ? QColor(0x2E, 0x7D, 0x32) : AppColors::blue);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = track.height() - 6;
    const QRectF knobRect(m_value ? track.right() - knob - 3 : track.left() + 3, track.top() + 3, knob, knob);
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    const QIcon glyph = AppStyle::icon(m_value ? QStringLiteral("attach_money") : QStringLiteral("money_off"),
                                       Qt::black, int(knob) - 6);
    glyph.paint(&painter, knobRect.adjusted(3, 3, -3, -3).toRect());

    const QRectF label = m_value ? QRectF(track.left() + 8, track.top(), track.width() - knob - 14, track.height())
                                 : QRectF(knobRect.right() + 4, track.top(), track.width() - knob - 14, track.height());
    painter.setPen(Qt::white);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(label, Qt::AlignCenter, m_value ? QStringLiteral("USD") : QStringLiteral("UZS"));
}

void CurrencyToggleSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onChanged)
        m_onChanged(!m_value);
}

void CurrencyToggleSwitch::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_onChanged) {
        m_onChanged(!m_value);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kavsar::expenses
