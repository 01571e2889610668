#include "features/self_assessment/common/question_chat.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_text.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::self_assessment {

namespace {

const QColor kChatBlue = QColor::fromRgba(0xFF337AFF);

}  // namespace

QuestionChat::QuestionChat(const Tr& tr, QString emptyKey, const QString& hintKey, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_emptyKey(std::move(emptyKey)) {
    setObjectName(QStringLiteral("questionChat"));
    auto* column = flushColumn(this);
    m_scroll = framelessScroll(this);
    m_scroll->setObjectName(QStringLiteral("questionChatList"));
    m_column = new QWidget(m_scroll);
    m_rows = paddedColumn(m_column, 12, 8);
    m_empty = plainLabel(QString(), m_column, QStringLiteral("questionChatEmpty"), LabelWrap::Words);
    m_empty->setAlignment(Qt::AlignCenter);
    m_rows->addWidget(m_empty, 1);
    m_scroll->setWidget(m_column);
    column->addWidget(m_scroll, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 4, 12, 12);
    m_input = lineField(this, QStringLiteral("questionChatInput"), tr, hintKey);
    connect(m_input, &QLineEdit::returnPressed, this, &QuestionChat::sendRequested);
    bar->addWidget(m_input, 1);
    m_send = new QToolButton(this);
    m_send->setObjectName(QStringLiteral("questionChatSend"));
    m_send->setFixedSize(40, 40);
    bindToolTip(*m_send, tr, QStringLiteral("assessment.send"));
    connect(m_send, &QToolButton::clicked, this, &QuestionChat::sendRequested);
    bar->addWidget(m_send);
    column->addLayout(bar);
    setInputEnabled(true);
    followLanguage(*this, tr, [this] { setLines(m_lines); });
}

void QuestionChat::setLines(const QList<ChatLine>& lines) {
    const bool grew = lines.size() > m_lines.size();
    m_lines = lines;
    m_bubbles.clear();
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(1);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_empty->setText(m_tr.text(m_emptyKey));
    m_empty->setVisible(lines.isEmpty());
    for (const ChatLine& line : lines)
        m_rows->addWidget(bubble(line));
    if (!lines.isEmpty())
        m_rows->addStretch(1);
    fitBubbles();
    if (grew)
        QTimer::singleShot(0, this, [this] { easeToEnd(); });
}

void QuestionChat::addLine(bool bot, const QString& key, const QString& text) {
    QList<ChatLine> lines = m_lines;
    lines << ChatLine{m_ids.next(bot), key, text, bot};
    setLines(lines);
}

void QuestionChat::clearLines() {
    setLines({});
}

QWidget* QuestionChat::bubble(const ChatLine& line) {
    auto* row = new QWidget(m_column);
    row->setObjectName(line.bot ? QStringLiteral("chatBotRow") : QStringLiteral("chatUserRow"));
    row->setProperty("messageId", line.id);
    auto* layout = flushRow(row);
    const QString shown = line.key.isEmpty() ? line.text : m_tr.text(line.key);
    QLabel* text = plainLabel(shown, row, line.bot ? QStringLiteral("chatBotBubble") : QStringLiteral("chatUserBubble"),
                              LabelWrap::Words);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    if (!line.bot)
        layout->addStretch(1);
    layout->addWidget(text);
    if (line.bot)
        layout->addStretch(1);
    m_bubbles << text;
    return row;
}

void QuestionChat::fitBubbles() {
    // A bubble takes at most 80% of the chat's width.
    const int widest = std::max(120, width() * 8 / 10);
    for (QLabel* text : std::as_const(m_bubbles)) {
        // A wrapped label asks for little width of its own; it takes its text's width, up to the cap.
        int natural = 0;
        for (const QString& line : text->text().split(QLatin1Char('\n')))
            natural = std::max(natural, text->fontMetrics().horizontalAdvance(line));
        text->setMaximumWidth(widest);
        text->setMinimumWidth(std::min(widest, natural + 24));
    }
}

void QuestionChat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBubbles();
}

void QuestionChat::easeToEnd() {
    if (!isVisible())
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (m_ease)
        m_ease->stop();
    auto* ease = new QPropertyAnimation(bar, "value", this);
    ease->setDuration(250);
    ease->setEasingCurve(QEasingCurve::OutCubic);
    ease->setStartValue(bar->value());
    ease->setEndValue(bar->maximum());
    m_ease = ease;
    ease->start(QAbstractAnimation::DeleteWhenStopped);
}

void QuestionChat::setInputEnabled(bool enabled) {
    m_input->setEnabled(enabled);
    m_send->setEnabled(enabled);
    AppStyle::setIcon(*m_send, QStringLiteral("send"), enabled ? kChatBlue : QColor(0x9E9E9E), 22);
}

QString QuestionChat::inputText() const {
    return m_input->text();
}

void QuestionChat::clearInput() {
    m_input->clear();
}

}  // namespace kavsar::self_assessment
