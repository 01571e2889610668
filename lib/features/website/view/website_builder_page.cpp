#include "features/website/view/website_builder_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/website/view/website_builder_dialogs.h"
#include "features/website/view/website_forms_page.h"
#include "features/website/view/website_preview.h"
#include "features/website/view/website_preview_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/stacked_layer.h"
#include "kit/widgets/translated_text.h"

#include <QEasingCurve>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::website {

namespace {

const QColor kIconColor(0x1F, 0x29, 0x37);
constexpr int kBubbleWidth = 620;
// Narrower than the chat panel at its smallest (four tenths of 900 units).
constexpr int kBubbleMinimumWrap = 320;
constexpr std::chrono::milliseconds kNoticeTime{4000};
constexpr std::chrono::milliseconds kScrollTime{220};

const char* const kChips[] = {
    "Zamonaviy landing page yarat", "Hero va xizmatlar bo‘limini qo‘sh",  "Ranglarni ko‘k va oq qil",
    "CRM uchun lid forma qo‘sh",    "Mahsulotlarimni sotadigan sayt qil",
};

const QString kGreeting = QStringLiteral(
    "Salom! Saytingizni qanday tasavvur qilyapsiz? Masalan: “Qurilish kompaniyam uchun zamonaviy, ishonchli landing "
    "page yarat.”");
const QString kDone = QStringLiteral("Tayyor — so‘rovingiz bo‘yicha preview yangilandi.");
const QString kApology = QStringLiteral("Bu o‘zgarishni qo‘llay olmadim. Iltimos, boshqacha tushuntirib ko‘ring.");

// The service's own failures as they read ("Exception: ..."); any other in plain words.
QString failureOf(const std::exception& error) {
    return ownOrShownReason(error);
}

QToolButton* iconButton(const QString& icon, const QString& objectName, const Tr& tr, const QString& tip,
                        QWidget* parent) {
    return iconToolButton(parent, objectName, icon, kIconColor, 22, tr, tip);
}

QPushButton* textButton(const QString& icon, const QString& objectName, const Tr& tr, const QString& key,
                        QWidget* parent, bool filled = false) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    if (filled)
        button->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*button, icon, filled ? QColor(Qt::white) : kIconColor, 18);
    bindText(*button, tr, key);
    return button;
}

QCoro::Task<QList<QFileInfo>> systemImagePicker(QWidget* context) {
    auto* dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("websiteImagePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const QPointer<QFileDialog> alive(dialog);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    QList<QFileInfo> files;
    if (result != QDialog::Accepted || !alive)
        co_return files;
    for (const QString& path : alive->selectedFiles())
        files.append(QFileInfo(path));
    co_return files;
}

}  // namespace

