#include "features/audit/chat/audit_chat_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/http_client.h"
#include "core/translation/tr.h"
#include "features/audit/chat/audit_chat.h"
#include "features/audit/service/answer_classifier.h"
#include "features/audit/widgets/chat_bubble.h"
#include "features/audit/widgets/profit_simulation_card.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::audit {

namespace {

// The sheet at the end of the chat: the simulation in a scroll view and the sign-up button.
class ResultSheet : public AppDialog {
public:
    ResultSheet(int totalScore, double income, const Tr& tr, std::function<void()> signUp, QWidget* parent)
        : AppDialog(QString(), parent) {
        setObjectName(QStringLiteral("auditResultSheet"));
        QScrollArea* scroll = framelessScroll(this, QStringLiteral("auditResultSheetScroll"));
        // The card keeps its own height at the top; the scroll view's spare room stays below it.
        auto* holder = new QWidget(scroll);
        auto* stack = flushColumn(holder);
        stack->addWidget(new BusinessProfitSimulationCard(totalScore, income, tr, holder));
        stack->addStretch(1);
        scroll->setWidget(holder);
        content()->addWidget(scroll, 1);
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("auditSignUpButton"));
        button->setProperty("role", QStringLiteral("primary"));
        AppStyle::setIcon(*button, QStringLiteral("account_circle"), Qt::white, 20);
        bindText(*button, tr, QStringLiteral("sign_up"));
        connect(button, &QPushButton::clicked, this, [this, signUp] {
            accept();
            if (signUp)
                signUp();
        });
        content()->addWidget(button);
        resize(560, sheetHeight(parent));
    }

    // Nearly the window's height, so the sign-up button stays on the window; never taller than
    // the screen.
    static int sheetHeight(const QWidget* parent) {
        const QWidget* window = parent ? parent->window() : nullptr;
        const QScreen* screen = parent ? parent->screen() : nullptr;
        int height = window ? window->height() : 640;
        if (screen)
            height = std::min(height, screen->availableGeometry().height());
        return std::max(360, static_cast<int>(height * 0.92));
    }
};

}  // namespace

AuditChatPage::AuditChatPage(QString categoryId, QList<boost::json::object> questions, AuditChatServices services,
                             QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_classifier(new OpenAIService(m_services.chatCompletionKey, m_services.chatCompletionBase, this)),
      m_pictures(new ImageSource(
          [client = &m_services.client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); },
          this)),
      m_chat(nullptr),
      m_scroll(new QScrollArea(this)),
      m_list(new QWidget(m_scroll)),
      m_rows(new QVBoxLayout(m_list)),
      m_input(new QLineEdit(this)),
      m_send(new QPushButton(this)) {
    setObjectName(QStringLiteral("auditChatPage"));
    auto* column = flushColumn(this);
    column->setSpacing(0);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("auditTitleBar"));
    auto* titleRow = new QHBoxLayout(titleBar);
    QToolButton* back = iconToolButton(titleBar, QStringLiteral("auditBackButton"), QStringLiteral("arrow_back"),
                                       QColor(0x21, 0x21, 0x21), 22, m_services.tr, QStringLiteral("back"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_services.goBack)
            m_services.goBack();
    });
    titleRow->addWidget(back);
    QLabel* title =
        translatedLabel(m_services.tr, QStringLiteral("audit_chat.title"), titleBar, QStringLiteral("auditTitle"));
    titleRow->addWidget(title, 1);
    column->addWidget(titleBar);

    m_scroll->setObjectName(QStringLiteral("auditMessages"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_list->setObjectName(QStringLiteral("auditMessageList"));
    m_rows->setContentsMargins(12, 12, 12, 12);
    m_rows->setSpacing(8);
    m_rows->addStretch(1);
    m_scroll->setWidget(m_list);
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll, 1);

    auto* inputStrip = new QWidget(this);
    inputStrip->setObjectName(QStringLiteral("auditInputRow"));
    auto* inputRow = new QHBoxLayout(inputStrip);
    m_input->setObjectName(QStringLiteral("auditInput"));
    followLanguage(*m_input, m_services.tr, [this] {
        const QString hint = m_services.tr.text(QStringLiteral("type_your_answer"));
        m_input->setPlaceholderText(hint.isEmpty() ? m_services.tr.text(QStringLiteral("Javobingizni yozing..."))
                                                   : hint);
    });
    m_send->setObjectName(QStringLiteral("auditSendButton"));
    m_send->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_send, QStringLiteral("send"), Qt::white, 18);
    followLanguage(*m_send, m_services.tr, [this] {
        const QString label = m_services.tr.text(QStringLiteral("send"));
        m_send->setText(label.isEmpty() ? m_services.tr.text(QStringLiteral("Yuborish")) : label);
    });
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(m_send);
    column->addWidget(inputStrip);

    connect(m_input, &QLineEdit::returnPressed, this, &AuditChatPage::onSend);
    connect(m_send, &QPushButton::clicked, this, &AuditChatPage::onSend);

    m_chat =
        new AuditChat(std::move(categoryId), std::move(questions), *m_classifier, m_services.client.http().baseUrl(),
                      m_services.tr.text(QStringLiteral("result_label")), this);
    connect(m_chat, &AuditChat::messageAdded, this, &AuditChatPage::addBubble);
    connect(m_chat, &AuditChat::messageReplaced, this, &AuditChatPage::replaceBubble);
    connect(m_chat, &AuditChat::busyChanged, this, [this](bool busy) {
        m_send->setEnabled(!busy);
        // The icon alone changes: the label stays.
        m_send->setIcon(
            AppStyle::icon(busy ? QStringLiteral("hourglass_empty") : QStringLiteral("send"), Qt::white, 18));
    });
    connect(m_chat, &AuditChat::resultReady, this, &AuditChatPage::showResult);
    for (int i = 0; i < m_chat->messages().size(); ++i)
        addBubble(i);
    // The chat's own lines are said again in the new language; one still typing types anew.
    followLanguage(*m_list, m_services.tr, [this] {
        for (int i = 0; i < m_bubbles.size() && i < m_chat->messages().size(); ++i) {
            const ChatItem& item = m_chat->messages().at(i);
            if (item.key.isEmpty() || !m_bubbles.at(i))
                continue;
            ChatItem again = shown(item);
            again.animate = item.animate && !m_bubbles.at(i)->typed();
            m_bubbles.at(i)->update(again);
        }
    });
    m_input->setFocus();
}

