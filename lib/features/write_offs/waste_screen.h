#pragma once

// What a branch has written off, grouped per product with the branch's totals, narrowed by
// a product name; a product opens its history, the add button the new write-off form. A
// write-off kept when the server ended the session opens again, on its branch, as the page
// opens.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QListWidget;
class QTimer;

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::write_offs {

class WasteService;
struct WasteDraft;

class WasteScreen : public QWidget {
    Q_OBJECT

public:
    // With `drafts` a write-off being entered outlives a session the server ends.
    WasteScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);
    ~WasteScreen() override;

    int rowCount() const { return int(m_rows.size()); }
    bool loading() const { return m_loading; }
    void openNewWaste();

private:
    void loadInitialData();
    void openForm(std::optional<WasteDraft> kept);
    // A fresh load (the first page) supersedes a running one; a further page is asked only
    // while nothing loads.
    void load(bool more);
    void render();
    void showHistory(const boost::json::object& row);

    ApiClient& m_client;
    const Tr& m_tr;
    SessionDrafts* m_drafts;
    std::unique_ptr<WasteService> m_service;
    QStringList m_branchIds;
    QString m_branch;
    std::vector<boost::json::object> m_rows;
    int m_page = 0;
    bool m_loading = false;
    bool m_more = true;
    double m_totalAmount = 0;
    double m_totalCost = 0;
    int m_generation = 0;
    QStackedWidget* m_screens;
    QComboBox* m_branchBox;
    QLineEdit* m_search;
    QTimer* m_searchTimer;
    QLabel* m_totalAmountLabel;
    QLabel* m_totalCostLabel;
    QWidget* m_summary;
    QListWidget* m_list;
    QLabel* m_empty;
    QLabel* m_notice;
    bool m_failed = false;
};

// Money on the write-off pages: the nearest whole number grouped by three with no-break
// spaces, then the som's unit in the interface language ("UZS" in Uzbek).
QString wasteMoney(double value, const Tr& tr);

}  // namespace kavsar::write_offs
