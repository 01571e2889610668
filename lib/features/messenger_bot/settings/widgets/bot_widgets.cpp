#include "features/messenger_bot/settings/widgets/bot_widgets.h"

#include "core/translation/tr.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QCoroTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::messenger_bot {

namespace {

constexpr std::chrono::milliseconds kNoticeTime{2000};

// Puts a floating button back in its page's corner each time the page changes size; it goes
// with the button.
class LowerRightKeeper : public QObject {
public:
    explicit LowerRightKeeper(QPushButton& button) : QObject(&button), m_button(button) {
        button.parentWidget()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            moveToLowerRight(m_button);
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton& m_button;
};

}  // namespace

SectionCard::SectionCard(const Tr& tr, const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("botSectionCard"));
    // By a property, not the name: each card is named for what it holds.
    setProperty("botSectionCard", true);
    castShadow(*this, 12, 2, QColor(0, 0, 0, 18));
    auto* column = paddedColumn(this, 12, 10);
    m_title = plainLabel(QString(), this, QStringLiteral("botSectionTitle"));
    m_title->setProperty("botText", "cardTitle");
    bindText(*m_title, tr, title);
    column->addWidget(m_title);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body);
}

SwitchRow switchRow(const Tr& tr, const QString& name, const QString& title, const QString& line,
                    const QString& iconName, QWidget* parent) {
    SwitchRow made;
    made.row = new QWidget(parent);
    made.row->setObjectName(name);
    auto* layout = flushRow(made.row);
    layout->setSpacing(10);
    if (!iconName.isEmpty()) {
        made.icon = new QLabel(made.row);
        made.icon->setObjectName(name + QStringLiteral("Icon"));
        AppStyle::setIcon(*made.icon, iconName, QColor(0x1F2340), 22);
        layout->addWidget(made.icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(made.row);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setProperty("botText", "heading");
    bindText(*heading, tr, title);
    texts->addWidget(heading);
    if (!line.isEmpty())
        texts->addWidget(noteLabel(tr, name + QStringLiteral("Line"), line, made.row));
    layout->addLayout(texts, 1);
    auto* toggle = new ToggleSwitch(made.row);
    toggle->setObjectName(name + QStringLiteral("Switch"));
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    made.toggle = toggle;
    return made;
}

IosTextField* botField(const Tr& tr, const QString& name, const QString& label, const QString& hint, int minLines,
                       int maxLines, QList<InputFilter> filters, std::optional<KeyboardType> keyboard, bool counter,
                       QWidget* parent) {
    auto* field =
        new IosTextField(QString(), QString(), minLines, maxLines, keyboard, std::move(filters), counter, parent);
    field->setObjectName(name);
    QPointer<QLabel> title = field->findChild<QLabel*>(QStringLiteral("iosFieldLabel"));
    QPointer<QLineEdit> line = field->lineField();
    QPointer<QPlainTextEdit> area = field->areaField();
    followLanguage(*field, tr, [&tr, title, line, area, label, hint] {
        if (title)
            title->setText(tr.text(label));
        if (line)
            line->setPlaceholderText(tr.text(hint));
        if (area)
            area->setPlaceholderText(tr.text(hint));
    });
    return field;
}

QLabel* noteLabel(const Tr& tr, const QString& name, const QString& text, QWidget* parent) {
    QLabel* note = plainLabel(QString(), parent, name, LabelWrap::Words);
    note->setProperty("muted", true);
    if (!text.isEmpty())
        bindText(*note, tr, text);
    return note;
}

QLabel* errorNote(const Tr& tr, const QString& name, const QString& text, QWidget* parent, bool bold) {
    QLabel* note = noteLabel(tr, name, text, parent);
    note->setProperty("muted", false);
    note->setProperty("botText", bold ? "boldError" : "error");
    note->hide();
    return note;
}

QString showReadFailure(QLabel& label, const Tr& tr, std::exception_ptr error) {
    const QString text = tr.text(QStringLiteral("Sozlamalar o‘qilmadi: ")) + failureDescription(error);
    label.setText(text);
    label.show();
    return text;
}

QWidget* tutorialButton(const Tr& tr, const QString& name, const QString& link, QWidget* parent) {
    if (link.isEmpty())
        return nullptr;
    auto* button = new YouTubeDialogButton(link, QString(), {}, {}, parent);
    button->setObjectName(name);
    bindText(*button, tr, QStringLiteral("tutorial_video"));
    bindToolTip(*button, tr, QStringLiteral("YouTube videoni ochish"));
    return button;
}

ListPageBar listPageBar(const Tr& tr, const QString& titleKey, const QString& tutorialName, const QString& videoLink,
                        const QString& refreshName, QWidget* page) {
    ListPageBar bar;
    bar.row = new QHBoxLayout;
    bar.row->setContentsMargins(16, 10, 16, 6);
    QLabel* title = plainLabel(QString(), page);
    title->setProperty("botText", "pageTitle");
    bindText(*title, tr, titleKey);
    bar.row->addWidget(title, 1);
    bar.tutorial = tutorialButton(tr, tutorialName, videoLink, page);
    if (bar.tutorial)
        bar.row->addWidget(bar.tutorial);
    bar.refresh = new QPushButton(page);
    bar.refresh->setObjectName(refreshName);
    bar.refresh->setFlat(true);
    AppStyle::setIcon(*bar.refresh, QStringLiteral("refresh"), QColor(0x1F2340), 22);
    bindToolTip(*bar.refresh, tr, QStringLiteral("Yangilash"));
    bar.row->addWidget(bar.refresh);
    return bar;
}

QPushButton* floatingAddButton(const Tr& tr, const QString& objectName, const QString& textKey, QWidget* page) {
    auto* button = roleButton(QString(), page, objectName, ButtonRole::primary);
    AppStyle::setIcon(*button, QStringLiteral("add"), Qt::white, 20);
    bindText(*button, tr, textKey);
    button->setMinimumHeight(44);
    new LowerRightKeeper(*button);
    followLanguage(*button, tr, [button] { moveToLowerRight(*button); });
    return button;
}

void moveToLowerRight(QPushButton& button) {
    const QWidget* page = button.parentWidget();
    button.adjustSize();
    button.move(page->width() - button.width() - 24, page->height() - button.height() - 20);
    button.raise();
}

void showOverWindow(QWidget& page, const QString& objectName) {
    page.setObjectName(objectName);
    page.setAttribute(Qt::WA_StyledBackground);
    page.setAutoFillBackground(true);
    page.setGeometry(page.parentWidget()->rect());
    page.raise();
    page.show();
}

SettingsFooter addSettingsFooter(QBoxLayout& row, const Tr& tr, const QString& name, std::function<void()> cancel,
                                 std::function<void()> save, QWidget* parent) {
    auto* cancelButton = new IosGhostButton(std::move(cancel), parent);
    cancelButton->setObjectName(name + QStringLiteral("Cancel"));
    bindText(*cancelButton, tr, QStringLiteral("Bekor qilish"));
    row.addWidget(cancelButton, 1);
    auto* saveButton = new IosPrimaryButton(std::move(save), QString(), parent);
    saveButton->setObjectName(name + QStringLiteral("Save"));
    row.addWidget(saveButton, 1);
    return {cancelButton, saveButton};
}

QCoro::Task<void> showBotNotice(QWidget* context, QString text, bool error) {
    if (!context || !context->window())
        co_return;
    NoticeBar::show(context, QString(), text, error ? QColor(0xB42318) : QColor(0x16A34A), NoticeBar::Edge::Top,
                    kNoticeTime, QStringLiteral("botNotice"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
    co_await QCoro::sleepFor(kNoticeTime);
}

QScrollArea* centredList(int maxWidth, QVBoxLayout*& list, QWidget* parent) {
    QScrollArea* scroll = framelessScroll(parent);
    auto* canvas = new QWidget(scroll);
    auto* centring = new QHBoxLayout(canvas);
    auto* column = new QWidget(canvas);
    column->setMaximumWidth(maxWidth);
    centring->addWidget(column);
    list = new QVBoxLayout(column);
    list->setSpacing(12);
    scroll->setWidget(canvas);
    return scroll;
}

}  // namespace kavsar::messenger_bot
