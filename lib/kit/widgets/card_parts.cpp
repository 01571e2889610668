#include "kit/widgets/card_parts.h"
#include "kit/style/plain_label.h"

#include "kit/widgets/number_animation.h"
#include "kit/widgets/translated_text.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace kavsar {

namespace {

const QColor kTrackGrey = QColor::fromRgba(0xFFE5E7EB);

}  // namespace

QLabel* cardLabel(const QString& text, QWidget* parent, int pointSize, QFont::Weight weight, const QColor& color) {
    QLabel* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* cardKeyLabel(const QString& key, const Tr& tr, QWidget* parent, int pointSize, QFont::Weight weight,
                     const QColor& color) {
    QLabel* label = cardLabel(QString(), parent, pointSize, weight, color);
    bindText(*label, tr, key);
    return label;
}

QLabel* cardCornerTag(const QString& key, const Tr& tr, const QString& objectName, QWidget* parent) {
    QLabel* tag = cardKeyLabel(key, tr, parent, 8, QFont::DemiBold, Qt::white);
    tag->setObjectName(objectName);
    tag->setAutoFillBackground(true);
    QPalette palette = tag->palette();
    palette.setColor(QPalette::Window, kCardTagGrey);
    tag->setPalette(palette);
    tag->setContentsMargins(8, 2, 8, 2);
    return tag;
}

RatioBar::RatioBar(double ratio, QColor color, QWidget* parent) : QWidget(parent), m_ratio(ratio), m_color(color) {
    setFixedHeight(8);
}

void RatioBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackGrey);
    painter.drawRoundedRect(rect(), 4, 4);
    if (m_ratio <= 0)
        return;
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, width() * m_ratio, height()), 4, 4);
}

StagedFadeIn::StagedFadeIn(QWidget& card, const QList<QWidget*>& parts) : m_card(card) {
    for (QWidget* part : parts) {
        auto* effect = new QGraphicsOpacityEffect(part);
        effect->setOpacity(0);
        part->setGraphicsEffect(effect);
        m_effects.append(effect);
    }
}

void StagedFadeIn::start() {
    if (m_started)
        return;
    m_started = true;
    QWidget* card = &m_card;
    for (int i = 0; i < m_effects.size(); ++i) {
        QGraphicsOpacityEffect* effect = m_effects[i];
        QTimer::singleShot(300 * (i + 1), card, [card, effect] {
            auto* fade = new QPropertyAnimation(effect, "opacity", card);
            fade->setDuration(500);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        });
    }
}

double StagedFadeIn::opacityOf(int part) const {
    return m_effects[part]->opacity();
}

void GaugeEntrance::start(double target, int needleMs, QEasingCurve needleCurve, QEasingCurve fadeCurve) {
    if (m_started)
        return;
    m_started = true;
    animateNumber(&m_card, needleMs, std::move(needleCurve), 0.0, target, [this](double value) {
        m_needle = value;
        m_card.update();
    });
    // The card may be hidden before the fade begins (another tab chosen at once); it fades in
    // all the same, or it would stay blank when shown again.
    QTimer::singleShot(300, &m_card, [this, fadeCurve = std::move(fadeCurve)] {
        animateNumber(&m_card, 500, fadeCurve, 0.0, 1.0, [this](double value) {
            m_opacity = value;
            m_card.update();
        });
    });
}

}  // namespace kavsar
