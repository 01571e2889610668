#include "features/bot_posts/composer/composer_panels.h"

#include "core/translation/tr.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace kavsar::bot_posts {

namespace {

const QColor kIconColor(0x33, 0x7A, 0xFF);

QPushButton* panelButton(const QString& text, const QString& name, bool primary, QWidget* parent,
                         const QString& icon = {}) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (primary)
        button->setProperty("role", QStringLiteral("primary"));
    if (!icon.isEmpty())
        button->setIcon(AppStyle::icon(icon, primary ? Qt::white : kIconColor, 18));
    button->setMinimumHeight(36);
    return button;
}

// A bar at the foot of the page with its header line: an icon and a bold title.
QFrame* panelFrame(const QString& name, const QString& title, const QString& icon, QVBoxLayout*& column,
                   QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("botPostPanel", true);
    column = insetColumn(frame, QMargins(14, 10, 14, 12), 8);
    if (!title.isEmpty()) {
        auto* header = new QHBoxLayout;
        auto* glyph = iconGlyph(frame, icon, kIconColor, 20);
        auto* text = new QLabel(title, frame);
        text->setObjectName(QStringLiteral("botPostPanelTitle"));
        header->addWidget(glyph);
        header->addWidget(text, 1);
        column->addLayout(header);
    }
    return frame;
}

QHBoxLayout* halves(QPushButton* left, QPushButton* right) {
    auto* row = new QHBoxLayout;
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

// One of a panel's two closing answers: its text, its object name and what choosing it does.
struct PanelAnswer {
    QString text;
    QString name;
    std::function<void()> chosen;
};

// Ends a panel with two answers side by side at equal widths: `plain`, then the primary one with
// its icon.
void addAnswerPair(QVBoxLayout* column, QWidget* panel, const PanelAnswer& plain, const PanelAnswer& primary,
                   const QString& primaryIcon) {
    QPushButton* left = panelButton(plain.text, plain.name, false, panel);
    QPushButton* right = panelButton(primary.text, primary.name, true, panel, primaryIcon);
    QObject::connect(left, &QPushButton::clicked, panel, [chosen = plain.chosen] { chosen(); });
    QObject::connect(right, &QPushButton::clicked, panel, [chosen = primary.chosen] { chosen(); });
    column->addLayout(halves(left, right));
}

class SendField : public QPlainTextEdit {
public:
    SendField(std::function<void()> send, QWidget* parent) : QPlainTextEdit(parent), m_send(std::move(send)) {
        setObjectName(QStringLiteral("composerField"));
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, &SendField::fit);
        fit();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & Qt::ShiftModifier)) {
            m_send();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

private:
    // One line, growing to four as the text wraps.
    void fit() {
        int lines = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        const int shown = std::clamp(lines, 1, 4);
        // The frame and the style's padding come on top of the lines and the document's margins,
        // and the editor wants one pixel more than that before it counts the last line as shown;
        // counted short, a single line would offer a scroll bar with nothing to scroll.
        const int chrome = std::max(0, height() - viewport()->height());
        const int height = fontMetrics().lineSpacing() * shown + 2 * qCeil(document()->documentMargin()) + 1 + chrome;
        setVerticalScrollBarPolicy(lines > 4 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (maximumHeight() != height)
            setFixedHeight(height);
    }

    std::function<void()> m_send;
};

}  // namespace

bool composerShowsChoices(ChatPhase phase) {
    switch (phase) {
    case ChatPhase::askType:
    case ChatPhase::pickDestinations:
    case ChatPhase::quizPickCorrect:
    case ChatPhase::quizAddMore:
    case ChatPhase::quizAskCover:
    case ChatPhase::askSendToChannel:
    case ChatPhase::askSendToGroup:
    case ChatPhase::askAddInlineButton:
    case ChatPhase::confirmSend:
        return true;
    default:
        return false;
    }
}

