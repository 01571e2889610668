#pragma once

// The stock-taking page of a branch: the branch choice, the history of its counts with each
// count's lines, the products not counted in a period, and the count being prepared, which
// the new-count screen edits. The count belongs to one branch: choosing another branch
// while counted lines wait asks first, and the lines never go to the other branch. A count
// kept when the server ended the session opens again, on its branch, as the page opens.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QListWidget;

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::stock_counts {

class NewReviziyaScreen;
class StockCount;
class UnrevisedTab;
struct CountLine;
struct ReviziyaModel;

class ReviziyaScreen : public QWidget {
    Q_OBJECT

public:
    // With `drafts` the count being prepared outlives a session the server ends.
    ReviziyaScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);
    ~ReviziyaScreen() override;

    const StockCount& count() const { return *m_count; }
    QString chosenBranch() const;
    // The count's lines add a product picked on the uncounted tab (one matching id is enough
    // to be the same product).
    void pickProduct(const CountLine& line);
    void openNewCount();

private:
    void loadInitialData();
    void openCount(const QString& comment);
    std::optional<QString> draftText() const;
    // Makes a kept count this page's: its comment, or none when the text is unreadable or its
    // branch is not the user's.
    std::optional<QString> restoreCount(const QString& text);
    void loadHistory();
    void chooseBranch(int index);
    void showTab(int tab);
    void renderBadge();
    void openDetail(const ReviziyaModel& count);
    void say(const QString& text, const char* tone);

    ApiClient& m_client;
    const Tr& m_tr;
    SessionDrafts* m_drafts;
    std::unique_ptr<StockCount> m_count;
    QPointer<NewReviziyaScreen> m_newCount;
    // A session was held when the page opened; nothing is read without one.
    bool m_sessionHeld = false;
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

// The preference key under which the count being prepared is kept.
inline constexpr const char* kStockCountDraftKey = "stock_count_draft";

}  // namespace kavsar::stock_counts
