#include "features/catalogue/list/widgets/product_grid_model.h"

#include "kit/images/image_source.h"
#include "kit/style/money_formatter.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QThreadPool>

#include <cmath>

#include <memory>

namespace kavsar::catalogue {

namespace {

QPixmap tintedIcon(const QString& path, const QColor& colour) {
    QPixmap pixmap = QIcon(path).pixmap(20, 20);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// Stock as it is counted: a whole amount without a fraction ("84 dona"), a weight with the
// digits it has ("47.5 kg"), never in exponent form.
QString countText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    return QString::number(value == 0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

QList<ProductGridColumn> productGridColumns(bool showCostPrice) {
    QList<ProductGridColumn> columns{
        {QStringLiteral("photo"), QStringLiteral("product_grid.photo"), 70},
        {QStringLiteral("index"), QStringLiteral("#"), 65},
        {QStringLiteral("name"), QStringLiteral("product_grid.name"), 220},
        {QStringLiteral("barcode"), QStringLiteral("product_grid.barcode"), 145},
        {QStringLiteral("amount"), QStringLiteral("product_grid.amount"), 130},
        {QStringLiteral("stock"), QStringLiteral("product_grid.stock"), 100},
        {QStringLiteral("category"), QStringLiteral("product_grid.category"), 150},
        {QStringLiteral("brand"), QStringLiteral("product_grid.brand"), 140},
    };
    if (showCostPrice)
        columns.append({QStringLiteral("buy"), QStringLiteral("product_grid.buy"), 135});
    columns.append({{QStringLiteral("sale"), QStringLiteral("product_grid.sale"), 145},
                    {QStringLiteral("wholesale"), QStringLiteral("product_grid.wholesale"), 145},
                    {QStringLiteral("dollar"), QStringLiteral("product_grid.dollar"), 130},
                    {QStringLiteral("online"), QStringLiteral("product_grid.online"), 90},
                    {QStringLiteral("min"), QStringLiteral("product_grid.min"), 110},
                    {QStringLiteral("actions"), QStringLiteral("product_grid.actions"), 100, false}});
    return columns;
}

ProductGridModel::ProductGridModel(ImageSource* images, const NumberFormatStore& formats, QObject* parent)
    : QAbstractTableModel(parent),
      m_images(images),
      m_formats(formats),
      m_onlineOn(tintedIcon(catalogue::catalogue_icons::online, QColor(0x2E, 0x7D, 0x32))),
      m_onlineOff(tintedIcon(catalogue::catalogue_icons::online, QColor(0x9E, 0x9E, 0x9E))) {
    connect(&m_formats, &NumberFormatStore::changed, this, [this] {
        if (!m_products.isEmpty() && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    });
    if (m_images)
        connect(m_images, &ImageSource::loaded, this, [this](const QString& id, const QImage&) { imageArrived(id); });
}

void ProductGridModel::setColumns(QList<ProductGridColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ProductGridModel::setColumnTitles(const QStringList& titles) {
    for (int i = 0; i < m_columns.size() && i < titles.size(); ++i)
        m_columns[i].title = titles[i];
    if (!m_columns.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void ProductGridModel::setStockTexts(QString inStock, QString soldOut) {
    m_inStock = std::move(inStock);
    m_soldOut = std::move(soldOut);
    const int column = columnOf(QStringLiteral("stock"));
    if (column >= 0 && !m_products.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_products.size()) - 1, column));
}

int ProductGridModel::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == field)
            return i;
    }
    return -1;
}

void ProductGridModel::setProducts(QList<ProductModel> products) {
    beginResetModel();
    // Freeing a hundred thousand rows takes tens of milliseconds; a worker does it, so a new
    // query does not hold up the window. Their texts are shared copies, which any thread may
    // release.
    if (m_products.size() > kRowsFreedAside) {
        auto old = std::make_unique<std::pair<QList<ProductModel>, QHash<QString, int>>>(std::move(m_products),
                                                                                         std::move(m_ids));
        QThreadPool::globalInstance()->start([old = std::shared_ptr(std::move(old))]() mutable { old.reset(); });
    }
    m_products = {};
    m_ids = {};
    for (ProductModel& product : products) {
        m_ids.insert(product.productId, int(m_products.size()));
        m_products.append(std::move(product));
    }
    endResetModel();
}

void ProductGridModel::append(QList<ProductModel> products) {
    if (products.isEmpty())
        return;
    const int first = int(m_products.size());
    beginInsertRows({}, first, first + int(products.size()) - 1);
    for (ProductModel& product : products) {
        m_ids.insert(product.productId, int(m_products.size()));
        m_products.append(std::move(product));
    }
    endInsertRows();
}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_products.size());
}

int ProductGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString ProductGridModel::cellText(const ProductModel& product, int row, const QString& field) const {
    if (field == u"photo")
        return product.photoId;
    if (field == u"index")
        return QStringLiteral("#") + QString::number(row + 1);
    if (field == u"name")
        return product.productName;
    if (field == u"barcode")
        return product.barcode;
    if (field == u"amount")
        return countText(product.amount) + u' ' + product.measurementId;
    if (field == u"stock")
        return product.amount > 0 ? m_inStock : m_soldOut;
    if (field == u"category")
        return product.category;
    if (field == u"brand")
        return product.brandName;
    const AppNumberFormatter& money = m_formats.formatter();
    if (field == u"buy")
        return money.format(product.buyPrice);
    if (field == u"sale")
        return money.format(product.salePrice);
    if (field == u"wholesale")
        return money.format(product.grossPrice);
    if (field == u"dollar")
        return money.format(product.salePriceDollar) + QStringLiteral(" $");
    if (field == u"online")
        return product.isGlobal.value_or(false) ? QStringLiteral("Ha") : QStringLiteral("Yo‘q");
    if (field == u"min")
        return countText(product.minQuantity);
    if (field == u"actions")
        return product.productId;
    return {};
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_products.size() || index.column() >= m_columns.size())
        return {};
    const ProductModel& product = m_products[index.row()];
    const QString& field = m_columns[index.column()].field;
    const bool pictured = field == u"photo" || field == u"online" || field == u"actions";
    switch (role) {
    case Qt::DisplayRole:
        return pictured ? QVariant() : QVariant(cellText(product, index.row(), field));
    case Qt::UserRole:
        return cellText(product, index.row(), field);
    case Qt::DecorationRole:
        if (field == u"online")
            return cellText(product, index.row(), field).toLower() == u"ha" ? m_onlineOn : m_onlineOff;
        if (field == u"actions")
            return QIcon(catalogue::catalogue_icons::view);
        if (field == u"photo" && m_images && !product.photoId.isEmpty()) {
            if (const std::optional<QImage> image = m_images->cached(product.photoId))
                return QPixmap::fromImage(image->scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            m_images->request(product.photoId);
        }
        return {};
    case Qt::ToolTipRole:
        if (field == u"online")
            return cellText(product, index.row(), field).toLower() == u"ha" ? QStringLiteral("Online")
                                                                            : QStringLiteral("Offline");
        if (field == u"actions")
            return QStringLiteral("Ko‘rish");
        return {};
    case Qt::ForegroundRole:
        if (field == u"stock")
            return QBrush(product.amount > 0 ? QColor(0x2E, 0x7D, 0x32) : QColor(0xD3, 0x2F, 0x2F));
        return {};
    case Qt::FontRole:
        if (field == u"stock") {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return pictured ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignVCenter | Qt::AlignLeft);
    default:
        return {};
    }
}

QVariant ProductGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    return {};
}

void ProductGridModel::imageArrived(const QString& attachmentId) {
    const int column = columnOf(QStringLiteral("photo"));
    if (column < 0)
        return;
    for (int row = 0; row < m_products.size(); ++row) {
        if (m_products[row].photoId == attachmentId)
            Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::DecorationRole});
    }
}

}  // namespace kavsar::catalogue
