#pragma once

// The share a referrer earns grows with the businesses it brought in: 20 % under 20, 30 %
// under 50, 40 % under 100, 50 % from 100 on. The card shows the current share, what the next
// threshold brings, the progress within the current step and the whole ladder on a bar with
// four milestones. Everything is computed from the one count; nothing is read from the server.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

class QVariantAnimation;

namespace kavsar::referral {

struct Milestone {
    int threshold;
    int percent;
    const char* image;
    bool last;
};

const std::array<Milestone, 4>& milestones();

// The share for a count: under 20 gives 20, under 50 gives 30, under 100 gives 40, else 50.
int shareFor(qint64 referred);

struct TierStep {
    int share = 20;
    qint64 stepStart = 0;
    // None from 200 on.
    std::optional<qint64> nextThreshold;
    std::optional<int> nextShare;
    qint64 missing = 0;
    // Within the step, 0 to 1; 1 without a next threshold.
    double progress = 0;
    // 100 × progress to the nearest whole number, halves up.
    int progressPercent = 0;
};

TierStep tierStepFor(qint64 referred);

// A milestone's picture, fully opaque while active and at 55 % otherwise (the change eased
// over 220 ms).
class MilestoneSticker : public QWidget {
    Q_OBJECT

public:
    MilestoneSticker(const QString& image, bool active, QWidget* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_active;
    qreal m_opacity;
    QVariantAnimation* m_fade;
};

// The ladder: a track across the width, the fill up to the count on a scale of 180, and per
// milestone its sticker above, its dot on the track and its two labels below.
class ProgressBarWithMilestones : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 180;
    static constexpr int kBarHeight = 10;
    static constexpr int kDotSize = 20;
    static constexpr int kStickerSize = 80;
    static constexpr int kStickerGap = 26;
    static constexpr int kLabelGap = 22;
    static constexpr int kScaleMaximum = 180;
    // Room above the box for the stickers, which stand higher than the track's half height.
    static constexpr int kOverhang = kStickerSize + kStickerGap - kHeight / 2;

    struct Placement {
        QRect sticker;
        QRect dot;
        QRect label;
        bool reached = false;
        bool active = false;
    };

    ProgressBarWithMilestones(qint64 referred, QWidget* parent = nullptr);

    // Where milestone `index` stands at width `width` (in the box's own units: the track's
    // centre line at kHeight / 2, the stickers above 0).
    static Placement placement(int width, qint64 referred, int index);
    // The share of the width the fill reaches: the count, 0 to 180, over 180.
    static double fillFraction(qint64 referred);

    double shownFill() const { return m_fill; }
    QList<MilestoneSticker*> stickers() const { return m_stickers; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_referred;
    double m_fill = 0;
    QVariantAnimation* m_grow;
    QList<MilestoneSticker*> m_stickers;
};

class TierProgressCard : public QFrame {
    Q_OBJECT

public:
    TierProgressCard(const Tr& tr, qint64 referred, QWidget* parent = nullptr);

    const TierStep& step() const { return m_step; }

private:
    const Tr& m_tr;
    TierStep m_step;
    QProgressBar* m_stepBar;
    QVariantAnimation* m_stepGrow;
};

}  // namespace kavsar::referral