ChatComposer::ChatComposer(ChatPhase phase, TextCallback submit, std::function<void()> pickImage, TextCallback choice,
                           const QStringList& lastChoices, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_submit(std::move(submit)) {
    setObjectName(QStringLiteral("chatComposer"));
    setProperty("botPostPanel", true);
    setAttribute(Qt::WA_StyledBackground);
    auto* column = insetColumn(this, QMargins(10, 8, 10, 10), 6);
    const bool choices = !lastChoices.isEmpty() && composerShowsChoices(phase);
    if (phase == ChatPhase::askType) {
        column->addWidget(makePostTypePicker(choice, tr, this));
    } else if (choices) {
        QScrollArea* scroll = framelessScroll(this);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(48);
        auto* line = new QWidget(scroll);
        auto* row = flushRow(line);
        for (const QString& text : lastChoices) {
            QPushButton* button = panelButton(tr.text(text), QStringLiteral("composerChoice"), false, line);
            connect(button, &QPushButton::clicked, this, [choice, text] { choice(text); });
            row->addWidget(button);
        }
        row->addStretch(1);
        scroll->setWidget(line);
        column->addWidget(scroll);
    }
    if (choices)
        return;
    auto* row = new QHBoxLayout;
    if (phase == ChatPhase::inputPhotoPick || phase == ChatPhase::quizCoverPick) {
        auto* picture = new QPushButton(this);
        picture->setObjectName(QStringLiteral("composerPickImage"));
        AppStyle::setIcon(*picture, QStringLiteral("photo"), kIconColor, 22);
        picture->setToolTip(tr.text(QStringLiteral("Rasm tanlash")));
        connect(picture, &QPushButton::clicked, this, [pickImage] { pickImage(); });
        row->addWidget(picture, 0, Qt::AlignBottom);
    }
    m_field = new SendField(
        [this] {
            const QString text = m_field->toPlainText().trimmed();
            if (text.isEmpty())
                return;
            m_field->clear();
            m_submit(text);
        },
        this);
    m_field->setPlaceholderText(tr.text(QStringLiteral("Xabar yozing...")));
    row->addWidget(m_field, 1);
    auto* send = new QPushButton(this);
    send->setObjectName(QStringLiteral("composerSend"));
    send->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*send, QStringLiteral("send"), Qt::white, 20);
    send->setFixedSize(40, 40);
    connect(send, &QPushButton::clicked, this, &ChatComposer::submit);
    row->addWidget(send, 0, Qt::AlignBottom);
    column->addLayout(row);
}

QString ChatComposer::takeText() {
    if (!m_field)
        return {};
    const QString text = m_field->toPlainText().trimmed();
    m_field->clear();
    return text;
}

void ChatComposer::submit() {
    const QString text = takeText();
    if (!text.isEmpty())
        m_submit(text);
}

QWidget* makePostTypePicker(TextCallback choice, const Tr& tr, QWidget* parent) {
    struct TypeItem {
        QString id;
        QString label;
        QString icon;
        QColor colour;
    };
    const TypeItem items[] = {
        {QStringLiteral("TEXT"), QStringLiteral("Text"), QStringLiteral("description"), QColor(0x1E, 0x88, 0xE5)},
        {QStringLiteral("PHOTO"), QStringLiteral("Text va rasm"), QStringLiteral("photo"), QColor(0x43, 0xA0, 0x47)},
        {QStringLiteral("POLL"), QStringLiteral("So'rovnoma"), QStringLiteral("how_to_vote"), QColor(0xFB, 0x8C, 0x00)},
        {QStringLiteral("QUIZ"), QStringLiteral("Test savollar"), QStringLiteral("quiz"), QColor(0x8E, 0x24, 0xAA)},
    };
    auto* picker = new QWidget(parent);
    picker->setObjectName(QStringLiteral("postTypePicker"));
    auto* grid = new QGridLayout(picker);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    int index = 0;
    for (const TypeItem& item : items) {
        auto* card = new QPushButton(tr.text(item.label), picker);
        card->setObjectName(QStringLiteral("postType_") + item.id);
        card->setProperty("botPostTypeCard", true);
        card->setIcon(AppStyle::icon(item.icon, item.colour, 22));
        card->setIconSize(QSize(22, 22));
        card->setMinimumHeight(46);
        const QString id = item.id;
        QObject::connect(card, &QPushButton::clicked, picker, [choice, id] { choice(id); });
        grid->addWidget(card, index / 2, index % 2);
        ++index;
    }
    return picker;
}

int destinationColumns(int width) {
    return width >= 420 ? 3 : 2;
}

namespace {

// The destination cards reflow when the panel's width crosses 420 units.
class DestinationsPanel : public QFrame {
public:
    using QFrame::QFrame;
    QGridLayout* grid = nullptr;
    QList<QWidget*> cards;
    int columns = 0;

    void place() {
        const int wanted = destinationColumns(width());
        if (wanted == columns || !grid)
            return;
        columns = wanted;
        for (QWidget* card : cards)
            grid->removeWidget(card);
        for (int i = 0; i < cards.size(); ++i)
            grid->addWidget(cards[i], i / columns, i % columns);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        place();
    }
};

}  // namespace

