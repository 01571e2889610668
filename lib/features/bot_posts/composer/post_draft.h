#pragma once

// The records the post composer fills while the user answers its questions. They live in
// memory only, as long as the composer is open.

#include "core/page_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <memory>
#include <optional>

namespace kavsar::bot_posts {

// The steps of the composer's conversation, in this order.
enum class ChatPhase {
    askType,
    inputText,
    inputPhotoCaption,
    inputPhotoPick,
    inputPollOptions,
    quizQuestionText,
    quizOptions,
    quizPickCorrect,
    quizAddMore,
    quizAskCover,
    quizCoverPick,
    pickDestinations,
    askSendToChannel,
    askSendToGroup,
    askAddInlineButton,
    inputButtonText,
    inputButtonUrl,
    confirmSend,
    sending,
    done,
};

struct InlineBtn {
    QString text;
    QString url;

    bool operator==(const InlineBtn&) const = default;
};

struct QuizQuestion {
    std::optional<QString> text;
    QStringList options;
    std::optional<int> correctOptionId;
    // A local picture file, uploaded when the quiz is sent.
    std::optional<QString> image;
    std::optional<QString> fileId;

    QuizQuestion copyForPreview() const { return *this; }
    // {"text", "options", "correctOptionId"} and "fileId" only when there is one.
    boost::json::object toApi() const;
};

struct PostDraft {
    std::optional<QString> type;
    std::optional<QString> text;
    std::optional<QString> image;
    QStringList options;
    bool toBot = true;
    bool toChannel = false;
    bool toGroup = false;
    QList<InlineBtn> buttons;
    int buttonsPerRow = 2;
    std::optional<QString> pendingButtonText;
    QList<QuizQuestion> quizQuestions;
    std::optional<QString> quizCover;

    // A copy that does not follow this draft; it never holds a pending button caption.
    PostDraft copyForPreview() const;
    // Appends a button unless either text is empty; neither is trimmed nor checked.
    void addButton(const QString& text, const QString& url);
    void clearAll();
    // The confirmation the bot shows before sending, every line ending in a line break.
    // With `tr`, in the interface language and the type by its name; without, as the log and
    // the chat history keep it.
    QString summary(const Tr* tr = nullptr) const;
    // At most 120 UTF-16 units: a longer text is cut to 117 and "...".
    static QString shortText(const QString& text);
};

// One line of the conversation. A preview holds a frozen copy, shared between the copies of
// the item.
struct ChatItem {
    bool isBot = false;
    std::optional<QString> text;
    std::optional<QStringList> choices;
    std::shared_ptr<const PostDraft> draft;
    std::shared_ptr<const QuizQuestion> quiz;
    std::optional<int> quizNumber;
    // The text is a post type the user chose; it is shown by the type's name.
    bool typeChoice = false;
    // The text is a menu answer ("Tugma qo‘shish", "Ustun:2"); it is shown as its button read.
    bool menuChoice = false;
    // The text is the summary of this draft; it is shown in the interface language.
    std::shared_ptr<const PostDraft> summaryOf;

    static ChatItem user(const QString& text);
    static ChatItem userTypeChoice(const QString& type);
    static ChatItem userMenuChoice(const QString& choice);
    static ChatItem bot(const QString& text);
    static ChatItem botSummary(const PostDraft& draft);
    static ChatItem botChoices(const QStringList& choices);
    static ChatItem userPreview(const PostDraft& draft);
    static ChatItem userQuizPreview(const QuizQuestion& question, int number);
};

// Yes when there is anything to preview: a type, a non-blank text, a picture, options,
// questions, buttons or a cover.
bool hasAnyDraftContent(const PostDraft& draft);

// The confirmation panel's lines.
QString confirmTypeLabel(const std::optional<QString>& type);
// The trimmed text, cut to 140 characters and "…".
QString confirmBriefText(const PostDraft& draft);
// The details joined with " • ", in the interface language; empty when none applies.
QString confirmDetails(const PostDraft& draft, const Tr& tr);
// "DM: ✅    Kanal: ❌    Guruh: ❌", in the interface language.
QString confirmDestinations(const PostDraft& draft, const Tr& tr);

}  // namespace kavsar::bot_posts
