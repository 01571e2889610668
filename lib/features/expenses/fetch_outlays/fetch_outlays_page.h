#pragma once

#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"
#include "features/expenses/fetch_outlays/fetch_outlays_bloc.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <memory>

namespace kavsar::expenses {

class OutlayDatePicker;
class OutlaysDataSource;

// The general expenses as cards in a paged table, narrowed to a branch and a day, with
// editing, deleting and copying on each card and the recording of a new expense above.
class FetchOutlaysPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchOutlaysPage(OutlayServices services, QWidget* parent = nullptr);
    ~FetchOutlaysPage() override;

    FetchOutlaysBloc& bloc() const { return *m_bloc; }
    AsyncPagedTable& table() const { return *m_table; }

private:
    void onState();
    QWidget* card(const OutlayModel& outlay, QWidget* parent);
    QWidget* errorView(std::exception_ptr error, QWidget* parent);
    QCoro::Task<void> openEditor(std::optional<OutlayModel> outlay);

    OutlayServices m_services;
    FetchOutlaysBloc* m_bloc;
    std::unique_ptr<OutlaysDataSource> m_source;
    FetchOutlaysState m_shown;
    ChoiceField<BranchModel>* m_branch;
    QToolButton* m_clearBranch;
    OutlayDatePicker* m_date;
    AsyncPagedTable* m_table;
};

}  // namespace kavsar::expenses
