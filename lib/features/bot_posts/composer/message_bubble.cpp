#include "features/bot_posts/composer/message_bubble.h"

#include "core/translation/tr.h"
#include "features/bot_posts/cards/tg_post_card.h"
#include "kit/images/remote/scaled_picture.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::bot_posts {

namespace {

// Pictures in bubbles and in the sheet are decoded once, at this size.
const QSize kPreviewPicture(280, 160);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kGrey(0x9E, 0x9E, 0x9E);

QLabel* boldLabel(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, QStringLiteral("botPostBold"), LabelWrap::Words);
    return label;
}

// A bot's line in the interface language: each line that is a known phrase is translated.
QString botText(const QString& text, const Tr& tr) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (!line.isEmpty())
            line = tr.text(line);
    }
    return lines.join(u'\n');
}

// Read as its button is: "Ustun:2" as "2 ustun", the others by their translation.
QString menuChoiceText(const QString& choice, const Tr& tr) {
    static const QString perRow = QStringLiteral("Ustun:");
    if (choice.startsWith(perRow))
        return choice.mid(perRow.size()) + u' ' + tr.text(QStringLiteral("ustun"));
    return tr.text(choice);
}

QLabel* chipsLabel(const QStringList& options, QWidget* parent) {
    QStringList chips;
    for (const QString& option : options)
        chips << QStringLiteral("<span style=\"background-color:%1;\">&nbsp;%2&nbsp;</span>")
                     .arg(AppColors::chip.name(), option.toHtmlEscaped());
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("botPostChips"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setText(chips.join(QStringLiteral(" &nbsp;")));
    return label;
}

QWidget* optionLines(const QuizQuestion& question, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box, 4);
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        auto* row = new QHBoxLayout;
        auto* mark = new QLabel(box);
        const bool correct = question.correctOptionId == int(i);
        AppStyle::setIcon(*mark, correct ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
                          correct ? kGreen : kGrey, 16);
        row->addWidget(mark);
        row->addWidget(plainLabel(question.options[i], box, LabelWrap::Words), 1);
        column->addLayout(row);
    }
    return box;
}

// The draft's own content under its heading: its text, its picture when it is a photo, its
// options when it is a poll.
void addDraftContent(QVBoxLayout* column, const PostDraft& draft, int pictureRadius, QWidget* parent) {
    if (draft.text && !draft.text->isEmpty())
        column->addWidget(plainLabel(*draft.text, parent, LabelWrap::Words));
    if (draft.type == QStringLiteral("PHOTO") && draft.image)
        column->addWidget(ScaledPicture::local(*draft.image, kPreviewPicture, pictureRadius, parent));
    if (draft.type == QStringLiteral("POLL") && !draft.options.isEmpty())
        column->addWidget(chipsLabel(draft.options, parent));
}

// A quiz question's text, picture and options, those it has.
void addQuestionContent(QVBoxLayout* column, const QuizQuestion& question, int pictureRadius, QWidget* parent) {
    if (question.text)
        column->addWidget(plainLabel(*question.text, parent, LabelWrap::Words));
    if (question.image)
        column->addWidget(ScaledPicture::local(*question.image, kPreviewPicture, pictureRadius, parent));
    if (!question.options.isEmpty())
        column->addWidget(optionLines(question, parent));
}

}  // namespace

QWidget* makeInlineButtonsGrid(const QStringList& texts, int perRow, bool ghost, QWidget* parent) {
    auto* grid = new QWidget(parent);
    auto* column = flushColumn(grid, 4);
    const int row = std::max(1, perRow);
    for (qsizetype start = 0; start < texts.size(); start += row) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (qsizetype i = start; i < std::min(texts.size(), start + row); ++i) {
            auto* button = new QPushButton(grid);
            button->setObjectName(ghost ? QStringLiteral("botPostGhostButton") : QStringLiteral("botPostGridButton"));
            button->setText(button->fontMetrics().elidedText(texts[i], Qt::ElideRight, 160));
            button->setToolTip(texts[i]);
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            button->setEnabled(ghost);
            button->setFocusPolicy(Qt::NoFocus);
            line->addWidget(button, 1);
        }
        column->addLayout(line);
    }
    return grid;
}

