#pragma once

// The rows of the product grid: one per product, one column per property.

#include "core/formats/number_format.h"
#include "core/records/products/product_model.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>

namespace kavsar {
class ImageSource;
}

namespace kavsar::catalogue {

struct ProductGridColumn {
    QString field;
    QString title;
    int width = 100;
    bool sortable = true;
};

// The grid's columns in their order, titled by translation keys; "buy" only with the cost-price
// permission.
QList<ProductGridColumn> productGridColumns(bool showCostPrice);

class ProductGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Above this many rows a replaced list is freed on a worker thread.
    static constexpr qsizetype kRowsFreedAside = 5000;

    // The prices are written in the chosen number format, anew when it changes.
    ProductGridModel(ImageSource* images, const NumberFormatStore& formats, QObject* parent = nullptr);

    void setColumns(QList<ProductGridColumn> columns);
    // New titles, column by column, as after a language change; the rows stay.
    void setColumnTitles(const QStringList& titles);
    const QList<ProductGridColumn>& columns() const { return m_columns; }
    // What the stock column says of a product in stock and of one sold out, in the interface
    // language.
    void setStockTexts(QString inStock, QString soldOut);
    int columnOf(const QString& field) const;

    // Replaces every row.
    void setProducts(QList<ProductModel> products);
    // Adds rows after the loaded ones; the "#" numbers go on.
    void append(QList<ProductModel> products);
    const QList<ProductModel>& products() const { return m_products; }
    bool contains(const QString& productId) const { return m_ids.contains(productId); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell as the grid holds it (what a filter would look at).
    QString cellText(const ProductModel& product, int row, const QString& field) const;

private:
    void imageArrived(const QString& attachmentId);

    ImageSource* m_images;
    const NumberFormatStore& m_formats;
    QList<ProductGridColumn> m_columns;
    QList<ProductModel> m_products;
    QHash<QString, int> m_ids;  // productId to row
    QPixmap m_onlineOn;
    QPixmap m_onlineOff;
    QString m_inStock;
    QString m_soldOut;
};

}  // namespace kavsar::catalogue
