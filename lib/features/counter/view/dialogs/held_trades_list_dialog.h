#pragma once

#include "core/page_fwd.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

namespace kavsar::counter {

// "#,##0" of the uz_UZ locale: a whole number grouped by threes, and " so'm" (the unit in the
// interface language).
QString heldTotalText(const Tr& tr, double totalSum);

// The held sales of the counter: resume one into the cart or drop it. The list follows the
// controller, so a removal shows at once.
class HeldTradesListDialog : public AppDialog {
    Q_OBJECT

public:
    HeldTradesListDialog(TradeWindowBloc& bloc, const Tr& tr, QWidget* parent = nullptr);

    int entryCount() const;

private:
    // `force`: drawn again although the same sales are shown (another language).
    void render(bool force = false);

    TradeWindowBloc& m_bloc;
    const Tr& m_tr;
    QStackedWidget* m_body;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    QList<QString> m_shownIds;
};

}  // namespace kavsar::counter
