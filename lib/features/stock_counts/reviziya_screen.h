#pragma once

// The stock-taking page of a branch: the branch choice, the history of its counts with each
// count's lines, the products not counted in a period, and the count being prepared, which
// the new-count screen edits. The count belongs to one branch: choosing another branch
// while counted lines wait asks first, and the lines never go to the other branch.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <memory>

class QListWidget;

namespace kavsar::stock_counts {

class StockCount;
class UnrevisedTab;
struct CountLine;
struct ReviziyaModel;

class ReviziyaScreen : public QWidget {
    Q_OBJECT

public:
    ReviziyaScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~ReviziyaScreen() override;

    const StockCount& count() const { return *m_count; }
    QString chosenBranch() const;
    // The count's lines add a product picked on the uncounted tab (one matching id is enough
    // to be the same product).
    void pickProduct(const CountLine& line);
    void openNewCount();

private:
    void loadInitialData();
    void loadHistory();
    void chooseBranch(int index);
    void showTab(int tab);
    void renderBadge();
    void openDetail(const ReviziyaModel& count);
    void say(const QString& text, const QString& colour);

    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<StockCount> m_count;
    QString m_token;
    QStringList m_branchIds;
    int m_branchIndex = -1;
    int m_historyGeneration = 0;
    QStackedWidget* m_screens;
    QComboBox* m_branch;
    QPushButton* m_open;
    QLabel* m_badge;
    QStackedWidget* m_tabs;
    QListWidget* m_history;
    QLabel* m_historyState;
    UnrevisedTab* m_unrevised = nullptr;
    QLabel* m_message;
};

}  // namespace kavsar::stock_counts