QWidget* makeDestinationsPicker(const DestinationSwitches& switches, const Tr& tr, QWidget* parent) {
    auto* panel = new DestinationsPanel(parent);
    panel->setObjectName(QStringLiteral("destinationsPicker"));
    panel->setProperty("botPostPanel", true);
    auto* column = insetColumn(panel, QMargins(14, 10, 14, 12));
    auto* header = new QHBoxLayout;
    auto* glyph = iconGlyph(panel, QStringLiteral("send"), kIconColor, 20);
    auto* title = new QLabel(tr.text(QStringLiteral("Qayerga yuboramiz?")), panel);
    title->setObjectName(QStringLiteral("botPostPanelTitle"));
    header->addWidget(glyph);
    header->addWidget(title, 1);
    column->addLayout(header);
    panel->grid = new QGridLayout;
    panel->grid->setSpacing(8);
    column->addLayout(panel->grid);
    const auto card = [&](const QString& name, const QString& heading, const QString& subtitle, const QString& icon,
                          bool on, const QColor& colour, std::function<void(bool)> set) {
        auto* button = new QPushButton(panel);
        button->setObjectName(name);
        button->setProperty("botPostDestination", on ? QStringLiteral("on") : QStringLiteral("off"));
        button->setCheckable(true);
        button->setChecked(on);
        button->setIcon(
            AppStyle::icon(on ? QStringLiteral("check_circle") : icon, on ? colour : QColor(0x9E, 0x9E, 0x9E), 22));
        button->setIconSize(QSize(22, 22));
        button->setText(tr.text(heading) + u'\n' + tr.text(subtitle));
        button->setMinimumHeight(56);
        QObject::connect(button, &QPushButton::clicked, panel, [set, on] { set(!on); });
        panel->cards.append(button);
    };
    card(QStringLiteral("destinationBot"), QStringLiteral("Bot (DM)"), QStringLiteral("Foydalanuvchi bilan 1:1"),
         QStringLiteral("smart_toy"), switches.toBot, QColor(0x1E, 0x88, 0xE5), switches.setBot);
    if (switches.channelBound)
        card(QStringLiteral("destinationChannel"), QStringLiteral("Kanal"), QStringLiteral("E’lonlar uchun"),
             QStringLiteral("campaign"), switches.toChannel, QColor(0x8E, 0x24, 0xAA), switches.setChannel);
    if (switches.groupBound)
        card(QStringLiteral("destinationGroup"), QStringLiteral("Guruh"), QStringLiteral("Munozara uchun"),
             QStringLiteral("forum"), switches.toGroup, QColor(0xFB, 0x8C, 0x00), switches.setGroup);
    panel->place();
    QPushButton* next = panelButton(tr.text(QStringLiteral("Davom")), QStringLiteral("destinationsContinue"), true,
                                    panel, QStringLiteral("arrow_forward"));
    QObject::connect(next, &QPushButton::clicked, panel, [go = switches.onContinue] { go(); });
    column->addWidget(next);
    return panel;
}

int selectedRowWidth(int buttonsPerRow) {
    return std::clamp(buttonsPerRow, 1, 4);
}

QWidget* makeInlineButtonsMenu(bool noButtonsYet, int buttonsPerRow, TextCallback choice, const Tr& tr,
                               QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = panelFrame(QStringLiteral("inlineButtonsMenu"), tr.text(QStringLiteral("Inline tugmalar")),
                               QStringLiteral("link"), column, parent);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (int n = 1; n <= 4; ++n) {
        auto* segment = new QPushButton(QStringLiteral("%1 ").arg(n) + tr.text(QStringLiteral("ustun")), panel);
        segment->setObjectName(QStringLiteral("rowWidth%1").arg(n));
        segment->setProperty("botPostSegment", true);
        segment->setCheckable(true);
        segment->setChecked(n == selectedRowWidth(buttonsPerRow));
        QObject::connect(segment, &QPushButton::clicked, panel,
                         [choice, n] { choice(QStringLiteral("Ustun:%1").arg(n)); });
        segments->addWidget(segment, 1);
    }
    column->addLayout(segments);
    const QString add = noButtonsYet ? QStringLiteral("Tugma qo‘shish") : QStringLiteral("Yana tugma");
    const QString done = noButtonsYet ? QStringLiteral("O‘tkazish") : QStringLiteral("Tayyor");
    QPushButton* addButton = panelButton(tr.text(add), QStringLiteral("inlineButtonsAdd"), true, panel,
                                         QStringLiteral("add_circle_outline"));
    QPushButton* doneButton = panelButton(tr.text(done), QStringLiteral("inlineButtonsDone"), false, panel);
    QObject::connect(addButton, &QPushButton::clicked, panel, [choice, add] { choice(add); });
    QObject::connect(doneButton, &QPushButton::clicked, panel, [choice, done] { choice(done); });
    column->addLayout(halves(addButton, doneButton));
    return panel;
}

