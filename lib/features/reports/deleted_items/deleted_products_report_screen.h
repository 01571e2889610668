#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <memory>

namespace kavsar {
struct BranchModel;
}  // namespace kavsar

namespace kavsar::reports {

// One entry of the deleted sale items log as the card shows it.
struct DeletedItemTexts {
    QString name;
    QString date;
    QString barcode;
    QString quantity;
    QString price;
    QString total;
    QString deletedBy;
    bool operator==(const DeletedItemTexts&) const = default;
};
// The labels in the interface language, the values as the server wrote them.
DeletedItemTexts deletedItemTexts(const boost::json::object& entry, const Tr& tr);

// The sale items deleted in all branches or one, ten a page as the user scrolls, in the order
// the server keeps its log.
class DeletedProductsReportScreen : public QWidget {
    Q_OBJECT

public:
    DeletedProductsReportScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~DeletedProductsReportScreen() override;

    bool loading() const { return m_loading; }
    bool endReached() const { return m_endReached; }
    int nextPage() const { return m_page; }
    qsizetype entryCount() const;
    // Empty for all branches; the list starts again from its first page.
    void chooseBranch(const QString& branchId);
    // What a scroll near the end does.
    void loadMore();

private:
    struct Entries;
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> fetchDeletedProducts(bool refresh = false);
    void appendCards(qsizetype from);
    void updateTail();
    void onScrolled(int position);

    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<Entries> m_entries;
    QString m_chosenBranch;
    int m_page = 0;
    bool m_loading = false;
    bool m_endReached = false;
    LatestLoad m_loads;

    QComboBox* m_branchBox = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_progress = nullptr;
    QLabel* m_empty = nullptr;
};

}  // namespace kavsar::reports