WebsiteBuilderPage::WebsiteBuilderPage(ApiClient& client, const Tr& tr, QString businessId, WebsiteBuilderHooks hooks,
                                       QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("websiteBuilderPage"));
    auto* outer = flushColumn(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);
    m_builder = new QWidget(m_pages);
    m_pages->addWidget(m_builder);
    auto* column = flushColumn(m_builder, 0);

    m_bar = new QWidget(m_builder);
    m_bar->setObjectName(QStringLiteral("websiteBar"));
    auto* barRow = insetRow(m_bar, 16, 8);
    m_title = plainLabel(QString(), m_bar, QStringLiteral("websiteTitle"));
    scaleFont(*m_title, 1.2, true);
    barRow->addWidget(m_title, 1);
    const auto onBar = [this, barRow](auto* button, auto action) {
        connect(button, &QAbstractButton::clicked, this, action);
        barRow->addWidget(button);
        return button;
    };
    m_uploadButton = onBar(iconButton(QStringLiteral("add_photo_alternate"), QStringLiteral("websiteUpload"), tr,
                                      QStringLiteral("Bir yoki bir nechta rasm yuklash"), m_bar),
                           [this] { _uploadAsset(); });
    m_previewButton = onBar(textButton(QStringLiteral("visibility"), QStringLiteral("websitePreviewButton"), tr,
                                       QStringLiteral("website.preview"), m_bar),
                            &WebsiteBuilderPage::_showPreviewDialog);
    m_openButton = onBar(textButton(QStringLiteral("open_in_new"), QStringLiteral("websiteOpenPublic"), tr,
                                    QStringLiteral("Saytni ochish"), m_bar),
                         &WebsiteBuilderPage::_openPublic);
    m_formsButton = onBar(iconButton(QStringLiteral("dynamic_form"), QStringLiteral("websiteFormsButton"), tr,
                                     QStringLiteral("Forms va ma’lumotlar"), m_bar),
                          &WebsiteBuilderPage::openForms);
    m_publishButton = onBar(textButton(QStringLiteral("public"), QStringLiteral("websitePublish"), tr,
                                       QStringLiteral("website.publish"), m_bar, true),
                            [this] { _publish(); });
    column->addWidget(m_bar);

    m_screens = new QStackedWidget(m_builder);
    m_screens->addWidget(progressRing(m_screens, QStringLiteral("websiteLoading")));
    m_failureHost = new QWidget(m_screens);
    new QVBoxLayout(m_failureHost);
    m_screens->addWidget(m_failureHost);
    m_screens->addWidget(_createView());
    m_screens->addWidget(workspaceView());
    column->addWidget(m_screens, 1);

    followLanguage(*this, tr, [this] { refreshBar(); });
    setScreen(Screen::loading);
    _load();
}

WebsiteBuilderPage::~WebsiteBuilderPage() = default;

WebsiteBuilderPage::Screen WebsiteBuilderPage::screenAfterRead(bool failed, bool hasWebsite) {
    if (failed)
        return Screen::loadFailed;
    return hasWebsite ? Screen::workspace : Screen::create;
}

QWidget* WebsiteBuilderPage::_createView() {
    auto* view = new QWidget(m_screens);
    view->setObjectName(QStringLiteral("websiteCreateView"));
    auto* centre = new QVBoxLayout(view);
    centre->addStretch();
    auto* card = new QFrame(view);
    card->setObjectName(QStringLiteral("websiteCreateCard"));
    card->setProperty("card", true);
    card->setMaximumWidth(520);
    auto* content = paddedColumn(card, 28, 12);
    auto* sparkle = iconGlyph(card, QStringLiteral("auto_awesome"), QColor(0x15, 0x5E, 0xEF), 56);
    sparkle->setAlignment(Qt::AlignCenter);
    content->addWidget(sparkle);
    auto* heading = new QLabel(card);
    heading->setAlignment(Qt::AlignCenter);
    setPixelFont(*heading, 22, true);
    bindText(*heading, m_tr, QStringLiteral("AI bilan sayt yarating"));
    content->addWidget(heading);
    auto* line = new QLabel(card);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setProperty("muted", true);
    bindText(*line, m_tr, QStringLiteral("Avval sayt nomini kiriting, keyin uni chat orqali tasvirlab bering."));
    content->addWidget(line);
    auto* label = new QLabel(card);
    bindText(*label, m_tr, QStringLiteral("Sayt nomi"));
    content->addWidget(label);
    m_nameField = new QLineEdit(card);
    m_nameField->setObjectName(QStringLiteral("websiteNameField"));
    connect(m_nameField, &QLineEdit::returnPressed, this, [this] { _create(); });
    content->addWidget(m_nameField);
    m_startButton =
        textButton(QStringLiteral("add"), QStringLiteral("websiteStart"), m_tr, QStringLiteral("Boshlash"), card, true);
    connect(m_startButton, &QPushButton::clicked, this, [this] { _create(); });
    content->addWidget(m_startButton);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card, 1);
    row->addStretch();
    centre->addLayout(row);
    centre->addStretch();
    return view;
}

