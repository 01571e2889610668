#pragma once

// The edits of one purchase of a supplier's history: who edited it and when, its total and
// debt before and after, and for every earlier line how its quantity changed. Read-only: it
// shows what the history entry already holds and sends nothing.

#include "features/purchases/list/models/payment_purchase_model.h"
#include "kit/widgets/app_dialog.h"

#include <QList>
#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar {
class NumberFormatStore;
}

namespace kavsar::suppliers {

class PurchaseEditHistoryDialog : public AppDialog {
    Q_OBJECT

public:
    PurchaseEditHistoryDialog(Tr& tr, const NumberFormatStore& formats, QList<QString> editHistory,
                              purchases::HistoryPurchaseModel purchase, QList<purchases::HistoryProductModel> lines,
                              QWidget* parent = nullptr);
};

}  // namespace kavsar::suppliers
