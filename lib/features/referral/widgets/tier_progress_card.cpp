#include "features/referral/widgets/tier_progress_card.h"

#include "core/translation/tr.h"
#include "features/referral/widgets/outline_shadow.h"
#include "features/referral/widgets/referral_format.h"
#include "kit/images/picture_paint.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/number_animation.h"
#include "kit/widgets/translated_text.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kavsar::referral {

namespace {

const QColor kTierGreen(0x4C, 0xAF, 0x50);
const QColor kTierGreenDark(0x38, 0x8E, 0x3C);
constexpr int kProgressScale = 1000;

QColor tierAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// A pill of the share in the accent colour.
QLabel* sharePill(QWidget* parent) {
    return plainLabel(QString(), parent, QStringLiteral("tierSharePill"));
}

}  // namespace

const std::array<Milestone, 4>& milestones() {
    static const std::array<Milestone, 4> list{{
        {20, 20, ":/referral/images/tier_20.png", false},
        {50, 30, ":/referral/images/tier_50.png", false},
        {100, 40, ":/referral/images/tier_100.png", false},
        {200, 50, ":/referral/images/tier_200.png", true},
    }};
    return list;
}

int shareFor(qint64 referred) {
    if (referred < 20)
        return 20;
    if (referred < 50)
        return 30;
    if (referred < 100)
        return 40;
    return 50;
}

TierStep tierStepFor(qint64 referred) {
    TierStep step;
    step.share = shareFor(referred);
    if (referred >= 200) {
        step.stepStart = 200;
        step.progress = 1;
        step.progressPercent = 100;
        return step;
    }
    step.stepStart = referred < 20 ? 0 : referred < 50 ? 20 : referred < 100 ? 50 : 100;
    const qint64 next = referred < 20 ? 20 : referred < 50 ? 50 : referred < 100 ? 100 : 200;
    step.nextThreshold = next;
    step.nextShare = shareFor(next);
    step.missing = next - referred;
    step.progress = std::clamp(
        static_cast<double>(referred - step.stepStart) / static_cast<double>(next - step.stepStart), 0.0, 1.0);
    step.progressPercent = static_cast<int>(std::floor(step.progress * 100 + 0.5));
    return step;
}

MilestoneSticker::MilestoneSticker(const QString& image, bool active, QWidget* parent)
    : QWidget(parent),
      m_picture(image),
      m_active(active),
      m_opacity(active ? 1.0 : 0.55),
      m_fade(numberAnimation(this, 220, QEasingCurve::Linear, [this](double value) {
          m_opacity = value;
          update();
      })) {
    setObjectName(QStringLiteral("milestoneSticker"));
    setFixedSize(ProgressBarWithMilestones::kStickerSize, ProgressBarWithMilestones::kStickerSize);
    castShadow(*this, 14, 4, QColor(0, 0, 0, 40));
}

void MilestoneSticker::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    m_fade->stop();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(active ? 1.0 : 0.55);
    m_fade->start();
}

void MilestoneSticker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    clipToRoundedBox(painter, QRectF(rect()), 12);
    painter.setOpacity(m_opacity);
    const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

ProgressBarWithMilestones::ProgressBarWithMilestones(qint64 referred, QWidget* parent)
    : QWidget(parent),
      m_referred(referred),
      m_grow(numberAnimation(this, 650, QEasingCurve::OutCubic, [this](double value) {
          m_fill = value;
          update();
      })) {
    setObjectName(QStringLiteral("progressBarWithMilestones"));
    setMinimumHeight(kHeight + kOverhang);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int i = 0; i < static_cast<int>(milestones().size()); ++i) {
        const Placement place = placement(width(), referred, i);
        m_stickers.append(new MilestoneSticker(QString::fromLatin1(milestones()[i].image), place.active, this));
    }
    runWhenFirstShown(*this, [this] {
        m_grow->setStartValue(0.0);
        m_grow->setEndValue(fillFraction(m_referred));
        m_grow->start();
    });
}

QSize ProgressBarWithMilestones::sizeHint() const {
    return QSize(360, kHeight + kOverhang);
}

double ProgressBarWithMilestones::fillFraction(qint64 referred) {
    return static_cast<double>(std::clamp<qint64>(referred, 0, kScaleMaximum)) / kScaleMaximum;
}

ProgressBarWithMilestones::Placement ProgressBarWithMilestones::placement(int width, qint64 referred, int index) {
    const Milestone& milestone = milestones()[static_cast<size_t>(index)];
    const int y0 = kHeight / 2;
    const double x = width * std::clamp(static_cast<double>(milestone.threshold) / kScaleMaximum, 0.0, 1.0);
    const auto leftOf = [width, x](int size) {
        return static_cast<int>(std::round(std::min(std::max(x - size / 2.0, 0.0), std::max(width - size, 0) * 1.0)));
    };
    Placement place;
    place.reached = referred >= milestone.threshold;
    place.active = place.reached || index == 0;
    place.sticker = QRect(leftOf(kStickerSize), y0 - kStickerSize - kStickerGap, kStickerSize, kStickerSize);
    place.dot = QRect(leftOf(kDotSize), y0 - kDotSize / 2, kDotSize, kDotSize);
    place.label = QRect(leftOf(kStickerSize), y0 + kLabelGap, kStickerSize, 34);
    return place;
}

void ProgressBarWithMilestones::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (int i = 0; i < m_stickers.size(); ++i)
        m_stickers[i]->move(placement(width(), m_referred, i).sticker.topLeft() + QPoint(0, kOverhang));
}

