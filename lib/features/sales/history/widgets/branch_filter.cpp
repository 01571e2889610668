#include "features/sales/history/widgets/branch_filter.h"

#include "features/sales/history/bloc/fetch_trades_bloc.h"

#include <QComboBox>
#include <QToolButton>

namespace kavsar::sales {

void connectBranchFilter(QComboBox& branches, QToolButton& clear, FetchTradesBloc& bloc) {
    QObject::connect(&branches, &QComboBox::activated, &branches, [&bloc](int index) {
        const QList<BranchModel>& known = bloc.state().branches;
        if (index >= 0 && index < known.size())
            bloc.add(BranchChanged{known[index]});
    });
    QObject::connect(&clear, &QToolButton::clicked, &clear, [&bloc] { bloc.add(BranchCleared{}); });
}

void showBranchFilter(const FetchTradesState& state, QComboBox& branches, QToolButton& clear) {
    branches.clear();
    int current = -1;
    for (int i = 0; i < state.branches.size(); ++i) {
        branches.addItem(state.branches[i].name, state.branches[i].id);
        if (state.branch && state.branch->id == state.branches[i].id)
            current = i;
    }
    branches.setCurrentIndex(current);
    clear.setVisible(state.branch.has_value());
}

}  // namespace kavsar::sales
