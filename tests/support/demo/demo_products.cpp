// The catalogue of the demo shop: the business's product list page by page (with the grid's
// sort and column filters), the product card's figures and stock movements, the stock per
// branch, the catalogue exports, and the categories, brands, variant types and units the
// program can add, change and delete while the server runs.

#include "demo_server.h"

#include "core/records/brand/brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_about.h"
#include "core/records/products/product_amount.h"
#include "core/records/products/product_edit.h"
#include "core/records/products/product_pageable.h"
#include "core/records/products/product_type_model.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <boost/crc.hpp>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

namespace {

Q_LOGGING_CATEGORY(lcDemoProducts, "kavsar.demo.products")

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse catalogueOk(boost::json::value object) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = "OK";
    body["object"] = std::move(object);
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

FakeResponse catalogueRefused(int status, const QString& message) {
    boost::json::object body;
    body["success"] = false;
    body["message"] = toJsonString(message);
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

template <typename T>
boost::json::array catalogueArray(const QList<T>& records) {
    boost::json::array array;
    for (const T& record : records)
        array.push_back(record.toJson());
    return array;
}

int catalogueQueryNumber(const testing::RecordedRequest& request, const QString& name, int fallback) {
    bool read = false;
    const int value = request.queryValue(name).toInt(&read);
    return read && value >= 0 ? value : fallback;
}

// A body the program sent, or none when it is not a JSON object.
std::optional<boost::json::object> catalogueBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.as_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

const char* const kDemoBrands[] = {"Lazzat", "Musaffo", "Nestle", "Oila", "Bahor"};

// The brand a product of the demo catalogue starts with, by the serial of its id ("p-12").
QString demoBrandIdOf(const QString& productId) {
    return QStringLiteral("brand-%1").arg(productId.mid(2).toInt() % std::size(kDemoBrands) + 1);
}

// A spreadsheet of one sheet, the rows as text cells: a ZIP of stored entries, which every
// spreadsheet program reads.
QByteArray spreadsheetOf(const QList<QStringList>& rows) {
    const auto escaped = [](QString text) {
        return text.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"));
    };
    QString sheet = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (const QStringList& row : rows) {
        sheet += QStringLiteral("<row>");
        for (const QString& cell : row)
            sheet += QStringLiteral("<c t=\"inlineStr\"><is><t>") + escaped(cell) + QStringLiteral("</t></is></c>");
        sheet += QStringLiteral("</row>");
    }
    sheet += QStringLiteral("</sheetData></worksheet>");
    const QList<std::pair<QByteArray, QByteArray>> files{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
         "PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
         "name=\"Katalog\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet.toUtf8()},
    };
    const auto le16 = [](QByteArray& out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto le32 = [&le16](QByteArray& out, quint32 v) {
        le16(out, quint16(v & 0xFFFF));
        le16(out, quint16(v >> 16));
    };
    QByteArray zip;
    QByteArray directory;
    for (const auto& [name, data] : files) {
        boost::crc_32_type crc;
        crc.process_bytes(data.constData(), std::size_t(data.size()));
        const quint32 offset = quint32(zip.size());
        le32(zip, 0x04034b50);
        le16(zip, 20);
        le16(zip, 0);
        le16(zip, 0);  // stored
        le32(zip, 0);  // time and date
        le32(zip, crc.checksum());
        le32(zip, quint32(data.size()));
        le32(zip, quint32(data.size()));
        le16(zip, quint16(name.size()));
        le16(zip, 0);
        zip += name + data;
        le32(directory, 0x02014b50);
        le16(directory, 20);
        le16(directory, 20);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, 0);
        le32(directory, crc.checksum());
        le32(directory, quint32(data.size()));
        le32(directory, quint32(data.size()));
        le16(directory, quint16(name.size()));
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, 0);
        le32(directory, offset);
        directory += name;
    }
    const quint32 directoryAt = quint32(zip.size());
    zip += directory;
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
    le16(zip, quint16(files.size()));
    le16(zip, quint16(files.size()));
    le32(zip, quint32(directory.size()));
    le32(zip, directoryAt);
    le16(zip, 0);
    return zip;
}

}  // namespace

