#include "features/manufacturing/edit_cost_type/edit_cost_type_dialog.h"

#include "core/translation/tr.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_bloc.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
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
    m_branch = new ChoiceField<BranchModel>(
        tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("select_branch")),
        [](const BranchModel& b) { return b.name; }, [](const BranchModel& b) { return b.id; },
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

    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(tr.text(QStringLiteral("edit_cost_type.exit")), this);
    exit->setObjectName(QStringLiteral("costTypeExit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(tr.text(QStringLiteral("edit_cost_type.save")), this);
    m_save->setObjectName(QStringLiteral("costTypeSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_cost_type_event::Submit{}); });
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditCostTypeDialog::render);
    render();
    m_bloc->add(edit_cost_type_event::BranchesLoaded{});
}

EditCostTypeDialog::~EditCostTypeDialog() = default;

void EditCostTypeDialog::render() {
    const EditCostTypeState& state = m_bloc->state();
    m_branch->show(state.branches, state.branch);
    m_save->setEnabled(state.isValid());
    const int status = int(state.status);
    if (status == m_shownStatus)
        return;
    m_shownStatus = status;
    if (state.status == EditCostTypeStatus::failure) {
        AppToast::errorToast(toastContextOf(this), state.errorText);
    } else if (state.status == EditCostTypeStatus::success) {
        AppToast::successToast(toastContextOf(this),
                               m_services.tr.text(QStringLiteral("edit_cost_type.success_message")));
        accept();
    }
}

QCoro::Task<bool> showEditCostType(QWidget* context, ManufactureServices services,
                                   std::optional<GetLessProduct> initialValue) {
    auto* dialog = new EditCostTypeDialog(services, std::move(initialValue), context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace kavsar::manufacturing
