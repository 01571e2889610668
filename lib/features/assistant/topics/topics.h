#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kavsar {
struct ChatCompletionMessage;
}

namespace kavsar::assistant {

// One of the fixed business topics of the short focused chats.
struct Topic {
    QString id;
    QString titleUz;
    QString titleRu;
    QString titleEn;
    QString asset;

    // "ru"/"ru_RU" the Russian title, "en"/"en_US" the English, else the Uzbek.
    QString titleFor(const QString& code) const;
};

const QList<Topic>& topics();

// Texts of the grid and the chat by the code's prefix ("ru", "en", else Uzbek).
QString topicsPageTitle(const QString& code);
QString topicsBannerLine(const QString& code);
QString topicInputHint(const QString& code);
QString topicGreeting(const QString& code, const QString& title);
// The topic focus, always in Uzbek, with the topic's title for the code.
QString topicSystemFocus(const QString& code, const Topic& topic);

// The grid's columns and card height for an available width.
int topicColumns(int width);
int topicCardHeight(int width);

// The two colours of the card at `position` (six palettes, in turn).
std::pair<QColor, QColor> topicPalette(int position);

// One message of a topic chat.
struct TopicMessage {
    QString text;
    bool isUser = false;
};

// The request of one question: the system prompt, the topic focus, the first ten messages of
// the conversation and the question wrapped as an instruction.
QList<ChatCompletionMessage> topicRequest(const QString& code, const Topic& topic,
                                          const QList<TopicMessage>& conversation, const QString& question);

}  // namespace kavsar::assistant
