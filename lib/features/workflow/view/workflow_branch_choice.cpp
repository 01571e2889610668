#include "features/workflow/view/workflow_branch_choice.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "shell/menus/service/menu_service.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWorkflowBranchChoice, "kavsar.steps.branch_choice")

namespace kavsar::workflow {

namespace {

QCoro::Task<void> choose(QPointer<QWidget> context, ApiClient& client, const Tr& tr,
                         std::function<void(const QString& route)> open) {
    QList<BranchModel> branches;
    QString businessId;
    try {
        QCoro::Task<QList<BranchModel>> reading = client.userStorage().fetchBranches();
        branches = co_await std::move(reading);
        QCoro::Task<QString> business = client.userStorage().fetchBusinessID();
        businessId = co_await std::move(business);
    } catch (const std::exception& error) {
        qCWarning(lcWorkflowBranchChoice).noquote() << "stored branches not read:" << error.what();
        co_return;
    }
    if (!context || branches.isEmpty())
        co_return;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("workflow.choose_branch")), context->window());
    dialog->setObjectName(QStringLiteral("workflowBranchChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    for (const BranchModel& branch : branches) {
        auto* pick = new QPushButton(branch.name, dialog);
        pick->setObjectName(QStringLiteral("workflowBranch_") + branch.id);
        QObject::connect(pick, &QPushButton::clicked, dialog,
                         [dialog, open, route = workflowRoute(branch.id, businessId)] {
                             dialog->accept();
                             open(route);
                         });
        dialog->content()->addWidget(pick);
    }
    dialog->show();
}

}  // namespace

void chooseWorkflowBranch(QWidget* context, ApiClient& client, const Tr& tr,
                          std::function<void(const QString& route)> open) {
    choose(QPointer<QWidget>(context), client, tr, std::move(open));
}

}  // namespace kavsar::workflow
