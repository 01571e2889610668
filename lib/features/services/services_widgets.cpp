#include "features/services/services_widgets.h"

#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::services {

namespace {

QToolButton* rowButton(const Tr& tr, const QString& icon, const QColor& colour, const QString& tip,
                       const QString& objectName, std::function<void()> onClick, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    AppStyle::setIcon(*button, icon, colour, 22);
    bindToolTip(*button, tr, tip);
    QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

}  // namespace

CardList cardList(QWidget* parent, const QString& loadingName, const QString& listName) {
    auto* body = new QStackedWidget(parent);
    body->addWidget(progressRing(body, loadingName));
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(listName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget(scroll);
    auto* canvasColumn = new QVBoxLayout(canvas);
    canvasColumn->setContentsMargins(16, 8, 16, 96);
    auto* list = new QVBoxLayout;
    list->setSpacing(10);
    canvasColumn->addLayout(list);
    canvasColumn->addStretch(1);
    scroll->setWidget(canvas);
    body->addWidget(scroll);
    return {body, list};
}

QLabel* translatedLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName) {
    auto* label = plainLabel(QString(), parent, LabelWrap::Words);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    bindText(*label, tr, key);
    return label;
}

QWidget* titleBar(const Tr& tr, const QString& titleKey, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("servicesTitleBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    QLabel* title = translatedLabel(tr, titleKey, bar, QStringLiteral("servicesTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    row->addWidget(title, 1);
    return bar;
}

RowCard rowCard(const Tr& tr, const QString& icon, const QString& title, const QString& subtitle,
                std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("servicesRowCard"));
    card->setStyleSheet(QStringLiteral(
        "#servicesRowCard { background: white; border: 1px solid #E3E8F0; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 8, 10);
    row->setSpacing(12);
    auto* mark = new QLabel(card);
    AppStyle::setIcon(*mark, icon, QColor(0x33, 0x7A, 0xFF), 28);
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = plainLabel(title, card, QStringLiteral("servicesRowTitle"), LabelWrap::Words);
    makeBold(*name);
    texts->addWidget(name);
    QLabel* line = plainLabel(subtitle, card, QStringLiteral("servicesRowSubtitle"), LabelWrap::Words);
    line->setStyleSheet(QStringLiteral("color: #6B7280;"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(rowButton(tr, QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF), QStringLiteral("Tahrirlash"),
                             QStringLiteral("servicesRowEdit"), std::move(onEdit), card));
    row->addWidget(rowButton(tr, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), QStringLiteral("O'chirish"),
                             QStringLiteral("servicesRowDelete"), std::move(onDelete), card));
    return {card, name, line};
}

QPushButton* floatingAddButton(const Tr& tr, QWidget* page, const QString& objectName) {
    auto* button = new QPushButton(page);
    button->setObjectName(objectName);
    button->setProperty("role", QStringLiteral("primary"));
    button->setFixedSize(56, 56);
    button->setStyleSheet(QStringLiteral("border-radius: 28px;"));
    AppStyle::setIcon(*button, QStringLiteral("add"), Qt::white, 28);
    bindToolTip(*button, tr, QStringLiteral("Qo‘shish"));
    button->raise();
    return button;
}

void placeFloatingButton(QPushButton& button) {
    const QWidget* page = button.parentWidget();
    button.move(page->width() - button.width() - 24, page->height() - button.height() - 24);
    button.raise();
}

void showNotice(QWidget* context, const QString& message, const QColor& colour, const QString& icon,
                const QString& name) {
    NoticeBar::show(context, QString(), message, colour, NoticeBar::Edge::Top, std::chrono::seconds(3), name, icon);
}

}  // namespace kavsar::services
