#include "features/online_market/widgets/three_d_switch_list_tile.h"

#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace kavsar::online_market {

ThreeDSwitchListTile::ThreeDSwitchListTile(const Tr& tr, const QString& title, bool value, QWidget* parent)
    : QFrame(parent), m_value(value), m_switch(new ToggleSwitch(this)) {
    setObjectName(QStringLiteral("threeDSwitchTile"));
    setProperty("marketTile", true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = insetRow(this, 14, 10);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("threeDSwitchTitle"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    bindText(*label, tr, title);
    row->addWidget(label, 1);
    m_switch->setCheckable(true);
    m_switch->setChecked(value);
    m_switch->setObjectName(QStringLiteral("threeDSwitch"));
    row->addWidget(m_switch);
    // The switch only reports: the owner decides what it shows.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(m_value);
        Q_EMIT changed(checked);
    });
}

void ThreeDSwitchListTile::setValue(bool value) {
    m_value = value;
    m_switch->setChecked(value);
}

void ThreeDSwitchListTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT changed(!m_value);
}

void ThreeDSwitchListTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        Q_EMIT changed(!m_value);
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace kavsar::online_market
