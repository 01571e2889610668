#pragma once

// A drop shadow of a card's outline, blurred once for each size the card takes. Qt's own drop
// shadow blurs the whole card again at every repaint of anything inside it: the header card's
// moving figure repainted it every frame, and the first paint of the page blurred every card
// in sight. A card's outline does not change with what it shows, so its shadow need not either.

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>

class QWidget;

namespace kavsar::referral {

class OutlineShadow : public QGraphicsEffect {
public:
    OutlineShadow(double blurRadius, double offsetY, const QColor& color, QObject* parent = nullptr);

    QRectF boundingRectFor(const QRectF& rect) const override;

    // The shadow of an outline (the alpha of `outline`), `padding` pixels wider on each side,
    // made reductionFor(blurRadius) times smaller each way, to be stretched as it is drawn.
    static QImage shadowOf(const QImage& outline, int padding, double blurRadius, const QColor& color);
    static int reductionFor(double blurRadius);
    // How far the blur reaches beyond the outline.
    static int paddingFor(double blurRadius);

protected:
    void draw(QPainter* painter) override;

private:
    double m_blurRadius;
    double m_offsetY;
    QColor m_color;
    QImage m_shadow;
    QSize m_shadowFor;
};

// Gives `widget` the shadow; the widget owns it.
void castOutlineShadow(QWidget& widget, double blurRadius, double offsetY, const QColor& color);

}  // namespace kavsar::referral
