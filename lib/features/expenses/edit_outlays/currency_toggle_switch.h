#pragma once

#include "core/page_fwd.h"

#include <QWidget>

#include <functional>

namespace kavsar::expenses {

// The som/dollar switch: left is som (a crossed-out money sign and "UZS"), right is US
// dollars (a dollar sign and "USD"). It keeps no state of its own: it shows the value it was
// last given, and a click or Space reports the other value through the change action.
class CurrencyToggleSwitch : public QWidget {
    Q_OBJECT

public:
    // The tool tip is in the interface language of `tr` and follows a change.
    CurrencyToggleSwitch(const Tr& tr, bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);

    QSize sizeHint() const override { return {96, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
};

}  // namespace kavsar::expenses
