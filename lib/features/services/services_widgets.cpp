#include "features/services/services_widgets.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/services/service_requests.h"

#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace kavsar::services {

namespace {

QToolButton* rowButton(const Tr& tr, const QString& icon, const QColor& colour, const QString& tip,
                       const QString& objectName, std::function<void()> onClick, QWidget* parent) {
    QToolButton* button = iconToolButton(parent, objectName, icon, colour, 22, tr, tip);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

// Keeps a page's floating button in its bottom right corner as the page is shown and resized,
// and starts the page's work the first time it is shown.
class FloatingButtonKeeper : public QObject {
public:
    FloatingButtonKeeper(QPushButton* button, std::function<void()> onFirstShow)
        : QObject(button), m_button(button), m_onFirstShow(std::move(onFirstShow)) {
        button->parentWidget()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            const QWidget* page = m_button->parentWidget();
            m_button->move(page->width() - m_button->width() - 24, page->height() - m_button->height() - 24);
            m_button->raise();
        }
        if (event->type() == QEvent::Show && m_onFirstShow)
            std::exchange(m_onFirstShow, nullptr)();
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* m_button;
    std::function<void()> m_onFirstShow;
};

}  // namespace

CardPage cardPage(const Tr& tr, QWidget* page, const QString& titleKey, const QString& loadingName,
                  const QString& listName, const QString& addName, std::function<void()> onAdd,
                  std::function<void()> onFirstShow) {
    auto* column = flushColumn(page, 0);
    column->addWidget(titleBar(tr, titleKey, page));
    auto* body = new QStackedWidget(page);
    body->addWidget(progressRing(body, loadingName));
    auto* scroll = framelessScroll(body, listName);
    auto* canvas = new QWidget(scroll);
    auto* canvasColumn = insetColumn(canvas, QMargins(16, 8, 16, 96));
    auto* list = new QVBoxLayout;
    list->setSpacing(10);
    canvasColumn->addLayout(list);
    canvasColumn->addStretch(1);
    scroll->setWidget(canvas);
    body->addWidget(scroll);
    column->addWidget(body, 1);
    auto* add = new QPushButton(page);
    add->setObjectName(addName);
    add->setProperty("role", QStringLiteral("primary"));
    add->setFixedSize(56, 56);
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 28);
    bindToolTip(*add, tr, QStringLiteral("Qo‘shish"));
    add->raise();
    QObject::connect(add, &QPushButton::clicked, page, std::move(onAdd));
    new FloatingButtonKeeper(add, std::move(onFirstShow));
    return {body, list, add};
}

void showCards(const CardPage& page, bool loading, const boost::json::array& rows,
               const std::function<QFrame*(const boost::json::object& row, QWidget* parent)>& card) {
    page.body->setCurrentIndex(loading ? 0 : 1);
    retireLayoutItems(*page.list);
    for (const boost::json::value& entry : rows) {
        if (entry.is_object())
            page.list->addWidget(card(entry.get_object(), page.list->parentWidget()));
    }
}

AppDialog* formDialog(const Tr& tr, QWidget* window, bool editing, const QString& editTitleKey,
                      const QString& newTitleKey, const QString& objectName, int minimumWidth) {
    auto* dialog = new AppDialog(QString(), window);
    followLanguage(*dialog, tr, [&tr, dialog, editing, editTitleKey, newTitleKey] {
        dialog->setTitle(tr.text(editing ? editTitleKey : newTitleKey));
    });
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(minimumWidth);
    return dialog;
}

QPlainTextEdit* descriptionEdit(const QString& text, const QString& objectName, QWidget* dialog) {
    auto* description = new QPlainTextEdit(text, dialog);
    description->setObjectName(objectName);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 2 + 18);
    return description;
}

QPushButton* formButtons(const Tr& tr, AppDialog* dialog, const QString& cancelName, const QString& saveName) {
    QPushButton* save = addCancelPrimaryRow(dialog->content(), dialog, tr, {cancelName, QStringLiteral("Bekor qilish")},
                                            {saveName, QStringLiteral("Saqlash")});
    // The form's own default button, so that the first button of the dialog (cancel, say) is
    // not the one drawn as the main action; Enter saves, as in the other forms.
    save->setDefault(true);
    return save;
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
    auto* row = insetRow(bar, 16, 10);
    QLabel* title = translatedLabel(tr, titleKey, bar, QStringLiteral("servicesTitle"));
    scaleFont(*title, 1.2, true);
    row->addWidget(title, 1);
    return bar;
}

RowCard rowCard(const Tr& tr, const QString& icon, const QString& title, const QString& subtitle,
                std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("servicesRowCard"));
    auto* row = insetRow(card, QMargins(14, 10, 8, 10), 12);
    auto* mark = new QLabel(card);
    AppStyle::setIcon(*mark, icon, QColor(0x33, 0x7A, 0xFF), 28);
    row->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = plainLabel(title, card, QStringLiteral("servicesRowTitle"), LabelWrap::Words);
    makeBold(*name);
    texts->addWidget(name);
    QLabel* line = plainLabel(subtitle, card, QStringLiteral("servicesRowSubtitle"), LabelWrap::Words);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(rowButton(tr, QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF), QStringLiteral("Tahrirlash"),
                             QStringLiteral("servicesRowEdit"), std::move(onEdit), card));
    row->addWidget(rowButton(tr, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), QStringLiteral("O'chirish"),
                             QStringLiteral("servicesRowDelete"), std::move(onDelete), card));
    return {card, name, line};
}

void showNotice(QWidget* context, const QString& message, const QColor& colour, const QString& icon,
                const QString& name) {
    NoticeBar::show(context, QString(), message, colour, NoticeBar::Edge::Top, std::chrono::seconds(3), name, icon);
}

bool closeSentForm(QWidget* page, AppDialog* form, QPushButton* pressed, const Tr& tr, const SentChange& sent,
                   const QString& failureKey, const QString& noticeName) {
    if (!page || !form)
        return false;
    pressed->setEnabled(true);
    if (!sent.taken) {
        showNotice(page, failureText(tr.text(failureKey), sent.failure), Notice::kError, QStringLiteral("error"),
                   noticeName);
        return false;
    }
    form->accept();
    return true;
}

}  // namespace kavsar::services