void ProgressBarWithMilestones::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, kOverhang);
    const int y0 = kHeight / 2;
    const QRectF track(0, y0 - kBarHeight / 2.0, width(), kBarHeight);
    QLinearGradient grey(track.topLeft(), track.bottomLeft());
    grey.setColorAt(0, QColor(0, 0, 0, 51));
    grey.setColorAt(1, QColor(0, 0, 0, 38));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey);
    painter.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
    if (m_fill > 0) {
        const QRectF fill(0, track.top(), width() * m_fill, kBarHeight);
        painter.setBrush(tierAlpha(kTierGreen, 0.25));
        painter.drawRoundedRect(fill.adjusted(-2, -2, 2, 2), kBarHeight / 2.0 + 2, kBarHeight / 2.0 + 2);
        QLinearGradient green(fill.topLeft(), fill.topRight());
        green.setColorAt(0, kTierGreen.lighter(120));
        green.setColorAt(1, kTierGreenDark);
        painter.setBrush(green);
        painter.drawRoundedRect(fill, kBarHeight / 2.0, kBarHeight / 2.0);
    }
    QFont font = painter.font();
    font.setPixelSize(11);
    for (int i = 0; i < static_cast<int>(milestones().size()); ++i) {
        const Milestone& milestone = milestones()[static_cast<size_t>(i)];
        const Placement place = placement(width(), m_referred, i);
        const QRectF dot(place.dot);
        if (place.reached) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tierAlpha(kTierGreen, 0.3));
            painter.drawEllipse(dot.adjusted(-3, -3, 3, 3));
            painter.setPen(QPen(kTierGreen, 2));
            painter.setBrush(kTierGreen);
            painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
            QPainterPath check;
            const QPointF c = dot.center();
            check.moveTo(c + QPointF(-4.5, 0.2));
            check.lineTo(c + QPointF(-1.5, 3.2));
            check.lineTo(c + QPointF(4.5, -3));
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        } else {
            painter.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 2));
            painter.setBrush(Qt::white);
            painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
        }
        const QColor ink = place.reached ? QColor(0, 0, 0, 222) : QColor(0, 0, 0, 115);
        painter.setPen(ink);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        const QString threshold =
            QString::number(milestone.threshold) + (milestone.last ? QStringLiteral("+") : QString());
        const QRectF label(place.label);
        painter.drawText(QRectF(label.left(), label.top(), label.width(), 15), Qt::AlignHCenter | Qt::AlignTop,
                         threshold);
        font.setWeight(QFont::Normal);
        painter.setFont(font);
        painter.drawText(QRectF(label.left(), label.top() + 17, label.width(), 15), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(milestone.percent) + u'%');
    }
}

TierProgressCard::TierProgressCard(const Tr& tr, qint64 referred, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_step(tierStepFor(referred)),
      m_stepGrow(numberAnimation(this, 600, QEasingCurve::OutCubic, [this](double value) {
          m_stepBar->setValue(static_cast<int>(std::round(value * kProgressScale)));
      })) {
    setObjectName(QStringLiteral("tierProgressCard"));

    castOutlineShadow(*this, 20, 12, QColor(0, 0, 0, 20));
    auto* column = paddedColumn(this, 16, 10);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("tierTitle"));

    bindText(*title, tr, QStringLiteral("referral_programme.tiers_title"));
    head->addWidget(title, 1);
    QLabel* share = sharePill(this);
    head->addWidget(share);
    column->addLayout(head);
    auto* line = plainLabel(QString(), this, QStringLiteral("tierNextLine"), LabelWrap::Words);

    column->addWidget(line);
    column->addSpacing(4);
    column->addWidget(new ProgressBarWithMilestones(referred, this));
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("tierStepGroup"));
    auto* groupColumn = flushColumn(group, 6);
    auto* progress = plainLabel(QString(), group, QStringLiteral("tierStepText"));

    groupColumn->addWidget(progress);
    m_stepBar = new QProgressBar(group);
    m_stepBar->setObjectName(QStringLiteral("tierStepBar"));
    m_stepBar->setRange(0, kProgressScale);
    m_stepBar->setValue(0);
    m_stepBar->setTextVisible(false);
    m_stepBar->setFixedHeight(8);

    groupColumn->addWidget(m_stepBar);
    if (!m_step.nextThreshold) {
        auto* faded = new QGraphicsOpacityEffect(group);
        faded->setOpacity(0.6);
        group->setGraphicsEffect(faded);
    }
    column->addWidget(group);
    followLanguage(*this, tr, [this, share, line, progress] {
        share->setText(withValues(m_tr.text(QStringLiteral("referral_programme.tiers_share")),
                                  {{"share", QString::number(m_step.share)}}));
        if (m_step.nextThreshold) {
            line->setText(withValues(m_tr.text(QStringLiteral("referral_programme.tiers_more")),
                                     {{"missing", QString::number(m_step.missing)},
                                      {"share", QString::number(m_step.nextShare.value_or(50))}}));
            progress->setText(withValues(m_tr.text(QStringLiteral("referral_programme.tiers_progress")),
                                         {{"percent", QString::number(m_step.progressPercent)}}));
        } else {
            line->setText(m_tr.text(QStringLiteral("referral_programme.tiers_max")));
            progress->setText(m_tr.text(QStringLiteral("referral_programme.tiers_top")));
        }
    });
    runWhenFirstShown(*this, [this] {
        m_stepGrow->setStartValue(0.0);
        m_stepGrow->setEndValue(m_step.progress);
        m_stepGrow->start();
    });
}

}  // namespace kavsar::referral
