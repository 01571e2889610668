#pragma once

// The composer's conversation lines, the draft previews inside them and in the preview sheet,
// and the reset question.

#include "core/page_fwd.h"
#include "features/bot_posts/composer/post_draft.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>

namespace kavsar::bot_posts {

// One chat item: the bot's at the left in light grey beside a robot, the user's at the right in
// blue beside a person, previews in white. A choices item takes no space.
class MessageBubble : public QWidget {
    Q_OBJECT

public:
    MessageBubble(const ChatItem& item, const Tr& tr, QWidget* parent = nullptr);

    // The widest a bubble gets: 78 % of the window.
    void setMaximumBubbleWidth(int width);

private:
    QFrame* m_bubble = nullptr;
    QLabel* m_text = nullptr;  // a text bubble's line
    bool m_preview = false;
};

// Buttons cut into lines of `perRow` (the last one holding what remains), each taking an equal
// share of its line. `ghost`: the light look of a bubble; otherwise disabled outlined buttons.
QWidget* makeInlineButtonsGrid(const QStringList& texts, int perRow, bool ghost, QWidget* parent = nullptr);

// The draft as a recipient sees it, in a bubble.
QWidget* makeDraftPreview(const PostDraft& draft, const Tr& tr, QWidget* parent = nullptr);
QWidget* makeQuizPreview(const QuizQuestion& question, int number, const Tr& tr, QWidget* parent = nullptr);

// Finishes when the sheet is closed, or at once (with a notice) when there is nothing to see.
QCoro::Task<void> showDraftPreviewSheet(QWidget* page, const PostDraft& draft, const Tr& tr);
// Yes only when "Ha, tozalash" was pressed.
QCoro::Task<bool> showConfirmResetDialog(QWidget* page, const Tr& tr);

}  // namespace kavsar::bot_posts
