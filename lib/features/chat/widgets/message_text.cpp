#include "features/chat/widgets/message_text.h"

#include "features/assistant/widgets/message_content_widget.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLoggingCategory>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatText, "kavsar.chat.text")

}  // namespace

QWidget* makeMessageText(const Tr& tr, const QString& text, bool own, QWidget* parent) {
    auto* content = new assistant::MessageContentWidget(tr, text, own, parent);
    content->setObjectName(QStringLiteral("chatMessageText"));
    assistant::MessageActions actions;
    actions.openExternal = [](QWidget*, const QUrl& address) {
        const QString scheme = address.scheme().toLower();
        if (scheme == u"http" || scheme == u"https" || scheme == u"tel") {
            QDesktopServices::openUrl(address);
            return;
        }
        qCWarning(lcChatText) << "a link of scheme" << scheme << "in a message was not opened";
    };
    content->setActions(std::move(actions));
    if (QLabel* paragraph = content->paragraph()) {
        QFont font = paragraph->font();
        font.setFamilies({font.family(), QStringLiteral("Noto Color Emoji")});
        paragraph->setFont(font);
    }
    return content;
}

}  // namespace kavsar::chat
