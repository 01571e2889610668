#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

class QResizeEvent;

namespace kavsar::assistant {

class MessageContentWidget;

// One message of the assistant chat as a row: the bubble at the right edge for the user's own
// messages (blue, the lower right corner square) and at the left for answers (grey, the lower
// left corner square), with the message's content, the time the row was built and, on an own
// delivered message, a double check mark.
class ChatMessageCard : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    ChatMessageCard(const Tr& tr, const QString& text, bool isUser, bool isDelivered, QWidget* parent = nullptr,
                    Clock clock = {});

    // The local time of `now` as "HH:mm".
    static QString timeText(const QDateTime& now);

    MessageContentWidget* content() const { return m_content; }
    bool isUser() const { return m_isUser; }

    // The widest the bubble may grow in a row of `available` pixels.
    static int bubbleWidth(int available);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitWidth();

    bool m_isUser = false;
    MessageContentWidget* m_content = nullptr;
};

}  // namespace kavsar::assistant
