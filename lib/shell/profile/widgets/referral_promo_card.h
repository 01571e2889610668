#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kavsar {
class Tr;
class VectorAnimationPlayer;
}  // namespace kavsar

namespace kavsar {

// The two colours of the card's diagonal gradient and the colour of its shadow.
struct ReferralPromoPalette {
    QColor first;
    QColor second;
    QColor shadow;

    // The blue the home screen and the profile both show.
    static ReferralPromoPalette standard();
};

// The referral programme's invitation: its text fading in, the assistant, a button that plays
// the tutorial video and one that opens the referral statistics ("/referral") on top of the
// current page. A click elsewhere on the card opens nothing.
class ReferralPromoCard : public QWidget {
    Q_OBJECT

public:
    static constexpr char kSummaryLocation[] = "/referral";
    static constexpr char kWatermarkIcon[] = "trending_up";

    ReferralPromoCard(const Tr& tr, const QString& videoLink, const ReferralPromoPalette& palette,
                      const QString& watermarkIcon, QWidget* parent = nullptr);

    // The side of the assistant's square for the card's inner width: 72 under 360, 96 under
    // 520, 120 from there on.
    static int animationSide(int innerWidth);
    int shownAnimationSide() const;
    // How far the promo text has faded in and grown, 0 to 1.
    qreal textProgress() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_videoLink;
    ReferralPromoPalette m_palette;
    QString m_watermark;
    VectorAnimationPlayer* m_assistant;
    QWidget* m_text;
    QVariantAnimation* m_reveal;
    bool m_revealed = false;
};

}  // namespace kavsar
