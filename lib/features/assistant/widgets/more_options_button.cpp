#include "features/assistant/widgets/more_options_button.h"

#include "core/translation/tr.h"
#include "features/assistant/widgets/answer_popups.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::assistant {

namespace {

constexpr int kMenuLeft = 16;
constexpr int kMenuBottom = 100;
constexpr int kMenuMinWidth = 160;
constexpr int kMenuMaxWidth = 200;

struct MenuEntry {
    const char* label;
    const char* icon;
    const char* name;
    AnswerPopup popup;
};

constexpr MenuEntry kMenuEntries[] = {
    {"Tezkor savollar", "question_answer", "assistantMenuFaq", AnswerPopup::Faq},
    {"Amallar", "flash_on", "assistantMenuActions", AnswerPopup::DialogActions},
    {"Sahifalar", "phonelink", "assistantMenuScreens", AnswerPopup::Screens},
};

}  // namespace

MoreOptionsButton::MoreOptionsButton(const Tr& tr, QLineEdit* controller,
                                     std::function<CustomAIResponses()> customResponses, std::function<void()> onSend,
                                     std::function<void()> onInteraction, QWidget* parent)
    : QToolButton(parent),
      m_tr(tr),
      m_controller(controller),
      m_customResponses(std::move(customResponses)),
      m_onSend(std::move(onSend)),
      m_onInteraction(std::move(onInteraction)) {
    setObjectName(QStringLiteral("assistantMoreOptions"));
    setAutoRaise(true);
    AppStyle::setIcon(*this, QStringLiteral("add_circle_outline"), AppColors::blue, 26);
    bindToolTip(*this, m_tr, QStringLiteral("assistant.more_options"));
    connect(this, &QToolButton::clicked, this, &MoreOptionsButton::togglePopup);
    if (m_controller)
        m_controller->installEventFilter(this);
}

MoreOptionsButton::~MoreOptionsButton() {
    if (m_menu)
        m_menu->deleteLater();
}

bool MoreOptionsButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controller && event->type() == QEvent::FocusIn && m_menu)
        closePopup();
    return QToolButton::eventFilter(watched, event);
}

void MoreOptionsButton::togglePopup() {
    if (m_menu)
        closePopup();
    else
        openPopup();
}

void MoreOptionsButton::closePopup() {
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    m_menu = nullptr;
    if (m_onInteraction)
        m_onInteraction();
}

void MoreOptionsButton::openPopup() {
    QWidget* window = this->window();
    auto* menu = new QFrame(window);
    menu->setObjectName(QStringLiteral("assistantMoreMenu"));
    auto* column = insetColumn(menu, QMargins(8, 6, 6, 10), 4);
    auto* close = tippedToolButton(menu, QStringLiteral("assistantMoreMenuClose"), QStringLiteral("close"), Qt::white,
                                   14, m_tr, QStringLiteral("assistant.close_menu"));
    connect(close, &QToolButton::clicked, this, &MoreOptionsButton::closePopup);
    column->addWidget(close, 0, Qt::AlignRight);
    column->addSpacing(24);
    for (const MenuEntry& entry : kMenuEntries) {
        auto* item = new QPushButton(menu);
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setProperty("role", QStringLiteral("menuEntry"));
        item->setIcon(AppStyle::icon(QString::fromLatin1(entry.icon), AppColors::blue, 20));
        bindText(*item, m_tr, QString::fromUtf8(entry.label));
        connect(item, &QPushButton::clicked, this, [this, popup = entry.popup] { openList(popup); });
        column->addWidget(item);
    }
    const int width = std::clamp(window->width() / 2, kMenuMinWidth, kMenuMaxWidth);
    menu->setFixedWidth(width);
    menu->adjustSize();
    menu->move(kMenuLeft, std::max(0, window->height() - kMenuBottom - menu->height()));
    menu->show();
    menu->raise();
    m_menu = menu;
}

void MoreOptionsButton::openList(AnswerPopup popup) {
    closePopup();
    const CustomAIResponses responses = m_customResponses ? m_customResponses() : CustomAIResponses();
    QPointer<MoreOptionsButton> self(this);
    showAnswerPopup(popup, this, m_controller, responses, [self](const QString& question) {
        if (!self)
            return;
        if (self->m_controller)
            self->m_controller->setText(question);
        if (self->m_onSend)
            self->m_onSend();
    });
}

}  // namespace kavsar::assistant
