#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kavsar::reports {

// The som / dollar switch: "UZS" and "USD" on a grey pill, the side in force raised in white.
// A click anywhere on it turns it over.
class CurrencyPill : public QWidget {
public:
    explicit CurrencyPill(std::function<void()> onToggle, QWidget* parent = nullptr);
    void setDollars(bool dollars);
    bool dollars() const { return m_dollars; }
    QSize sizeHint() const override { return {112, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onToggle;
    bool m_dollars = false;
    double m_knob = 0.0;  // 0 on "UZS", 1 on "USD"
    QVariantAnimation* m_animation;
};

}  // namespace kavsar::reports
