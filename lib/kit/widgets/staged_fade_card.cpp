#include "kit/widgets/staged_fade_card.h"

#include "kit/widgets/card_parts.h"

namespace kavsar {

StagedFadeCard::StagedFadeCard(QWidget* parent) : QWidget(parent) {}

StagedFadeCard::~StagedFadeCard() = default;

double StagedFadeCard::opacityOf(int part) const {
    return m_fade->opacityOf(part);
}

void StagedFadeCard::fadeIn(const QList<QWidget*>& parts) {
    m_fade = std::make_unique<StagedFadeIn>(*this, parts);
}

void StagedFadeCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_fade)
        m_fade->start();
}

}  // namespace kavsar