QWidget* WebsiteBuilderPage::workspaceView() {
    auto* view = new QWidget(m_screens);
    view->setObjectName(QStringLiteral("websiteWorkspace"));
    auto* column = insetColumn(view, QMargins(12, 8, 12, 12));
    m_bodyTabs = new QTabBar(view);
    m_bodyTabs->setObjectName(QStringLiteral("websiteBodyTabs"));
    m_bodyTabs->addTab(QString());
    m_bodyTabs->addTab(QString());
    connect(m_bodyTabs, &QTabBar::currentChanged, this, [this] { arrangeBody(); });
    followLanguage(*m_bodyTabs, m_tr, [this] {
        m_bodyTabs->setTabText(0, m_tr.text(QStringLiteral("AI Chat")));
        m_bodyTabs->setTabText(1, m_tr.text(QStringLiteral("website.preview")));
    });
    column->addWidget(m_bodyTabs);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_chatPanel = _chatPanel();
    m_chatPanel->setParent(view);
    row->addWidget(m_chatPanel, 4);
    m_preview = new WebsitePreview(m_tr, m_hooks.openExternal, view);
    row->addWidget(m_preview, 6);
    column->addLayout(row, 1);
    return view;
}

QWidget* WebsiteBuilderPage::_chatPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("websiteChatPanel"));
    auto* column = flushColumn(panel, 8);
    m_errorLabel = plainLabel(QString(), panel, QStringLiteral("websiteError"), LabelWrap::Words);
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);
    m_chatScroll = framelessScroll(panel, QStringLiteral("websiteChatList"));
    auto* canvas = new QWidget(m_chatScroll);
    m_chatColumn = paddedColumn(canvas, 4, 8);
    m_chatColumn->addStretch();
    m_chatScroll->setWidget(canvas);
    column->addWidget(m_chatScroll, 1);
    m_progress = busyBar(panel, QStringLiteral("websiteProgress"));
    m_progress->setFixedHeight(2);
    m_progress->hide();
    column->addWidget(m_progress);
    auto* chipScroll = framelessScroll(panel, QStringLiteral("websiteChips"));
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(48);
    auto* chipRow = new QWidget(chipScroll);
    auto* chips = flushRow(chipRow);
    for (const char* chip : kChips) {
        auto* button = new QPushButton(chipRow);
        button->setObjectName(QStringLiteral("websiteChip"));
        button->setProperty("chip", true);
        const QString key = QString::fromUtf8(chip);
        bindText(*button, m_tr, key);
        connect(button, &QPushButton::clicked, this, [this, key] { _sendPrompt(m_tr.text(key)); });
        chips->addWidget(button);
        m_chips.append(button);
    }
    chips->addStretch();
    chipScroll->setWidget(chipRow);
    column->addWidget(chipScroll);
    auto* composer = new QHBoxLayout;
    m_libraryButton = iconButton(QStringLiteral("photo_library"), QStringLiteral("websiteAssetLibrary"), m_tr,
                                 QStringLiteral("Asset library"), panel);
    connect(m_libraryButton, &QToolButton::clicked, this, [this] { _chooseAssets(); });
    composer->addWidget(m_libraryButton, 0, Qt::AlignBottom);
    m_videoButton = iconButton(QStringLiteral("smart_display"), QStringLiteral("websiteVideoButton"), m_tr,
                               QStringLiteral("YouTube URL qo‘shish"), panel);
    connect(m_videoButton, &QToolButton::clicked, this, [this] { _addVideoUrl(); });
    composer->addWidget(m_videoButton, 0, Qt::AlignBottom);
    m_promptField = new QPlainTextEdit(panel);
    m_promptField->setObjectName(QStringLiteral("websitePrompt"));
    m_promptField->setTabChangesFocus(true);
    const auto fit = [this] {
        // One to five lines, growing with the text.
        const int lines = std::clamp(static_cast<int>(m_promptField->document()->size().height()), 1, 5);
        // The box's margins are those its style sheet gives (border and padding), known once polished;
        // the text view wants a pixel beyond the document's margins before it counts a line as seen.
        const QMargins box = m_promptField->contentsMargins();
        const int margins =
            static_cast<int>(m_promptField->document()->documentMargin() * 2) + box.top() + box.bottom() + 2;
        m_promptField->setFixedHeight(lines * m_promptField->fontMetrics().lineSpacing() + margins);
    };
    connect(m_promptField, &QPlainTextEdit::textChanged, this, fit);
    m_promptField->ensurePolished();
    fit();
    followLanguage(*m_promptField, m_tr, [this] {
        m_promptField->setPlaceholderText(m_tr.text(QStringLiteral("Saytingizni tasvirlab yozing...")));
    });
    composer->addWidget(m_promptField, 1);
    m_sendButton = roleButton(QString(), panel, QStringLiteral("websiteSend"), ButtonRole::primary);
    AppStyle::setIcon(*m_sendButton, QStringLiteral("arrow_upward"), Qt::white, 22);
    bindToolTip(*m_sendButton, m_tr, QStringLiteral("Yuborish"));
    connect(m_sendButton, &QPushButton::clicked, this, [this] { _sendPrompt(); });
    composer->addWidget(m_sendButton, 0, Qt::AlignBottom);
    column->addLayout(composer);
    return panel;
}

