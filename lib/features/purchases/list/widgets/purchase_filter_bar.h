#pragma once

// The filters of the purchases list and its report over the list's state container: branch,
// supplier, user (the list only) and date, each with a caption, an icon inside its field and,
// while something is chosen, a red button at the field's end that clears it.

#include "features/purchases/list/bloc/fetch_purchases_bloc.h"

#include <QWidget>

#include <functional>

class QToolButton;

namespace kavsar {
class Tr;
template <typename T>
class ChoiceField;
}  // namespace kavsar

namespace kavsar::expenses {
class OutlayDatePicker;
}

namespace kavsar::purchases {

class PurchaseFilterBar : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString namePrefix;  // of the controls' object names: prefix + "Branch", "BranchClear", ...
        bool withUser = true;
        Qt::Orientation orientation = Qt::Horizontal;
    };

    PurchaseFilterBar(FetchPurchasesBloc& bloc, const Tr& tr, Options options, QWidget* parent = nullptr);

    // Shows the container's choices and chosen values; sends nothing.
    void render(const FetchPurchasesState& state);

private:
    QToolButton* clearButton(const QString& name, const Tr& tr, const std::function<void()>& clear);

    FetchPurchasesBloc& m_bloc;
    Options m_options;
    ChoiceField<BranchModel>* m_branch;
    ChoiceField<SupplierModel>* m_supplier;
    ChoiceField<UserModel>* m_user = nullptr;
    expenses::OutlayDatePicker* m_date;
    QToolButton* m_branchClear;
    QToolButton* m_supplierClear;
    QToolButton* m_userClear = nullptr;
    QToolButton* m_dateClear;
};

}  // namespace kavsar::purchases
