#include "features/chat/widgets/chat_input_widget.h"

#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace kavsar::chat {

namespace {

const QColor kGrey(0x75, 0x75, 0x75);
const QColor kBlue(0x1E, 0x88, 0xE5);

// A slot that runs `action`, which the screen may have left unset.
auto runIfSet(std::function<void()> action) {
    return [action = std::move(action)] {
        if (action)
            action();
    };
}

}  // namespace

ChatInputWidget::ChatInputWidget(const Tr& tr, InputActions actions, QWidget* parent)
    : QFrame(parent),
      m_field(new QLineEdit(this)),
      m_attach(new QToolButton(this)),
      m_send(new QToolButton(this)),
      m_microphone(new QToolButton(this)) {
    setObjectName(QStringLiteral("chatInputRow"));
    auto* row = insetRow(this, 12, 6);
    m_attach->setObjectName(QStringLiteral("chatAttachButton"));
    AppStyle::setIcon(*m_attach, QStringLiteral("attach_file"), kGrey, 22);
    bindToolTip(*m_attach, tr, QStringLiteral("Rasm yuborish"));
    m_field->setObjectName(QStringLiteral("chatInputField"));
    m_field->setFrame(false);
    bindPlaceholder(*m_field, tr, QStringLiteral("Xabar yozing..."));
    m_send->setObjectName(QStringLiteral("chatSendButton"));
    bindToolTip(*m_send, tr, QStringLiteral("Yuborish"));
    m_microphone->setObjectName(QStringLiteral("chatMicrophoneButton"));
    AppStyle::setIcon(*m_microphone, QStringLiteral("mic"), kGrey, 22);
    bindToolTip(*m_microphone, tr, QStringLiteral("Ovozli xabar"));
    row->addWidget(m_attach);
    row->addWidget(m_field, 1);
    row->addWidget(m_send);
    row->addWidget(m_microphone);

    connect(m_attach, &QToolButton::clicked, this, runIfSet(actions.attach));
    connect(m_send, &QToolButton::clicked, this, runIfSet(actions.send));
    connect(m_field, &QLineEdit::returnPressed, this, runIfSet(actions.send));
    connect(m_microphone, &QToolButton::clicked, this, runIfSet(actions.record));
    connect(m_field, &QLineEdit::textChanged, this, [this, typing = runIfSet(actions.typing)] {
        follow();
        typing();
    });
    follow();
}

void ChatInputWidget::follow() {
    m_sendActive = !m_field->text().trimmed().isEmpty();
    AppStyle::setIcon(*m_send, QStringLiteral("send"), m_sendActive ? kBlue : kGrey, 22);
    m_microphone->setVisible(!m_sendActive);
}

}  // namespace kavsar::chat
