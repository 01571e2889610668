#pragma once

// The returns history: day cards of return batches (or employees), each unfolding into its
// returned lines, searched by product name or barcode on the server (a scanner typing into
// the field works), further days loaded near the end of the list; a batch's return receipt
// is printed again from what was loaded.

#include "core/page_fwd.h"
#include "features/returns/returned_product_history.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <memory>

class QTimer;
class QTreeWidget;

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::returns {

class ReturnedProductsHistoryPage : public QWidget {
    Q_OBJECT

public:
    // The sums follow `formats`, which must outlive the page.
    ReturnedProductsHistoryPage(ApiClient& client, sales::ReceiptServices receipts, const NumberFormatStore& formats,
                                QWidget* parent = nullptr);
    ~ReturnedProductsHistoryPage() override;

    const QList<ReturnedProductDay>& days() const { return m_days; }
    bool loading() const { return m_loading; }
    QString appliedSearch() const { return m_search; }
    void refresh();

    // Scanners end a code with Enter or Tab: line breaks and tabs anywhere go, then blanks
    // at both ends.
    static QString normalizeSearch(QString text);

    // Prints the batch's return receipt again; a batch without a branch or lines is refused
    // with a notice, and a receipt that fails is reported the same way.
    QCoro::Task<void> printBatch(ReturnedProductBatch batch);

private:
    void loadData();
    void applySearch(const QString& text);
    void render();

    std::unique_ptr<ReturnedProductService> m_service;
    sales::ReceiptServices m_receipts;
    const NumberFormatStore& m_formats;
    QList<ReturnedProductDay> m_days;
    QString m_search;
    bool m_loading = false;
    int m_page = 0;
    int m_totalPages = 1;
    int m_generation = 0;
    bool m_failed = false;  // the last load was not answered
    QLineEdit* m_field;
    QTimer* m_searchTimer;
    QStackedWidget* m_body;
    QTreeWidget* m_tree;
    QLabel* m_emptyText;
    QPushButton* m_retry;
};

}  // namespace kavsar::returns
