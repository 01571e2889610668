#include "kit/widgets/page_title.h"
#include "kit/widgets/repolish.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace kavsar {

namespace {

constexpr char kTitleArrow[] = "pageTitleArrow";
// On a title with a host's way back beside it: it names a page inside the one the shell names.
constexpr char kTitleBeside[] = "pageTitleWayBack";
// On a title hidden here, so only that one is shown again.
constexpr char kTitleRepeats[] = "pageTitleRepeats";

// `widget` or its nearest parent carrying `property` as true; null when none does.
template <typename Widget>
Widget* carrying(Widget* widget, const char* property) {
    for (Widget* at = widget; at; at = at->parentWidget()) {
        if (at->property(property).toBool())
            return at;
    }
    return nullptr;
}

bool isRow(const QBoxLayout& box) {
    return box.direction() == QBoxLayout::LeftToRight || box.direction() == QBoxLayout::RightToLeft;
}

// The box layout under `layout` that holds `widget` itself, and where.
QBoxLayout* boxHolding(QLayout* layout, const QWidget* widget, int& at) {
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            at = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = boxHolding(item->layout(), widget, at))
            return inner;
    }
    return nullptr;
}

// Tells the page, as it is shown, whether it stands under the shell's title bar.
class ShellTitleBarFollower : public QObject {
public:
    ShellTitleBarFollower(QWidget& page, std::function<void(bool)> apply)
        : QObject(&page), m_page(page), m_apply(std::move(apply)) {
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_page && event->type() == QEvent::Show)
            m_apply(underShellTitleBar(&m_page));
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_page;
    std::function<void(bool)> m_apply;
};

// Hides the page's title while it repeats the shell's: as the page is shown, and as the shell's
// title changes (the shell names a page after placing it).
class RepeatedTitle : public QObject {
public:
    RepeatedTitle(QLabel& title, QWidget& holder) : QObject(&title), m_title(title), m_holder(holder) {
        holder.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_holder && event->type() == QEvent::Show) {
            watchFrame();
            follow();
        } else if (watched == m_frame && event->type() == QEvent::DynamicPropertyChange &&
                   static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kShellTitleText) {
            follow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watchFrame() {
        QWidget* frame = carrying<QWidget>(&m_title, kShellTitleBar);
        if (frame == m_frame)
            return;
        if (m_frame)
            m_frame->removeEventFilter(this);
        m_frame = frame;
        if (m_frame)
            m_frame->installEventFilter(this);
    }

    void follow() {
        const QString shell = m_frame ? m_frame->property(kShellTitleText).toString().simplified() : QString();
        const bool repeats = !m_title.property(kTitleBeside).toBool() && !shell.isEmpty() &&
                             m_title.text().simplified().compare(shell, Qt::CaseInsensitive) == 0;
        if (repeats && !m_title.isHidden()) {
            m_title.setProperty(kTitleRepeats, true);
            // In a row the title's room stays, so what stands beside it keeps its place.
            int at = -1;
            const QBoxLayout* box = boxHolding(m_holder.layout(), &m_title, at);
            QSizePolicy policy = m_title.sizePolicy();
            policy.setRetainSizeWhenHidden(box && isRow(*box));
            m_title.setSizePolicy(policy);
            m_title.hide();
        } else if (!repeats && m_title.property(kTitleRepeats).toBool()) {
            m_title.setProperty(kTitleRepeats, false);
            m_title.show();
        }
    }

    QLabel& m_title;
    QWidget& m_holder;
    QPointer<QWidget> m_frame;
};

QWidget* markedTitle(QWidget& page) {
    if (page.property(kTitleArrow).isValid())
        return &page;
    // Depth first, in the order they were made: the page's own title before those of pages inside it.
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (widget->property(kTitleArrow).isValid())
            return widget;
    }
    return nullptr;
}

}  // namespace

bool underShellTitleBar(const QWidget* widget) {
    return carrying(widget, kShellTitleBar) != nullptr;
}

void followShellTitleBar(QWidget& page, std::function<void(bool under)> apply) {
    new ShellTitleBarFollower(page, std::move(apply));
}

void plainUnderShellTitleBar(QWidget& page, QWidget& widget, const QString& band, const QString& plain) {
    widget.setStyleSheet(band);
    const QPointer<QWidget> styled(&widget);
    followShellTitleBar(page, [styled, band, plain](bool under) {
        if (styled)
            styled->setStyleSheet(under ? plain : band);
    });
}

void markUnderShellTitleBar(QWidget& page, QWidget& widget) {
    const QPointer<QWidget> marked(&widget);
    followShellTitleBar(page, [marked](bool under) {
        if (!marked || marked->property("underShellBar").toBool() == under)
            return;
        marked->setProperty("underShellBar", under);
        repolish(*marked);
    });
}

bool titledByHost(const QWidget* widget) {
    return carrying(widget, kTitledByHost) != nullptr;
}

void markPageTitle(QWidget& title, const QColor& arrow) {
    title.setProperty(kTitleArrow, arrow);
    auto* label = qobject_cast<QLabel*>(&title);
    if (QWidget* holder = title.parentWidget(); label && holder)
        new RepeatedTitle(*label, *holder);
}

QToolButton* addWayBackToTitle(QWidget& page, const Tr& tr, std::function<void()> back) {
    QWidget* title = markedTitle(page);
    QWidget* holder = title ? title->parentWidget() : nullptr;
    int at = -1;
    QBoxLayout* box = holder ? boxHolding(holder->layout(), title, at) : nullptr;
    if (!box)
        return nullptr;
    auto* button = new QToolButton(holder);
    button->setObjectName(QStringLiteral("pageTitleBack"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    AppStyle::setIcon(*button, QStringLiteral("arrow_back"), title->property(kTitleArrow).value<QColor>(), 22);
    bindToolTip(*button, tr, QStringLiteral("back"));
    QObject::connect(button, &QToolButton::clicked, button, std::move(back));
    title->setProperty(kTitleBeside, true);
    if (isRow(*box)) {
        box->insertWidget(at, button);
        return button;
    }
    // A title standing alone in a column shares a new row with the arrow, in the title's place.
    const int stretch = box->stretch(at);
    box->removeWidget(title);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(button);
    row->addWidget(title, 1);
    box->insertLayout(at, row, stretch);
    return button;
}

}  // namespace kavsar