QWidget* makeQuizCorrectPicker(const QStringList& options, std::optional<int> correct, std::function<void(int)> pick,
                               const Tr& tr, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = panelFrame(QStringLiteral("quizCorrectPicker"), tr.text(QStringLiteral("To‘g‘ri javobni tanlang")),
                               QStringLiteral("task_alt"), column, parent);
    for (int i = 0; i < options.size(); ++i) {
        const bool marked = correct == i;
        auto* row = new QPushButton(panel);
        row->setObjectName(QStringLiteral("quizOption%1").arg(i));
        row->setProperty("botPostOption", marked ? QStringLiteral("correct") : QStringLiteral("plain"));
        row->setIcon(AppStyle::icon(marked ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                                    marked ? kIconColor : QColor(0x9E, 0x9E, 0x9E), 18));
        row->setText(QStringLiteral("%1.  ").arg(i + 1) +
                     row->fontMetrics().elidedText(options[i], Qt::ElideRight, 420));
        QObject::connect(row, &QPushButton::clicked, panel, [pick, i] { pick(i); });
        column->addWidget(row);
    }
    return panel;
}

QWidget* makeQuizAddMorePanel(std::function<void()> addAnother, std::function<void()> onContinue, const Tr& tr,
                              QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = panelFrame(QStringLiteral("quizAddMorePanel"), tr.text(QStringLiteral("Yana savol qo‘shasizmi?")),
                               QStringLiteral("quiz"), column, parent);
    addAnswerPair(
        column, panel,
        {tr.text(QStringLiteral("Yana savol qo‘shish")), QStringLiteral("quizAddMore"), std::move(addAnother)},
        {tr.text(QStringLiteral("Davom")), QStringLiteral("quizContinue"), std::move(onContinue)},
        QStringLiteral("arrow_forward"));
    return panel;
}

QWidget* makeQuizCoverAskPanel(std::function<void()> addCover, std::function<void()> skip, const Tr& tr,
                               QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel =
        panelFrame(QStringLiteral("quizCoverAskPanel"), tr.text(QStringLiteral("Quiz uchun cover rasm qo‘shasizmi?")),
                   QStringLiteral("image"), column, parent);
    addAnswerPair(column, panel,
                  {tr.text(QStringLiteral("Yo‘q, o‘tkazish")), QStringLiteral("quizCoverSkip"), std::move(skip)},
                  {tr.text(QStringLiteral("Rasm qo‘shish")), QStringLiteral("quizCoverAdd"), std::move(addCover)},
                  QStringLiteral("add_photo_alternate"));
    return panel;
}

QWidget* makeConfirmSendPanel(const PostDraft& draft, std::function<void()> send, std::function<void()> cancel,
                              const Tr& tr, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = panelFrame(QStringLiteral("confirmSendPanel"), tr.text(QStringLiteral("Jo‘natishga tayyormi?")),
                               QStringLiteral("rocket_launch"), column, parent);
    auto* summary = new QLabel(panel);
    summary->setObjectName(QStringLiteral("confirmSummary"));
    summary->setTextFormat(Qt::RichText);
    summary->setWordWrap(true);
    QStringList lines;
    // A value keeps its runs of spaces (the destinations stand four apart), which rich text would
    // otherwise fold into one.
    const auto kv = [&](const QString& key, const QString& value) {
        lines << QStringLiteral("<b>%1: </b><span style=\"white-space:pre-wrap\">%2</span>")
                     .arg(tr.text(key).toHtmlEscaped(), value.toHtmlEscaped());
    };
    kv(QStringLiteral("Turi"), tr.text(confirmTypeLabel(draft.type)));
    if (const QString brief = confirmBriefText(draft); !brief.isEmpty())
        kv(QStringLiteral("Matn"), brief);
    if (const QString details = confirmDetails(draft, tr); !details.isEmpty())
        kv(QStringLiteral("Tafsilotlar"), details);
    kv(QStringLiteral("Yo‘nalishlar"), confirmDestinations(draft, tr));
    summary->setText(lines.join(QStringLiteral("<br>")));
    column->addWidget(summary);
    addAnswerPair(
        column, panel, {tr.text(QStringLiteral("Bekor qilish")), QStringLiteral("confirmCancel"), std::move(cancel)},
        {tr.text(QStringLiteral("Yuborish")), QStringLiteral("confirmSend"), std::move(send)}, QStringLiteral("send"));
    return panel;
}

