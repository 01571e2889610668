#include "features/chat/widgets/message_text.h"

#include "features/assistant/widgets/message_content_widget.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLoggingCategory>

#include <algorithm>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatText, "kavsar.chat.text")

constexpr int kTextWidth = 460;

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
    // A bubble is as wide as its longest line up to its limit, and at least as tall as the
    // drawn text asks for at that width.
    // Measured in the paragraph's own size, which its mark-up sets.
    QFont shown = content->font();
    shown.setPixelSize(16);
    const QFontMetrics metrics(shown);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::clamp(widest + 24, 40, kTextWidth);
    content->setFixedWidth(width);
    // The content's column aligns its pieces, which would leave the wrapped paragraph at the
    // narrow width a wrapped label asks for and cut the lines its height was not counted for.
    if (QWidget* paragraph = content->paragraph())
        paragraph->setMinimumWidth(width);
    if (const int height = content->heightForWidth(width); height > 0)
        content->setMinimumHeight(height);
    return content;
}

}  // namespace kavsar::chat
