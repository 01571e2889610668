#include "features/assistant/widgets/typing_indicator.h"

#include "core/translation/tr.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/translated_text.h"

#include <QVariantAnimation>

#include <cmath>

namespace kavsar::assistant {

TypingIndicator::TypingIndicator(const Tr& tr, QWidget* parent) : QLabel(parent), m_tr(tr) {
    setObjectName(QStringLiteral("typingIndicator"));
    setTextFormat(Qt::PlainText);
    setPixelFont(*this, 14, false, true);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(3.0);
    m_animation->setDuration(1200);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &TypingIndicator::redraw);
    followLanguage(*this, m_tr, [this] { redraw(); });
    m_animation->start();
}

int TypingIndicator::dotsFor(double value) {
    return std::clamp(static_cast<int>(std::floor(value)) + 1, 1, 3);
}

void TypingIndicator::redraw() {
    const double value = m_animation->currentValue().toDouble();
    setText(m_tr.text(QStringLiteral("assistant.typing")) + QString(dotsFor(value), QLatin1Char('.')));
}

}  // namespace kavsar::assistant
