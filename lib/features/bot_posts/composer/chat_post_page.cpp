#include "features/bot_posts/composer/chat_post_page.h"

#include "core/translation/tr.h"
#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/composer/message_bubble.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::bot_posts {

namespace {

QPushButton* headerButton(const QString& icon, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("botPostHeaderButton", true);
    AppStyle::setIcon(*button, icon, QColor(0x37, 0x47, 0x4F), 22);
    button->setFixedSize(38, 38);
    return button;
}

// Empties the conversation down to the stretch that closes it, its line items with their widgets.
void dropShownLines(QVBoxLayout* items) {
    while (items->count() > 1) {
        QLayoutItem* item = items->takeAt(0);
        delete item->widget();
        delete item;
    }
}

}  // namespace

ChatPostPage::ChatPostPage(BotBroadcastService& service, QString businessId, const Tr& tr, QWidget* parent,
                           ImagePickSources pictures)
    : QWidget(parent), m_tr(tr), m_pictures(std::move(pictures)) {
    setObjectName(QStringLiteral("chatPostPage"));
    m_flow = new ChatPostFlow(
        service, std::move(businessId),
        [this]() { return showNiceImagePickerSheet(this, m_tr, m_pictures); }, this);

    auto* column = flushColumn(this, 0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("chatPostHeader"));
    auto* bar = insetRow(header, 8, 6);
    QPushButton* back = headerButton(QStringLiteral("arrow_back"), QStringLiteral("chatPostBack"), header);
    bindToolTip(*back, tr, QStringLiteral("Orqaga"));
    auto* title = translatedLabel(tr, QStringLiteral("Chat post composer"), header, QStringLiteral("chatPostTitle"));
    m_preview = headerButton(QStringLiteral("visibility"), QStringLiteral("chatPostPreview"), header);
    bindToolTip(*m_preview, tr, QStringLiteral("Avvaldan ko‘rish"));
    m_reset = headerButton(QStringLiteral("cleaning_services"), QStringLiteral("chatPostReset"), header);
    bindToolTip(*m_reset, tr, QStringLiteral("Tozalash va qaytadan"));
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(m_preview);
    bar->addWidget(m_reset);
    column->addWidget(header);

    m_scroll = framelessScroll(this, QStringLiteral("chatPostConversation"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(m_scroll);
    m_list->setObjectName(QStringLiteral("chatPostList"));
    m_items = insetColumn(m_list, QMargins(0, 8, 0, 90), 2);
    m_items->addStretch(1);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    m_footHolder = flushColumn();
    column->addLayout(m_footHolder);

    connect(back, &QPushButton::clicked, this, [this] {
        if (m_closed)
            return;
        m_closed = true;
        Q_EMIT closed(false);
    });
    connect(m_preview, &QPushButton::clicked, this, [this] { showDraftPreviewSheet(this, m_flow->draft(), m_tr); });
    connect(m_reset, &QPushButton::clicked, this, [this] { askReset(); });
    connect(m_flow, &ChatPostFlow::changed, this, &ChatPostPage::redraw);
    connect(m_flow, &ChatPostFlow::itemAppended, this, &ChatPostPage::appendBubbles);
    connect(m_flow, &ChatPostFlow::notice, this, [this](const QString& text) {
        NoticeBar::show(this, {}, m_tr.text(text), NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::seconds(4),
                        QStringLiteral("botPostNotice"));
    });
    connect(m_flow, &ChatPostFlow::sent, this, [this] {
        if (m_closed)
            return;
        m_closed = true;
        Q_EMIT closed(true);
    });
    followLanguage(*this, tr, [this] {
        // Every line and panel is made again in the new language.
        dropShownLines(m_items);
        m_shown = 0;
        appendBubbles();
        rebuildFoot();
    });
    m_flow->bootstrap();
}

ChatPostPage::~ChatPostPage() = default;

QCoro::Task<void> ChatPostPage::askReset() {
    const QPointer<ChatPostPage> self(this);
    if (!m_flow->canReset())
        co_return;
    QCoro::Task<bool> asking = showConfirmResetDialog(this, m_tr);
    const bool yes = co_await std::move(asking);
    if (self && yes)
        m_flow->resetFlow();
}

void ChatPostPage::redraw() {
    m_reset->setEnabled(m_flow->canReset());
    if (m_flow->items().size() < m_shown) {
        dropShownLines(m_items);
        m_shown = 0;
    }
    // A step makes several changes at once; the foot is made once for all of them.
    if (!property("footQueued").toBool()) {
        setProperty("footQueued", true);
        QTimer::singleShot(0, this, [this] {
            setProperty("footQueued", false);
            rebuildFoot();
        });
    }
}

void ChatPostPage::appendBubbles() {
    const QList<ChatItem>& items = m_flow->items();
    const int width = int(window()->width() * 0.78);
    while (m_shown < items.size()) {
        auto* bubble = new MessageBubble(items[m_shown], m_tr, m_list);
        bubble->setMaximumBubbleWidth(std::max(160, width));
        m_items->insertWidget(m_items->count() - 1, bubble);
        ++m_shown;
    }
    scrollToEnd();
}

void ChatPostPage::fitBubbles() {
    const int width = std::max(160, int(window()->width() * 0.78));
    for (int i = 0; i < m_items->count(); ++i) {
        if (auto* bubble = qobject_cast<MessageBubble*>(m_items->itemAt(i)->widget()))
            bubble->setMaximumBubbleWidth(width);
    }
}

void ChatPostPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBubbles();
}

void ChatPostPage::scrollToEnd() {
    // After the frame that lays the new line out.
    QTimer::singleShot(0, this, [this] {
        if (!m_scroll->isVisible())
            return;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        auto* animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(260);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void ChatPostPage::rebuildFoot() {
    if (m_foot) {
        m_foot->hide();
        m_foot->deleteLater();
    }
    ChatPostFlow* flow = m_flow;
    const PostDraft& draft = flow->draft();
    switch (flow->phase()) {
    case ChatPhase::pickDestinations: {
        DestinationSwitches switches;
        switches.channelBound = flow->channelBound();
        switches.groupBound = flow->groupBound();
        switches.toBot = draft.toBot;
        switches.toChannel = draft.toChannel;
        switches.toGroup = draft.toGroup;
        switches.setBot = [flow](bool on) { flow->setToBot(on); };
        switches.setChannel = [flow](bool on) { flow->setToChannel(on); };
        switches.setGroup = [flow](bool on) { flow->setToGroup(on); };
        switches.onContinue = [flow] { flow->destinationsContinue(); };
        m_foot = makeDestinationsPicker(switches, m_tr, this);
        break;
    }
    case ChatPhase::askAddInlineButton:
        m_foot = makeInlineButtonsMenu(draft.buttons.isEmpty(), draft.buttonsPerRow,
                                       [flow](const QString& choice) { flow->choose(choice); }, m_tr, this);
        break;
    case ChatPhase::quizPickCorrect: {
        const int current = flow->currentQuestion();
        const QuizQuestion question =
            current < draft.quizQuestions.size() ? draft.quizQuestions[current] : QuizQuestion{};
        m_foot = makeQuizCorrectPicker(question.options, question.correctOptionId,
                                       [flow](int index) { flow->selectCorrectAnswer(index); }, m_tr, this);
        break;
    }
    case ChatPhase::quizAddMore:
        m_foot = makeQuizAddMorePanel([flow] { flow->quizAddMore(true); }, [flow] { flow->quizAddMore(false); }, m_tr,
                                      this);
        break;
    case ChatPhase::quizAskCover:
        m_foot = makeQuizCoverAskPanel([flow] { flow->coverAsk(true); }, [flow] { flow->coverAsk(false); }, m_tr, this);
        break;
    case ChatPhase::confirmSend:
        m_foot = makeConfirmSendPanel(draft, [flow] { flow->sendNow(); }, [flow] { flow->cancelConfirm(); }, m_tr, this);
        break;
    default:
        m_foot = new ChatComposer(
            flow->phase(), [flow](const QString& text) { flow->submitText(text); }, [flow] { flow->pickImage(); },
            [flow](const QString& choice) { flow->choose(choice); }, flow->lastChoices(), m_tr, this);
        break;
    }
    m_footHolder->addWidget(m_foot);
}

}  // namespace kavsar::bot_posts
