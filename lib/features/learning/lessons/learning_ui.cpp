#include "features/learning/lessons/learning_ui.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::learning {

void showBar(QWidget* context, const QString& text, const QColor& color, std::chrono::milliseconds duration) {
    if (!context || !context->isVisible())
        return;
    NoticeBar::show(context, QString(), text, color, NoticeBar::Edge::Bottom, duration,
                    QStringLiteral("learningNotice"));
}

QFrame* cardFrame(QWidget* parent, const QString& objectName) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setProperty("learningCard", true);
    return card;
}

QLabel* textLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    return translatedLabel(tr, key, parent, objectName, LabelWrap::Words);
}

QLabel* centredText(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    QLabel* label = textLabel(tr, key, parent, objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QStackedWidget* listBodyStack(QWidget* page, const QString& loadingName) {
    auto* body = new QStackedWidget(page);
    body->addWidget(progressRing(body, loadingName));
    return body;
}

void showListBody(QStackedWidget& body, bool loading, bool empty, QWidget* failureView) {
    if (failureView)
        body.setCurrentWidget(failureView);
    else
        body.setCurrentIndex(loading ? 0 : (empty ? 1 : 2));
}

QLabel* fieldError(QWidget* parent, const QString& objectName) {
    QLabel* error = plainLabel(QString(), parent, objectName);
    error->setProperty("learningFieldError", true);
    error->hide();
    return error;
}

QLabel* addFieldWithError(QVBoxLayout& column, const Tr& tr, const QString& label, QWidget& field) {
    QWidget* parent = field.parentWidget();
    const QString name = field.objectName();
    column.addWidget(textLabel(tr, label, parent, name + QStringLiteral("Label")));
    column.addWidget(&field);
    QLabel* error = fieldError(parent, name + QStringLiteral("Error"));
    column.addWidget(error);
    return error;
}

void setFieldError(QLabel& line, const QString& text) {
    line.setText(text);
    line.setVisible(!text.isEmpty());
}

QVBoxLayout* cardColumn(QScrollArea& scroll, int spacing) {
    auto* inner = new QWidget(&scroll);
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(spacing);
    column->addStretch(1);
    scroll.setWidget(inner);
    return column;
}

void removeCards(QVBoxLayout& column) {
    deleteLayoutItems(column, 1);
}

QToolButton* editDeleteMenu(const Tr& tr, QWidget* card, const QString& stem, std::function<void()> edit,
                            std::function<void()> remove) {
    auto* menuButton = new QToolButton(card);
    menuButton->setObjectName(stem + QStringLiteral("Menu"));
    menuButton->setIcon(AppStyle::icon(QStringLiteral("more_vert"), QColor(0x616161), 20));
    menuButton->setToolTip(tr.text(QStringLiteral("learning.actions")));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The dots are the whole sign of the menu; Qt's own arrow beside them is noise.
    menuButton->setProperty("learningMenu", true);
    auto* menu = new QMenu(menuButton);
    QAction* editing = menu->addAction(AppStyle::icon(QStringLiteral("edit"), QColor(0x1565C0), 18),
                                       tr.text(QStringLiteral("Tahrirlash")));
    editing->setObjectName(stem + QStringLiteral("Edit"));
    QObject::connect(editing, &QAction::triggered, menuButton, std::move(edit));
    QAction* removing = menu->addAction(AppStyle::icon(QStringLiteral("delete"), QColor(0xC62828), 18),
                                        tr.text(QStringLiteral("O'chirish")));
    removing->setObjectName(stem + QStringLiteral("Delete"));
    QObject::connect(removing, &QAction::triggered, menuButton, std::move(remove));
    menuButton->setMenu(menu);
    return menuButton;
}

void confirmDeletion(QWidget* context, const Tr& tr, const QString& message, std::function<void()> confirmed) {
    AppDialog::Confirmation confirmation;
    confirmation.title = tr.text(QStringLiteral("O'chirish"));
    confirmation.message = message;
    confirmation.confirmText = tr.text(QStringLiteral("Ha"));
    confirmation.cancelText = tr.text(QStringLiteral("Yo'q"));
    confirmation.destructive = true;
    AppDialog::confirm(context, confirmation, std::move(confirmed));
}

}  // namespace kavsar::learning
