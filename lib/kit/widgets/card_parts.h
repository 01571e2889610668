#pragma once

// The pieces the figure cards of the reports share: a label in one size, weight and colour,
// the grey tag over a card's upper left corner, a thin bar filled to a ratio, parts that fade
// in one after another once the card is first shown, and a gauge's entrance.

#include "kit/style/app_colors.h"
#include "kit/widgets/widget_fwd.h"

#include <QEasingCurve>
#include <QFont>
#include <QList>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace kavsar {

class Tr;

// The colour of the corner tag and of a card's left edge.
inline const QColor kCardTagGrey = QColor::fromRgba(0xFF9CA3AF);

// A plain-text label in one size, weight and colour.
QLabel* cardLabel(const QString& text, QWidget* parent, int pointSize, QFont::Weight weight,
                  const QColor& color = AppColors::text);
// The same, showing the translation of `key` and following the language.
QLabel* cardKeyLabel(const QString& key, const Tr& tr, QWidget* parent, int pointSize, QFont::Weight weight,
                     const QColor& color = AppColors::text);
// The small grey tag over a card's upper left corner.
QLabel* cardCornerTag(const QString& key, const Tr& tr, const QString& objectName, QWidget* parent);

// A thin bar filled to a ratio in one colour.
class RatioBar : public QWidget {
    Q_OBJECT

public:
    RatioBar(double ratio, QColor color, QWidget* parent);
    double ratio() const { return m_ratio; }
    QSize sizeHint() const override { return {120, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_ratio;
    QColor m_color;
};

// Parts of a card that start transparent and fade in, 300 ms apart, once `start` is called
// (a card calls it when first shown).
class StagedFadeIn {
public:
    StagedFadeIn(QWidget& card, const QList<QWidget*>& parts);

    void start();
    double opacityOf(int part) const;

private:
    QWidget& m_card;
    QList<QGraphicsOpacityEffect*> m_effects;
    bool m_started = false;
};

// A gauge card's entrance once `start` is first called (a card calls it when first shown): the
// needle sweeps from 0 to `target` over `needleMs` along `needleCurve`, and 300 ms in the gauge
// fades in over 500 ms along `fadeCurve` while the card's left edge grows to 3 units. The card
// is repainted at every step and paints from `needle`, `opacity` and `edge`.
class GaugeEntrance {
public:
    explicit GaugeEntrance(QWidget& card) : m_card(card) {}

    void start(double target, int needleMs, QEasingCurve needleCurve, QEasingCurve fadeCurve);
    double needle() const { return m_needle; }
    double opacity() const { return m_opacity; }
    double edge() const { return 3 * m_opacity; }

private:
    QWidget& m_card;
    double m_needle = 0;
    double m_opacity = 0;
    bool m_started = false;
};

}  // namespace kavsar
