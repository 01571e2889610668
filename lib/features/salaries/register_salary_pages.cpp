#include "features/salaries/register_salary_pages.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/salaries/cash_desk/cashbox_history_page.h"
#include "features/salaries/history/salary_history.h"
#include "features/salaries/list/salary_list_page.h"
#include "features/salaries/pages/salary_staff_page.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/salaries/summary/salary_widget.h"
#include "features/salaries/types/salary_type_editor.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_text.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kavsar::salaries {

namespace {

// The staff screens open a dialog of this area as a page of their stack: the page gives way
// at once and the dialog stands over the window, so going back leads to the opener.
class DialogLauncher : public QWidget {
public:
    using Open = std::function<void(QWidget* window)>;
    explicit DialogLauncher(Open open) : m_open(std::move(open)) {
        setObjectName(QStringLiteral("salaryDialogLauncher"));
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (m_opened)
            return;
        m_opened = true;
        const QPointer<DialogLauncher> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            const QPointer<QWidget> window(self->window());
            Open open = self->m_open;
            if (staff::PageStack* stack = staff::PageStack::of(self))
                stack->close(self);
            if (window)
                open(window);
        });
    }

private:
    Open m_open;
    bool m_opened = false;
};

// The issued salaries open an employee's history over themselves, with a way back.
class SalaryListHost : public QWidget {
public:
    SalaryListHost(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, const QString& businessId)
        : m_stack(new QStackedLayout(this)) {
        setObjectName(QStringLiteral("salaryListHost"));
        const Tr* translator = &tr;
        const NumberFormatStore* chosen = &formats;
        ApiClient* api = &client;
        m_stack->addWidget(new SalaryListPage(
            tr, formats, client, businessId,
            [this, translator, chosen, api](const QString& userId, const QString& userName, const QString& branchId,
                                            std::function<void()> closed) {
                openHistory(*translator, *chosen, *api, userId, userName, branchId, std::move(closed));
            },
            this));
    }

private:
    void openHistory(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, const QString& userId,
                     const QString& userName, const QString& branchId, std::function<void()> closed) {
        // Inside a stack of pages the history goes on it, so one way back stands over it, not two.
        if (staff::PageStack* stack = staff::PageStack::of(this)) {
            stack->push(std::make_unique<SalaryHistoryPage>(tr, formats, userId, userName, branchId, client), userName,
                        [closed](const std::any&) { closed(); });
            return;
        }
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("salaryHistoryFrame"));
        auto* column = flushColumn(frame);
        auto* back = tippedToolButton(frame, QStringLiteral("salaryHistoryBack"), QStringLiteral("arrow_back"),
                                      AppColors::primary, 20, tr, QStringLiteral("salaries.back"));
        auto* history = new SalaryHistoryPage(tr, formats, userId, userName, branchId, client);
        history->addLeadingButton(back);
        column->addWidget(history, 1);
        m_stack->addWidget(frame);
        m_stack->setCurrentWidget(frame);
        const QPointer<QWidget> shown(frame);
        connect(back, &QToolButton::clicked, this, [this, shown, closed] {
            m_stack->setCurrentIndex(0);
            if (shown)
                shown->deleteLater();
            closed();
        });
    }

    QStackedLayout* m_stack;
};

// A page made of the translations, the number formats, the client and the request's `argument`.
template <typename Page>
void addFormattedPage(PageRegistry& pages, App& app, const QString& pageName, const QString& argument) {
    pages.add(pageName, [&app, argument](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<Page>(app.tr(), app.numberFormatStore(), request.client,
                                      textArgument(request.arguments, argument));
    });
}

}  // namespace

void registerSalaryPages(PageRegistry& pages, App& app) {
    // The business's staff to pay, and the same staff to set salaries for.
    const std::pair<const char*, SalaryStaffPage::Mode> staffPages[] = {
        {"SalaryPaymentPage", SalaryStaffPage::Mode::payment},
        {"SalaryAssignmentPage", SalaryStaffPage::Mode::assignment},
    };
    for (const auto& [pageName, mode] : staffPages) {
        pages.add(QString::fromLatin1(pageName), [&app, mode](const PageRequest& request) -> std::unique_ptr<QWidget> {
            return std::make_unique<SalaryStaffPage>(mode, app.tr(), app.numberFormatStore().formatter(),
                                                     request.client,
                                                     textArgument(request.arguments, QStringLiteral("businessId")));
        });
    }
    addFormattedPage<SalaryListHost>(pages, app, QStringLiteral("SalaryListPage"), QStringLiteral("businessId"));
    addFormattedPage<CashboxHistoryPage>(pages, app, QStringLiteral("CashboxHistoryPage"),
                                         QStringLiteral("businessId"));
    addFormattedPage<SalaryWidget>(pages, app, QStringLiteral("SalaryWidget"), QStringLiteral("employeeId"));
    pages.add(QStringLiteral("SalaryDialog"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const QString employeeId = textArgument(request.arguments, QStringLiteral("employeeId"));
        const QString branchId = textArgument(request.arguments, QStringLiteral("branchId"));
        const bool advance = textArgument(request.arguments, QStringLiteral("advance")) == u"true";
        ApiClient* client = &request.client;
        const Tr* tr = &app.tr();
        const AppNumberFormatter* money = &app.numberFormatStore().formatter();
        return std::make_unique<DialogLauncher>([tr, money, client, employeeId, branchId, advance](QWidget* window) {
            showSalaryDialog(window, *tr, *money, employeeId, branchId, advance, *client);
        });
    });
    pages.add(QStringLiteral("EditSalaryDialog"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const QString employeeId = textArgument(request.arguments, QStringLiteral("employeeId"));
        ApiClient* client = &request.client;
        const Tr* tr = &app.tr();
        return std::make_unique<DialogLauncher>(
            [tr, client, employeeId](QWidget* window) { showEditSalaryDialog(window, *tr, employeeId, *client, {}); });
    });
    pages.add(QStringLiteral("SalaryViewDialog"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const QString employeeId = textArgument(request.arguments, QStringLiteral("employeeId"));
        ApiClient* client = &request.client;
        const Tr* tr = &app.tr();
        const NumberFormatStore* formats = &app.numberFormatStore();
        return std::make_unique<DialogLauncher>([tr, formats, client, employeeId](QWidget* window) {
            auto* dialog = new SalaryViewDialog(*tr, *formats, employeeId, *client, window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        });
    });
}

}  // namespace kavsar::salaries
