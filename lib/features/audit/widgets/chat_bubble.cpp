#include "features/audit/widgets/chat_bubble.h"

#include "features/audit/widgets/typing_text.h"
#include "kit/images/image_source.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::audit {

namespace {

constexpr std::chrono::milliseconds kBubbleTypingSpeed{8};
constexpr int kWidestText = 420;

// The video's cover: the picture cut to fill 16:9, darkened towards its foot, a play symbol.
class VideoCover : public QPushButton {
public:
    explicit VideoCover(QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("auditVideoCover"));
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setMinimumSize(240, 135);
    }
    void setPicture(const QImage& picture) {
        m_picture = picture;
        update();
    }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect area = rect();
        painter.fillRect(area, QColor(0x21, 0x21, 0x21));
        if (!m_picture.isNull()) {
            const QImage scaled =
                m_picture.scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(area, scaled,
                              QRect((scaled.width() - area.width()) / 2, (scaled.height() - area.height()) / 2,
                                    area.width(), area.height()));
        }
        QLinearGradient shade(area.topLeft(), area.bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 150));
        painter.fillRect(area, shade);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        const QPointF centre = QRectF(area).center();
        const QPolygonF play{centre + QPointF(-12, -16), centre + QPointF(-12, 16), centre + QPointF(16, 0)};
        painter.drawPolygon(play);
    }

private:
    QImage m_picture;
};

}  // namespace

ChatBubble::ChatBubble(const ChatItem& item, ImageSource* pictures, std::function<void()> onTypingProgress,
                       QWidget* parent)
    : QFrame(parent), m_item(item), m_pictures(pictures), m_onTypingProgress(std::move(onTypingProgress)) {
    const bool user = item.role == ChatRole::user;
    setObjectName(user              ? QStringLiteral("auditUserBubble")
                  : item.isQuestion ? QStringLiteral("auditQuestionBubble")
                                    : QStringLiteral("auditAssistantBubble"));
    setProperty("messageId", item.id);
    m_typed = !item.animate;
    m_column = insetColumn(this, 12, 8, 6);
    build();
}

void ChatBubble::update(const ChatItem& item) {
    const bool newText = item.text != m_item.text;
    m_item = item;
    if (newText) {
        m_typed = !item.animate;
        build();
        return;
    }
    if (m_typed)
        showExtras();
}

void ChatBubble::build() {
    delete m_body;
    m_body = nullptr;
    delete m_extras;
    m_extras = nullptr;
    const bool user = m_item.role == ChatRole::user;
    if (!m_typed) {
        QPointer<ChatBubble> self(this);
        auto* typing = new TypingText(
            m_item.text, kBubbleTypingSpeed,
            [self] {
                if (!self)
                    return;
                self->m_typed = true;
                self->showExtras();
                if (self->m_item.onTypingFinished)
                    self->m_item.onTypingFinished();
            },
            m_onTypingProgress, this);
        typing->setObjectName(QStringLiteral("auditBubbleText"));
        m_body = typing;
    } else {
        m_body = plainLabel(m_item.text, this, QStringLiteral("auditBubbleText"), LabelWrap::Words);
    }
    // As wide as the whole text needs (up to the bubble's limit) from the first character on,
    // so the bubble does not widen while it types.
    const int wanted = m_body->fontMetrics().horizontalAdvance(m_item.text) + 8;
    m_body->setMinimumWidth(std::min(wanted, kWidestText));
    static_cast<QLabel*>(m_body)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QLabel*>(m_body)->setProperty("user", user);
    m_column->addWidget(m_body);
    if (m_typed)
        showExtras();
}

void ChatBubble::showExtras() {
    const QString link = m_item.youtubeUrl.value_or(QString());
    m_videoId = link.isEmpty() ? std::nullopt : YouTubeDialogButton::videoIdFromLink(link);
    delete m_extras;
    m_extras = nullptr;
    if (!m_videoId)
        return;
    const bool user = m_item.role == ChatRole::user;
    if (m_item.imageUrl && !m_item.imageUrl->isEmpty()) {
        auto* cover = new VideoCover(this);
        if (m_pictures && !m_item.attachmentId.isEmpty()) {
            const QString id = m_item.attachmentId;
            if (const std::optional<QImage> kept = m_pictures->cached(id)) {
                cover->setPicture(*kept);
            } else {
                connect(m_pictures, &ImageSource::loaded, cover,
                        [cover, id](const QString& loaded, const QImage& image) {
                            if (loaded == id)
                                cover->setPicture(image);
                        });
                m_pictures->request(id);
            }
        }
        connect(cover, &QPushButton::clicked, this, [this, link] { Q_EMIT videoRequested(link); });
        m_extras = cover;
    } else {
        auto* row = new QPushButton(QStringLiteral("▶ ") + link, this);
        row->setObjectName(QStringLiteral("auditVideoLink"));
        row->setProperty("user", user);
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        QFont underlined = row->font();
        underlined.setUnderline(true);
        row->setFont(underlined);
        connect(row, &QPushButton::clicked, this, [this, link] { Q_EMIT videoRequested(link); });
        m_extras = row;
    }
    m_column->addWidget(m_extras);
}

}  // namespace kavsar::audit
