#include "features/manufacturing/fetch_cost_type/fetch_cost_type_page.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/manufacture_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/branch_list_head.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/async_paged_table.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/table_page_rows.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/when_saved.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::manufacturing {

namespace {

enum CostTypeColumn { kCostTypeTr, kCostTypeName, kCostTypeActions };

}  // namespace

FetchCostTypePage::FetchCostTypePage(ManufactureServices services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_bloc(new FetchCostTypeBloc(services.manufacture, services.users, this)),
      m_branchId(std::make_shared<QString>()) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("fetchCostTypePage"));
    auto* layout = new QVBoxLayout(this);
    const BranchListHead head = addBranchListHead(
        *this, *layout, tr,
        {QStringLiteral("branch"), QStringLiteral("productUnit.add"), QStringLiteral("costTypesBranch"),
         QStringLiteral("costTypesAdd")},
        [this](const BranchModel& b) { m_bloc->add(fetch_cost_type_event::BranchChanged{b}); },
        [this] { openEditor(std::nullopt); });
    m_branch = head.branch;

    AsyncPagedTable::Options options;
    options.tr = &services.tr;
    options.columns = {{tr.text(QStringLiteral("data_table.tr")), 40},
                       {tr.text(QStringLiteral("data_table.name")), 0},
                       {tr.text(QStringLiteral("data_table.actions")), 120}};
    ManufactureRepository* manufacture = &services.manufacture;
    const QPointer<FetchCostTypePage> self(this);
    auto loader = [manufacture, self, branchId = m_branchId](int start, int count) -> QCoro::Task<TablePage> {
        // Nothing to ask for before a branch is known (or when the user has none).
        if (branchId->isEmpty())
            throw std::invalid_argument("no branch chosen");
        QCoro::Task<CostTypeModel> load = manufacture->fetchCostType(*branchId, start / count, count);
        const CostTypeModel page = co_await load;
        co_return tablePageOf(int(page.totalItem), page.getLessProduct, self, &FetchCostTypePage::cell);
    };
    m_table = new AsyncPagedTable(
        std::move(options), loader,
        [self](std::exception_ptr error, QWidget* parent) { return self ? self->errorView(error, parent) : nullptr; },
        this);
    layout->addWidget(m_table, 1);
    followLanguage(*this, tr, [this, &tr] {
        m_table->setColumnTitles({tr.text(QStringLiteral("data_table.tr")), tr.text(QStringLiteral("data_table.name")),
                                  tr.text(QStringLiteral("data_table.actions"))});
    });

    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchCostTypePage::onState);
    m_bloc->add(fetch_cost_type_event::BranchesLoaded{});
}

FetchCostTypePage::~FetchCostTypePage() = default;

void FetchCostTypePage::onState() {
    const FetchCostTypeState state = m_bloc->state();
    const FetchCostTypeState before = std::exchange(m_shown, state);
    m_branch->show(state.branches, state.branch);
    if (state.branch != before.branch) {
        *m_branchId = state.branch ? state.branch->id : QString();
        m_table->showFirstPage();
    }
    if (state.status != before.status) {
        if (state.status == FetchCostTypeStatus::success) {
            m_table->refresh();
            AppToast::successToast(this, m_services.tr.text(QStringLiteral("fetch_cost_type.deleted")));
        } else if (state.status == FetchCostTypeStatus::failure) {
            AppToast::errorToast(this, state.errorText);
        }
    }
}

QWidget* FetchCostTypePage::cell(const GetLessProduct& costType, int row, int column, QWidget* parent) {
    if (column == kCostTypeTr)
        return plainLabel(QString::number(row + 1), parent);
    if (column == kCostTypeName)
        return plainLabel(costType.name, parent);
    const QString id = costType.id.value_or(QString());
    auto* actions = new QWidget(parent);
    auto* layout = flushRow(actions);
    auto* view = new QPushButton(actions);
    view->setObjectName(QStringLiteral("costTypeView_") + id);
    view->setIcon(AppStyle::icon(QStringLiteral("visibility"), QColor(0x33, 0x7A, 0xFF), 20));
    bindToolTip(*view, m_services.tr, QStringLiteral("fetch_cost_type.view"));
    connect(view, &QPushButton::clicked, this, [this, costType] { openEditor(costType); });
    auto* remove = new QPushButton(actions);
    remove->setObjectName(QStringLiteral("costTypeDelete_") + id);
    remove->setIcon(AppStyle::icon(QStringLiteral("delete"), QColor(0xE5, 0x39, 0x35), 20));
    bindToolTip(*remove, m_services.tr, QStringLiteral("fetch_cost_type.delete"));
    connect(remove, &QPushButton::clicked, this,
            [this, id] { m_bloc->add(fetch_cost_type_event::DeleteCostType{id}); });
    layout->addWidget(view);
    layout->addWidget(remove);
    return actions;
}

QWidget* FetchCostTypePage::errorView(std::exception_ptr error, QWidget* parent) {
    const QPointer<FetchCostTypePage> self(this);
    auto retry = [self] {
        if (self)
            self->m_table->refresh();
    };
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions& network) {
        if (network.message().contains(QStringLiteral("NOT FOUND"))) {
            auto* empty = new QWidget(parent);
            empty->setObjectName(QStringLiteral("costTypesEmpty"));
            auto* layout = new QVBoxLayout(empty);
            QLabel* text = translatedLabel(m_services.tr, QStringLiteral("fetch_cost_type.empty"), empty, QString());
            text->setAlignment(Qt::AlignCenter);
            layout->addWidget(text);
            auto* add =
                translatedButton(m_services.tr, QStringLiteral("Qo'shish"), empty, QStringLiteral("costTypesEmptyAdd"));
            connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
            layout->addWidget(add, 0, Qt::AlignCenter);
            return empty;
        }
    } catch (...) {
    }
    return new ErrorAndRetry(answerFailureTextOr(error, QStringLiteral("Xatolik yuz berdi")), retry, parent);
}

QCoro::Task<void> FetchCostTypePage::openEditor(std::optional<GetLessProduct> costType) {
    return whenSaved(this, showEditCostType(this, m_services, std::move(costType)), [this] { m_table->refresh(); });
}

}  // namespace kavsar::manufacturing
