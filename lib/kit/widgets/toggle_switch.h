#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace kavsar {

// An on/off switch: a rounded track with a knob that slides to the right when on (the track
// then in the primary blue), and the button's text beside it. It is a checkable button, so it
// reports clicked(bool) and toggled(bool) as a check box does; a click or Space flips it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    explicit ToggleSwitch(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the knob stands: 0 at the left (off), 1 at the right (on), between while it moves.
    double knobPosition() const { return m_position; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    double m_position = 0;
    QVariantAnimation* m_slide;
};

}  // namespace kavsar
