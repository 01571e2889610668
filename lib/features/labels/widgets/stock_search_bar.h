#pragma once

// The top of the label and price-tag pages: the branch whose stock is searched, the search
// field under it and a thin busy bar that runs while a search is out.

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::labels {

class BranchChoice;

struct StockSearchBar {
    BranchChoice* branch;
    QLineEdit* field;
    QProgressBar* busy;  // hidden
};

// The texts of the bar: translation keys.
struct StockSearchTexts {
    QString branchToolTip;
    QString placeholder;
};

// Adds the bar to `column`, its widgets children of `parent`. What is typed, or a branch picked,
// runs `search` with the text to search the chosen branch for, or `drop` when there is nothing to
// search (under two characters, or no branch).
StockSearchBar addStockSearchBar(QVBoxLayout& column, QWidget* parent, const Tr& tr, const StockSearchTexts& texts,
                                 std::function<void(const QString&)> search, std::function<void()> drop);

}  // namespace kavsar::labels
