#include "shell/sign_in/view/colored_typewriter_text.h"

#include "kit/style/app_colors.h"

#include <QVariantAnimation>

namespace kavsar {

namespace {

constexpr int kCharacterMs = 30;

QString black(const QString& text) {
    return QStringLiteral("<span style=\"font-size:16px; color:black;\">") + text.toHtmlEscaped() +
           QStringLiteral("</span>");
}

}  // namespace

ColoredTypewriterText::ColoredTypewriterText(const QString& fullText, const QString& highlight, QWidget* parent)
    : QLabel(parent), m_fullText(fullText), m_highlight(highlight), m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("coloredTypewriterText"));
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    m_animation->setStartValue(0);
    m_animation->setEndValue(static_cast<int>(m_fullText.size()));
    m_animation->setDuration(durationMs());
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setText(markupOf(m_fullText, m_highlight, value.toInt())); });
}

int ColoredTypewriterText::durationMs() const {
    return static_cast<int>(m_fullText.size()) * kCharacterMs;
}

QString ColoredTypewriterText::markupOf(const QString& text, const QString& highlight, qsizetype count) {
    const QString shown = text.left(count);
    const qsizetype at = highlight.isEmpty() ? -1 : shown.indexOf(highlight);
    if (at < 0) {
        return black(shown);
    }
    return black(shown.left(at)) +
           QStringLiteral("<span style=\"font-size:20px; font-weight:700; color:%1;\">").arg(AppColors::blue.name()) +
           highlight.toHtmlEscaped() + QStringLiteral("</span>") + black(shown.mid(at + highlight.size()));
}

void ColoredTypewriterText::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // It runs once: a second showing keeps the text as typed.
    if (m_animation->state() == QAbstractAnimation::Stopped && m_animation->currentTime() == 0) {
        m_animation->start();
    }
}

void ColoredTypewriterText::hideEvent(QHideEvent* event) {
    m_animation->stop();
    QLabel::hideEvent(event);
}

}  // namespace kavsar
