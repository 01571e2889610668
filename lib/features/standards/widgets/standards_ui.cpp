#include "features/standards/widgets/standards_ui.h"

#include "core/translation/tr.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kavsar::standards {

Q_LOGGING_CATEGORY(lcStandards, "kavsar.standards")

void standardsSnack(QWidget* context, const QString& text) {
    NoticeBar::show(context, QString(), text, QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(4), QStringLiteral("standardsSnack"));
}

void standardsNotice(QWidget* context, const QString& text, bool error, std::chrono::milliseconds duration) {
    NoticeBar::show(context, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    duration, error ? QStringLiteral("standardsError") : QStringLiteral("standardsSuccess"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

void hideTitleWhenStacked(QWidget& page, QWidget& title) {
    // The stack marks a page as it pushes it, right after the page is made.
    QPointer<QWidget> shown(&page);
    QTimer::singleShot(0, &title, [shown, &title] {
        if (shown && shown->property("titledByStack").toBool())
            title.hide();
    });
}

ListPageBase listPageBase(QWidget& page, const Tr& tr, const QString& baseName, const QString& titleKey,
                          const QString& name, std::function<void()> refresh) {
    auto base = std::make_unique<QWidget>();
    base->setObjectName(baseName);
    QVBoxLayout* column = flushColumn(base.get());
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 0);
    QLabel* title = translatedLabel(tr, titleKey, base.get(), name + QStringLiteral("Title"));
    title->setProperty("standardsPageTitle", true);
    hideTitleWhenStacked(page, *title);
    bar->addWidget(title, 1);
    QToolButton* reload = iconToolButton(base.get(), name + QStringLiteral("Refresh"), QStringLiteral("refresh"),
                                         QColor::fromRgba(0xFF111827), 22, tr, QStringLiteral("Yangilash"));
    QObject::connect(reload, &QToolButton::clicked, &page, std::move(refresh));
    // At the right end even when a host's header hides the title beside it.
    bar->addWidget(reload, 0, Qt::AlignRight);
    column->addLayout(bar);
    QScrollArea* scroll = framelessScroll(base.get());
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    return {std::move(base), column, scroll};
}

StackedListPage stackListPage(QWidget& page, const Tr& tr, ListPageBase base, const QString& addName,
                              const QString& addKey) {
    base.column->addWidget(base.scroll, 1);
    QPushButton* add = roleButton(QString(), base.widget.get(), addName, ButtonRole::primary);
    bindText(*add, tr, addKey, QStringLiteral("+ "));
    auto* foot = insetRow(nullptr, QMargins(16, 0, 16, 16));
    foot->addStretch(1);
    foot->addWidget(add);
    base.column->addLayout(foot);

    auto* outer = flushColumn(&page);
    auto* stack = new staff::PageStack(tr, std::move(base.widget), &page);
    outer->addWidget(stack);
    return {stack, add};
}

QMenu* addCardMenu(QHBoxLayout& row, QWidget* card, const Tr& tr, const QString& objectName) {
    QToolButton* button = iconToolButton(card, objectName, QStringLiteral("more_vert"), QColor::fromRgba(0xFF424242),
                                         20, tr, QStringLiteral("Amallar"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setProperty("standardsCardMenu", true);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    row.addWidget(button, 0, Qt::AlignTop);
    return menu;
}

void replaceScrollBody(QScrollArea& area, QWidget* body) {
    if (QWidget* previous = area.takeWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    area.setWidget(body);
}

QWidget* standardsCard(QWidget* parent, const QString& objectName) {
    auto* card = sheetDrawnWidget(parent, objectName);
    card->setProperty("standardsCard", true);
    return card;
}

void addUnderLabel(QVBoxLayout& column, const Tr& tr, const QString& key, QWidget& field) {
    column.addWidget(translatedLabel(tr, key, field.parentWidget(), field.objectName() + QStringLiteral("Label")));
    column.addWidget(&field);
}

QPlainTextEdit* fewLinesEditor(const QString& text, QWidget* parent, const QString& objectName) {
    auto* editor = new QPlainTextEdit(text, parent);
    editor->setObjectName(objectName);
    const int line = editor->fontMetrics().lineSpacing();
    editor->setMinimumHeight(line * 2 + 16);
    editor->setMaximumHeight(line * 4 + 16);
    return editor;
}

void askToDelete(QWidget& page, const Tr& tr, const QString& titleKey, const QString& name, const QString& questionKey,
                 std::function<void()> remove) {
    QPointer<QWidget> standing(&page);
    AppDialog::confirm(&page,
                       {tr.text(titleKey), QLatin1Char('"') + name + QLatin1Char('"') + tr.text(questionKey),
                        tr.text(QStringLiteral("Ha, o‘chirish")), tr.text(QStringLiteral("Bekor qilish")), true},
                       [standing, remove = std::move(remove)] {
                           if (standing)
                               remove();
                       });
}

void addTwoLineText(QVBoxLayout& texts, const QLabel& name, const QString& text, const QString& objectName) {
    QWidget* card = name.parentWidget();
    QLabel* label =
        plainLabel(name.fontMetrics().elidedText(text, Qt::ElideRight, 2 * 420), card, objectName, LabelWrap::Words);
    label->setMaximumHeight(name.fontMetrics().lineSpacing() * 2 + 2);
    label->setProperty("standardsText", "muted");
    texts.addWidget(label);
}

QLabel* positionBadge(qsizetype position, QWidget* parent) {
    QLabel* badge = plainLabel(QString::number(position), parent, QStringLiteral("standardsBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(32, 32);
    return badge;
}

QLabel* standardsChip(const QString& text, QWidget* parent, const QString& objectName, ChipTone tone) {
    QLabel* chip = plainLabel(text, parent, objectName);
    chip->setProperty("standardsChip", tone == ChipTone::green ? QStringLiteral("green") : QStringLiteral("blue"));
    return chip;
}

QString signedScore(qint64 score) {
    return score >= 0 ? QStringLiteral("+") + QString::number(score) : QString::number(score);
}

}  // namespace kavsar::standards
