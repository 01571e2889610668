#include "features/bot_posts/editing/edit_post_dialog.h"

#include "core/records/json/json_converters.h"
#include "core/translation/tr.h"
#include "features/bot_posts/cards/tg_post_card.h"
#include "features/bot_posts/composer/composer_panels.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "kit/images/remote/scaled_picture.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::bot_posts {

namespace {

QList<PostButton> buttonsOf(const boost::json::object& post) {
    QList<PostButton> buttons;
    const boost::json::value* value = post.if_contains("buttonsJson");
    if (!value || !value->is_array())
        return buttons;
    for (const boost::json::value& entry : value->get_array()) {
        // An entry that is not an object of texts keeps what it has as text.
        const boost::json::object* object = entry.if_object();
        buttons.append(object ? PostButton{tgPostText(*object, "text"), tgPostText(*object, "url")} : PostButton{});
    }
    return buttons;
}

std::optional<int> typedWhole(const QString& text) {
    const std::optional<qint64> number = parseIntegerText(text.trimmed());
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("botPostBold"));
    return label;
}

}  // namespace

struct EditPostDialog::State {
    State(BotBroadcastService& service, const Tr& tr, const boost::json::object& post)
        : service(service), tr(tr), post(post) {}

    BotBroadcastService& service;
    const Tr& tr;
    boost::json::object post;
    QString type;
    std::optional<QString> mediaUrl;
    QList<PostButton> buttons;
    bool saving = false;
    bool uploading = false;
    std::optional<boost::json::object> result;
    std::function<QCoro::Task<std::optional<QString>>()> picker;
    QPlainTextEdit* text = nullptr;
    QLineEdit* perRow = nullptr;
    QLineEdit* correct = nullptr;
    QList<QLineEdit*> options;
    QWidget* dynamic = nullptr;
    QVBoxLayout* dynamicHolder = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* pick = nullptr;

    bool pollLike() const { return type == QStringLiteral("POLL") || type == QStringLiteral("QUIZ"); }
    bool pictured() const { return type == QStringLiteral("PHOTO") || pollLike(); }
};

