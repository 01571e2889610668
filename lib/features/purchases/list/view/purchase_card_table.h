#pragma once

// The purchases list in a narrow window: one purchase card a row, a page of 15, 30 or 60
// rows at a time, read through the list's card source.

#include "features/purchases/list/models/fetch_purchases_datasource.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace kavsar {
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::purchases {

class PurchaseCardTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 260;
    static constexpr int kHeadingHeight = 52;

    PurchaseCardTable(std::unique_ptr<FetchPurchaseDataSource> source, const Tr& tr, const NumberFormatStore& formats,
                      QWidget* parent = nullptr);
    ~PurchaseCardTable() override;

    const FetchPurchaseDataSource& source() const { return *m_source; }
    // A changed filter starts again from the first page.
    void setFilters(const FetchPurchaseDataSource::Filters& filters);
    // The page shown, read again (when the table is in sight; otherwise once it shows).
    void reload();

    int page() const { return m_page; }
    int rowsPerPage() const { return m_rowsPerPage; }
    qint64 total() const { return m_total; }
    const QList<PurchaseModel>& rows() const { return m_rows; }

Q_SIGNALS:
    void viewRequested(const QString& purchaseId);
    void editRequested(const QString& purchaseId);
    // Sent only after the user has confirmed.
    void deleteRequested(const QString& purchaseId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showRows();
    void showFailure(const QString& message);
    QWidget* buildCard(const PurchaseModel& purchase, int number);
    void confirmDelete(const QString& purchaseId);

    std::unique_ptr<FetchPurchaseDataSource> m_source;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    int m_page = 0;
    int m_rowsPerPage = 15;
    qint64 m_total = 0;
    QList<PurchaseModel> m_rows;
    bool m_stale = true;  // a reload asked for while the table was out of sight
    quint64 m_generation = 0;
    QStackedWidget* m_views;
    QWidget* m_busy;
    QLabel* m_empty;
    QLabel* m_failure;
    QVBoxLayout* m_cards;
    QComboBox* m_perPage;
    QPushButton* m_previous;
    QPushButton* m_next;
    QLabel* m_pageLabel;
};

}  // namespace kavsar::purchases