AuditChatPage::~AuditChatPage() = default;

void AuditChatPage::onSend() {
    if (m_chat->send(m_input->text()))
        m_input->clear();
}

int AuditChatPage::bubbleLimit() const {
    return static_cast<int>(std::max(320, m_scroll->viewport()->width()) * 0.78);
}

bool AuditChatPage::eventFilter(QObject* watched, QEvent* event) {
    // Bubbles made before the list had its width keep up with it, so none is cut at its edge.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        const int limit = bubbleLimit();
        for (const QPointer<ChatBubble>& bubble : std::as_const(m_bubbles)) {
            if (bubble)
                bubble->setMaximumWidth(limit);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AuditChatPage::addBubble(int index) {
    const ChatItem& item = m_chat->messages().at(index);
    // A row of its own, the free side stretched: an aligned item would be held at its first
    // size hint, and a wrapped text that types out would never get its further lines.
    auto* row = new QWidget(m_list);
    row->setObjectName(QStringLiteral("auditMessageRow"));
    auto* line = flushRow(row);
    auto* bubble = new ChatBubble(
        shown(item), m_pictures, [this] { scrollToEnd(); }, row);
    bubble->setMaximumWidth(bubbleLimit());
    connect(bubble, &ChatBubble::videoRequested, this,
            [this](const QString& link) { YouTubeDialogButton::showYouTubeDialog(this, link); });
    const bool mine = item.role == ChatRole::user;
    if (mine)
        line->addStretch(1);
    line->addWidget(bubble);
    if (!mine)
        line->addStretch(1);
    m_rows->insertWidget(m_rows->count() - 1, row);
    m_bubbles.append(bubble);
    scrollToEnd();
}

void AuditChatPage::replaceBubble(int index) {
    if (index < m_bubbles.size() && m_bubbles.at(index))
        m_bubbles.at(index)->update(shown(m_chat->messages().at(index)));
    scrollToEnd();
}

ChatItem AuditChatPage::shown(const ChatItem& item) const {
    if (item.key.isEmpty())
        return item;
    ChatItem translated = item;
    translated.text = item.keyLead + m_services.tr.text(item.key);
    return translated;
}

void AuditChatPage::scrollToEnd() {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    auto* slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(120);
    slide->setEasingCurve(QEasingCurve::OutQuad);
    slide->setEndValue(bar->maximum() + 80);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void AuditChatPage::showResult(int totalScore, double income) {
    QPointer<AuditChatPage> self(this);
    const QString categoryId = m_chat->categoryId();
    auto* sheet = new ResultSheet(
        totalScore, income, m_services.tr,
        [self, categoryId] {
            if (self && self->m_services.showAuthDialog)
                self->m_services.showAuthDialog(self, categoryId);
        },
        this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->show();
}

}  // namespace kavsar::audit
