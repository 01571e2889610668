#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"

#include "core/translation/tr.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_bloc.h"
#include "kit/fields/branch_choice_field.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::expenses {

EditOutlayCategoryDialog::EditOutlayCategoryDialog(const OutlayServices& services,
                                                   std::optional<OutlayCategoryModel> initialOutlayCategory,
                                                   QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(services),
      m_bloc(new EditOutlayCategoryBloc(std::move(initialOutlayCategory), services.outlays, services.users, this)) {
    setObjectName(QStringLiteral("editOutlayCategoryDialog"));
    setTitle(services.tr.text(QStringLiteral("expense.edit_type_title")));
    setModal(true);
    setMinimumWidth(340);
    QVBoxLayout* layout = content();

    m_body = new QStackedWidget(this);
    auto* form = new QWidget(m_body);
    auto* formLayout = flushColumn(form);
    m_title = addLabelledField(formLayout, form, services.tr.text(QStringLiteral("expense.name_label")),
                               services.tr.text(QStringLiteral("expense.name_placeholder")),
                               QStringLiteral("outlayCategoryTitle"));
    m_title->setText(m_bloc->state().outlayCategoryUploadModel.title);
    connect(m_title, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_outlay_category_event::NameChanged{text}); });
    m_branch = branchChoiceField(
        services.tr.text(QStringLiteral("Filial")), services.tr.text(QStringLiteral("Filial")),
        [this](const BranchModel& b) { m_bloc->add(edit_outlay_category_event::BranchChanged{b}); }, form);
    m_branch->setObjectName(QStringLiteral("outlayCategoryBranch"));
    formLayout->addWidget(m_branch);
    formLayout->addStretch(1);
    m_body->addWidget(form);
    m_body->addWidget(progressRing(m_body, QStringLiteral("outlayCategorySaving")));
    layout->addWidget(m_body);

    m_save = addExitSaveButtons(layout, this, services.tr.text(QStringLiteral("expense.exit")),
                                services.tr.text(QStringLiteral("expense.save")), QStringLiteral("outlayCategory"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_outlay_category_event::Submit{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditOutlayCategoryDialog::render);
    render();
    m_bloc->add(edit_outlay_category_event::BranchLaoded{});
}

EditOutlayCategoryDialog::~EditOutlayCategoryDialog() = default;

void EditOutlayCategoryDialog::render() {
    const EditOutlayCategoryState& state = m_bloc->state();
    m_body->setCurrentIndex(state.status == EditOutlayCategoryStatus::loading ? 1 : 0);
    m_branch->show(state.branches, state.branch);
    m_save->setEnabled(state.isValid());
    tellFormOutcome(this, m_shownStatus, state.status, EditOutlayCategoryStatus::failure,
                    EditOutlayCategoryStatus::success, state.errorText,
                    m_services.tr.text(QStringLiteral("expense.success_message")));
}

QCoro::Task<bool> showEditOutlayCategoryDialog(QWidget* context, OutlayServices services,
                                               std::optional<OutlayCategoryModel> initialOutlayCategory) {
    QCoro::Task<bool> closing = acceptedWhenClosed(new EditOutlayCategoryDialog(
        services, std::move(initialOutlayCategory), context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::expenses