void WebsiteBuilderPage::setScreen(Screen screen) {
    m_screen = screen;
    m_bar->setVisible(screen == Screen::create || screen == Screen::workspace);
    m_screens->setCurrentIndex(static_cast<int>(screen));
    refreshBar();
    arrangeBody();
}

void WebsiteBuilderPage::setBusy(bool busy) {
    m_busy = busy;
    m_progress->setVisible(busy);
    refreshBar();
}

void WebsiteBuilderPage::setError(std::optional<QString> text) {
    m_error = std::move(text);
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
}

void WebsiteBuilderPage::refreshBar() {
    const bool workspace = m_screen == Screen::workspace;
    const QString name = m_website ? recordText(*m_website, "name") : QString();
    m_title->setText(workspace && !name.isEmpty() ? name : m_tr.text(QStringLiteral("AI Website Builder")));
    m_uploadButton->setVisible(workspace);
    m_previewButton->setVisible(workspace);
    m_formsButton->setVisible(workspace);
    m_publishButton->setVisible(workspace);
    m_openButton->setVisible(workspace && recordText(*m_website, "status") == QLatin1String("PUBLISHED") &&
                             !recordText(*m_website, "publicUrl").isEmpty());
    m_uploadButton->setEnabled(!m_busy);
    m_publishButton->setEnabled(!m_busy);
    m_startButton->setEnabled(!m_busy);
    for (QPushButton* chip : std::as_const(m_chips))
        chip->setEnabled(!m_busy);
    m_libraryButton->setEnabled(!m_busy);
    m_videoButton->setEnabled(!m_busy);
    m_sendButton->setEnabled(!m_busy);
}

void WebsiteBuilderPage::arrangeBody() {
    m_sideBySide = m_screens->width() >= kWideFrom;
    m_bodyTabs->setVisible(!m_sideBySide);
    m_chatPanel->setVisible(m_sideBySide || m_bodyTabs->currentIndex() == 0);
    m_preview->setVisible(m_sideBySide || m_bodyTabs->currentIndex() == 1);
}

void WebsiteBuilderPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeBody();
}

