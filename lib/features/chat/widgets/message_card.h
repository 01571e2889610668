#pragma once

// One message as a bubble: its picture, file, voice note or video link, its text, and its
// time with the delivery mark on own messages.

#include "core/page_fwd.h"
#include "features/chat/models/chat_records.h"

#include <QCoroTask>
#include <QFrame>

#include <functional>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::chat {

// What a bubble needs beyond the message: the pictures, a download of an attachment's bytes
// (for voice notes) and the opening of a link.
struct BubbleServices {
    const Tr* tr = nullptr;
    ImageSource* images = nullptr;
    std::function<QCoro::Task<QByteArray>(QString address)> download;
    std::function<void(const QUrl&)> openLink;
    // Where an attachment id is downloaded from: the REST base address.
    QString baseAddress;
};

class MessageCard : public QFrame {
    Q_OBJECT

public:
    enum class Mark { none, failed, seen, sent };

    MessageCard(const ChatMessage& message, bool own, std::optional<QString> senderPhotoId, QString seenCheckId,
                const BubbleServices& services, QWidget* parent = nullptr);

    static std::optional<QString> _extractYouTubeId(const QString& text);
    static QString _removeYouTubeLink(const QString& text);
    static QString _getFormattedTime(const std::optional<QDateTime>& time);
    // The attachment's address: none without a file; an address beginning with "http" as it
    // is; an attachment id under the base address's "/attachment/download/".
    static std::optional<QString> attachmentAddress(const ChatMessage& message, const QString& baseAddress);
    static Mark markOf(const ChatMessage& message, bool own, const QString& seenCheckId);
    // "pending", "failed", "own" or "other": the bubble's colour in the style sheet.
    static QString toneOf(const ChatMessage& message, bool own);

    Mark mark() const { return m_mark; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Mark m_mark = Mark::none;
    QFrame* m_bubble = nullptr;
};

}  // namespace kavsar::chat
