#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

namespace kavsar {
class ToggleSwitch;
}  // namespace kavsar

namespace kavsar::online_market {

// A rounded row with a title and an on/off switch. A click anywhere on it, or Space, reports
// the opposite value; the row shows whatever value its owner gives it back.
class ThreeDSwitchListTile : public QFrame {
    Q_OBJECT

public:
    ThreeDSwitchListTile(const Tr& tr, const QString& title, bool value, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    ToggleSwitch* toggle() const { return m_switch; }

Q_SIGNALS:
    void changed(bool value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value;
    ToggleSwitch* m_switch;
};

}  // namespace kavsar::online_market
