#include "shell/registration/view/register_screen.h"

#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "kit/map/qt_position_provider.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "shell/registration/view/colored_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kPreviewHeight = 150;
constexpr int kPreviewZoom = 15;
constexpr int kScrollMs = 400;
constexpr double kBubbleShare = 0.75;

QString clockText() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

}  // namespace

RegisterScreen::RegisterScreen(RegistrationStart start, Services services, QWidget* parent)
    : QWidget(parent),
      m_tr(services.tr),
      m_mapTilesBase(services.mapTilesBase),
      m_go(services.hooks.go),
      m_pickLocation(std::move(services.pickLocation)),
      m_deviceLocation(services.deviceLocation ? std::move(services.deviceLocation)
                                               : std::make_unique<QtPositionProvider>()),
      m_service(std::make_unique<RegistrationService>(services.apiBase)),
      m_loginBloc(std::make_unique<LoginBloc>(services.users, services.persistedState)) {
    setObjectName(QStringLiteral("registerScreen"));
    m_wizard = new RegistrationWizard(std::move(start), *m_service, *m_loginBloc, services.session, *m_deviceLocation,
                                      std::move(services.hooks), this);

    auto* column = new QVBoxLayout(this);
    auto* appBar = new QHBoxLayout;
    QLabel* title =
        plainLabel(m_tr.text(QStringLiteral("register_your_business")), this, QStringLiteral("registerTitle"));
    appBar->addWidget(title, 1);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(QStringLiteral("registerReset"));
    m_reset->setFlat(true);
    AppStyle::setIcon(*m_reset, QStringLiteral("delete"), AppColors::mutedText, 22);
    bindToolTip(*m_reset, m_tr, QStringLiteral("Hammasini boshidan boshlash"));
    connect(m_reset, &QPushButton::clicked, m_wizard, &RegistrationWizard::resetRegistration);
    appBar->addWidget(m_reset);
    column->addLayout(appBar);

    m_chat = framelessScroll(this, QStringLiteral("registerChat"));
    auto* list = new QWidget(m_chat);
    auto* listColumn = new QVBoxLayout(list);
    m_messagesLayout = new QVBoxLayout;
    m_messagesLayout->setSpacing(8);
    listColumn->addLayout(m_messagesLayout);
    listColumn->addStretch();
    m_chat->setWidget(list);
    column->addWidget(m_chat, 1);

    m_inputArea = new QWidget(this);
    auto* inputColumn = flushColumn(m_inputArea);
    m_inputRow = new QWidget(m_inputArea);
    auto* inputRow = flushRow(m_inputRow);
    auto* video = new QPushButton(m_inputRow);
    video->setObjectName(QStringLiteral("registerVideo"));
    video->setFlat(true);
    AppStyle::setIcon(*video, QStringLiteral("videocam"), AppColors::red, 22);
    inputRow->addWidget(video);
    m_input = new QLineEdit(m_inputRow);
    m_input->setObjectName(QStringLiteral("registerInput"));
    m_input->setPlaceholderText(m_tr.text(QStringLiteral("Xabar yozing...")));
    inputRow->addWidget(m_input, 1);
    m_send = new QPushButton(m_inputRow);
    m_send->setObjectName(QStringLiteral("registerSend"));
    AppStyle::setIcon(*m_send, QStringLiteral("send"), AppColors::white, 18);
    inputRow->addWidget(m_send);
    inputColumn->addWidget(m_inputRow);
    m_finish = new QPushButton(m_tr.text(QStringLiteral("Ro'yxatdan o'tishni yakunlash")), m_inputArea);
    m_finish->setObjectName(QStringLiteral("registerFinish"));
    inputColumn->addWidget(m_finish);
    column->addWidget(m_inputArea);

    connect(m_input, &QLineEdit::returnPressed, this, [this] { submitInput(m_input->text()); });
    connect(m_send, &QPushButton::clicked, this, [this] { submitInput(m_input->text().trimmed()); });
    connect(m_finish, &QPushButton::clicked, m_wizard, &RegistrationWizard::submitRegistration);
    connect(m_wizard, &RegistrationWizard::changed, this, &RegisterScreen::render);

    m_wizard->open();
    render();
    QTimer::singleShot(0, this, [this] {
        if (m_wizard->step() != RegistrationStep::completed)
            m_input->setFocus();
    });
}

RegisterScreen::~RegisterScreen() {
    // The wizard listens to the sign-in container: it goes first.
    delete m_wizard;
}

void RegisterScreen::submitInput(const QString& text) {
    // A blank answer is ignored alike from the send button and from Enter.
    if (text.trimmed().isEmpty())
        return;
    m_input->clear();
    m_wizard->handleUserInput(text);
    m_input->setFocus();
}

