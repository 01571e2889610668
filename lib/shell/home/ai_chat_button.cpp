#include "shell/home/ai_chat_button.h"

#include "kit/animation/vector_animation.h"
#include "kit/widgets/translated_text.h"

#include <QPainter>
#include <QPen>

namespace kavsar {

namespace {

const QColor kAssistantBlue = QColor::fromRgba(0xFF337AFF);

}  // namespace

AIChatButton::AIChatButton(const Tr& tr, QWidget* parent)
    : QToolButton(parent), m_figure(new VectorAnimationPlayer(QStringLiteral("assets/images/asist.json"), this)) {
    setObjectName(QStringLiteral("aiChatButton"));
    setFixedSize(kDiameter, kDiameter);
    setCursor(Qt::PointingHandCursor);
    bindToolTip(*this, tr, QStringLiteral("home.ai_assistant"));
    m_figure->setObjectName(QStringLiteral("aiChatButtonFigure"));
    m_figure->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int inset = (kDiameter - kFigure) / 2;
    m_figure->setGeometry(inset, inset, kFigure, kFigure);
}

void AIChatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? kAssistantBlue.darker(115) : kAssistantBlue);
    painter.drawEllipse(rect());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
    }
}

}  // namespace kavsar
