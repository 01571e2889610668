#include "features/settings/branches/branch_list_widget.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/widgets/row_actions.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::settings {

namespace {

constexpr std::chrono::milliseconds kBranchSnackTime{4000};

}  // namespace

BranchListWidget::BranchListWidget(QList<Branch> branches, BranchDialogContext context, Refresh refresh,
                                   QWidget* parent)
    : QWidget(parent), m_branches(std::move(branches)), m_context(context), m_refresh(std::move(refresh)) {
    setObjectName(QStringLiteral("branchListWidget"));
    Tr& tr = m_context.service.tr();
    auto* column = flushColumn(this, 8);
    auto* heading = new QLabel(this);
    makeBold(*heading);
    bindText(*heading, tr, QStringLiteral("branches"));
    column->addWidget(heading);
    for (const Branch& branch : m_branches) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("branchRow_") + branch.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 4, 8, 4);
        line->addWidget(iconGlyph(row, QStringLiteral("store"), QColor(0x25, 0x63, 0xEB), 22));
        QLabel* name = plainLabel(branch.name, row, QStringLiteral("branchName"));
        QFont semiBold = name->font();
        semiBold.setWeight(QFont::DemiBold);
        name->setFont(semiBold);
        line->addWidget(name, 1);
        const RowActions actions =
            addRowActions(*row, *line, tr, QStringLiteral("branch"), QColor(0xF5, 0x7C, 0x00), QStringLiteral("edit"));
        column->addWidget(row);
        connect(actions.edit, &QToolButton::clicked, this, [this, branch] { editBranch(branch); });
        connect(actions.remove, &QToolButton::clicked, this, [this, branch] { deleteBranch(branch); });
    }
    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("branchAdd"));
    add->setProperty("role", QStringLiteral("success"));
    add->setIcon(AppStyle::icon(QStringLiteral("add"), Qt::white, 18));
    bindText(*add, tr, QStringLiteral("hr_manager.add_branch"));
    addRow->addWidget(add);
    column->addLayout(addRow);
    connect(add, &QPushButton::clicked, this, [this] { addBranch(); });
}

QCoro::Task<void> BranchListWidget::addBranch() {
    BranchService& service = m_context.service;
    QPointer<QWidget> screen(window());
    const SendBranch send = [&service, screen](BranchDto dto) -> QCoro::Task<std::optional<QString>> {
        try {
            co_await service.addBranch(screen, std::move(dto));
        } catch (const BackendFailure& failure) {
            co_return failure.message();
        } catch (const std::exception&) {
            co_return service.tr().text(QStringLiteral("Xatolik: ")) + shownReason(std::current_exception());
        }
        co_return std::nullopt;
    };
    auto saving = refreshAfterSaving(BranchDialogHelper::showAddBranchDialog(this, m_context, send));
    co_await saving;
}

QCoro::Task<void> BranchListWidget::editBranch(Branch branch) {
    BranchService& service = m_context.service;
    QPointer<QWidget> screen(window());
    const QString branchId = branch.id;
    const SendBranch send = [&service, screen, branchId](BranchDto dto) {
        return service.editBranch(screen, branchId, dto, dto.branchImage, dto.logo);
    };
    auto saving =
        refreshAfterSaving(BranchDialogHelper::showEditBranchDialog(this, std::move(branch), m_context, send));
    co_await saving;
}

QCoro::Task<void> BranchListWidget::refreshAfterSaving(QCoro::Task<std::optional<BranchDto>> showing) {
    QPointer<BranchListWidget> self(this);
    // The refresh belongs to the page, which outlives this list while the request runs.
    const Refresh refresh = m_refresh;
    const std::optional<BranchDto> dto = co_await showing;
    if (!self || !dto)
        co_return;
    Q_EMIT actionFinished();
    co_await refresh();
}

QCoro::Task<void> BranchListWidget::deleteBranch(Branch branch) {
    QPointer<BranchListWidget> self(this);
    const Refresh refresh = m_refresh;
    BranchService& service = m_context.service;
    QPointer<QWidget> screen(window());
    auto asking = BranchDialogHelper::showDeleteBranchDialog(this, service.tr());
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    co_await service.deleteBranch(screen, branch.id);
    if (!self)
        co_return;
    Q_EMIT actionFinished();
    co_await refresh();
}

}  // namespace kavsar::settings
