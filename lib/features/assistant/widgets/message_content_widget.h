#pragma once

#include "core/page_fwd.h"
#include "features/assistant/widgets/message_markup.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace kavsar::assistant {

// What the taps inside a message reach outside it. Unset members fall back to the actions
// installed for the whole program (installMessageActions), and those to doing nothing.
struct MessageActions {
    // Stacks a location of the application's router on top of the page `context` is part of.
    std::function<void(QWidget* context, const QString& location)> push;
    // Reads a product by its id; throws when it cannot be read.
    std::function<QCoro::Task<void>(QString productId)> readProduct;
    // Asks the platform whether it can open `address` and opens it when it can.
    std::function<void(QWidget* context, const QUrl& address)> openExternal;
    // Plays a checked video id on a page of its own over the window.
    std::function<void(QWidget* context, const QString& videoId)> playVideo;
    // The map services' bases for a location's links.
    QUrl googleMapsBase;
    QUrl yandexMapsBase;
};

// The actions every message uses where its own leave a member unset.
void installMessageActions(MessageActions actions);

// One message text with its mark-up drawn: a location card, the paragraph with phone chips
// and highlights, the buttons of in-app references, and a video card. Texts from the server
// or a person are escaped: nothing in them is read as mark-up of the paragraph itself.
class MessageContentWidget : public QWidget {
    Q_OBJECT

public:
    MessageContentWidget(const Tr& tr, const QString& text, bool isUser, QWidget* parent = nullptr);

    // Replaces the program's actions for this message (tests, or a chat of another window).
    void setActions(MessageActions actions);

    const MessageLayout& layout() const { return m_layout; }
    QLabel* paragraph() const { return m_paragraph; }

    // The taps, public so that a bubble's own controls can reach the same actions.
    void openReference(const MessageReference& reference);
    void openPhone(const QString& number);
    void showMapChoice(const MessageLocation& location);
    void openVideo(const QString& videoId);

Q_SIGNALS:
    // A product reference whose record could not be read (the notice is shown already).
    void productLoadFailed(const QString& productId);

private:
    MessageActions actions() const;
    QWidget* buildLocationCard(const MessageLocation& location);
    QWidget* buildVideoCard(const QString& videoId);
    QWidget* buildButtons();
    QCoro::Task<void> openProduct(QString productId);

    const Tr& m_tr;
    bool m_isUser = false;
    MessageLayout m_layout;
    MessageActions m_actions;
    QLabel* m_paragraph = nullptr;
};

// The paragraph's text as rich text: every run escaped, highlights in bold blue, phone chips
// as links "tel:" + the number on a light-blue ground.
QString paragraphHtml(const std::vector<InlineRun>& runs, bool isUser);

}  // namespace kavsar::assistant