QCoro::Task<std::optional<QString>> choosePictureFile(QWidget* context) {
    QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(context);
    const std::optional<QFileInfo> file = co_await std::move(picking);
    std::optional<QString> path;
    if (file)
        path = file->absoluteFilePath();
    co_return path;
}

ImagePickSources desktopImagePickSources() {
    return {choosePictureFile, choosePictureFile};
}

namespace {

struct PickState {
    std::optional<QString> picked;
    bool busy = false;
};

// Runs one source and closes the sheet with what it gave, unless the sheet went meanwhile.
QCoro::Task<void> pickInto(std::function<QCoro::Task<std::optional<QString>>(QWidget*)> pick, QPointer<AppDialog> sheet,
                           std::shared_ptr<PickState> state) {
    QCoro::Task<std::optional<QString>> picking = pick(sheet);
    const std::optional<QString> file = co_await std::move(picking);
    if (!sheet)
        co_return;
    state->busy = false;
    state->picked = file;
    sheet->accept();
}

}  // namespace

QCoro::Task<std::optional<QString>> showNiceImagePickerSheet(QWidget* page, const Tr& tr, ImagePickSources sources) {
    auto* sheet = new AppDialog(tr.text(QStringLiteral("Rasm tanlash")), page);
    sheet->setObjectName(QStringLiteral("imagePickerSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setTitleIcon(QStringLiteral("photo"), kIconColor);
    auto* cards = new QHBoxLayout;
    QList<QPushButton*> cardButtons;
    const auto state = std::make_shared<PickState>();
    const auto card = [&](const QString& name, const QString& title, const QString& subtitle, const QString& icon,
                          std::function<QCoro::Task<std::optional<QString>>(QWidget*)> pick, const QString& kind) {
        auto* button = new QPushButton(tr.text(title) + u'\n' + tr.text(subtitle), sheet);
        button->setObjectName(name);
        button->setProperty("botPostPickCard", kind);
        button->setIcon(AppStyle::icon(icon, kIconColor, 26));
        button->setIconSize(QSize(26, 26));
        button->setMinimumHeight(72);
        button->setAutoDefault(false);
        // Each card half of the width, whatever its text.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cards->addWidget(button, 1);
        cardButtons.append(button);
        const QPointer<AppDialog> guard(sheet);
        QObject::connect(button, &QPushButton::clicked, sheet, [pick, guard, state] {
            if (state->busy)
                return;
            state->busy = true;
            pickInto(pick, guard, state);
        });
    };
    card(QStringLiteral("pickCamera"), QStringLiteral("bot_posts.camera"), QStringLiteral("Yangi suratga olish"),
         QStringLiteral("photo_camera"), sources.camera, QStringLiteral("camera"));
    card(QStringLiteral("pickGallery"), QStringLiteral("bot_posts.gallery"), QStringLiteral("Mavjud rasmdan tanlash"),
         QStringLiteral("photo_library"), sources.gallery, QStringLiteral("gallery"));
    // Both halves as wide as the longer text needs, so neither is cut in any language.
    int widest = 0;
    for (QPushButton* button : std::as_const(cardButtons)) {
        button->ensurePolished();
        widest = std::max(widest, button->sizeHint().width());
    }
    for (QPushButton* button : std::as_const(cardButtons))
        button->setMinimumWidth(widest);
    sheet->content()->addLayout(cards);
    auto* info = new QLabel(
        tr.text(QStringLiteral("Yuqori sifatli rasm tavsiya etiladi. Hajmi juda katta bo‘lsa, avtomatik siqiladi.")),
        sheet);
    info->setObjectName(QStringLiteral("botPostCaption"));
    info->setWordWrap(true);
    sheet->content()->addWidget(info);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), sheet);
    cancel->setObjectName(QStringLiteral("pickCancel"));
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    sheet->content()->addWidget(cancel);
    QCoro::Task<bool> opening = openUntilAccepted(sheet);
    const bool accepted = co_await opening;
    if (!accepted)
        co_return std::nullopt;
    const std::optional<QString> file = state->picked;
    co_return file;
}

}  // namespace kavsar::bot_posts
