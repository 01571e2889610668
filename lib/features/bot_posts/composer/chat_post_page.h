#pragma once

#include "core/page_fwd.h"
#include "features/bot_posts/composer/composer_panels.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

namespace kavsar::bot_posts {

class BotBroadcastService;
class ChatPostFlow;

// The post composer as a full page: the conversation, and at its foot the input bar or the
// panel of the step. The service belongs to the posts page that opens this one.
class ChatPostPage : public QWidget {
    Q_OBJECT

public:
    ChatPostPage(BotBroadcastService& service, QString businessId, const Tr& tr, QWidget* parent = nullptr,
                 ImagePickSources pictures = desktopImagePickSources());
    ~ChatPostPage() override;

    ChatPostFlow& flow() const { return *m_flow; }

Q_SIGNALS:
    // true after a successful send (the page closes itself); false when the user went back.
    void closed(bool sent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void appendBubbles();
    void rebuildFoot();
    void scrollToEnd();
    void fitBubbles();
    QCoro::Task<void> askReset();

    const Tr& m_tr;
    ImagePickSources m_pictures;
    ChatPostFlow* m_flow;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_items;
    QVBoxLayout* m_footHolder;
    QWidget* m_foot = nullptr;
    QPushButton* m_preview;
    QPushButton* m_reset;
    int m_shown = 0;
    bool m_closed = false;
};

}  // namespace kavsar::bot_posts
