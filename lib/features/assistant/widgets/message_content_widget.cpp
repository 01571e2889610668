#include "features/assistant/widgets/message_content_widget.h"

#include "core/translation/tr.h"
#include "features/assistant/widgets/flow_row.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcMessageContent, "kavsar.assistant.message")

constexpr int kMessageCardHeight = 180;
const QColor kPlainTextOnOther = QColor::fromRgbF(0, 0, 0, 0.87);
const QColor kPhoneGreen = QColor::fromRgba(0xFF4CAF50);

MessageActions& programMessageActions() {
    static MessageActions actions;
    return actions;
}

// A picture card that is one big button: the location's map still or the video's frame, with
// a symbol in its centre.
class PictureCard : public QAbstractButton {
public:
    PictureCard(QImage picture, qreal radius, QIcon symbol, QColor ground, QWidget* parent)
        : QAbstractButton(parent), m_picture(std::move(picture)), m_radius(radius), m_symbol(std::move(symbol)),
          m_ground(std::move(ground)) {
        setFixedHeight(kMessageCardHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override { return {240, kMessageCardHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.setClipPath(clip);
        painter.fillRect(rect(), m_ground);
        if (!m_picture.isNull()) {
            const QSize covered = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
            painter.drawImage(target, m_picture);
        }
        const QRect centre(width() / 2 - 25, height() / 2 - 25, 50, 50);
        m_symbol.paint(&painter, centre);
    }

private:
    QImage m_picture;
    qreal m_radius;
    QIcon m_symbol;
    QColor m_ground;
};

QString referenceIconName(MessageReference::Kind kind) {
    switch (kind) {
    case MessageReference::Kind::product:
        return QStringLiteral("shopping_bag");
    case MessageReference::Kind::customer:
        return QStringLiteral("person");
    case MessageReference::Kind::outlay:
        return QStringLiteral("money_off");
    case MessageReference::Kind::trade:
        return QStringLiteral("qr_code_scanner");
    }
    return QStringLiteral("shopping_bag");
}

QString escapedLines(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

void installMessageActions(MessageActions actions) {
    programMessageActions() = std::move(actions);
}

QString paragraphHtml(const std::vector<InlineRun>& runs, bool isUser) {
    const QString plainColour = isUser ? AppColors::white.name() : kPlainTextOnOther.name(QColor::HexArgb);
    QString html = QStringLiteral("<span style=\"font-size:16px; color:%1;\">").arg(plainColour);
    int phoneIndex = 0;
    for (const InlineRun& run : runs) {
        switch (run.kind) {
        case InlineRun::Kind::plain:
            html += escapedLines(run.text);
            break;
        case InlineRun::Kind::highlight:
            html += QStringLiteral("<span style=\"color:%1; font-weight:600;\">%2</span>")
                        .arg(AppColors::blue.name(), escapedLines(run.text));
            break;
        case InlineRun::Kind::phone:
            html += QStringLiteral("<a href=\"phone:%1\" style=\"text-decoration:none;\">"
                                   "<span style=\"background-color:rgba(51,122,255,26); color:%2; "
                                   "font-size:15px; font-weight:500;\">&#x2706;&nbsp;%3</span></a>")
                        .arg(QString::number(phoneIndex++), kPhoneGreen.name(), escapedLines(run.text));
            break;
        }
    }
    html += QStringLiteral("</span>");
    return html;
}

MessageContentWidget::MessageContentWidget(const Tr& tr, const QString& text, bool isUser, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_isUser(isUser), m_layout(layoutMessage(text)) {
    setObjectName(QStringLiteral("messageContent"));
    auto* column = flushColumn(this);
    column->setSpacing(6);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    if (m_layout.location)
        column->addWidget(buildLocationCard(*m_layout.location));

    m_paragraph = new QLabel(this);
    m_paragraph->setObjectName(QStringLiteral("messageParagraph"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setWordWrap(true);
    m_paragraph->setOpenExternalLinks(false);
    m_paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_paragraph->setText(paragraphHtml(m_layout.text.runs, m_isUser));
    connect(m_paragraph, &QLabel::linkActivated, this, [this](const QString& link) {
        if (!link.startsWith(QLatin1String("phone:")))
            return;
        bool ok = false;
        const int index = link.mid(6).toInt(&ok);
        int seen = 0;
        for (const InlineRun& run : m_layout.text.runs) {
            if (run.kind != InlineRun::Kind::phone)
                continue;
            if (ok && seen++ == index) {
                openPhone(run.text);
                return;
            }
        }
    });
    column->addWidget(m_paragraph);

    if (!m_layout.text.references.empty())
        column->addWidget(buildButtons());

    if (m_layout.videoId) {
        column->addSpacing(2);
        column->addWidget(buildVideoCard(*m_layout.videoId));
    }
}

void MessageContentWidget::setActions(MessageActions actions) {
    m_actions = std::move(actions);
}

MessageActions MessageContentWidget::actions() const {
    MessageActions merged = programMessageActions();
    if (m_actions.push)
        merged.push = m_actions.push;
    if (m_actions.readProduct)
        merged.readProduct = m_actions.readProduct;
    if (m_actions.openExternal)
        merged.openExternal = m_actions.openExternal;
    if (m_actions.playVideo)
        merged.playVideo = m_actions.playVideo;
    if (!m_actions.googleMapsBase.isEmpty())
        merged.googleMapsBase = m_actions.googleMapsBase;
    if (!m_actions.yandexMapsBase.isEmpty())
        merged.yandexMapsBase = m_actions.yandexMapsBase;
    return merged;
}

QWidget* MessageContentWidget::buildLocationCard(const MessageLocation& location) {
    auto* card = new PictureCard(QImage(QStringLiteral(":/assistant/images/map.jpg")), 16,
                                 AppStyle::icon(QStringLiteral("location_on"), AppColors::red, 50),
                                 QColor::fromRgba(0xFFE0E0E0), this);
    card->setObjectName(QStringLiteral("messageLocationCard"));
    connect(card, &QAbstractButton::clicked, this, [this, location] { showMapChoice(location); });
    return card;
}

QWidget* MessageContentWidget::buildVideoCard(const QString& videoId) {
    auto* card = new PictureCard(QImage(), 12, AppStyle::icon(QStringLiteral("play_circle"), QColor(33, 33, 33), 50),
                                 QColor::fromRgba(0xFF9E9E9E), this);
    card->setObjectName(QStringLiteral("messageVideoCard"));
    card->setProperty("videoId", videoId);
    connect(card, &QAbstractButton::clicked, this, [this, videoId] { openVideo(videoId); });
    return card;
}

QWidget* MessageContentWidget::buildButtons() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("messageReferenceButtons"));
    auto* row = new FlowRow(8, 6, holder);
    for (const MessageReference& reference : m_layout.text.references) {
        auto* button = new QPushButton(reference.label, holder);
        button->setObjectName(QStringLiteral("messageReferenceButton"));
        button->setProperty("referenceKind", referenceKindName(reference.kind));
        button->setIcon(AppStyle::icon(referenceIconName(reference.kind), AppColors::white, 16));
        button->setIconSize(QSize(16, 16));
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, reference] { openReference(reference); });
        row->addWidget(button);
    }
    return holder;
}

void MessageContentWidget::openReference(const MessageReference& reference) {
    if (const std::optional<QString> location = referenceLocation(reference)) {
        if (const MessageActions current = actions(); current.push)
            current.push(this, *location);
        return;
    }
    openProduct(reference.id.value_or(QString()));
}

QCoro::Task<void> MessageContentWidget::openProduct(QString productId) {
    const MessageActions current = actions();
    QPointer<MessageContentWidget> self(this);
    if (current.readProduct) {
        try {
            QCoro::Task<void> reading = current.readProduct(productId);
            co_await std::move(reading);
        } catch (const std::exception& error) {
            qCWarning(lcMessageContent).noquote() << "❌ Product loading error:" << error.what();
            if (!self)
                co_return;
            NoticeBar::show(self, {}, self->m_tr.text(QStringLiteral("Mahsulotni yuklashda xatolik yuz berdi")),
                            NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::seconds(4),
                            QStringLiteral("productLoadNotice"));
            Q_EMIT self->productLoadFailed(productId);
            co_return;
        }
    }
    if (!self || !current.push)
        co_return;
    current.push(self, productLocation(productId));
}

void MessageContentWidget::openPhone(const QString& number) {
    if (const MessageActions current = actions(); current.openExternal)
        current.openExternal(this, phoneLink(number));
}

void MessageContentWidget::openVideo(const QString& videoId) {
    if (const MessageActions current = actions(); current.playVideo)
        current.playVideo(this, videoId);
}

void MessageContentWidget::showMapChoice(const MessageLocation& location) {
    QWidget* window = this->window();
    auto* card = new QFrame(window, Qt::Popup | Qt::FramelessWindowHint);
    card->setObjectName(QStringLiteral("mapChoiceCard"));
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->setFixedWidth(240);
    castShadow(*card, 16, 4, QColor(0, 0, 0, 40));
    auto* column = insetColumn(card, QMargins(16, 14, 16, 12));
    QLabel* title = plainLabel(QString(), card, QStringLiteral("mapChoiceTitle"));
    makeBold(*title);
    bindText(*title, m_tr, QStringLiteral("Joylashuvni ochish"));
    column->addWidget(title);

    const MessageActions current = actions();
    const QPointer<QWidget> context(this);
    auto addEntry = [&](const QString& name, const QString& text, const QString& icon, const QColor& colour,
                        const QUrl& link) {
        auto* entry = new QPushButton(text, card);
        entry->setObjectName(name);
        entry->setFlat(true);
        entry->setIcon(AppStyle::icon(icon, colour, 20));
        connect(entry, &QPushButton::clicked, card, [card, context, link, open = current.openExternal] {
            card->close();
            if (context && open)
                open(context, link);
        });
        column->addWidget(entry);
    };
    addEntry(QStringLiteral("mapChoiceGoogle"), QStringLiteral("Google Maps"), QStringLiteral("map"),
             QColor::fromRgba(0xFF4CAF50), googleMapsLink(current.googleMapsBase, location));
    addEntry(QStringLiteral("mapChoiceYandex"), QStringLiteral("Yandex Maps"), QStringLiteral("map_outlined"),
             QColor::fromRgba(0xFF9C27B0), yandexMapsLink(current.yandexMapsBase, location));
    card->adjustSize();
    const QPoint topRight = window->mapToGlobal(QPoint(window->width() - card->width() - 24, 72));
    card->move(topRight);
    card->show();
}

}  // namespace kavsar::assistant
