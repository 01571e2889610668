#include "features/labels/widgets/stock_search_bar.h"

#include "features/labels/widgets/branch_choice.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/line_field.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar::labels {

StockSearchBar addStockSearchBar(QVBoxLayout& column, QWidget* parent, const Tr& tr, const StockSearchTexts& texts,
                                 std::function<void(const QString&)> search, std::function<void()> drop) {
    StockSearchBar bar;
    bar.branch = new BranchChoice(parent, tr, texts.branchToolTip);
    column.addWidget(bar.branch);
    bar.field = lineField(parent, QStringLiteral("searchField"), tr, texts.placeholder);
    bar.field->addAction(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    column.addWidget(bar.field);
    bar.busy = busyBar(parent, QStringLiteral("loadingBar"));
    bar.busy->setMaximumHeight(4);
    bar.busy->hide();
    column.addWidget(bar.busy);
    // A branch picked drops what the other one found.
    QObject::connect(bar.branch, &BranchChoice::branchChosen, parent, drop);
    QObject::connect(bar.field, &QLineEdit::textChanged, parent,
                     [branch = bar.branch, search = std::move(search), drop = std::move(drop)](const QString& text) {
                         if (const std::optional<QString> wanted = branch->searchFor(text))
                             search(*wanted);
                         else
                             drop();
                     });
    return bar;
}

}  // namespace kavsar::labels
