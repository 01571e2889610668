#include "shell/sign_in/view/ai_assistant_entry_page.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

namespace {

QLabel* plain(const QString& text, const QString& style, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

AiAssistantEntryPage::AiAssistantEntryPage(const Tr* tr, std::shared_ptr<QSettings> preferences,
                                           std::function<void(const QString&)> go, QWidget* parent)
    : QWidget(parent), m_access(PersistentStorage(std::move(preferences))), m_go(std::move(go)) {
    setObjectName(QStringLiteral("aiAssistantEntryPage"));
    setStyleSheet(QStringLiteral("#aiAssistantEntryPage { background: #EEF2F8; }"));
    setAttribute(Qt::WA_StyledBackground);
    const auto text = [tr](const char* key) {
        const QString name = QString::fromLatin1(key);
        return tr ? tr->text(name) : name;
    };

    auto* outer = new QVBoxLayout(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    outer->addWidget(scroll);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    auto* card = new QFrame(centre);
    card->setObjectName(QStringLiteral("aiAssistantCard"));
    card->setMaximumWidth(460);
    card->setStyleSheet(QStringLiteral("#aiAssistantCard { background: white; border-radius: 20px; }"));
    centreRow->addStretch();
    centreRow->addWidget(card, 1, Qt::AlignVCenter);
    centreRow->addStretch();
    scroll->setWidget(centre);

    auto* column = paddedColumn(card, 28, 14);
    auto* tile = plain(QStringLiteral("✦"), {}, card);
    tile->setFixedSize(68, 68);
    tile->setStyleSheet(
        QStringLiteral("color: white; font-size: 30px; border-radius: 16px; background: "
                       "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #4F8BFF, stop:1 #2A5BD7);"));
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addWidget(plain(text("ai_assistant.title"), QStringLiteral("font-size: 28px; font-weight: 900;"), card));
    column->addWidget(
        plain(text("ai_assistant.entry_description"), QStringLiteral("font-size: 15px; color: #5A6B85;"), card));

    auto* login = new QPushButton(QStringLiteral("➜ ") + text("ai_assistant.login"), card);
    login->setObjectName(QStringLiteral("aiLoginButton"));
    login->setMinimumHeight(48);
    login->setStyleSheet(
        QStringLiteral("QPushButton { background: #337AFF; color: white; border: none; "
                       "border-radius: 12px; font-weight: 600; }"));
    auto* reg = new QPushButton(QStringLiteral("+ ") + text("ai_assistant.register"), card);
    reg->setObjectName(QStringLiteral("aiRegisterButton"));
    reg->setMinimumHeight(48);
    reg->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: #337AFF; border: 1px solid #337AFF; "
                       "border-radius: 12px; font-weight: 600; }"));
    auto* back = new QPushButton(text("ai_assistant.back_to_erp_login"), card);
    back->setObjectName(QStringLiteral("aiBackButton"));
    back->setFlat(true);
    column->addWidget(login);
    column->addWidget(reg);
    column->addWidget(back);

    connect(login, &QPushButton::clicked, this, [this] { switchModeAndGo(true, QStringLiteral("/ai-login")); });
    connect(reg, &QPushButton::clicked, this, [this] { switchModeAndGo(true, QStringLiteral("/ai-register-start")); });
    connect(back, &QPushButton::clicked, this, [this] { switchModeAndGo(false, QStringLiteral("/login")); });
}

QCoro::Task<void> AiAssistantEntryPage::switchModeAndGo(bool on, QString location) {
    QPointer<AiAssistantEntryPage> self(this);
    QCoro::Task<void> storing = storeAiAssistantMode(m_access, on);
    co_await storing;
    if (self && self->m_go) {
        self->m_go(location);
    }
}

}  // namespace kavsar
