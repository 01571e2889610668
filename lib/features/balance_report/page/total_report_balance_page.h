#pragma once

// The balance report of the whole business: the server computes a preview of the balance as
// of now, the user confirms and saves it as a snapshot, browses the shown snapshot under six
// tabs, compares it with the previous snapshot and opens saved snapshots from the history.
//
// A snapshot can be saved only while it is an unsaved preview: the server stores a snapshot of
// its own computing, so a second press on a saved one would store figures nobody had looked
// at. While an unsaved preview is shown it is compared with the newest stored snapshot, also
// after the history is loaded again.

#include "core/page_fwd.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "features/balance_report/service/total_report_balance_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <exception>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::balance_report {

class BalanceChip;
class BalanceHeader;
class TabPile;

struct BalancePageState {
    std::optional<QString> businessId;
    QString businessName;
    // The preview just computed, or the snapshot just saved.
    std::optional<TotalReportBalanceDto> shown;
    // Whether the shown snapshot is stored (saved here); an unsaved preview is not.
    bool shownIsSaved = false;
    std::optional<TotalReportBalanceDto> latest;
    std::optional<TotalReportBalanceDto> previous;
    QList<TotalReportBalanceDto> history;
    BalanceRows balanceRows;
    std::optional<QString> errorText;
    int selectedTab = 0;
    bool loading = true;
    bool previewing = false;
    bool saving = false;

    // What the tabs and the header show: the shown snapshot, else the latest one.
    const TotalReportBalanceDto* displayed() const;
    bool canSave() const { return shown && !shownIsSaved && businessId; }
};

class TotalReportBalancePage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTabCount = 6;
    static constexpr int kHistoryTab = 5;
    static constexpr int kFlowTab = 4;

    // Sums are written in the chosen number format, anew when it changes.
    TotalReportBalancePage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                           QWidget* parent = nullptr);
    ~TotalReportBalancePage() override;

    const BalancePageState& state() const { return m_state; }
    void selectTab(int tab);
    // The tab body shown now (built when first shown after a change).
    QWidget* currentTabBody() const;

private:
    QCoro::Task<void> loadHistory();
    QCoro::Task<void> preview();
    QCoro::Task<void> savePreview();
    QCoro::Task<void> loadBalances();
    QCoro::Task<void> openHistoryDetail(TotalReportBalanceDto snapshot);
    QCoro::Task<QString> businessIdForAction();
    void showMessage(const QString& text, bool error = false);
    QString errorText(std::exception_ptr error) const;

    // Draws the page from the state; `contentChanged` drops the tab bodies built before.
    void render(bool contentChanged);
    void renderHeader();
    void renderErrorBanner();
    QWidget* buildTabBody(int tab);
    QWidget* buildSnapshotTab(int tab, const TotalReportBalanceDto& displayed);
    QWidget* buildHistory();
    QWidget* buildEmptyState(const QString& title, const QString& text);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    TotalReportBalanceService m_service;
    BalancePageState m_state;

    QToolButton* m_refresh;
    QStackedWidget* m_stack;
    BalanceHeader* m_header;
    QFrame* m_errorBanner;
    QLabel* m_errorLabel;
    std::array<BalanceChip*, kTabCount> m_chips{};
    TabPile* m_tabs;
    std::array<QPointer<QWidget>, kTabCount> m_tabBodies{};
    QPointer<QFrame> m_message;
};

}  // namespace kavsar::balance_report