EditPostDialog::EditPostDialog(BotBroadcastService& service, const boost::json::object& post, const Tr& tr,
                               QWidget* parent)
    : AppDialog(QString(), parent),
      m_state(std::make_unique<State>(service, tr, post)) {
    State& s = *m_state;
    setObjectName(QStringLiteral("editPostDialog"));
    const QString stored = tgPostText(post, "mediaType");
    s.type = stored.isEmpty() ? QStringLiteral("TEXT") : stored;
    setTitle(tr.text(QStringLiteral("Edit: ")) + tgPostTypeName(s.type.toUpper(), tr));
    const QString media = tgPostText(post, "mediaUrl");
    if (post.contains("mediaUrl") && !post.at("mediaUrl").is_null())
        s.mediaUrl = media;
    s.buttons = buttonsOf(post);
    s.picker = [this] { return choosePictureFile(this); };
    resize(560, 680);

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    if (s.pollLike()) {
        auto* warning = new QLabel(body);
        warning->setObjectName(QStringLiteral("editPostWarning"));
        warning->setWordWrap(true);
        warning->setText(tr.text(QStringLiteral("bot_posts.edit_poll_note")));
        column->addWidget(warning);
    }
    column->addWidget(heading(tr.text(QStringLiteral("Matn / Caption / Savol matni")), body));
    s.text = new QPlainTextEdit(body);
    s.text->setObjectName(QStringLiteral("editPostText"));
    s.text->setPlainText(tgPostText(post, "postText"));
    s.text->setMinimumHeight(90);
    column->addWidget(s.text);
    s.dynamicHolder = new QVBoxLayout;
    column->addLayout(s.dynamicHolder);
    s.perRow =
        lineField(body, QStringLiteral("editPostPerRow"), tr.text(QStringLiteral("Buttons per row (ixtiyoriy)")));
    s.correct = lineField(body, QStringLiteral("editPostCorrect"),
                          tr.text(QStringLiteral("Correct option index (0-based, ixtiyoriy)")));
    s.correct->setVisible(s.pollLike());
    for (int i = 0; i < 2; ++i)
        s.options.append(lineField(nullptr, QStringLiteral("editPostOption"), QString()));
    column->addStretch(1);
    scroll->setWidget(body);
    content()->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    s.cancel = new QPushButton(tr.text(QStringLiteral("Bekor")), this);
    s.cancel->setObjectName(QStringLiteral("editPostCancel"));
    s.saveButton = new QPushButton(tr.text(QStringLiteral("Saqlash")), this);
    s.saveButton->setObjectName(QStringLiteral("editPostSave"));
    s.saveButton->setProperty("role", QStringLiteral("primary"));
    s.saveButton->setIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
    actions->addWidget(s.cancel);
    actions->addWidget(s.saveButton);
    content()->addLayout(actions);
    connect(s.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(s.saveButton, &QPushButton::clicked, this, [this] { save(); });
    redraw();
}

EditPostDialog::~EditPostDialog() {
    // Option fields not in the dialog at this moment have no parent.
    for (QLineEdit* field : m_state->options) {
        if (!field->parent())
            delete field;
    }
    for (QLineEdit* field : {m_state->perRow, m_state->correct}) {
        if (!field->parent())
            delete field;
    }
}

const boost::json::object* EditPostDialog::updated() const {
    return m_state->result ? &*m_state->result : nullptr;
}

bool EditPostDialog::saving() const {
    return m_state->saving;
}

bool EditPostDialog::uploading() const {
    return m_state->uploading;
}

void EditPostDialog::setFilePicker(std::function<QCoro::Task<std::optional<QString>>()> picker) {
    m_state->picker = std::move(picker);
}

void EditPostDialog::refreshActions() {
    State& s = *m_state;
    s.cancel->setEnabled(!s.saving);
    // A save while the new picture is on its way would send the old one.
    s.saveButton->setEnabled(!s.saving && !s.uploading);
    if (s.pick)
        s.pick->setEnabled(!s.uploading);
    setClosable(!s.saving);
}

void EditPostDialog::redraw() {
    State& s = *m_state;
    const Tr& tr = s.tr;
    // The fields that keep what was typed move out of the part made anew; the old part goes
    // after the click that asked for this redraw has finished.
    for (QLineEdit* field : s.options)
        field->setParent(nullptr);
    s.perRow->setParent(nullptr);
    s.correct->setParent(nullptr);
    if (s.dynamic) {
        s.dynamic->hide();
        s.dynamicHolder->removeWidget(s.dynamic);
        s.dynamic->deleteLater();
    }
    s.pick = nullptr;
    s.dynamic = new QWidget(s.text->parentWidget());
    auto* column = flushColumn(s.dynamic);
    if (s.pictured()) {
        if (s.mediaUrl && !s.mediaUrl->isEmpty()) {
            const QString address = s.mediaUrl->startsWith(QStringLiteral("http"))
                                        ? *s.mediaUrl
                                        : s.service.buildDownloadUrl(*s.mediaUrl);
            ScaledPicture* preview = ScaledPicture::remote(QUrl(address), QSize(520, 160), 12, true, s.dynamic);
            preview->setObjectName(QStringLiteral("editPostPicture"));
            column->addWidget(preview);
        }
        s.pick = new QPushButton(tr.text(QStringLiteral("Yangi rasm tanlash")), s.dynamic);
        s.pick->setObjectName(QStringLiteral("editPostPick"));
        s.pick->setIcon(AppStyle::icon(QStringLiteral("image"), QColor(0x33, 0x7A, 0xFF), 18));
        connect(s.pick, &QPushButton::clicked, this, [this] { pickPhoto(); });
        column->addWidget(s.pick);
    }
    auto* buttonsHeader = new QHBoxLayout;
    buttonsHeader->addWidget(heading(tr.text(QStringLiteral("Inline tugmalar")), s.dynamic));
    auto* help = new QLabel(s.dynamic);
    AppStyle::setIcon(*help, QStringLiteral("help_outline"), QColor(0x75, 0x75, 0x75), 16);
    help->setToolTip(tr.text(QStringLiteral("Tugma = {text, url}")));
    buttonsHeader->addWidget(help);
    buttonsHeader->addStretch(1);
    column->addLayout(buttonsHeader);
    for (int i = 0; i < s.buttons.size(); ++i) {
        auto* row = new QWidget(s.dynamic);
        row->setObjectName(QStringLiteral("btn_%1").arg(i));
        auto* line = flushRow(row);
        QLineEdit* caption = lineField(row, QStringLiteral("buttonText"), tr.text(QStringLiteral("Text")));
        caption->setText(s.buttons[i].text);
        QLineEdit* url = lineField(row, QStringLiteral("buttonUrl"), QStringLiteral("URL"));
        url->setText(s.buttons[i].url);
        auto* confirm = new QPushButton(row);
        confirm->setObjectName(QStringLiteral("buttonConfirm"));
        AppStyle::setIcon(*confirm, QStringLiteral("check"), QColor(0x2E, 0x7D, 0x32), 18);
        auto* remove = new QPushButton(row);
        remove->setObjectName(QStringLiteral("buttonRemove"));
        AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xC6, 0x28, 0x28), 18);
        line->addWidget(caption, 1);
        line->addWidget(url, 2);
        line->addWidget(confirm);
        line->addWidget(remove);
        connect(confirm, &QPushButton::clicked, this, [this, i, caption, url] {
            m_state->buttons[i] = {caption->text(), url->text()};
            redraw();
        });
        connect(remove, &QPushButton::clicked, this, [this, i] {
            m_state->buttons.removeAt(i);
            redraw();
        });
        column->addWidget(row);
    }
    auto* addButton = new QPushButton(tr.text(QStringLiteral("Tugma qo‘shish")), s.dynamic);
    addButton->setObjectName(QStringLiteral("editPostAddButton"));
    addButton->setIcon(AppStyle::icon(QStringLiteral("add"), QColor(0x33, 0x7A, 0xFF), 18));
    connect(addButton, &QPushButton::clicked, this, [this] {
        m_state->buttons.append(PostButton{});
        redraw();
    });
    column->addWidget(addButton);
    s.perRow->setParent(s.dynamic);
    column->addWidget(s.perRow);
    s.perRow->show();
    if (s.pollLike()) {
        column->addWidget(heading(tr.text(QStringLiteral("Poll/Quiz variantlari")), s.dynamic));
        for (int i = 0; i < s.options.size(); ++i) {
            QLineEdit* field = s.options[i];
            auto* line = new QHBoxLayout;
            field->setParent(s.dynamic);
            field->setPlaceholderText(tr.text(QStringLiteral("Variant")) + QStringLiteral(" %1").arg(i + 1));
            auto* remove = new QPushButton(s.dynamic);
            remove->setObjectName(QStringLiteral("optionRemove"));
            AppStyle::setIcon(*remove, QStringLiteral("close"), QColor(0x75, 0x75, 0x75), 16);
            connect(remove, &QPushButton::clicked, this, [this, field] {
                m_state->options.removeOne(field);
                field->deleteLater();
                field->setParent(nullptr);
                redraw();
            });
            line->addWidget(field, 1);
            field->show();
            line->addWidget(remove);
            column->addLayout(line);
        }
        auto* addOption = new QPushButton(tr.text(QStringLiteral("Variant qo‘shish")), s.dynamic);
        addOption->setObjectName(QStringLiteral("editPostAddOption"));
        addOption->setIcon(AppStyle::icon(QStringLiteral("add"), QColor(0x33, 0x7A, 0xFF), 18));
        connect(addOption, &QPushButton::clicked, this, [this] {
            m_state->options.append(lineField(nullptr, QStringLiteral("editPostOption"), QString()));
            redraw();
        });
        column->addWidget(addOption);
        s.correct->setParent(s.dynamic);
        column->addWidget(s.correct);
        s.correct->show();
    }
    s.dynamicHolder->addWidget(s.dynamic);
    refreshActions();
}