QCoro::Task<void> WebsiteBuilderPage::_load() {
    const QPointer<WebsiteBuilderPage> self(this);
    setScreen(Screen::loading);
    std::optional<WebsiteRecord> mine;
    try {
        auto reading = m_service.getMine(m_businessId);
        mine = co_await reading;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // Not the server's "none": offering to create a site here would make a second one.
        delete m_failure;
        m_failure = new ErrorAndRetry(
            failureOf(error), [this] { _load(); }, m_failureHost);
        m_failure->setObjectName(QStringLiteral("websiteLoadFailed"));
        m_failureHost->layout()->addWidget(m_failure);
        setScreen(screenAfterRead(true, false));
        co_return;
    }
    if (!self)
        co_return;
    if (!mine) {
        setScreen(screenAfterRead(false, false));
        co_return;
    }
    _setWebsite(std::move(*mine));
    const QString id = recordText(*m_website, "id");
    try {
        auto listing = m_service.assets(id);
        QList<WebsiteRecord> assets = co_await listing;
        if (!self)
            co_return;
        m_assets = std::move(assets);
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    auto reading = _readArtifact(id);
    co_await reading;
}

QCoro::Task<void> WebsiteBuilderPage::_readArtifact(QString websiteId) {
    const QPointer<WebsiteBuilderPage> self(this);
    try {
        auto reading = m_service.aiArtifact(websiteId);
        WebsiteRecord artifact = co_await reading;
        if (!self)
            co_return;
        m_artifact = std::move(artifact);
        m_preview->present(m_website, m_artifact);
    } catch (const std::exception&) {
    }
}

void WebsiteBuilderPage::_setWebsite(WebsiteRecord website) {
    m_website = std::move(website);
    setError(std::nullopt);
    setScreen(Screen::workspace);
    if (m_chat.isEmpty())
        appendMessage(m_tr.text(kGreeting), false);
    m_preview->present(m_website, m_artifact);
}

QCoro::Task<void> WebsiteBuilderPage::_create() {
    const QString name = m_nameField->text().trimmed();
    if (name.isEmpty() || m_busy)
        co_return;
    const QPointer<WebsiteBuilderPage> self(this);
    setBusy(true);
    setError(std::nullopt);
    try {
        auto creating = m_service.create(m_businessId, name);
        WebsiteRecord created = co_await creating;
        if (!self)
            co_return;
        _setWebsite(std::move(created));
        auto reading = _readArtifact(recordText(*m_website, "id"));
        co_await reading;
        if (!self)
            co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        // The name stays typed and the button usable; the owner is told why nothing happened.
        _show(m_tr.text(QStringLiteral("Sayt yaratilmadi: ")) + failureOf(error), true);
    }
    setBusy(false);
}

qint64 WebsiteBuilderPage::revisionOf(const WebsiteRecord& website) {
    const boost::json::value* revision = website.if_contains("revision");
    if (!revision)
        return 0;
    if (revision->is_int64())
        return revision->get_int64();
    if (revision->is_uint64())
        return static_cast<qint64>(revision->get_uint64());
    if (revision->is_double() && std::isfinite(revision->get_double()))
        return static_cast<qint64>(std::trunc(revision->get_double()));
    return 0;
}

QString WebsiteBuilderPage::replyTo(const WebsiteRecord& answer, const Tr& tr) {
    const QString status = recordText(answer, "aiStatus");
    const QString message = recordText(answer, "aiMessage");
    QString note;
    const boost::json::value* tokens = answer.if_contains("aiTotalTokens");
    if (tokens && tokens->is_number()) {
        const double count = std::trunc(tokens->to_number<double>());
        if (count > 0)
            note = QStringLiteral("\n\n") + tr.text(QStringLiteral("website.ai_usage")).arg(static_cast<qint64>(count));
    }
    if (message.isEmpty())
        return tr.text(kDone);
    if (status == QLatin1String("CLARIFY"))
        return message + note;
    if (status == QLatin1String("BUILD"))
        return message + note + tr.text(QStringLiteral(" Yana o‘zgartirish kiritishingiz mumkin."));
    if (status == QLatin1String("PATCH"))
        return message + note + tr.text(QStringLiteral(" Preview yangilandi."));
    return tr.text(kDone);
}

QCoro::Task<void> WebsiteBuilderPage::_sendPrompt(std::optional<QString> text) {
    const QString prompt = (text ? *text : m_promptField->toPlainText()).trimmed();
    if (!m_website || prompt.isEmpty() || m_busy)
        co_return;
    const QPointer<WebsiteBuilderPage> self(this);
    m_promptField->clear();
    setBusy(true);
    setError(std::nullopt);
    appendMessage(prompt, true);
    _jumpToBottom();
    try {
        auto generating =
            m_service.generate(recordText(*m_website, "id"), revisionOf(*m_website), prompt, m_chosenMedia);
        WebsiteRecord answer = co_await generating;
        if (!self)
            co_return;
        m_chosenMedia.clear();
        _setWebsite(answer);
        auto reading = _readArtifact(recordText(answer, "id"));
        co_await reading;
        if (!self)
            co_return;
        appendMessage(replyTo(answer, m_tr), false);
        _jumpToBottom();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setError(failureOf(error));
        appendMessage(m_tr.text(kApology), false);
        _jumpToBottom();
    }
    setBusy(false);
}

void WebsiteBuilderPage::appendMessage(QString text, bool fromUser) {
    m_chat.append(_ChatMessage{text, fromUser});
    auto* row = new QHBoxLayout;
    auto* bubble = new QLabel(m_chatScroll->widget());
    bubble->setObjectName(fromUser ? QStringLiteral("websiteUserBubble") : QStringLiteral("websiteAiBubble"));
    bubble->setTextFormat(Qt::PlainText);
    bubble->setWordWrap(true);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setMaximumWidth(kBubbleWidth);
    bubble->setText(text);
    // A wrapped label asks for little width: a bubble is as wide as its longest line allows.
    int longest = 0;
    for (const QString& line : text.split(u'\n'))
        longest = std::max(longest, bubble->fontMetrics().horizontalAdvance(line));
    bubble->setMinimumWidth(std::min(longest + 30, kBubbleMinimumWrap));
    if (fromUser)
        row->addStretch();
    row->addWidget(bubble);
    if (!fromUser)
        row->addStretch();
    m_chatColumn->insertLayout(m_chatColumn->count() - 1, row);
}

void WebsiteBuilderPage::_jumpToBottom() {
    QTimer::singleShot(0, this, [this] {
        if (!m_chatScroll->isVisible())
            return;
        QScrollBar* bar = m_chatScroll->verticalScrollBar();
        auto* animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(static_cast<int>(kScrollTime.count()));
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QCoro::Task<QList<QFileInfo>> WebsiteBuilderPage::pickImages() {
    if (m_hooks.pickImages) {
        auto picking = m_hooks.pickImages(this);
        co_return co_await picking;
    }
    auto picking = systemImagePicker(this);
    co_return co_await picking;
}

QCoro::Task<void> WebsiteBuilderPage::_uploadAsset() {
    if (!m_website || m_busy)
        co_return;
    const QPointer<WebsiteBuilderPage> self(this);
    auto picking = pickImages();
    const QList<QFileInfo> files = co_await picking;
    if (!self || files.isEmpty() || m_busy || !m_website)
        co_return;
    setBusy(true);
    const QString id = recordText(*m_website, "id");
    QList<WebsiteRecord> uploaded;
    int rejected = 0;
    try {
        for (const QFileInfo& file : files) {
            if (file.size() > kMaxAssetBytes) {
                ++rejected;
                continue;
            }
            try {
                auto sending =
                    m_service.uploadAsset(id, PickedFile{file.absoluteFilePath(), file.fileName(), file.size()});
                WebsiteRecord asset = co_await sending;
                if (!self)
                    co_return;
                uploaded.append(std::move(asset));
            } catch (const std::exception&) {
                if (!self)
                    co_return;
                ++rejected;
            }
        }
        m_assets = uploaded + m_assets;
        if (!uploaded.isEmpty()) {
            QString notice = QString::number(uploaded.size()) + m_tr.text(QStringLiteral(" ta rasm yuklandi"));
            if (rejected > 0)
                notice += QStringLiteral("; ") + QString::number(rejected) +
                          m_tr.text(QStringLiteral(" tasi 512 KB limitdan oshdi"));
            notice += m_tr.text(QStringLiteral(". Chatda ularni slider yoki logo sifatida tanlang."));
            _show(notice);
        } else {
            _show(m_tr.text(QStringLiteral("Yuklash amalga oshmadi. Har bir rasm 512 KB dan kichik bo‘lsin.")), true);
        }
    } catch (const std::exception& error) {
        setError(failureOf(error));
    }
    setBusy(false);
}

QCoro::Task<void> WebsiteBuilderPage::_chooseAssets() {
    if (m_busy)
        co_return;
    if (m_assets.isEmpty()) {
        _show(m_tr.text(QStringLiteral("Avval rasm yuklang yoki media URL yuboring.")), true);
        co_return;
    }
    auto* dialog = new AssetLibraryDialog(m_tr, m_assets, this);
    auto asking = acceptedWhileAlive(dialog, this);
    const bool accepted = co_await asking;
    if (!accepted)
        co_return;
    m_chosenMedia = dialog->chosenUrls();
    if (m_promptField->toPlainText().trimmed().isEmpty())
        m_promptField->setPlainText(
            m_tr.text(QStringLiteral("Tanlangan rasmlardan foydalanib kerakli sectionni yarat. ")));
}

QCoro::Task<void> WebsiteBuilderPage::_addVideoUrl() {
    if (m_busy)
        co_return;
    auto* dialog = new VideoUrlDialog(m_tr, this);
    auto asking = acceptedWhileAlive(dialog, this);
    const bool accepted = co_await asking;
    if (!accepted)
        co_return;
    const QString link = dialog->link();
    if (link.isEmpty())
        co_return;
    m_promptField->setPlainText(m_tr.text(QStringLiteral("Shu video URL’ni saytga responsive video sifatida joyla: ")) +
                                link + QStringLiteral(". "));
}

QCoro::Task<void> WebsiteBuilderPage::_publish() {
    if (!m_website || m_busy)
        co_return;
    const QPointer<WebsiteBuilderPage> self(this);
    setBusy(true);
    setError(std::nullopt);
    try {
        auto publishing = m_service.publish(recordText(*m_website, "id"));
        WebsiteRecord published = co_await publishing;
        if (!self)
            co_return;
        _setWebsite(std::move(published));
        _show(m_tr.text(QStringLiteral("Sayt publish qilindi")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        _show(m_tr.text(QStringLiteral("Publish xatosi: ")) + failureOf(error), true);
    }
    setBusy(false);
}

void WebsiteBuilderPage::_openPublic() {
    if (!m_website)
        return;
    const QUrl address(recordText(*m_website, "publicUrl"), QUrl::StrictMode);
    // The address comes from the server: only a web address goes to the browser.
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) ||
        address.host().isEmpty() || !m_hooks.openExternal)
        return;
    m_hooks.openExternal(address);
}

void WebsiteBuilderPage::_showPreviewDialog() {
    auto* dialog = new WebsitePreviewDialog(m_tr, m_website, m_artifact, m_hooks.openExternal, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void WebsiteBuilderPage::_show(const QString& message, bool error) {
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    kNoticeTime, QStringLiteral("websiteNotice"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

void WebsiteBuilderPage::openForms() {
    if (!m_website || m_forms)
        return;
    m_forms = new WebsiteFormsPage(
        m_client, m_tr, recordText(*m_website, "id"), [this] { closeForms(); }, m_pages);
    showLayer(*m_pages, *m_forms);
}

void WebsiteBuilderPage::closeForms() {
    closeLayer(*m_pages, m_forms, *m_builder);
}

}  // namespace kavsar::website
