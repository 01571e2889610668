#include "features/bot_posts/composer/post_draft.h"

#include "core/translation/tr.h"
#include "features/bot_posts/cards/tg_post_card.h"
#include "toolkit/json/json.h"

namespace kavsar::bot_posts {

namespace {

QString mark(bool on) {
    return on ? QStringLiteral("✅") : QStringLiteral("❌");
}

}  // namespace

boost::json::object QuizQuestion::toApi() const {
    boost::json::object object;
    object["text"] = text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value();
    boost::json::array list;
    for (const QString& option : options)
        list.emplace_back(toolkit::json::toJsonString(option));
    object["options"] = std::move(list);
    object["correctOptionId"] = correctOptionId ? boost::json::value(*correctOptionId) : boost::json::value();
    if (fileId)
        object["fileId"] = toolkit::json::toJsonString(*fileId);
    return object;
}

PostDraft PostDraft::copyForPreview() const {
    PostDraft copy = *this;
    copy.pendingButtonText.reset();
    return copy;
}

void PostDraft::addButton(const QString& caption, const QString& url) {
    if (caption.isEmpty() || url.isEmpty())
        return;
    buttons.append({caption, url});
}

void PostDraft::clearAll() {
    type.reset();
    text.reset();
    image.reset();
    pendingButtonText.reset();
    quizCover.reset();
    options.clear();
    buttons.clear();
    quizQuestions.clear();
    toBot = true;
    toChannel = false;
    toGroup = false;
    buttonsPerRow = 2;
}

QString PostDraft::shortText(const QString& value) {
    if (value.size() <= 120)
        return value;
    return value.left(117) + QStringLiteral("...");
}

QString PostDraft::summary(const Tr* tr) const {
    const auto t = [tr](const QString& text) { return tr ? tr->text(text) : text; };
    const QString typeShown = !type ? QStringLiteral("-") : tr ? tgPostTypeName(*type, *tr) : *type;
    QString lines = t(QStringLiteral("Tasdiqlash:")) + u'\n';
    lines += t(QStringLiteral("• Turi: ")) + typeShown + u'\n';
    if (text && !text->isEmpty())
        lines += t(QStringLiteral("• Matn: ")) + shortText(*text) + u'\n';
    if (type == QStringLiteral("PHOTO") && image)
        lines += t(QStringLiteral("• Rasm: tanlangan")) + u'\n';
    if (type == QStringLiteral("POLL") && !options.isEmpty())
        lines += t(QStringLiteral("• Variantlar: ")) + options.join(QStringLiteral(", ")) + u'\n';
    if (type == QStringLiteral("QUIZ")) {
        lines += t(QStringLiteral("• Savollar soni: ")) + QString::number(quizQuestions.size()) + u'\n';
        if (quizCover)
            lines += t(QStringLiteral("• Cover rasm: bor")) + u'\n';
    }
    lines += t(QStringLiteral("• Yo'nalishlar: DM=%1, Kanal=%2, Guruh=%3")).arg(mark(toBot), mark(toChannel), mark(toGroup)) +
             u'\n';
    if (!buttons.isEmpty())
        lines += t(QStringLiteral("• Inline tugmalar: %1 ta (ustun: %2)")).arg(buttons.size()).arg(buttonsPerRow) + u'\n';
    lines += t(QStringLiteral("Yuboramizmi?")) + u'\n';
    return lines;
}

ChatItem ChatItem::user(const QString& text) {
    ChatItem item;
    item.text = text;
    return item;
}

ChatItem ChatItem::userTypeChoice(const QString& type) {
    ChatItem item = user(type);
    item.typeChoice = true;
    return item;
}

ChatItem ChatItem::userMenuChoice(const QString& choice) {
    ChatItem item = user(choice);
    item.menuChoice = true;
    return item;
}

ChatItem ChatItem::botSummary(const PostDraft& draft) {
    ChatItem item = bot(draft.summary());
    item.summaryOf = std::make_shared<const PostDraft>(draft.copyForPreview());
    return item;
}

ChatItem ChatItem::bot(const QString& text) {
    ChatItem item;
    item.isBot = true;
    item.text = text;
    return item;
}

ChatItem ChatItem::botChoices(const QStringList& choices) {
    ChatItem item;
    item.isBot = true;
    item.choices = choices;
    return item;
}

ChatItem ChatItem::userPreview(const PostDraft& draft) {
    ChatItem item;
    item.draft = std::make_shared<const PostDraft>(draft.copyForPreview());
    return item;
}

ChatItem ChatItem::userQuizPreview(const QuizQuestion& question, int number) {
    ChatItem item;
    item.quiz = std::make_shared<const QuizQuestion>(question.copyForPreview());
    item.quizNumber = number;
    return item;
}

bool hasAnyDraftContent(const PostDraft& draft) {
    return draft.type || (draft.text && !draft.text->trimmed().isEmpty()) || draft.image ||
           !draft.options.isEmpty() || !draft.quizQuestions.isEmpty() || !draft.buttons.isEmpty() || draft.quizCover;
}

QString confirmTypeLabel(const std::optional<QString>& type) {
    if (type == QStringLiteral("PHOTO"))
        return QStringLiteral("Text va rasm");
    if (type == QStringLiteral("POLL"))
        return QStringLiteral("So‘rovnoma");
    if (type == QStringLiteral("QUIZ"))
        return QStringLiteral("Test savollar");
    return QStringLiteral("Matn");
}

QString confirmBriefText(const PostDraft& draft) {
    const QString text = draft.text.value_or(QString()).trimmed();
    return text.size() > 140 ? text.left(140) + QStringLiteral("…") : text;
}

QString confirmDetails(const PostDraft& draft, const Tr& tr) {
    QStringList parts;
    if (draft.type == QStringLiteral("PHOTO") && draft.image)
        parts << tr.text(QStringLiteral("Rasm: %1 ta")).arg(1);
    if (draft.type == QStringLiteral("POLL") && !draft.options.isEmpty())
        parts << tr.text(QStringLiteral("Variantlar: %1 ta")).arg(draft.options.size());
    if (draft.type == QStringLiteral("QUIZ") && !draft.quizQuestions.isEmpty())
        parts << tr.text(QStringLiteral("Savollar: %1 ta")).arg(draft.quizQuestions.size());
    if (!draft.buttons.isEmpty())
        parts << tr.text(QStringLiteral("Inline tugmalar: %1 ta (ustun: %2)")).arg(draft.buttons.size()).arg(draft.buttonsPerRow);
    return parts.join(QStringLiteral(" • "));
}

QString confirmDestinations(const PostDraft& draft, const Tr& tr) {
    return tr.text(QStringLiteral("DM: %1    Kanal: %2    Guruh: %3"))
        .arg(mark(draft.toBot), mark(draft.toChannel), mark(draft.toGroup));
}

}  // namespace kavsar::bot_posts
