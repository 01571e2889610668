#include "features/assistant/topics/topics_grid_page.h"

#include "core/ai/open_ai_service.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::assistant {

namespace {

// A topic's card: its palette's gradient, the title, the picture small and large and faint.
class TopicCard : public QAbstractButton {
public:
    TopicCard(const Topic& topic, int position, QWidget* parent)
        : QAbstractButton(parent), m_palette(topicPalette(position)),
          m_picture(QStringLiteral(":/assistant/") + topic.asset.section(QLatin1Char('/'), 1)) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
        QLinearGradient ground(rect().topLeft(), rect().bottomRight());
        ground.setColorAt(0, m_palette.first);
        ground.setColorAt(1, m_palette.second);
        painter.fillPath(shape, ground);
        painter.setClipPath(shape);
        if (!m_picture.isNull()) {
            painter.setOpacity(0.1);
            painter.drawPixmap(QRect(width() - 90, -30, 122, 122), m_picture);
            painter.setOpacity(1.0);
            painter.fillRect(QRect(16, 16, 44, 44), QColor(255, 255, 255, 50));
            painter.drawPixmap(QRect(22, 22, 32, 32), m_picture);
        }
        AppStyle::icon(QStringLiteral("arrow_forward"), AppColors::white, 20).paint(&painter,
                                                                                     QRect(width() - 36, height() - 36, 20, 20));
    }

private:
    std::pair<QColor, QColor> m_palette;
    QPixmap m_picture;
};

}  // namespace

TopicChatPage::TopicChatPage(const Tr& tr, Topic topic, std::optional<QString> apiKey, QUrl completionBase,
                             QWidget* parent)
    : QWidget(parent), m_tr(tr), m_topic(std::move(topic)),
      m_completion(std::make_unique<OpenAIService>(std::move(apiKey), std::move(completionBase))) {
    setObjectName(QStringLiteral("topicChatPage"));
    const QString code = m_tr.language();
    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* back = tippedToolButton(this, QStringLiteral("topicChatBack"), QStringLiteral("arrow_back"), AppColors::text,
                                  22, m_tr, QStringLiteral("assistant.back"));
    connect(back, &QToolButton::clicked, this, &TopicChatPage::backRequested);
    auto* badge = new QLabel(this);
    AppStyle::setIcon(*badge, QStringLiteral("bolt"), AppColors::blue, 22);
    QLabel* title = plainLabel(m_topic.titleFor(code), this, QStringLiteral("topicChatTitle"));
    makeBold(*title);
    header->addWidget(back);
    header->addWidget(badge);
    header->addWidget(title, 1);
    column->addLayout(header);

    m_scroll = framelessScroll(this);
    auto* listHolder = new QWidget(m_scroll);
    m_list = new QVBoxLayout(listHolder);
    m_list->addStretch(1);
    m_scroll->setWidget(listHolder);
    column->addWidget(m_scroll, 1);

    m_typing = new QLabel(QStringLiteral("• • •"), this);
    m_typing->setObjectName(QStringLiteral("topicChatTyping"));
    m_typing->hide();
    column->addWidget(m_typing);

    auto* inputRow = new QHBoxLayout;
    // One to five lines: Enter starts a new line, Ctrl+Enter sends like the button.
    m_input = new MultiLineInput(1, 5, this);
    m_input->setObjectName(QStringLiteral("topicChatInput"));
    m_input->setPlaceholderText(topicInputHint(code));
    m_send = roleButton(QString(), this, QStringLiteral("topicChatSend"), ButtonRole::primary);
    m_send->setIcon(AppStyle::icon(QStringLiteral("send"), AppColors::white, 18));
    bindToolTip(*m_send, m_tr, QStringLiteral("assistant.topic_send_hint"));
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(inputRow);
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(m_input, &MultiLineInput::submitted, this, [this] { send(); });

    addMessage(topicGreeting(code, m_topic.titleFor(code)), false);
    QTimer::singleShot(250, m_input, qOverload<>(&QWidget::setFocus));
}

TopicChatPage::~TopicChatPage() = default;