struct DemoServer::CatalogueLists {
    QList<CategoryModel> categories;
    QList<CategoryModel> childCategories;
    QList<BrandModel> brands;
    QList<ProductTypeModel> types;
    QList<MeasurementModel> units;
    int nextId = 1;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
};

void DemoServer::installProductRoutes() {
    m_catalogueLists = std::make_shared<CatalogueLists>();
    CatalogueLists& lists = *m_catalogueLists;
    // One category per kind of goods, named as the goods are.
    for (const ProductForTradeModel& product : m_shop.products.value(m_shop.branches.first().id)) {
        const bool known = std::any_of(lists.categories.begin(), lists.categories.end(),
                                       [&](const CategoryModel& c) { return c.id == product.categoryId; });
        if (!known)
            lists.categories.append({product.categoryId, product.name, QString(), QString()});
    }
    lists.childCategories = {
        {QStringLiteral("c-child-1"), QStringLiteral("Qora choy"), QString(), QStringLiteral("Choy")},
        {QStringLiteral("c-child-2"), QStringLiteral("Ko'k choy"), QString(), QStringLiteral("Choy")}};
    for (std::size_t i = 0; i < std::size(kDemoBrands); ++i)
        lists.brands.append({QStringLiteral("brand-%1").arg(i + 1), QString::fromLatin1(kDemoBrands[i])});
    // A product's brand as the shop last saved it; a brand renamed or deleted since shows so.
    const auto brandNameOf = [this](const QString& productId) {
        QString brandId = demoBrandIdOf(productId);
        if (const ProductEdit* edited = editedProduct(productId))
            brandId = edited->product.brand ? edited->product.brand->id : QString();
        for (const BrandModel& brand : m_catalogueLists->brands) {
            if (!brandId.isEmpty() && brand.id == brandId)
                return brand.name;
        }
        return QString();
    };
    ProductTypeModel colour{
        QStringLiteral("type-1"),
        QStringLiteral("Rang"),
        m_shop.businessId,
        {{QStringLiteral("tv-1"), QStringLiteral("Oq")}, {QStringLiteral("tv-2"), QStringLiteral("Qora")}}};
    ProductTypeModel size{
        QStringLiteral("type-2"),
        QStringLiteral("Hajm"),
        m_shop.businessId,
        {{QStringLiteral("tv-3"), QStringLiteral("0,5 l")}, {QStringLiteral("tv-4"), QStringLiteral("1 l")}}};
    lists.types = {colour, size};
    MeasurementModel piece;
    piece.id = QStringLiteral("unit-1");
    piece.name = QStringLiteral("dona");
    MeasurementModel kilo;
    kilo.id = QStringLiteral("unit-2");
    kilo.name = QStringLiteral("kg");
    MeasurementModel box;
    box.id = QStringLiteral("unit-3");
    box.name = QStringLiteral("quti");
    box.subMeasurement = piece;
    box.value = 12;
    lists.units = {piece, kilo, box};

    const QString segment = QStringLiteral("([^/]+)");
    // The product list of the business, as the list and the grid ask for it.
    const auto listed = [this, brandNameOf](const QString& branchId) {
        QList<ProductModel> found;
        const QString shelf = branchId.isEmpty() ? m_shop.branches.first().id : branchId;
        for (const ProductForTradeModel& product : m_shop.products.value(shelf)) {
            ProductModel row;
            row.productId = product.productId;
            row.productName = product.name;
            row.barcode = product.barcode;
            row.measurementId = product.measurementName;
            row.amount = product.amount;
            if (branchId.isEmpty()) {
                for (const BranchModel& other : m_shop.branches) {
                    if (other.id == shelf)
                        continue;
                    for (const ProductForTradeModel& there : m_shop.products.value(other.id)) {
                        if (there.productId == product.productId)
                            row.amount += there.amount;
                    }
                }
            }
            row.buyPrice = product.buyPrice;
            row.salePrice = product.salePrice;
            row.grossPrice = product.grossPrice;
            row.buyPriceDollar = product.buyPriceDollar;
            row.salePriceDollar = product.salePriceDollar;
            row.grossPriceDollar = product.grossPriceDollar;
            row.minQuantity = product.minQuantity;
            row.category = product.name.section(u' ', 0, 0);
            for (const CategoryModel& category : m_catalogueLists->categories) {
                if (category.id == product.categoryId)
                    row.category = category.name;
            }
            const int serial = product.productId.mid(2).toInt();
            row.brandName = brandNameOf(product.productId);
            row.isGlobal = serial % 3 == 0;
            found << row;
        }
        return found;
    };
    serve("GET", QStringLiteral("product/get-by-business-pageable/") + segment, [this, listed](const Call& call) {
        const testing::RecordedRequest& request = call.request;
        const QString branchId = request.queryValue(QStringLiteral("branch_id"));
        const QString brandId = request.queryValue(QStringLiteral("brand_id"));
        const QString categoryId = request.queryValue(QStringLiteral("categoryId"));
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        QString brandName;
        for (const BrandModel& brand : m_catalogueLists->brands) {
            if (brand.id == brandId)
                brandName = brand.name;
        }
        QString categoryName;
        for (const CategoryModel& category : m_catalogueLists->categories) {
            if (category.id == categoryId)
                categoryName = category.name;
        }
        // Column filters: "Contains" and friends on a column's text.
        QList<std::tuple<QString, QString, QString>> filters;
        try {
            const QString text = request.queryValue(QStringLiteral("columnFilters"));
            if (!text.isEmpty()) {
                // Held in a local: a range-for keeps only the object alive, not the parsed value
                // it lies in.
                const boost::json::value parsed = boost::json::parse(text.toStdString());
                for (const auto& [field, rows] : parsed.as_object()) {
                    for (const boost::json::value& row : rows.as_array()) {
                        for (const auto& [type, value] : row.as_object())
                            filters.append({QString::fromStdString(std::string(field)),
                                            QString::fromStdString(std::string(type)),
                                            toolkit::json::anyAsText(value)});
                    }
                }
            }
        } catch (const std::exception&) {
            return catalogueRefused(400, QStringLiteral("columnFilters noto'g'ri"));
        }
        const auto cellOf = [](const ProductModel& p, const QString& field) -> QString {
            if (field == u"name")
                return p.productName;
            if (field == u"barcode")
                return p.barcode;
            if (field == u"category")
                return p.category;
            if (field == u"brand")
                return p.brandName;
            if (field == u"stock")
                return p.amount > 0 ? QStringLiteral("Mavjud") : QStringLiteral("Tugagan");
            if (field == u"amount")
                return QString::number(p.amount);
            if (field == u"sale")
                return QString::number(p.salePrice);
            if (field == u"buy")
                return QString::number(p.buyPrice);
            if (field == u"wholesale")
                return QString::number(p.grossPrice);
            if (field == u"dollar")
                return QString::number(p.salePriceDollar);
            if (field == u"min")
                return QString::number(p.minQuantity);
            if (field == u"online")
                return p.isGlobal.value_or(false) ? QStringLiteral("Ha") : QStringLiteral("Yo‘q");
            return {};
        };
        QList<ProductModel> found;
        for (const ProductModel& product : listed(branchId)) {
            if ((!brandName.isEmpty() && product.brandName != brandName) ||
                (!categoryName.isEmpty() && product.category != categoryName))
                continue;
            if (!search.isEmpty() && !product.productName.contains(search, Qt::CaseInsensitive) &&
                product.barcode != search)
                continue;
            bool kept = true;
            for (const auto& [field, type, value] : filters) {
                const QString cell = cellOf(product, field);
                bool number = false;
                const double wanted = value.toDouble(&number);
                const double have = cell.toDouble();
                if (type == u"Contains")
                    kept &= cell.contains(value, Qt::CaseInsensitive);
                else if (type == u"Equals")
                    kept &= cell.compare(value, Qt::CaseInsensitive) == 0;
                else if (type == u"Starts with")
                    kept &= cell.startsWith(value, Qt::CaseInsensitive);
                else if (type == u"Ends with")
                    kept &= cell.endsWith(value, Qt::CaseInsensitive);
                else if (type == u"Greater than")
                    kept &= number && have > wanted;
                else if (type == u"Greater than or equal to")
                    kept &= number && have >= wanted;
                else if (type == u"Less than")
                    kept &= number && have < wanted;
                else if (type == u"Less than or equal to")
                    kept &= number && have <= wanted;
            }
            if (kept)
                found << product;
        }
        const QString sortField = request.queryValue(QStringLiteral("sortField"));
        if (!sortField.isEmpty()) {
            const bool descending = request.queryValue(QStringLiteral("sortDirection")) == u"desc";
            const bool numeric =
                QStringList{QStringLiteral("amount"),    QStringLiteral("sale"),   QStringLiteral("buy"),
                            QStringLiteral("wholesale"), QStringLiteral("dollar"), QStringLiteral("min")}
                    .contains(sortField);
            std::stable_sort(found.begin(), found.end(), [&](const ProductModel& a, const ProductModel& b) {
                const QString x = cellOf(a, sortField);
                const QString y = cellOf(b, sortField);
                const bool less = numeric ? x.toDouble() < y.toDouble() : x.localeAwareCompare(y) < 0;
                const bool more = numeric ? y.toDouble() < x.toDouble() : y.localeAwareCompare(x) < 0;
                return descending ? more : less;
            });
        }
        const int size = std::max(1, catalogueQueryNumber(request, QStringLiteral("size"), 20));
        const int page = catalogueQueryNumber(request, QStringLiteral("page"), 0);
        ProductPageable result;
        result.totalItems = found.size();
        result.totalPages = (found.size() + size - 1) / size;
        result.currentPage = page;
        result.productList = found.mid(qsizetype(page) * size, size);
        return catalogueOk(result.toJson());
    });

    // The product card.
    const auto stockOf = [this](const QString& productId, const QString& branchId) {
        double amount = 0;
        QString unit;
        for (const BranchModel& branch : m_shop.branches) {
            if (!branchId.isEmpty() && branch.id != branchId)
                continue;
            for (const ProductForTradeModel& product : m_shop.products.value(branch.id)) {
                if (product.productId == productId) {
                    amount += product.amount;
                    unit = product.measurementName;
                }
            }
        }
        return std::make_pair(amount, unit);
    };
    const auto soldOf = [this](const QString& productId, const QString& branchId) {
        double sold = 0;
        double money = 0;
        for (const TradeInfoModel& sale : m_trades) {
            if (!branchId.isEmpty() && sale.trade.branch.id != branchId)
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                if (line.product && line.product->id == productId) {
                    sold += line.tradedQuantity;
                    money += line.totalSalePrice;
                }
            }
        }
        return std::make_pair(sold, money);
    };
    const auto productOf = [this](const QString& productId) -> const ProductForTradeModel* {
        // Into the stored list: value() hands out a copy, which may be gone once this returns.
        const auto shelf = std::as_const(m_shop.products).find(m_shop.branches.first().id);
        if (shelf == m_shop.products.cend())
            return nullptr;
        for (const ProductForTradeModel& product : *shelf) {
            if (product.productId == productId)
                return &product;
        }
        return nullptr;
    };
    // A stock-taking a week ago and one a month ago.
    const qint64 monthAgo = QDateTime::currentDateTime().addDays(-30).toMSecsSinceEpoch();
    const qint64 weekAgo = QDateTime::currentDateTime().addDays(-7).toMSecsSinceEpoch();
    serve("GET", QStringLiteral("product/") + segment, [productOf](const Call& call) {
        const ProductForTradeModel* product = productOf(call.path[0]);
        if (!product)
            return catalogueRefused(404, QStringLiteral("Mahsulot topilmadi"));
        ProductInfo info;
        info.id = product->productId;
        info.name = product->name;
        info.salePrice = product->salePrice;
        info.buyPrice = product->buyPrice;
        info.barcode = product->barcode;
        info.measurementName = product->measurementName;
        return catalogueOk(boost::json::object{{"product", info.toJson()}});
    });
    serve("GET", QStringLiteral("productAbout/") + segment,
          [this, productOf, stockOf, soldOf, monthAgo, weekAgo](const Call& call) {
              const ProductForTradeModel* product = productOf(call.path[0]);
              if (!product)
                  return catalogueRefused(404, QStringLiteral("Mahsulot topilmadi"));
              const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
              const auto [amount, unit] = stockOf(product->productId, branchId);
              const auto [sold, money] = soldOf(product->productId, branchId);
              ProductAbout about;
              about.productPageDto.amount = amount;
              about.productPageDto.soldAmount = sold;
              about.productPageDto.purchaseAmount = amount + sold;
              about.productPageDto.revisionAmount = std::floor(amount * 0.9);
              about.productPageDto.week = qint64(std::ceil(sold + 3));
              about.productPageDto.month = qint64(std::ceil(sold * 4 + 12));
              about.productPageDto.buyPrice = std::round(amount * product->buyPrice * 100) / 100;
              about.productPageDto.salePrice = std::round(amount * product->salePrice * 100) / 100;
              about.productPageDto.soldPrice = std::round(money * 100) / 100;
              about.productPageDto.profit = std::round((money - sold * product->buyPrice) * 100) / 100;
              about.revisionDates = {QDateTime::fromMSecsSinceEpoch(monthAgo), QDateTime::fromMSecsSinceEpoch(weekAgo)};
              return catalogueOk(about.toJson());
          });
    serve("GET", QStringLiteral("productAbout/amount/") + segment,
          [this, productOf, stockOf, soldOf, monthAgo, weekAgo](const Call& call) {
              const ProductForTradeModel* product = productOf(call.path[0]);
              if (!product)
                  return catalogueRefused(404, QStringLiteral("Mahsulot topilmadi"));
              QList<ProductAmountList> movements;
              // Newest first: the sales of this run, then the stock-takings and the first purchase.
              for (auto sale = m_trades.crbegin(); sale != m_trades.crend(); ++sale) {
                  for (const TradeProductList& line : sale->tradeProductList) {
                      if (line.product && line.product->id == product->productId)
                          movements << ProductAmountList{product->name,
                                                         sale->trade.payDate,
                                                         QStringLiteral("SOTILDI"),
                                                         product->measurementName,
                                                         -line.tradedQuantity,
                                                         false,
                                                         0};
                  }
              }
              const auto [amount, unit] = stockOf(product->productId, QString());
              movements << ProductAmountList{product->name, weekAgo, QStringLiteral("Reviziya"), unit, 0, true, amount};
              movements << ProductAmountList{product->name, monthAgo, QStringLiteral("XARID QILINDI"), unit, amount,
                                             false,         0};
              const int size = std::max(1, catalogueQueryNumber(call.request, QStringLiteral("size"), 10));
              const int page = catalogueQueryNumber(call.request, QStringLiteral("page"), 0);
              ProductAmountModel result;
              result.totalItem = movements.size();
              result.totalPage = (movements.size() + size - 1) / size;
              result.currentPage = page;
              result.aboutDtoList = movements.mid(qsizetype(page) * size, size);
              return catalogueOk(result.toJson());
          });
    serve("GET", QStringLiteral("product/get-amount-by-branches/") + segment, [this, stockOf](const Call& call) {
        boost::json::array branches;
        for (const BranchModel& branch : m_shop.branches) {
            const auto [amount, unit] = stockOf(call.path[0], branch.id);
            branches.push_back(boost::json::object{
                {"amount", amount}, {"branchName", toJsonString(branch.name)}, {"measurement", toJsonString(unit)}});
        }
        return catalogueOk(std::move(branches));
    });

    // The exports of a branch's catalogue.
    const auto exportOf = [this, listed](const QString& branchId) {
        QList<QStringList> rows{{QStringLiteral("Mahsulot"), QStringLiteral("Shtrix kod"), QStringLiteral("Miqdor"),
                                 QStringLiteral("Sotuv narxi")}};
        for (const ProductModel& product : listed(branchId))
            rows.append({product.productName, product.barcode, QString::number(product.amount),
                         QString::number(product.salePrice, 'f', 2)});
        FakeResponse file = FakeResponse::text(200, spreadsheetOf(rows),
                                               "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        qCInfo(lcDemoProducts).noquote() << "catalogue export of" << branchId << file.body.size() << "bytes";
        return file;
    };
    serve("GET", QStringLiteral("catalogdownload/") + segment,
          [exportOf](const Call& call) { return exportOf(call.path[0]); });
    serve("GET", QStringLiteral("catalogdownload/filtered/") + segment,
          [exportOf](const Call& call) { return exportOf(call.path[0]); });

    // Categories.
    serve("GET", QStringLiteral("category/get-parent_category_by_business_id/") + segment,
          [this](const Call&) { return catalogueOk(catalogueArray(m_catalogueLists->categories)); });
    serve("GET", QStringLiteral("category/get-child-category/") + segment,
          [this](const Call&) { return catalogueOk(catalogueArray(m_catalogueLists->childCategories)); });
    const auto addCategory = [this](const Call& call, bool child) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        if (!body)
            return catalogueRefused(400, QStringLiteral("So'rov noto'g'ri"));
        const toolkit::json::Reader read(*body);
        if (read.text("name").trimmed().isEmpty())
            return catalogueRefused(400, QStringLiteral("Nomi kiritilmagan"));
        CategoryModel category{m_catalogueLists->newId("c-new-"), read.text("name"), read.text("description"),
                               child ? read.text("parentCategoryName") : QString()};
        (child ? m_catalogueLists->childCategories : m_catalogueLists->categories).append(category);
        return catalogueOk(category.toJson());
    };
    serve("POST", QStringLiteral("category"), [addCategory](const Call& call) { return addCategory(call, false); });
    serve("POST", QStringLiteral("category/addChildCategory"),
          [addCategory](const Call& call) { return addCategory(call, true); });
    serve("PUT", QStringLiteral("category/") + segment, [this](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        if (!body)
            return catalogueRefused(400, QStringLiteral("So'rov noto'g'ri"));
        const toolkit::json::Reader read(*body);
        for (CategoryModel& category : m_catalogueLists->categories) {
            if (category.id == call.path[0]) {
                category.name = read.text("name");
                category.description = read.text("description");
                return catalogueOk(category.toJson());
            }
        }
        return catalogueRefused(404, QStringLiteral("Kategoriya topilmadi"));
    });
    serve("DELETE", QStringLiteral("category/") + segment, [this](const Call& call) {
        const auto gone = [&](const CategoryModel& c) { return c.id == call.path[0]; };
        const qsizetype removed =
            m_catalogueLists->categories.removeIf(gone) + m_catalogueLists->childCategories.removeIf(gone);
        return removed ? catalogueOk(true) : catalogueRefused(404, QStringLiteral("Kategoriya topilmadi"));
    });

    // Brands.
    serve("GET", QStringLiteral("brand/by-businessId/") + segment,
          [this](const Call&) { return catalogueOk(catalogueArray(m_catalogueLists->brands)); });
    serve("POST", QStringLiteral("brand"), [this](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        if (!body || toolkit::json::Reader(*body).text("name").trimmed().isEmpty())
            return catalogueRefused(400, QStringLiteral("Brend nomi kiritilmagan"));
        BrandModel brand{m_catalogueLists->newId("brand-new-"), toolkit::json::Reader(*body).text("name")};
        m_catalogueLists->brands.append(brand);
        return catalogueOk(brand.toJson());
    });
    serve("PUT", QStringLiteral("brand/") + segment, [this](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        for (BrandModel& brand : m_catalogueLists->brands) {
            if (body && brand.id == call.path[0]) {
                brand.name = toolkit::json::Reader(*body).text("name");
                return catalogueOk(brand.toJson());
            }
        }
        return catalogueRefused(404, QStringLiteral("Brend topilmadi"));
    });
    serve("DELETE", QStringLiteral("brand/") + segment, [this](const Call& call) {
        const qsizetype removed =
            m_catalogueLists->brands.removeIf([&](const BrandModel& b) { return b.id == call.path[0]; });
        return removed ? catalogueOk(true) : catalogueRefused(404, QStringLiteral("Brend topilmadi"));
    });

    // Variant types.
    serve("GET", QStringLiteral("productType"),
          [this](const Call&) { return catalogueOk(catalogueArray(m_catalogueLists->types)); });
    const auto typeFrom = [this](const boost::json::object& body, const QString& id) {
        const toolkit::json::Reader read(body);
        ProductTypeModel type{id, read.text("name"), m_shop.businessId, {}};
        for (const QString& value : read.list<QString>("values"))
            type.values.append({m_catalogueLists->newId("tv-new-"), value});
        return type;
    };
    serve("POST", QStringLiteral("productType"), [this, typeFrom](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        if (!body)
            return catalogueRefused(400, QStringLiteral("So'rov noto'g'ri"));
        const ProductTypeModel type = typeFrom(*body, m_catalogueLists->newId("type-new-"));
        m_catalogueLists->types.append(type);
        return catalogueOk(type.toJson());
    });
    serve("PUT", QStringLiteral("productType/") + segment, [this, typeFrom](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        for (ProductTypeModel& type : m_catalogueLists->types) {
            if (body && type.productTypeId == call.path[0]) {
                type = typeFrom(*body, type.productTypeId);
                return catalogueOk(type.toJson());
            }
        }
        return catalogueRefused(404, QStringLiteral("Tur topilmadi"));
    });
    serve("DELETE", QStringLiteral("productType/") + segment, [this](const Call& call) {
        const qsizetype removed = m_catalogueLists->types.removeIf(
            [&](const ProductTypeModel& t) { return t.productTypeId == call.path[0]; });
        return removed ? catalogueOk(true) : catalogueRefused(404, QStringLiteral("Tur topilmadi"));
    });

    // Units of measure.
    serve("GET", QStringLiteral("measurement/get-by-business/") + segment,
          [this](const Call&) { return catalogueOk(catalogueArray(m_catalogueLists->units)); });
    const auto unitFrom = [this](const boost::json::object& body, MeasurementModel unit) {
        const toolkit::json::Reader read(body);
        unit.name = read.text("name");
        unit.value = read.decimal("value");
        unit.subMeasurement = {};
        const QString parentId = read.text("subMeasurement");
        for (const MeasurementModel& parent : m_catalogueLists->units) {
            if (!parentId.isEmpty() && parent.id == parentId && parent.id != unit.id)
                unit.subMeasurement =
                    MeasurementModel{parent.id, parent.createdAt, parent.updateAt, parent.name, {}, parent.value};
        }
        unit.updateAt = QDateTime::currentMSecsSinceEpoch();
        return unit;
    };
    serve("POST", QStringLiteral("measurement"), [this, unitFrom](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        if (!body)
            return catalogueRefused(400, QStringLiteral("So'rov noto'g'ri"));
        MeasurementModel unit;
        unit.id = m_catalogueLists->newId("unit-new-");
        unit.createdAt = QDateTime::currentMSecsSinceEpoch();
        m_catalogueLists->units.append(unitFrom(*body, unit));
        return catalogueOk(nullptr);
    });
    serve("PUT", QStringLiteral("measurement/") + segment, [this, unitFrom](const Call& call) {
        const std::optional<boost::json::object> body = catalogueBody(call.request);
        for (MeasurementModel& unit : m_catalogueLists->units) {
            if (body && unit.id == call.path[0]) {
                unit = unitFrom(*body, unit);
                return catalogueOk(nullptr);
            }
        }
        return catalogueRefused(404, QStringLiteral("Birlik topilmadi"));
    });
    serve("DELETE", QStringLiteral("measurement/") + segment, [this](const Call& call) {
        const qsizetype removed =
            m_catalogueLists->units.removeIf([&](const MeasurementModel& u) { return u.id == call.path[0]; });
        return removed ? catalogueOk(nullptr) : catalogueRefused(404, QStringLiteral("Birlik topilmadi"));
    });
}

}  // namespace kavsar::demo
