#pragma once

// The question chat of the vision and the diagnostic: the bot's messages on the left, the
// owner's on the right in the primary blue, and a one-line box with a send button under them.

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPropertyAnimation;

namespace kavsar {
class Tr;
}

namespace kavsar::self_assessment {

// One message. A message of the bot that is a translation key keeps the key, so it follows
// a change of language; questions and the owner's answers are kept as written.
struct ChatLine {
    QString id;
    QString key;
    QString text;
    bool bot = true;

    bool operator==(const ChatLine&) const = default;
};

// Hands out the "bot-" and "user-" ids of one chat. The number goes on counting through
// removals and restarts, so two messages of the chat never share an id.
class MessageIds {
public:
    QString next(bool bot) {
        return (bot ? QStringLiteral("bot-") : QStringLiteral("user-")) + QString::number(m_next++);
    }

private:
    int m_next = 0;
};

class QuestionChat : public QWidget {
    Q_OBJECT

public:
    // `emptyKey` is shown in the middle while there are no messages; `hintKey` is the box's hint.
    QuestionChat(const Tr& tr, QString emptyKey, const QString& hintKey, QWidget* parent = nullptr);

    void setLines(const QList<ChatLine>& lines);
    // Adds a message under the chat's next id.
    void addLine(bool bot, const QString& key, const QString& text = {});
    // Takes every message away; the ids go on counting.
    void clearLines();
    const QList<ChatLine>& lines() const { return m_lines; }
    // Input and send button.
    void setInputEnabled(bool enabled);
    QString inputText() const;
    void clearInput();

    QLineEdit* input() const { return m_input; }
    QToolButton* sendButton() const { return m_send; }

Q_SIGNALS:
    void sendRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* bubble(const ChatLine& line);
    void fitBubbles();
    void easeToEnd();

    const Tr& m_tr;
    QString m_emptyKey;
    QList<ChatLine> m_lines;
    MessageIds m_ids;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
    QLineEdit* m_input;
    QToolButton* m_send;
    QList<QLabel*> m_bubbles;
    QPointer<QPropertyAnimation> m_ease;
};

}  // namespace kavsar::self_assessment
