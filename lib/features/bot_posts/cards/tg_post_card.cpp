#include "features/bot_posts/cards/tg_post_card.h"

#include "core/translation/tr.h"
#include "kit/images/remote/scaled_picture.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kavsar::bot_posts {

namespace {

const QColor kCardGreen(0x2E, 0x7D, 0x32);
const QColor kCardRed(0xC6, 0x28, 0x28);
const QColor kCardIcon(0x45, 0x5A, 0x64);

QLabel* badge(const QString& icon, const QString& text, const QColor& colour, const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"color:%1;\">%2</span>")
                       .arg(colour.name(), (icon == QStringLiteral("check_circle") ? QStringLiteral("✔ ")
                                            : icon == QStringLiteral("cancel")     ? QStringLiteral("✖ ")
                                                                                   : QString()) +
                                               text.toHtmlEscaped()));
    label->setProperty("botPostBadge", true);
    label->adjustSize();
    return label;
}

QPushButton* pill(const QString& icon, const QString& key, const QString& name, const Tr& tr, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("botPostPill", true);
    button->setIcon(AppStyle::icon(icon, kCardIcon, 18));
    bindText(*button, tr, key);
    return button;
}

QPushButton* iconButton(const QString& icon, const QString& key, const QString& name, const QColor& colour,
                        const Tr& tr, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("botPostIconButton", true);
    AppStyle::setIcon(*button, icon, colour, 20);
    bindToolTip(*button, tr, key);
    button->setFixedSize(36, 36);
    return button;
}

// A kind of post as the server names it, with the key of its name and its icon.
struct PostKind {
    const char* code;
    const char* nameKey;
    const char* icon;
};

constexpr PostKind kPostKinds[] = {
    {"TEXT", "bot_posts.type.text", "text_snippet"}, {"PHOTO", "bot_posts.type.photo", "photo"},
    {"POLL", "bot_posts.type.poll", "poll"},         {"QUIZ", "bot_posts.type.quiz", "quiz"},
    {"VIDEO", "bot_posts.type.video", "videocam"},   {"DOCUMENT", "bot_posts.type.document", "description"},
};

const PostKind* postKindOf(const QString& typeLabel) {
    for (const PostKind& kind : kPostKinds) {
        if (typeLabel == QLatin1String(kind.code))
            return &kind;
    }
    return nullptr;
}

}  // namespace

QString tgPostText(const boost::json::object& post, std::string_view key) {
    const boost::json::value* value = post.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string())
                              : QString::fromStdString(toolkit::json::toText(*value));
}

QString tgPostTypeLabel(const boost::json::object& post) {
    const QString type = tgPostText(post, "mediaType");
    return type.isEmpty() ? QStringLiteral("TEXT") : type.toUpper();
}

bool tgPostIsPicture(const boost::json::object& post) {
    return !tgPostText(post, "mediaUrl").isEmpty() && tgPostTypeLabel(post) == QStringLiteral("PHOTO");
}

QString tgPostTypeName(const QString& typeLabel, const Tr& tr) {
    if (const PostKind* kind = postKindOf(typeLabel))
        return tr.text(QString::fromLatin1(kind->nameKey));
    // A kind this program does not know yet is shown as the server named it.
    return typeLabel;
}

QString tgPostMetaLine(const QString& dateText, const boost::json::object& post, const Tr& tr) {
    return dateText + QStringLiteral("  •  ") + tgPostTypeName(tgPostTypeLabel(post), tr);
}

QString tgPostIconName(const QString& typeLabel) {
    const PostKind* kind = postKindOf(typeLabel);
    return QString::fromLatin1(kind ? kind->icon : "text_snippet");
}

