#pragma once

#include "core/records/manufacturing/cost_type_model.h"
#include "features/manufacturing/common/manufacture_services.h"
#include "features/manufacturing/fetch_cost_type/fetch_cost_type_bloc.h"
#include "kit/widgets/kit_widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::manufacturing {

// The cost types of one branch in a paged table, each page asked of the server, with adding,
// viewing and deleting.
class FetchCostTypePage : public QWidget {
    Q_OBJECT

public:
    explicit FetchCostTypePage(ManufactureServices services, QWidget* parent = nullptr);
    ~FetchCostTypePage() override;

    FetchCostTypeBloc& bloc() const { return *m_bloc; }
    AsyncPagedTable& table() const { return *m_table; }

private:
    void onState();
    QWidget* cell(const GetLessProduct& costType, int row, int column, QWidget* parent);
    QWidget* errorView(std::exception_ptr error, QWidget* parent);
    QCoro::Task<void> openEditor(std::optional<GetLessProduct> costType);

    ManufactureServices m_services;
    FetchCostTypeBloc* m_bloc;
    FetchCostTypeState m_shown;
    std::shared_ptr<QString> m_branchId;
    ChoiceField<BranchModel>* m_branch;
    AsyncPagedTable* m_table;
};

}  // namespace kavsar::manufacturing
