#include "features/manufacturing/edit_cost_type/edit_cost_type_dialog.h"

#include "core/translation/tr.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_bloc.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/form_widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::manufacturing {

EditCostTypeDialog::EditCostTypeDialog(const ManufactureServices& services, std::optional<GetLessProduct> initialValue,
                                       QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(services),
      m_bloc(new EditCostTypeBloc(std::move(initialValue), services.manufacture, services.users, this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("editCostTypeDialog"));
    setTitle(tr.text(QStringLiteral("edit_cost_type.add_cost")));
    setModal(true);
    setMinimumWidth(340);
    QVBoxLayout* layout = content();
    m_branch = branchChoiceField(
        tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("select_branch")),
        [this](const BranchModel& b) { m_bloc->add(edit_cost_type_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("costTypeBranch"));
    layout->addWidget(m_branch);
    m_name = addLabelledField(layout, this, tr.text(QStringLiteral("edit_cost_type.cost_type")),
                              tr.text(QStringLiteral("edit_cost_type.cost_type")), QStringLiteral("costTypeName"));
    m_name->setText(m_bloc->state().getLessProduct.name);
    m_name->setClearButtonEnabled(true);
    // textChanged: the clear button inside the field empties it without an edit.
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_bloc->add(edit_cost_type_event::NameChanged{text}); });

    m_save = addExitSaveButtons(layout, this, tr.text(QStringLiteral("edit_cost_type.exit")),
                                tr.text(QStringLiteral("edit_cost_type.save")), QStringLiteral("costType"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_cost_type_event::Submit{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditCostTypeDialog::render);
    render();
    m_bloc->add(edit_cost_type_event::BranchesLoaded{});
}

EditCostTypeDialog::~EditCostTypeDialog() = default;

void EditCostTypeDialog::render() {
    const EditCostTypeState& state = m_bloc->state();
    m_branch->show(state.branches, state.branch);
    m_save->setEnabled(state.isValid());
    tellFormOutcome(this, m_shownStatus, state.status, EditCostTypeStatus::failure, EditCostTypeStatus::success,
                    state.errorText, m_services.tr.text(QStringLiteral("edit_cost_type.success_message")));
}

QCoro::Task<bool> showEditCostType(QWidget* context, ManufactureServices services,
                                   std::optional<GetLessProduct> initialValue) {
    QCoro::Task<bool> closing = acceptedWhenClosed(
        new EditCostTypeDialog(services, std::move(initialValue), context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::manufacturing
