#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QWidget>

class QSlider;

namespace kavsar::role_dashboards {

// A colour chosen by eye, opaque: a saturation-and-value area over a hue slider, with the
// colour read out as RGB, HSV and HSL.
class ColorArea : public QWidget {
    Q_OBJECT

public:
    explicit ColorArea(const QColor& initial, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // Picks the point of the area at `position` (relative to the area), as a press there does.
    void pickAt(const QPoint& position);
    void setHue(int hue);

Q_SIGNALS:
    void colorChanged(const QColor& color);

private:
    class Field;

    void setColor(const QColor& color);
    void showReadouts();

    QColor m_color;
    int m_hue = 0;
    Field* m_field;
    QSlider* m_hueSlider;
    QLabel* m_rgb;
    QLabel* m_hsv;
    QLabel* m_hsl;
};

}  // namespace kavsar::role_dashboards