TgPostCard::TgPostCard(const boost::json::object& post, const QString& dateText, bool hasPrompt, const Tr& tr,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("tgPostCard"));
    setCursor(Qt::PointingHandCursor);
    const QString label = tgPostTypeLabel(post);
    const bool picture = tgPostIsPicture(post);
    auto* column = insetColumn(this, QMargins(0, 0, 0, 10), 8);
    const auto promptBadge = [&](QWidget* owner) {
        QLabel* shown = badge(hasPrompt ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
                              tr.text(QStringLiteral("Prompt")), hasPrompt ? kCardGreen : kCardRed,
                              QStringLiteral("tgPostPromptBadge"), owner);
        // The mark alone does not say what it means.
        bindToolTip(*shown, tr,
                    hasPrompt ? QStringLiteral("bot_posts.prompt_set") : QStringLiteral("bot_posts.prompt_unset"));
        return shown;
    };
    if (picture) {
        m_picture = ScaledPicture::remote(QUrl(tgPostText(post, "mediaUrl")), QSize(480, 270), 12, false, this);
        m_picture->setObjectName(QStringLiteral("tgPostPicture"));
        QLabel* type = badge(tgPostIconName(label), tgPostTypeName(label, tr), QColor(0x37, 0x47, 0x4F),
                             QStringLiteral("tgPostTypeBadge"), m_picture);
        auto* over = paddedRow(m_picture, 8);
        over->addWidget(type, 0, Qt::AlignTop);
        over->addStretch(1);
        over->addWidget(promptBadge(m_picture), 0, Qt::AlignTop);
        column->addWidget(m_picture);
    }
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, picture ? 0 : 12, 12, 0);
    if (!picture) {
        body->addWidget(pictureTile(this, QStringLiteral("tgPostTypeTile"), 44,
                                    AppStyle::icon(tgPostIconName(label), kCardIcon, 24).pixmap(24, 24)),
                        0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    const QString text = tgPostText(post, "postText");
    QLabel* content = plainLabel(QString(), this, LabelWrap::Words);
    if (text.trimmed().isEmpty()) {
        content->setObjectName(QStringLiteral("tgPostPlaceholder"));
        bindText(*content, tr, QStringLiteral("messenger_chat.media"));
    } else {
        content->setObjectName(QStringLiteral("tgPostText"));
        // At most three lines.
        const QFontMetrics metrics(content->font());
        content->setMaximumHeight(metrics.lineSpacing() * 3 + 2);
        content->setText(text);
    }
    texts->addWidget(content);
    auto* metaRow = new QHBoxLayout;
    auto* clock = iconGlyph(this, QStringLiteral("schedule"), QColor(0x75, 0x75, 0x75), 14);
    QLabel* meta = plainLabel(QString(), this, QStringLiteral("tgPostMeta"));
    meta->setText(tgPostMetaLine(dateText, post, tr));
    metaRow->addWidget(clock);
    metaRow->addWidget(meta, 1);
    if (!picture)
        metaRow->addWidget(promptBadge(this));
    texts->addLayout(metaRow);
    body->addLayout(texts, 1);
    column->addLayout(body);
    auto* actions = insetRow(nullptr, 12, 0);
    QPushButton* comments = pill(QStringLiteral("chat_bubble_outline"), QStringLiteral("Kommentlar"),
                                 QStringLiteral("tgPostComments"), tr, this);
    QPushButton* prompt =
        pill(QStringLiteral("tune"), QStringLiteral("Prompt"), QStringLiteral("tgPostPrompt"), tr, this);
    QPushButton* edit = iconButton(QStringLiteral("edit"), QStringLiteral("bot_posts.edit"),
                                   QStringLiteral("tgPostEdit"), kCardIcon, tr, this);
    QPushButton* remove = iconButton(QStringLiteral("delete"), QStringLiteral("bot_posts.delete"),
                                     QStringLiteral("tgPostDelete"), kCardRed, tr, this);
    actions->addWidget(comments);
    actions->addWidget(prompt);
    actions->addStretch(1);
    actions->addWidget(edit);
    actions->addWidget(remove);
    column->addLayout(actions);
    connect(comments, &QPushButton::clicked, this, &TgPostCard::commentsRequested);
    connect(prompt, &QPushButton::clicked, this, &TgPostCard::promptRequested);
    connect(edit, &QPushButton::clicked, this, &TgPostCard::editRequested);
    connect(remove, &QPushButton::clicked, this, &TgPostCard::deleteRequested);
}

void TgPostCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT commentsRequested();
}

void TgPostCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (!m_picture)
        return;
    // The band keeps the proportions 16:9 of the card's width.
    m_picture->setFixedHeight(width() * 9 / 16);
}

}  // namespace kavsar::bot_posts
