#include "features/sales_scripts/pages/page_actions.h"

#include "features/sales_scripts/service/sales_script_api_service.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kavsar::sales_scripts {

QCoro::Task<void> runPageAction(QPointer<QObject> page, std::function<void(int)> busy,
                                std::function<void(const QString&)> failed, std::function<QCoro::Task<void>()> action) {
    busy(+1);
    try {
        auto running = action();
        co_await running;
    } catch (const std::exception& error) {
        if (page)
            failed(salesScriptFailureText(error));
    }
    if (page)
        busy(-1);
}

void showSalesScriptNotice(QWidget& page, const QString& text, bool error) {
    if (!page.isVisible())
        return;
    NoticeBar::show(&page, {}, text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Bottom,
                    std::chrono::seconds(3), QStringLiteral("salesScriptNotice"));
}

QCoro::Task<std::optional<SalesScriptFormResult>> askSalesScriptForm(const Tr& tr, std::optional<SalesScriptDto> script,
                                                                     bool useAi, QWidget* window) {
    auto* form = new SalesScriptForm(tr, std::move(script), useAi, window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
    const QPointer<SalesScriptForm> alive(form);
    DialogResult closed{form};
    const int closedWith = co_await closed;
    if (closedWith != QDialog::Accepted || !alive || !alive->submitted())
        co_return std::nullopt;
    const std::optional<SalesScriptFormResult> entries = alive->submitted();
    co_return entries;
}

QWidget* scriptPrompt(const Tr& tr, const ScriptPrompt& prompt, QWidget* parent, std::function<void()> onPress) {
    auto* box = new QWidget(parent);
    box->setObjectName(prompt.objectName);
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    auto* icon = iconGlyph(box, prompt.icon, QColor::fromRgba(prompt.iconColor), prompt.iconSize);
    auto* title = plainLabel(QString(), box, prompt.titleObjectName);
    title->setAlignment(Qt::AlignCenter);
    bindText(*title, tr, prompt.title);
    auto* text = plainLabel(QString(), box, prompt.textObjectName);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    bindText(*text, tr, prompt.text);
    auto* button = roleButton(box, prompt.buttonObjectName, tr, prompt.button, ButtonRole::primary);
    QObject::connect(button, &QPushButton::clicked, box, std::move(onPress));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

QProgressBar* scriptBusyBar(QWidget* header, const QString& objectName) {
    QProgressBar* bar = busyBar(header, objectName);
    bar->setFixedHeight(4);
    bar->hide();
    return bar;
}

}  // namespace kavsar::sales_scripts