void TopicChatPage::addMessage(const QString& text, bool isUser) {
    m_messages.push_back({text, isUser});
    auto* row = new QHBoxLayout;
    QLabel* bubble = plainLabel(text, nullptr, isUser ? QStringLiteral("topicUserBubble") : QStringLiteral("topicAnswerBubble"), LabelWrap::Words);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setMaximumWidth(600);
    auto* time = new QLabel(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    time->setObjectName(QStringLiteral("topicMessageTime"));
    auto* column = new QVBoxLayout;
    column->addWidget(bubble);
    column->addWidget(time, 0, isUser ? Qt::AlignRight : Qt::AlignLeft);
    if (isUser)
        row->addStretch(1);
    row->addLayout(column);
    if (!isUser)
        row->addStretch(1);
    m_list->insertLayout(m_list->count() - 1, row);
    QTimer::singleShot(0, m_scroll, [scroll = QPointer<QScrollArea>(m_scroll)] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

QCoro::Task<void> TopicChatPage::send() {
    const QString question = m_input->text().trimmed();
    if (question.isEmpty() || m_sending)
        co_return;
    addMessage(question, true);
    m_input->clear();
    m_sending = true;
    m_send->setEnabled(false);
    m_typing->show();
    const QString code = m_tr.language();
    QPointer<TopicChatPage> self(this);
    auto asking = m_completion->sendMessages(topicRequest(code, m_topic, m_messages, question));
    const QString answer = co_await std::move(asking);
    if (!self)
        co_return;
    addMessage(answer, false);
    m_sending = false;
    m_send->setEnabled(true);
    m_typing->hide();
}

TopicsGridPage::TopicsGridPage(const Tr& tr, std::optional<QString> apiKey, QUrl completionBase,
                               std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_apiKey(std::move(apiKey)), m_completionBase(std::move(completionBase)),
      m_goBack(std::move(goBack)) {
    setObjectName(QStringLiteral("topicsGridPage"));
    auto* outer = flushColumn(this);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    auto* gridPage = new QWidget(m_stack);
    auto* column = new QVBoxLayout(gridPage);
    auto* header = new QHBoxLayout;
    auto* back = tippedToolButton(gridPage, QStringLiteral("topicsBack"), QStringLiteral("arrow_back"), AppColors::text,
                                  22, m_tr, QStringLiteral("assistant.back"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_goBack)
            m_goBack();
    });
    QLabel* title = plainLabel(QString(), gridPage, QStringLiteral("topicsTitle"));
    QFont heavy = title->font();
    heavy.setWeight(QFont::Black);
    title->setFont(heavy);
    header->addWidget(back);
    header->addWidget(title, 1);
    column->addLayout(header);

    QScrollArea* scroll = framelessScroll(gridPage);
    auto* content = new QWidget(scroll);
    content->setMaximumWidth(1180);
    auto* contentColumn = new QVBoxLayout(content);
    QLabel* banner = plainLabel(QString(), content, QStringLiteral("topicsBanner"), LabelWrap::Words);
    contentColumn->addWidget(banner);
    contentColumn->addSpacing(18);
    m_gridHolder = new QWidget(content);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setSpacing(12);
    m_grid->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(m_gridHolder);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    m_stack->addWidget(gridPage);

    const QList<Topic>& table = topics();
    for (int at = 0; at < table.size(); ++at) {
        auto* card = new TopicCard(table[at], at, m_gridHolder);
        card->setObjectName(QStringLiteral("topicCard_") + table[at].id);
        auto* cardLayout = insetColumn(card, QMargins(16, 70, 48, 16));
        QLabel* cardTitle = plainLabel(QString(), card, QStringLiteral("topicCardTitle"), LabelWrap::Words);
        cardTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
        cardLayout->addWidget(cardTitle);
        cardLayout->addStretch(1);
        connect(card, &QAbstractButton::clicked, this, [this, topic = table[at]] { openTopic(topic); });
        m_cards << card;
        m_titles << cardTitle;
    }
    followLanguage(*this, m_tr, [this, title, banner] {
        const QString code = m_tr.language();
        title->setText(topicsPageTitle(code));
        // The header above already names the page; the banner says only its line.
        banner->setText(topicsBannerLine(code));
        for (int at = 0; at < m_titles.size(); ++at)
            m_titles[at]->setText(topics()[at].titleFor(code));
    });
    layoutCards();
}

void TopicsGridPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCards();
}

void TopicsGridPage::layoutCards() {
    const int available = std::min(width(), 1180);
    const int columns = topicColumns(available);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget* card : m_cards)
        m_grid->removeWidget(card);
    for (int at = 0; at < m_cards.size(); ++at) {
        m_cards[at]->setFixedHeight(topicCardHeight(available));
        m_grid->addWidget(m_cards[at], at / columns, at % columns);
    }
}

TopicChatPage* TopicsGridPage::openTopic(const Topic& topic) {
    if (m_chat) {
        m_stack->removeWidget(m_chat);
        m_chat->deleteLater();
    }
    m_chat = new TopicChatPage(m_tr, topic, m_apiKey, m_completionBase, m_stack);
    m_stack->addWidget(m_chat);
    m_stack->setCurrentWidget(m_chat);
    connect(m_chat, &TopicChatPage::backRequested, this, [this] {
        m_stack->setCurrentIndex(0);
        m_stack->removeWidget(m_chat);
        m_chat->deleteLater();
        m_chat = nullptr;
    });
    return m_chat;
}

}  // namespace kavsar::assistant
