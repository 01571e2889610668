#include "kit/widgets/toggle_switch.h"

#include "kit/style/app_colors.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kTrackWidth = 38;
constexpr int kTrackHeight = 22;
constexpr int kKnobInset = 3;
constexpr int kTextGap = 8;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : ToggleSwitch(QString(), parent) {}

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_slide(new QVariantAnimation(this)) {
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_slide->setDuration(120);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const {
    const int textWidth = text().isEmpty() ? 0 : kTextGap + fontMetrics().horizontalAdvance(text());
    return {kTrackWidth + textWidth + 2, std::max(kTrackHeight, fontMetrics().height()) + 4};
}

bool ToggleSwitch::hitButton(const QPoint& position) const { return rect().contains(position); }

// A value set from the code (the state shown) puts the knob in place at once. A click does not
// come here (the button holds its refresh back while it flips itself): it slides the knob, and
// the state that follows the click, the same value again, lets the slide run on.
void ToggleSwitch::checkStateSet() {
    const double target = isChecked() ? 1.0 : 0.0;
    if (m_slide->state() == QAbstractAnimation::Running && m_slide->endValue().toDouble() == target)
        return;
    m_slide->stop();
    m_position = target;
    update();
}

void ToggleSwitch::nextCheckState() {
    QAbstractButton::nextCheckState();
    m_slide->stop();
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(isChecked() ? 1.0 : 0.0);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(1, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
    const QColor off(0xD1, 0xD5, 0xDB);
    QColor fill = m_position >= 0.5 ? AppColors::blue : off;
    if (!isEnabled())
        fill.setAlphaF(0.45);
    painter.setPen(hasFocus() ? QPen(AppColors::blue.darker(130), 1.5) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    const double knob = kTrackHeight - 2.0 * kKnobInset;
    const double travel = kTrackWidth - 2.0 * kKnobInset - knob;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(track.left() + kKnobInset + travel * m_position, track.top() + kKnobInset, knob, knob));
    if (text().isEmpty())
        return;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRectF caption(track.right() + kTextGap, 0, width() - track.right() - kTextGap, height());
    painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

}  // namespace kavsar
