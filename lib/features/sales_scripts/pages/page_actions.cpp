#include "features/sales_scripts/pages/page_actions.h"

#include "features/sales_scripts/service/sales_script_api_service.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/notice_bar.h"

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

}  // namespace kavsar::sales_scripts