QCoro::Task<void> RegisterScreen::openMapDialog() {
    QPointer<RegisterScreen> self = this;
    const LocationPicker picker = m_pickLocation;
    std::optional<GeoPoint> point;
    if (picker) {
        point = co_await picker(this);
    } else {
        const std::optional<GeoPoint> chosen = m_wizard->chosenLocation();
        QCoro::Task<std::optional<GeoPoint>> choosing = selectLocation(m_tr, this, m_mapTilesBase, chosen);
        point = co_await choosing;
    }
    if (!self || !point)
        co_return;
    m_wizard->pickLocation(*point);
}

void RegisterScreen::render() {
    const RegistrationStep step = m_wizard->step();
    const bool completed = step == RegistrationStep::completed;
    m_reset->setVisible(!completed);
    m_inputArea->setVisible(!completed);
    const bool finish = m_wizard->showsFinishControl();
    m_inputRow->setVisible(!finish);
    m_finish->setVisible(finish);
    m_finish->setEnabled(!m_wizard->isSubmitting());
    m_input->setEchoMode(step == RegistrationStep::password ? QLineEdit::Password : QLineEdit::Normal);

    // Messages are only ever appended, or all removed by a new start.
    const QList<ChatMessage>& messages = m_wizard->messages();
    if (messages.size() < m_shownMessages) {
        deleteLayoutItems(*m_messagesLayout);
        m_bubbles.clear();
        m_shownMessages = 0;
    }
    for (qsizetype i = m_shownMessages; i < messages.size(); ++i) {
        auto* holder = new QWidget;
        auto* row = flushRow(holder);
        const bool user = messages[i].type == ChatMessage::Type::user;
        if (user)
            row->addStretch();
        QWidget* bubble = bubbleFor(messages[i], static_cast<int>(i));
        m_bubbles.append(bubble);
        row->addWidget(bubble);
        if (!user)
            row->addStretch();
        m_messagesLayout->addWidget(holder);
    }
    if (messages.size() > m_shownMessages)
        scrollToBottom();
    m_shownMessages = messages.size();
}

QWidget* RegisterScreen::bubbleFor(const ChatMessage& message, int index) {
    auto* bubble = new QFrame;
    bubble->setMaximumWidth(static_cast<int>(width() * kBubbleShare));
    auto* column = new QVBoxLayout(bubble);
    auto* text = new QLabel(bubble);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString clock = clockText();
    if (message.type == ChatMessage::Type::user) {
        bubble->setObjectName(QStringLiteral("userMessage%1").arg(index));
        bubble->setProperty("chatBubble", QStringLiteral("user"));
        text->setTextFormat(Qt::PlainText);
        text->setText(message.hidden ? QString(message.content.size(), QChar(0x2022)) : message.content);
        column->addWidget(text);
        QLabel* stamp = plainLabel(clock + QStringLiteral(" ✓✓"), bubble);
        column->addWidget(stamp, 0, Qt::AlignRight);
        return bubble;
    }
    bubble->setObjectName(QStringLiteral("botMessage%1").arg(index));
    bubble->setProperty("chatBubble", QStringLiteral("bot"));
    text->setTextFormat(Qt::RichText);
    text->setText(coloredTextHtml(message.content));
    column->addWidget(text);
    if (message.point) {
        auto* preview = new MapView(m_mapTilesBase, *message.point, kPreviewZoom, false, bubble);
        preview->setMarker(message.point);
        preview->setFixedHeight(kPreviewHeight);
        column->addWidget(preview);
    }
    if (message.showLocationButton) {
        auto* button = new QPushButton(QStringLiteral("📍 ") + m_tr.text(QStringLiteral("Manzilni belgilash")), bubble);
        button->setObjectName(QStringLiteral("registerLocationButton"));
        connect(button, &QPushButton::clicked, this, [this] { openMapDialog(); });
        column->addWidget(button);
    }
    if (message.showLoginButton) {
        auto* button =
            new QPushButton(QStringLiteral("➜ ") + m_tr.text(QStringLiteral("Login sahifasiga o'tish")), bubble);
        button->setObjectName(QStringLiteral("registerLoginButton"));
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_go)
                m_go(QStringLiteral("/login"));
        });
        column->addWidget(button);
    }
    QLabel* stamp = plainLabel(clock, bubble);
    column->addWidget(stamp, 0, Qt::AlignRight);
    return bubble;
}

void RegisterScreen::scrollToBottom() {
    QPointer<QScrollArea> chat = m_chat;
    QTimer::singleShot(0, this, [chat] {
        if (!chat || !chat->isVisible())
            return;
        QScrollBar* bar = chat->verticalScrollBar();
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(kScrollMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void RegisterScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const QPointer<QWidget>& bubble : std::as_const(m_bubbles)) {
        if (bubble)
            bubble->setMaximumWidth(static_cast<int>(width() * kBubbleShare));
    }
}

}  // namespace kavsar
