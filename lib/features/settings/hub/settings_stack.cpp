#include "features/settings/hub/settings_stack.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

const char* const kPushedPageProperty = "settingsPushedPage";

}  // namespace

SettingsStack::SettingsStack(Tr& tr, QWidget* parent) : QStackedWidget(parent), m_tr(tr) {
    setObjectName(QStringLiteral("settingsStack"));
}

void SettingsStack::push(QWidget* page, const QString& titleKey) {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("settingsPushed"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    page->setParent(holder);
    holder->setProperty(kPushedPageProperty, QVariant::fromValue(static_cast<QObject*>(page)));
    const auto back = [this, holder] {
        if (currentWidget() == holder)
            pop();
    };
    // A page with a title of its own takes the way back beside it, under no bar.
    if (QToolButton* button = addWayBackToTitle(*page, m_tr, back)) {
        button->setObjectName(QStringLiteral("settingsBack"));
        column->addWidget(page, 1);
        addWidget(holder);
        setCurrentWidget(holder);
        return;
    }
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    QToolButton* button = iconToolButton(holder, QStringLiteral("settingsBack"),
                                         AppStyle::icon(QStringLiteral("arrow_back"), QColor(0x11, 0x18, 0x27), 22),
                                         m_tr, QStringLiteral("Orqaga"));
    bar->addWidget(button);
    auto* title = new QLabel(holder);
    title->setObjectName(QStringLiteral("settingsPushedTitle"));
    scaleFont(*title, 1.2, true);
    bindText(*title, m_tr, titleKey);
    bar->addWidget(title, 1);
    column->addLayout(bar);
    column->addWidget(page, 1);
    addWidget(holder);
    setCurrentWidget(holder);
    connect(button, &QToolButton::clicked, this, back);
}

void SettingsStack::pop() {
    if (count() <= 1)
        return;
    QWidget* top = widget(count() - 1);
    removeWidget(top);
    setCurrentIndex(count() - 1);
    top->hide();
    top->deleteLater();
}

QWidget* SettingsStack::topPage() const {
    QWidget* top = currentWidget();
    if (!top)
        return nullptr;
    if (QObject* page = top->property(kPushedPageProperty).value<QObject*>())
        return qobject_cast<QWidget*>(page);
    return top;
}

}  // namespace kavsar::settings
