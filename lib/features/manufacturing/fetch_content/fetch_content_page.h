#pragma once

// The recipes of one branch, page by page, with their batch quantity, cost and cost per unit;
// a recipe opens in the editor, the add button opens the pick dialog.

#include "core/records/manufacturing/get_content_model.h"
#include "features/manufacturing/common/branch_list_state.h"
#include "features/manufacturing/common/manufacture_services.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kavsar {
class AppNumberFormatter;
class Tr;
struct SingleContentModelNew;
}  // namespace kavsar

namespace kavsar::manufacturing {

using FetchContentStatus = BranchListStatus;
using FetchContentState = BranchListState;

namespace fetch_content_event {
struct BranchesLoaded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct DeleteContent {
    QString id;
};
}  // namespace fetch_content_event

using FetchContentEvent =
    std::variant<manufacturing::fetch_content_event::BranchesLoaded, manufacturing::fetch_content_event::BranchChanged,
                 manufacturing::fetch_content_event::DeleteContent>;

class FetchContentBloc : public toolkit::bloc::Bloc<FetchContentEvent, FetchContentState> {
public:
    FetchContentBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const manufacturing::fetch_content_event::BranchesLoaded& event, Emitter& emit);
    QCoro::Task<void> onDelete(const manufacturing::fetch_content_event::DeleteContent& event, Emitter& emit);

    ManufactureRepository& m_manufacture;
    UserRepository& m_users;
};

// The texts of one recipe's row.
struct ContentRowTexts {
    QString name;
    QString section;
    QString quantity;
    QString price;
    QString unitPrice;
    QString branch;
};
// The sums in `money`'s format, the unit in the language of `tr`.
ContentRowTexts contentRowTexts(const AppNumberFormatter& money, const Tr& tr, const ContentModel& content);

class FetchContentPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchContentPage(ManufactureServices services, QWidget* parent = nullptr);
    ~FetchContentPage() override;

    FetchContentBloc& bloc() const { return *m_bloc; }
    AsyncPagedTable& table() const { return *m_table; }
    // Below this window width the recipes show as cards, and only there can one be deleted.
    static constexpr int kNarrowBelow = 600;
    bool isNarrow() const { return m_narrow; }

    // Opens the figures form of a recipe as read in its compact form, with its id; true once
    // it saved. Rows offer the form only when an opener is set.
    using FiguresOpener = std::function<QCoro::Task<bool>(SingleContentModelNew, QString)>;
    void setFiguresOpener(FiguresOpener opener);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onState();
    void arrange();
    // The table reads from the server only while it can be seen; a page it skipped is read
    // when it shows again.
    bool tableOnScreen() const { return isVisible() && !m_narrow; }
    void catchUpTable();
    // The cards of the narrow layout: the first 100 recipes of the branch, read again each
    // time they are shown afresh.
    QCoro::Task<void> loadCards();
    void showCardsMessage(QWidget* shown);
    QWidget* card(const ContentModel& content, QWidget* parent);
    void askDelete(const QString& id);
    void reloadList();
    QWidget* cell(const ContentModel& content, int row, int column, QWidget* parent);
    // `label` writing the recipe's price (or its price per unit) in the chosen number format,
    // anew when it changes.
    QLabel* followingSum(QLabel* label, const ContentModel& content, bool wholePrice) const;
    QCoro::Task<void> addContent();
    QCoro::Task<void> editContent(QString id);
    // The recipe's details and edit buttons, at the end of `row`; their names start with `prefix`.
    void addDetailsAndEdit(QBoxLayout& row, const ContentModel& content, const QString& prefix, QWidget* parent);
    QCoro::Task<void> editFigures(QString id);

    ManufactureServices m_services;
    FetchContentBloc* m_bloc;
    FetchContentState m_shown;
    std::shared_ptr<QString> m_branchId;
    ChoiceField<BranchModel>* m_branch;
    AsyncPagedTable* m_table;
    QScrollArea* m_cards;
    bool m_narrow = false;
    int m_cardsLoad = 0;         // which reading of the cards is the latest
    bool m_tableBehind = false;  // the table skipped a reading while it could not be seen
    FiguresOpener m_figuresOpener;
};

}  // namespace kavsar::manufacturing
