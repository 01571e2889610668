#pragma once

// Where a product's stock went (the movement history of the card) and where it is now
// (the stock per branch dialog).

#include "core/records/products/product_amount.h"
#include "core/repositories/repositories_fwd.h"
#include "features/catalogue/page_steps.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::catalogue {

struct ProductAmountRows {
    qint64 total = 0;
    QList<ProductAmountList> rows;
};

// The row source of the movement history: every branch, in the server's order.
class ProductAmountDataSource {
public:
    ProductAmountDataSource(ProductRepository& products, QString productId);

    // Page = startIndex / count. Fails with "Network error " + code and message, or
    // "Malumot mavjud emas", or the repository's failure.
    QCoro::Task<ProductAmountRows> getRows(int startIndex, int count);

private:
    ProductRepository& m_products;
    QString m_productId;
};

// The movement's text: the server's three words translated, anything else as received;
// "Reviziya: " before it for a stock-taking correction.
QString movementText(const ProductAmountList& movement, const Tr& tr);

// The history panel: a paged table of movements, 10, 20 or 100 a page.
class ProductAmountWidget : public QWidget {
    Q_OBJECT

public:
    ProductAmountWidget(ProductRepository& products, QString productId, Tr& tr, QWidget* parent = nullptr);

    int pageIndex() const { return m_page; }
    void setPage(int page);
    void setRowsPerPage(int rows);

private:
    QCoro::Task<void> load();
    QWidget* row(const ProductAmountList& movement, QWidget* parent) const;

    ProductAmountDataSource m_source;
    Tr& m_tr;
    QStackedWidget* m_stack;
    QWidget* m_rows = nullptr;
    QWidget* m_error = nullptr;
    QVBoxLayout* m_rowsHolder;
    PageSteps m_steps;
    int m_page = 0;
    int m_rowsPerPage = 10;
    qint64 m_total = 0;
    quint64 m_generation = 0;
};

// The product's stock in every branch; loads once when it opens.
class ProductAmountDialog : public AppDialog {
    Q_OBJECT

public:
    ProductAmountDialog(QString productId, ProductRepository& products, Tr& tr, QWidget* parent = nullptr);

private:
    QCoro::Task<void> load(QString productId);
    void showBranches(const QList<boost::json::object>& branches);
    void showError(const QString& text);

    ProductRepository& m_products;
    const Tr& m_tr;
    QVBoxLayout* m_body;
    QWidget* m_content;
};

}  // namespace kavsar::catalogue
