#include "features/chat/widgets/message_text.h"

#include <QLabel>

namespace kavsar::chat {

QWidget* makeMessageText(const QString& text, bool own, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("chatMessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setFamilies({font.family(), QStringLiteral("Noto Color Emoji")});
    label->setFont(font);
    label->setProperty("own", own);
    return label;
}

}  // namespace kavsar::chat
