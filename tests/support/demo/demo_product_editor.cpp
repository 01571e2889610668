// The product editor of the demo shop: a new product (with its opening stock per branch and
// its variants) joins the catalogue of every branch it is stocked in, an edit rewrites it,
// and the form reads any product back in the shape it edits. Barcodes are made up on
// request and a saved variant can be deactivated.

#include "demo_server.h"

#include "core/records/products/product_edit.h"
#include "core/records/products/product_info.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLoggingCategory>

#include <algorithm>
#include <optional>

namespace kavsar::demo {

struct DemoServer::ProductEditorBook {
    // Products written by the program, by id, as the form reads them back.
    QHash<QString, ProductEdit> products;
    int nextProduct = 1;
    int nextVariant = 1;
    qint64 nextBarcode = 4780100000001;
};

namespace {

Q_LOGGING_CATEGORY(lcDemoEditor, "kavsar.demo.editor")

using testing::FakeResponse;

FakeResponse editorOk(boost::json::value object) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = "OK";
    body["object"] = std::move(object);
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

FakeResponse editorRefused(int status, const QString& message) {
    boost::json::object body;
    body["success"] = false;
    body["message"] = toolkit::json::toJsonString(message);
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

double editorNumber(const boost::json::object& body, const char* key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

QString editorText(const boost::json::object& body, const char* key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_string() ? QString::fromStdString(std::string(value->as_string())) : QString();
}

// The demo's "AI": the reference photo when one was given, otherwise a soft colour per photo,
// so the gallery has something to show.
QByteArray demoAiPhoto(const QByteArray& reference, int index) {
    if (!reference.isEmpty())
        return reference;
    static const QColor colours[] = {QColor(0x93C5FD), QColor(0xFCD34D), QColor(0x86EFAC)};
    QImage picture(480, 480, QImage::Format_RGB32);
    const QColor colour = colours[index % 3];
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb shade = colour.darker(100 + y * 40 / picture.height()).rgb();
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(line, line + picture.width(), shade);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

bool editorFlag(const boost::json::object& body, const char* key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_bool() && value->as_bool();
}

}  // namespace

void DemoServer::installProductEditorRoutes() {
    m_productEditor = std::make_shared<ProductEditorBook>();
    const QString segment = QStringLiteral("([^/]+)");

    // Writes a product the program sent into the book and into the shelves of its branches.
    const auto store = [this](const QString& id, const boost::json::object& body) {
        ProductEdit& edit = m_productEditor->products[id];
        EditedProduct& p = edit.product;
        p.id = id;
        p.name = editorText(body, "name");
        p.barcode = editorText(body, "barcode");
        p.type = editorText(body, "type").isEmpty() ? p.type : editorText(body, "type");
        p.language = editorText(body, "language");
        p.buyPrice = editorNumber(body, "buyPrice");
        p.salePrice = editorNumber(body, "salePrice");
        p.grossPrice = editorNumber(body, "grossPrice");
        p.buyDollar = editorFlag(body, "buyDollar");
        p.saleDollar = editorFlag(body, "saleDollar");
        p.grossDollar = editorFlag(body, "grossDollar");
        // Prices come back in both currencies, the dollars at today's rate.
        p.buyPriceDollar = std::round(p.buyPrice / m_shop.dollarRate * 100.0) / 100.0;
        p.salePriceDollar = std::round(p.salePrice / m_shop.dollarRate * 100.0) / 100.0;
        p.grossPriceDollar = std::round(p.grossPrice / m_shop.dollarRate * 100.0) / 100.0;
        p.minQuantity = editorNumber(body, "minQuantity");
        p.grossPriceMyControl = editorNumber(body, "grossPriceControl");
        p.cashbackType = editorText(body, "cashbackType");
        p.isGlobal = editorFlag(body, "global");
        p.onlineDiscountPercent = editorNumber(body, "onlineDiscountPercent");
        p.longDescription = editorText(body, "longDescription");
        p.onlinePhotos.clear();
        if (const boost::json::value* photos = body.if_contains("onlinePhotoIds"); photos && photos->is_array()) {
            for (const boost::json::value& photo : photos->as_array()) {
                if (!photo.is_string())
                    continue;
                ImageModel stored;
                stored.id = QString::fromStdString(std::string(photo.as_string()));
                p.onlinePhotos.append(stored);
            }
        }
        // The main photo stays as it was when the form sends none.
        if (const QString photoId = editorText(body, "photoId"); !photoId.isEmpty()) {
            p.photo = ImageModel();
            p.photo->id = photoId;
        }
        const qint64 delivery = qint64(editorNumber(body, "onlineDeliveryTimeMinutes"));
        p.onlineDeliveryTimeMinutes = delivery > 0 ? delivery : 1440;
        const QString webCategoryId = editorText(body, "webCategoryId");
        p.webCategoryId = webCategoryId.isEmpty() ? std::nullopt : std::optional(webCategoryId);
        const QString subWebCategoryId = editorText(body, "subWebCategoryId");
        p.subWebCategoryId = subWebCategoryId.isEmpty() ? std::nullopt : std::optional(subWebCategoryId);
        p.business.id = m_shop.businessId;
        p.measurement.id = editorText(body, "measurementId");
        const QString brandId = editorText(body, "brandId");
        p.brand = brandId.isEmpty() ? std::nullopt : std::optional(BrandModel{brandId, {}});
        const QString categoryId = editorText(body, "categoryId");
        if (categoryId.isEmpty())
            p.category = std::nullopt;
        else
            p.category = CategoryModel{categoryId, {}, {}, {}};
        const boost::json::value* stock = body.if_contains("branchStockAmounts");
        const bool perBranch = stock && stock->is_object() && !stock->as_object().empty();
        p.stockAmount = editorNumber(body, "stockAmount");
        p.branch.clear();
        QStringList branchIds;
        if (const boost::json::value* ids = body.if_contains("branchId"); ids && ids->is_array()) {
            for (const boost::json::value& branchId : ids->as_array()) {
                if (branchId.is_string())
                    branchIds << QString::fromStdString(std::string(branchId.as_string()));
            }
        }
        for (const BranchModel& branch : m_shop.branches) {
            if (branchIds.contains(branch.id))
                p.branch << branch;
        }
        // The variants: those already stored keep their ids, new ones get one.
        QList<EditProductTypePriceGetDtoList> rows;
        if (const boost::json::value* list = body.if_contains("productTypePricePostDtoList"); list && list->is_array()) {
            for (const boost::json::value& item : list->as_array()) {
                if (!item.is_object())
                    continue;
                const boost::json::object& row = item.as_object();
                EditProductTypePriceGetDtoList stored;
                stored.productTypePriceId = editorText(row, "productTypePriceId");
                if (stored.productTypePriceId.isEmpty())
                    stored.productTypePriceId = QStringLiteral("ptp-%1").arg(m_productEditor->nextVariant++);
                stored.productTypeValueNameId = editorText(row, "productTypeValueId");
                stored.subProductTypeValueId = editorText(row, "subProductTypeValueId");
                stored.productTypeValueName = editorText(row, "productTypeValueName");
                stored.barcode = editorText(row, "barcode");
                stored.buyPrice = editorNumber(row, "buyPrice");
                stored.salePrice = editorNumber(row, "salePrice");
                stored.grossPrice = editorNumber(row, "grossPrice");
                for (const EditProductTypePriceGetDtoList& before : edit.productTypePriceGetDtoList) {
                    if (before.productTypePriceId == stored.productTypePriceId)
                        stored.productTypeName = before.productTypeName;
                }
                rows << stored;
            }
        }
        edit.productTypePriceGetDtoList = rows;

        // On the shelves: stocked where the program put it, with the amount entered there.
        for (const BranchModel& branch : m_shop.branches) {
            QList<ProductForTradeModel>& shelf = m_shop.products[branch.id];
            // Without amounts per branch an edit keeps what each shelf holds.
            std::optional<double> held;
            for (const ProductForTradeModel& product : shelf) {
                if (product.productId == id)
                    held = product.amount;
            }
            shelf.removeIf([&id](const ProductForTradeModel& product) { return product.productId == id; });
            if (!branchIds.contains(branch.id))
                continue;
            ProductForTradeModel product;
            product.productId = id;
            product.type = QStringLiteral("PRODUCT");
            product.name = p.name;
            product.barcode = p.barcode;
            product.buyPrice = p.buyPrice;
            product.salePrice = p.salePrice;
            product.grossPrice = p.grossPrice;
            product.buyDollar = p.buyDollar;
            product.saleDollar = p.saleDollar;
            product.buyPriceDollar = p.buyPriceDollar;
            product.salePriceDollar = p.salePriceDollar;
            product.grossPriceDollar = p.grossPriceDollar;
            if (perBranch)
                product.amount = editorNumber(stock->as_object(), branch.id.toUtf8().constData());
            else
                product.amount = held.value_or(branchIds.first() == branch.id ? p.stockAmount : 0.0);
            product.minQuantity = p.minQuantity;
            product.measurementName = QStringLiteral("dona");
            product.categoryId = categoryId;
            shelf.append(product);
        }
        qCInfo(lcDemoEditor).noquote() << "product" << id << p.name << "saved," << rows.size() << "variants";
    };

    serve("POST", QStringLiteral("product"), [this, store](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object() || editorText(body.as_object(), "name").trimmed().isEmpty())
            return editorRefused(400, QStringLiteral("Mahsulot nomi kiritilmagan"));
        const QString id = QStringLiteral("p-new-%1").arg(m_productEditor->nextProduct++);
        store(id, body.as_object());
        return editorOk(boost::json::object{{"id", toolkit::json::toJsonString(id)}});
    });
    serve("PUT", QStringLiteral("product/") + segment, [this, store](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return editorRefused(400, QStringLiteral("Noto‘g‘ri so‘rov"));
        const QString id = call.path[0];
        if (!m_productEditor->products.contains(id)) {
            // A product of the demo catalogue: first taken over as the form read it.
            ProductEdit& taken = m_productEditor->products[id];
            taken.product.id = id;
            taken.product.type = QStringLiteral("SINGLE");
        }
        store(id, body.as_object());
        return editorOk(nullptr);
    });
    // Any product in the shape the form edits it, with the card's fields beside.
    serve("GET", QStringLiteral("product/") + segment, [this](const Call& call) {
        const QString id = call.path[0];
        ProductEdit edit;
        if (m_productEditor->products.contains(id)) {
            edit = m_productEditor->products.value(id);
        } else {
            // A copy: value() hands out a list that is gone once its loop ends.
            std::optional<ProductForTradeModel> found;
            for (const BranchModel& branch : m_shop.branches) {
                for (const ProductForTradeModel& product : m_shop.products.value(branch.id)) {
                    if (product.productId == id) {
                        if (!found)
                            found = product;
                        edit.product.branch << branch;
                    }
                }
            }
            if (!found)
                return editorRefused(404, QStringLiteral("Mahsulot topilmadi"));
            EditedProduct& p = edit.product;
            p.id = id;
            p.name = found->name;
            p.barcode = found->barcode;
            p.type = QStringLiteral("SINGLE");
            p.language = QStringLiteral("uz");
            p.buyPrice = found->buyPrice;
            p.salePrice = found->salePrice;
            p.grossPrice = found->grossPrice;
            p.minQuantity = found->minQuantity;
            p.stockAmount = found->amount;
            p.cashbackType = QStringLiteral("AMOUNT");
            p.business.id = m_shop.businessId;
            p.measurement.name = found->measurementName;
            // The brand the product list gives it: by its serial, one of the five demo brands
            // (demoBrandIdOf in demo_products.cpp).
            p.brand = BrandModel{QStringLiteral("brand-%1").arg(id.mid(2).toInt() % 5 + 1), {}};
            if (!found->categoryId.isEmpty())
                p.category = CategoryModel{found->categoryId, {}, {}, {}};
        }
        boost::json::object product = edit.product.toJson();
        product["measurementName"] = toolkit::json::toJsonString(edit.product.measurement.name);
        boost::json::object answer = edit.toJson();
        answer["product"] = product;
        return editorOk(answer);
    });
    serve("GET", QStringLiteral("product/get-barcode-gen/") + segment, [this](const Call&) {
        return editorOk(toolkit::json::toJsonString(QString::number(m_productEditor->nextBarcode++)));
    });
    serve("DELETE", QStringLiteral("product/deactivate/") + segment, [this](const Call& call) {
        for (ProductEdit& edit : m_productEditor->products) {
            const qsizetype before = edit.productTypePriceGetDtoList.size();
            edit.productTypePriceGetDtoList.removeIf(
                [&call](const EditProductTypePriceGetDtoList& row) { return row.productTypePriceId == call.path[0]; });
            if (edit.productTypePriceGetDtoList.size() != before)
                return editorOk(nullptr);
        }
        return editorRefused(404, QStringLiteral("Variant topilmadi"));
    });
    // The AI's photos and suggestions: `count` pictures kept as attachments, a short web text
    // for the product and its sizes.
    const auto generate = [this](const QString& name, int count, const QString& referenceId) {
        boost::json::array ids;
        for (int i = 0; i < std::clamp(count, 0, 3); ++i) {
            const QString id = QStringLiteral("attachment-%1").arg(++m_nextId);
            m_attachments.insert(id, demoAiPhoto(m_attachments.value(referenceId), i));
            ids.push_back(toolkit::json::toJsonString(id));
        }
        const QString title = name.trimmed().isEmpty() ? QStringLiteral("Mahsulot") : name.trimmed();
        boost::json::object suggestion{
            {"description", toolkit::json::toJsonString(title + QStringLiteral(" — sifatli, har kuni do‘konda bor."))},
            {"length", 10.0},
            {"width", 8.0},
            {"height", 20.0},
            {"weight", 0.5},
            {"keyWord", toolkit::json::toJsonString(title.toLower())}};
        qCInfo(lcDemoEditor).noquote() << "AI photos:" << ids.size() << "for" << title;
        return editorOk(boost::json::object{{"imageIds", ids}, {"description", suggestion}});
    };
    serve("POST", QStringLiteral("product/ai-online-images/preview"), [generate](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return editorRefused(400, QStringLiteral("Noto‘g‘ri so‘rov"));
        const boost::json::object& asked = body.as_object();
        return generate(editorText(asked, "name"), int(editorNumber(asked, "count")),
                        editorText(asked, "referenceImageId"));
    });
    serve("POST", QStringLiteral("product/") + segment + QStringLiteral("/ai-online-images"),
          [this, generate](const Call& call) {
              const ProductEdit* edited = editedProduct(call.path[0]);
              QString name = edited ? edited->product.name : QString();
              for (const BranchModel& branch : m_shop.branches) {
                  for (const ProductForTradeModel& product : m_shop.products.value(branch.id)) {
                      if (name.isEmpty() && product.productId == call.path[0])
                          name = product.name;
                  }
              }
              return generate(name, call.request.queryValue(QStringLiteral("count")).toInt(),
                              call.request.queryValue(QStringLiteral("referenceImageId")));
          });
    // The shop's market settings and categories are served by demo_online_market.cpp.
}

const ProductEdit* DemoServer::editedProduct(const QString& id) const {
    const auto found = m_productEditor->products.constFind(id);
    return found == m_productEditor->products.constEnd() ? nullptr : &*found;
}

}  // namespace kavsar::demo
