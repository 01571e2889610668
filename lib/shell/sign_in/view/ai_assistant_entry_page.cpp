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

QLabel* plain(const QString& text, const QString& name, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, name, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

AiAssistantEntryPage::AiAssistantEntryPage(const Tr* tr, std::shared_ptr<QSettings> preferences,
                                           std::function<void(const QString&)> go, QWidget* parent)
    : QWidget(parent), m_access(PersistentStorage(std::move(preferences))), m_go(std::move(go)) {
    setObjectName(QStringLiteral("aiAssistantEntryPage"));
    setAttribute(Qt::WA_StyledBackground);
    const auto text = [tr](const char* key) {
        const QString name = QString::fromLatin1(key);
        return tr ? tr->text(name) : name;
    };

    auto* outer = new QVBoxLayout(this);
    QScrollArea* scroll = framelessScroll(this);
    outer->addWidget(scroll);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    auto* card = new QFrame(centre);
    card->setObjectName(QStringLiteral("aiAssistantCard"));
    card->setMaximumWidth(460);
    centreRow->addStretch();
    centreRow->addWidget(card, 1, Qt::AlignVCenter);
    centreRow->addStretch();
    scroll->setWidget(centre);

    auto* column = paddedColumn(card, 28, 14);
    auto* tile = plain(QStringLiteral("✦"), QStringLiteral("aiAssistantTile"), card);
    tile->setFixedSize(68, 68);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addWidget(plain(text("ai_assistant.title"), QStringLiteral("aiAssistantTitle"), card));
    column->addWidget(plain(text("ai_assistant.entry_description"), QStringLiteral("aiAssistantDescription"), card));

    auto* login = new QPushButton(QStringLiteral("➜ ") + text("ai_assistant.login"), card);
    login->setObjectName(QStringLiteral("aiLoginButton"));
    login->setMinimumHeight(48);
    auto* reg = new QPushButton(QStringLiteral("+ ") + text("ai_assistant.register"), card);
    reg->setObjectName(QStringLiteral("aiRegisterButton"));
    reg->setMinimumHeight(48);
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
