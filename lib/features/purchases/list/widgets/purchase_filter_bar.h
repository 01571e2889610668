#pragma once

// The filters of the purchases list and its report over the list's state container: branch,
// supplier, user (the list only) and date, each with a caption, an icon inside its field and,
// while something is chosen, a red button at the field's end that clears it.

#include "features/purchases/list/bloc/fetch_purchases_bloc.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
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
    // A filter's drop-down, its values told apart by their ids, and the button that clears it.
    template <typename T>
    struct Choice {
        ChoiceField<T>* field = nullptr;
        QToolButton* clear = nullptr;
    };
    // What a filter shows: translation keys of its caption and of its placeholder, the drop-down's
    // object name (the clear button's with "Clear" after it) and the name of its icon.
    struct ChoiceLook {
        QString captionKey;
        QString placeholderKey;
        QString name;
        QString icon;
    };

    // Places a filter in `layout`, its texts following the language; `choose` runs with the value
    // the user picks, and with none for the clear button.
    template <typename T>
    Choice<T> addChoice(QBoxLayout& layout, const Tr& tr, const ChoiceLook& look,
                        std::function<QString(const T&)> textOf, std::function<void(std::optional<T>)> choose);
    QToolButton* clearButton(const QString& name, const Tr& tr, const std::function<void()>& clear);

    FetchPurchasesBloc& m_bloc;
    Options m_options;
    Choice<BranchModel> m_branch;
    Choice<SupplierModel> m_supplier;
    Choice<UserModel> m_user;
    expenses::OutlayDatePicker* m_date;
    QToolButton* m_dateClear;
};

}  // namespace kavsar::purchases