QWidget* makeDraftPreview(const PostDraft& draft, const Tr& tr, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box, 6);
    column->addWidget(boldLabel(
        tr.text(QStringLiteral("Preview: ")) + tgPostTypeName(draft.type.value_or(QStringLiteral("TEXT")), tr), box));
    addDraftContent(column, draft, 10, box);
    if (!draft.buttons.isEmpty()) {
        QLabel* caption = plainLabel(
            tr.text(QStringLiteral("Inline tugmalar")) + QStringLiteral(" (x%1, ").arg(draft.buttons.size()) +
                tr.text(QStringLiteral("ustun")) + QStringLiteral(": %1)").arg(draft.buttonsPerRow),
            box, QStringLiteral("botPostCaption"), LabelWrap::Words);
        column->addWidget(caption);
        QStringList texts;
        for (const InlineBtn& button : draft.buttons)
            texts << button.text;
        column->addWidget(makeInlineButtonsGrid(texts, draft.buttonsPerRow, true, box));
    }
    return box;
}

QWidget* makeQuizPreview(const QuizQuestion& question, int number, const Tr& tr, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box, 6);
    column->addWidget(boldLabel(tr.text(QStringLiteral("Quiz — Savol #")) + QString::number(number), box));
    addQuestionContent(column, question, 10, box);
    return box;
}

MessageBubble::MessageBubble(const ChatItem& item, const Tr& tr, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("messageBubble"));
    auto* row = insetRow(this, 8, 3, 6);
    if (item.choices) {
        setFixedHeight(0);
        row->setContentsMargins(0, 0, 0, 0);
        hide();
        return;
    }
    auto* avatar = pictureTile(this, QStringLiteral("botPostAvatar"), 28,
                               AppStyle::icon(item.isBot ? QStringLiteral("smart_toy") : QStringLiteral("person"),
                                              QColor(0x45, 0x5A, 0x64), 18)
                                   .pixmap(18, 18));
    m_bubble = new QFrame(this);
    const bool preview = item.draft || item.quiz;
    m_bubble->setObjectName(preview      ? QStringLiteral("botPostPreviewBubble")
                            : item.isBot ? QStringLiteral("botPostBotBubble")
                                         : QStringLiteral("botPostUserBubble"));
    auto* content = insetColumn(m_bubble, 12, 8);
    if (item.draft) {
        content->addWidget(makeDraftPreview(*item.draft, tr, m_bubble));
    } else if (item.quiz) {
        content->addWidget(makeQuizPreview(*item.quiz, item.quizNumber.value_or(1), tr, m_bubble));
    } else {
        const QString text = item.text.value_or(QString());
        const QString shown = item.summaryOf    ? item.summaryOf->summary(&tr).trimmed()
                              : item.isBot      ? botText(text, tr)
                              : item.typeChoice ? tgPostTypeName(text, tr)
                              : item.menuChoice ? menuChoiceText(text, tr)
                                                : text;
        QLabel* label = plainLabel(shown, m_bubble, QStringLiteral("botPostBubbleText"), LabelWrap::Words);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        content->addWidget(label);
        m_text = label;
    }
    m_preview = preview;
    if (item.isBot) {
        row->addWidget(avatar, 0, Qt::AlignBottom);
        row->addWidget(m_bubble, 0, Qt::AlignBottom);
        row->addStretch(1);
    } else {
        row->addStretch(1);
        row->addWidget(m_bubble, 0, Qt::AlignBottom);
        row->addWidget(avatar, 0, Qt::AlignBottom);
    }
}

void MessageBubble::setMaximumBubbleWidth(int width) {
    if (!m_bubble)
        return;
    m_bubble->setMaximumWidth(width);
    // A wrapping label asks for little width; it gets what its longest line needs, up to the
    // bubble's limit, and a preview the width of its picture.
    const int inner = width - 24;
    if (m_text) {
        int widest = 0;
        for (const QString& line : m_text->text().split(u'\n'))
            widest = std::max(widest, m_text->fontMetrics().horizontalAdvance(line));
        m_text->setMinimumWidth(std::max(0, std::min(widest + 8, inner)));
    }
    if (m_preview)
        m_bubble->setMinimumWidth(std::min(kPreviewPicture.width() + 24, width));
}

