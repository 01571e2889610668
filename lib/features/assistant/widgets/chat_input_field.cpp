#include "features/assistant/widgets/chat_input_field.h"

#include "core/translation/tr.h"
#include "features/assistant/widgets/more_options_button.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/emoji_picker.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::assistant {

namespace {

constexpr int kStripHeight = 40;
constexpr int kEmojiPickerHeight = 250;

}  // namespace

bool shouldShowSuggestion(const QString& suggestion) {
    if (suggestion.trimmed().isEmpty())
        return false;
    if (suggestion.startsWith(QLatin1Char('#')) || suggestion.startsWith(QLatin1Char('@')))
        return true;
    static const QRegularExpression capital(QStringLiteral("^\\s*[A-ZА-ЯЎҒҚҲ]"));
    return capital.match(suggestion).hasMatch();
}

ChatInputField::ChatInputField(const Tr& tr, ChatInputHooks hooks, QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("aiChatInputField"));
    auto* column = flushColumn(this, 0);

    m_strip = framelessScroll(this, QStringLiteral("aiChatSuggestions"));
    // The chips' row, with room below it for the sideways scroll bar.
    m_strip->setFixedHeight(kStripHeight + m_strip->horizontalScrollBar()->sizeHint().height());
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* chips = new QWidget(m_strip);
    m_chips = insetRow(chips, 12, 2, 6);
    m_chips->addStretch(1);
    m_strip->setWidget(chips);
    m_strip->hide();
    column->addWidget(m_strip);

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("aiChatInputRow"));
    auto* rowLayout = insetRow(row, QMargins(12, 6, 12, 12), 8);
    auto* box = new QFrame(row);
    box->setObjectName(QStringLiteral("aiChatInputBox"));
    // Tall enough for its corners' radius of 25.
    box->setMinimumHeight(50);
    auto* boxLayout = insetRow(box, QMargins(6, 2, 14, 2), 4);
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("aiChatInput"));
    m_input->setFrame(false);
    m_input->setMinimumHeight(44);
    bindPlaceholder(*m_input, tr, QStringLiteral("Nima kerak bo'lsa yozing..."));
    m_more = new MoreOptionsButton(
        tr, m_input, [this] { return m_customResponses; },
        [this] {
            if (m_hooks.onSend)
                m_hooks.onSend();
        },
        [this] { interacted(); }, box);
    boxLayout->addWidget(m_more);
    boxLayout->addWidget(m_input, 1);
    rowLayout->addWidget(box, 1);
    m_send = new QToolButton(row);
    m_send->setObjectName(QStringLiteral("aiChatSend"));
    m_send->setFixedSize(48, 48);
    AppStyle::setIcon(*m_send, QStringLiteral("send"), Qt::white, 22);
    bindToolTip(*m_send, tr, QStringLiteral("assistant.send"));
    rowLayout->addWidget(m_send);
    column->addWidget(row);

    m_emoji = new EmojiPicker(this);
    m_emoji->setFixedHeight(kEmojiPickerHeight);
    m_emoji->hide();
    column->addWidget(m_emoji);

    // Never disabled: the page ignores a blank input.
    connect(m_send, &QToolButton::clicked, this, [this] {
        if (m_hooks.onSend)
            m_hooks.onSend();
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        if (m_hooks.onSend)
            m_hooks.onSend();
    });
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_hooks.onChanged)
            m_hooks.onChanged(text);
        interacted();
    });
    // An emoji goes at the end of the text, wherever the cursor stands.
    connect(m_emoji, &EmojiPicker::emojiPicked, this, [this](const QString& emoji) {
        m_input->setText(m_input->text() + emoji);
        interacted();
    });
    m_input->installEventFilter(this);
}

bool ChatInputField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        interacted();
    return QWidget::eventFilter(watched, event);
}

QWidget* ChatInputField::suggestionStrip() const {
    return m_strip;
}

void ChatInputField::interacted() {
    if (m_hooks.onInteraction)
        m_hooks.onInteraction();
}

void ChatInputField::setShowEmojiPicker(bool show) {
    m_emoji->setVisible(show);
}

void ChatInputField::setSuggestions(const QStringList& suggestions) {
    // Later, not now: a chip's own tap clears the list.
    while (m_chips->count() > 1) {
        QLayoutItem* item = m_chips->takeAt(0);
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const QString& suggestion : suggestions) {
        if (!shouldShowSuggestion(suggestion))
            continue;
        auto* chip = new QPushButton(m_strip->widget());
        chip->setObjectName(QStringLiteral("aiChatSuggestion"));
        chip->setText(QString(suggestion).replace(QLatin1Char('&'), QStringLiteral("&&")));
        chip->setProperty("suggestion", suggestion);
        connect(chip, &QPushButton::clicked, this, [this, suggestion] {
            if (m_hooks.onSuggestionSelected)
                m_hooks.onSuggestionSelected(suggestion);
            if (m_hooks.onSend)
                m_hooks.onSend();
            interacted();
        });
        m_chips->insertWidget(m_chips->count() - 1, chip);
    }
    // A list of only plain lower-case questions still shows its (empty) strip.
    m_strip->setVisible(!suggestions.isEmpty());
}

}  // namespace kavsar::assistant
