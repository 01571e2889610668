#pragma once

#include "core/api_client/load_guards.h"
#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"
#include "features/expenses/fetch_outlay_category/fetch_outlay_category_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

namespace kavsar::expenses {

// The expense categories of every branch of the business as cards, with adding, renaming
// and deleting.
class FetchOutlaysCategoryPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchOutlaysCategoryPage(OutlayServices services, QWidget* parent = nullptr);
    ~FetchOutlaysCategoryPage() override;

    FetchOutlayCategoryBloc& bloc() const { return *m_bloc; }
    bool isLoading() const { return m_loading; }
    const QList<OutlayCategoryModel>& categories() const { return m_categories; }

    // Shows the progress indicator and loads the categories again.
    void refresh();

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    void showList();
    void onDeleteState();
    QWidget* card(const OutlayCategoryModel& category, bool namesBranch, QWidget* parent);
    QCoro::Task<void> openEditor(std::optional<OutlayCategoryModel> category);

    OutlayServices m_services;
    FetchOutlayCategoryBloc* m_bloc;
    FetchOutlayCategoryStatus m_shownStatus = FetchOutlayCategoryStatus::initial;
    bool m_loading = true;
    LatestLoad m_loads;
    QList<OutlayCategoryModel> m_categories;
    QStackedWidget* m_stack;
    QWidget* m_listHolder;
    QVBoxLayout* m_listLayout;
};

}  // namespace kavsar::expenses
