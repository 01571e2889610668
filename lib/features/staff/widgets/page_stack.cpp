#include "features/staff/widgets/page_stack.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::staff {

PageStack::PageStack(const Tr& tr, std::unique_ptr<QWidget> base, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("staffPageStack"));
    m_layout->addWidget(base.release());
}

PageStack* PageStack::of(const QWidget* widget) {
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(up))
            return stack;
    }
    return nullptr;
}

QWidget* PageStack::top() const {
    return m_layout->currentWidget();
}

QWidget* PageStack::framed(std::unique_ptr<QWidget> page, const QString& titleKey) {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("staffPageFrame"));
    auto* column = flushColumn(frame, 0);
    QWidget* shown = page.release();
    shown->setParent(frame);
    // A page with a title of its own takes the way back beside it, under no bar.
    const QPointer<PageStack> self(this);
    if (QToolButton* back = addWayBackToTitle(*shown, m_tr, [self, shown] {
            if (self)
                self->close(shown);
        })) {
        back->setObjectName(QStringLiteral("staffPageBack"));
        column->addWidget(shown, 1);
        return frame;
    }
    shown->setProperty(kTitledByStack, true);
    auto* bar = new QWidget(frame);
    bar->setObjectName(QStringLiteral("staffPageBar"));
    auto* row = insetRow(bar, QMargins(8, 6, 12, 6));
    QToolButton* back = iconToolButton(bar, QStringLiteral("staffPageBack"), QStringLiteral("arrow_back"),
                                       AppColors::blue, 22, m_tr, QStringLiteral("back"));
    row->addWidget(back);
    QLabel* title = translatedLabel(m_tr, titleKey, bar, QStringLiteral("staffPageTitle"));
    row->addWidget(title, 1);
    column->addWidget(bar);
    column->addWidget(shown, 1);
    connect(back, &QToolButton::clicked, this, [this, shown] { close(shown); });
    return frame;
}

void PageStack::push(std::unique_ptr<QWidget> page, const QString& titleKey, Closed closed) {
    // A stack inside a page of another one leaves its pages to the outer stack: one header, with
    // one way back, over every page, however deep.
    if (PageStack* outer = of(this)) {
        outer->push(std::move(page), titleKey, std::move(closed));
        return;
    }
    QWidget* shown = page.get();
    QWidget* frame = framed(std::move(page), titleKey);
    m_pages.append({frame, shown, std::move(closed)});
    m_layout->addWidget(frame);
    m_layout->setCurrentWidget(frame);
}

int PageStack::indexOf(const QWidget* widget) const {
    for (int i = static_cast<int>(m_pages.size()) - 1; i >= 0; --i) {
        const QWidget* frame = m_pages[i].frame;
        for (const QWidget* up = widget; up; up = up->parentWidget()) {
            if (up == frame)
                return i;
        }
    }
    return -1;
}

void PageStack::closeAt(int index, const std::any& result) {
    // Pages over the one that closes go with it.
    while (m_pages.size() > index) {
        Entry entry = m_pages.takeLast();
        if (entry.frame) {
            m_layout->removeWidget(entry.frame);
            entry.frame->hide();
            entry.frame->deleteLater();
        }
        if (m_pages.size() == index && entry.closed)
            entry.closed(result);
    }
    m_layout->setCurrentIndex(m_layout->count() - 1);
}

bool PageStack::close(const QWidget* widget, std::any result) {
    const int index = indexOf(widget);
    if (index < 0)
        return false;
    closeAt(index, result);
    return true;
}

void PageStack::setBarShown(const QWidget* widget, bool shown) {
    const int index = indexOf(widget);
    if (index < 0 || !m_pages[index].frame)
        return;
    if (auto* bar = m_pages[index].frame->findChild<QWidget*>(QStringLiteral("staffPageBar"), Qt::FindDirectChildrenOnly))
        bar->setVisible(shown);
}

void PageStack::replace(const QWidget* widget, std::unique_ptr<QWidget> page, const QString& titleKey) {
    const int index = indexOf(widget);
    if (index < 0) {
        push(std::move(page), titleKey);
        return;
    }
    Entry& entry = m_pages[index];
    QWidget* old = entry.frame;
    QWidget* shown = page.get();
    QWidget* frame = framed(std::move(page), titleKey);
    entry.frame = frame;
    entry.page = shown;
    entry.closed = {};
    m_layout->insertWidget(m_layout->indexOf(old), frame);
    m_layout->removeWidget(old);
    old->hide();
    old->deleteLater();
    m_layout->setCurrentIndex(m_layout->count() - 1);
}

}  // namespace kavsar::staff
