#pragma once

// Shares drawn as gauges: a straight bar and a circle, each filled to a fraction.

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace toolkit::charts {

// `part` / `whole` limited to 0 .. 1; 0 when the whole is not above 0 or either is not a
// number.
double fillFraction(double part, double whole);

// A rounded bar filled from the left.
class FillBar : public QWidget {
    Q_OBJECT

public:
    explicit FillBar(QWidget* parent = nullptr);

    // Limited to 0 .. 1; NaN is 0.
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override { return {120, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0.0;
    QColor m_color = QColor(0x21, 0x96, 0xF3);
};

// A circle whose rim fills clockwise from twelve o'clock to the fraction, with a text in its
// middle. Shown for the first time, the rim grows from empty to the fraction.
class CircularGauge : public QWidget {
    Q_OBJECT

public:
    explicit CircularGauge(QWidget* parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // What the rim shows now, while it grows.
    double shownFraction() const { return m_shown; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setDiameter(int pixels);

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

    static constexpr int kGrowMs = 800;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double m_fraction = 0.0;
    double m_shown = 0.0;
    bool m_grown = false;
    QColor m_color = QColor(0x21, 0x96, 0xF3);
    QString m_text;
    int m_diameter = 64;
    QVariantAnimation* m_grow;
};

}  // namespace toolkit::charts
