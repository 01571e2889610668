#pragma once

#include <QIcon>
#include <QLinearGradient>
#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kavsar {

// A full-width raised button over a gradient: lighter while the pointer is over it, darker
// and lowered while it is held down. A completed click runs the tap action.
class Action3DButton : public QWidget {
    Q_OBJECT

public:
    Action3DButton(const QIcon& icon, const QString& label, const QLinearGradient& gradient,
                   std::function<void()> onTap, QWidget* parent = nullptr);

    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    const QString& label() const { return m_label; }

    // The gradient with every colour's HSL lightness 0.04 lower when pressed, else 0.04
    // higher when hovered, clamped to 0..1; direction and stops stay.
    static QLinearGradient tuneGradient(const QLinearGradient& gradient, bool hovered, bool pressed);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLook(bool hovered, bool pressed);

    QIcon m_icon;
    QString m_label;
    QLinearGradient m_gradient;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    bool m_pressed = false;
    // 0 at rest, 1 fully pressed: the look moves between the two over 120 ms.
    qreal m_depth = 0;
    QVariantAnimation* m_animation;
};

}  // namespace kavsar