QCoro::Task<void> showDraftPreviewSheet(QWidget* page, const PostDraft& draft, const Tr& tr) {
    if (!hasAnyDraftContent(draft)) {
        NoticeBar::show(page, {}, tr.text(QStringLiteral("Hali ko‘rishga kontent yo‘q.")), QColor(0x42, 0x42, 0x42),
                        NoticeBar::Edge::Bottom, std::chrono::seconds(4), QStringLiteral("botPostNotice"));
        co_return;
    }
    auto* sheet = new AppDialog(tr.text(QStringLiteral("Preview")), page);
    sheet->setObjectName(QStringLiteral("draftPreviewSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setTitleIcon(QStringLiteral("visibility"), QColor(0x33, 0x7A, 0xFF));
    if (QWidget* window = page ? page->window() : nullptr)
        sheet->resize(std::min(560, window->width()), int(window->height() * 0.92));
    auto* scroll = framelessScroll(sheet);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    const auto section = [&](const QString& title, const QString& icon) {
        auto* card = new QFrame(body);
        card->setObjectName(QStringLiteral("botPostSectionCard"));
        auto* layout = new QVBoxLayout(card);
        auto* header = new QHBoxLayout;
        auto* glyph = iconGlyph(card, icon, QColor(0x45, 0x5A, 0x64), 18);
        header->addWidget(glyph);
        header->addWidget(boldLabel(tr.text(title), card), 1);
        layout->addLayout(header);
        column->addWidget(card);
        return layout;
    };
    QVBoxLayout* main = section(QStringLiteral("Asosiy"), QStringLiteral("description"));
    main->addWidget(
        plainLabel(tr.text(QStringLiteral("Turi")) + QStringLiteral(": ") + draft.type.value_or(QStringLiteral("TEXT")),
                   body, QStringLiteral("botPostKeyValue"), LabelWrap::Words));
    addDraftContent(main, draft, 12, body);
    if (draft.type == QStringLiteral("QUIZ")) {
        if (draft.quizCover) {
            QVBoxLayout* cover = section(QStringLiteral("Quiz cover"), QStringLiteral("image"));
            cover->addWidget(ScaledPicture::local(*draft.quizCover, kPreviewPicture, 12, body));
        }
        for (qsizetype i = 0; i < draft.quizQuestions.size(); ++i) {
            const QuizQuestion& question = draft.quizQuestions[i];
            QVBoxLayout* card =
                section(tr.text(QStringLiteral("Savol #")) + QString::number(i + 1), QStringLiteral("quiz"));
            addQuestionContent(card, question, 12, body);
        }
    }
    if (!draft.buttons.isEmpty()) {
        QVBoxLayout* buttons = section(QStringLiteral("Inline tugmalar"), QStringLiteral("smart_button"));
        buttons->addWidget(
            plainLabel(tr.text(QStringLiteral("Ustun")) + QStringLiteral(": ") + QString::number(draft.buttonsPerRow),
                       body, QStringLiteral("botPostCaption"), LabelWrap::Words));
        QStringList texts;
        for (const InlineBtn& button : draft.buttons)
            texts << button.text;
        buttons->addWidget(makeInlineButtonsGrid(texts, draft.buttonsPerRow, false, body));
    }
    QVBoxLayout* destinations = section(QStringLiteral("Yo'nalishlar"), QStringLiteral("send"));
    auto* chips = new QHBoxLayout;
    const auto chip = [&](const QString& label, bool on) {
        auto* glyph =
            iconGlyph(body, on ? QStringLiteral("check_circle") : QStringLiteral("cancel"), on ? kGreen : kGrey, 16);
        QLabel* text = plainLabel(label, body, on ? QStringLiteral("botPostChipOn") : QStringLiteral("botPostChipOff"),
                                  LabelWrap::Words);
        text->setWordWrap(false);
        chips->addWidget(glyph);
        chips->addWidget(text);
        chips->addSpacing(12);
    };
    chip(QStringLiteral("DM"), draft.toBot);
    chip(tr.text(QStringLiteral("Kanal")), draft.toChannel);
    chip(tr.text(QStringLiteral("Guruh")), draft.toGroup);
    chips->addStretch(1);
    destinations->addLayout(chips);
    column->addStretch(1);
    scroll->setWidget(body);
    sheet->content()->addWidget(scroll, 1);
    QCoro::Task<bool> opening = openUntilAccepted(sheet);
    co_await opening;
}

QCoro::Task<bool> showConfirmResetDialog(QWidget* page, const Tr& tr) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Hammasini o‘chiramizmi?")), page);
    dialog->setObjectName(QStringLiteral("confirmResetDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitleIcon(QStringLiteral("cleaning_services"), QColor(0xD3, 0x2F, 0x2F));
    dialog->content()->addWidget(
        plainLabel(tr.text(QStringLiteral("Shakllangan barcha ma'lumotlar tozalanadi va jarayon boshidan boshlanadi.")),
                   dialog, LabelWrap::Words));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor")), dialog);
    cancel->setObjectName(QStringLiteral("confirmResetCancel"));
    auto* yes = new QPushButton(tr.text(QStringLiteral("Ha, tozalash")), dialog);
    yes->setObjectName(QStringLiteral("confirmResetAccept"));
    yes->setProperty("role", QStringLiteral("danger"));
    actions->addWidget(cancel);
    actions->addWidget(yes);
    dialog->content()->addLayout(actions);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    co_return accepted;
}

}  // namespace kavsar::bot_posts