QCoro::Task<void> EditPostDialog::pickPhoto() {
    const QPointer<EditPostDialog> self(this);
    if (m_state->uploading)
        co_return;
    QCoro::Task<std::optional<QString>> picking = m_state->picker();
    const std::optional<QString> file = co_await std::move(picking);
    if (!self || !file)
        co_return;
    m_state->uploading = true;
    refreshActions();
    std::optional<QString> id;
    try {
        QCoro::Task<QString> uploading = m_state->service.uploadFile(*file);
        id = co_await std::move(uploading);
    } catch (const std::exception&) {
        // The old picture stays; nothing is said.
    }
    if (!self)
        co_return;
    m_state->uploading = false;
    if (id)
        m_state->mediaUrl = *id;
    redraw();
}

QCoro::Task<void> EditPostDialog::save() {
    const QPointer<EditPostDialog> self(this);
    State& s = *m_state;
    if (s.saving || s.uploading)
        co_return;
    s.saving = true;
    refreshActions();
    TgPostEdit edit;
    QStringList options;
    for (QLineEdit* field : s.options) {
        if (!field->text().trimmed().isEmpty())
            options << field->text();
    }
    if (s.pollLike() && !options.isEmpty())
        edit.options = options;
    if (s.pollLike())
        edit.correctOptionId = typedWhole(s.correct->text());
    edit.buttonsPerRow = typedWhole(s.perRow->text());
    if (!s.buttons.isEmpty())
        edit.buttons = s.buttons;
    edit.mediaType = s.type;
    edit.mediaUrl = s.mediaUrl;
    edit.text = s.text->toPlainText();
    QString failure;
    boost::json::object updated;
    try {
        const boost::json::value* id = s.post.if_contains("id");
        if (!id || !id->is_string())
            throw PlainException(QStringLiteral("post id yo‘q"));
        QCoro::Task<boost::json::object> sending =
            s.service.editTgPost(toolkit::json::toQString(id->get_string()), std::move(edit));
        updated = co_await std::move(sending);
    } catch (const std::exception& error) {
        failure = botPostFailureText(error);
    }
    if (!self)
        co_return;
    m_state->saving = false;
    refreshActions();
    if (!failure.isEmpty()) {
        NoticeBar::show(this, {}, m_state->tr.text(QStringLiteral("Saqlash xatosi: ")) + failure, NoticeBar::kRed,
                        NoticeBar::Edge::Bottom, std::chrono::seconds(4), QStringLiteral("editPostNotice"));
        co_return;
    }
    m_state->result = std::move(updated);
    accept();
}

QCoro::Task<std::optional<boost::json::object>> showEditPostDialog(QWidget* page, BotBroadcastService& service,
                                                                   boost::json::object post, const Tr& tr) {
    auto* dialog = new EditPostDialog(service, post, tr, page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<EditPostDialog> alive(dialog);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    std::optional<boost::json::object> updated;
    if (accepted && alive && alive->updated())
        updated = *alive->updated();
    co_return updated;
}

}  // namespace kavsar::bot_posts
