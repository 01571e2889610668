#pragma once

// One message entry of a messenger chat as a bubble: its content by type (text, picture, a
// file to open, a recording to play), the time, and on the business's own messages the
// delivery mark.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

#include <functional>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::messenger_chat {

struct TgBubbleContent {
    bool outbound = false;
    QString type;
    std::optional<QString> text;
    std::optional<QString> fileUrl;
    // The picture of a "PHOTO" entry, shown from the attachment store.
    std::optional<QString> fileId;
    QString status;
    std::optional<qint64> createdAt;
};

class TgMessageBubble : public QFrame {
    Q_OBJECT

public:
    TgMessageBubble(const Tr& tr, TgBubbleContent content, std::function<void()> open, std::function<void()> play,
                    ImageSource* images, QWidget* parent = nullptr);

    // "done_all" for "READ", "done" for "SENT", "check" for any other status; none inbound.
    static std::optional<QString> ticks(bool outbound, const QString& status);

    bool outbound() const { return m_content.outbound; }
    QString timeText() const;
    const std::optional<QString>& markIcon() const { return m_mark; }
    // Keeps the bubble within `width`: its texts wrap at the narrower of that and their limit,
    // and stand as tall as their wrapped lines.
    void fitWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _audioContent(const Tr& tr, QVBoxLayout* column, const std::function<void()>& open,
                       const std::function<void()>& play);
    QPushButton* tonalButton(const Tr& tr, const QString& name, const QString& icon, const QString& label,
                             const std::function<void()>& action);
    QLabel* plainLabel(const QString& text, const QString& name);

    TgBubbleContent m_content;
    std::optional<QString> m_mark;
    QColor m_ground;
    QColor m_ink;
    // The texts with the width of their longest line.
    QList<std::pair<QLabel*, int>> m_texts;
};

}  // namespace kavsar::messenger_chat
