// The demo shop's manufacturing: the cost types of each branch, paged as the server pages
// them, the recipes ("content") and the production runs made from them, with a recipe and a
// run of bread in the first branch to start with. What the program writes is kept; a run is
// finished once saved, so it moves the branch's stock then.

#include "demo_manufacture_book.h"
#include "demo_server.h"

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/manufacturing/production_upload.h"
#include "core/records/manufacturing/single_content_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/records/manufacturing/single_production_model_new.h"
#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::Reader;

FakeResponse manufactureOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse manufactureRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

// The cost type a body names; none for a body that is not one.
std::optional<GetLessProduct> costTypeOf(const testing::RecordedRequest& request) {
    try {
        const GetLessProduct costType = GetLessProduct::fromJson(request.json());
        if (costType.name.isEmpty() || costType.branchId.isEmpty())
            return std::nullopt;
        return costType;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const ProductForTradeModel* demoProductOf(const DemoCatalogue& shop, const QString& branchId, const QString& id) {
    for (const ProductForTradeModel& product : shop.products[branchId]) {
        if (product.productId == id)
            return &product;
    }
    return nullptr;
}

const ProductForTradeModel* demoProductNamed(const DemoCatalogue& shop, const QString& branchId, const QString& name) {
    for (const ProductForTradeModel& product : shop.products[branchId]) {
        if (product.name.startsWith(name))
            return &product;
    }
    return nullptr;
}

ProductInfo demoProductInfo(const ProductForTradeModel& product) {
    ProductInfo info;
    info.id = product.productId;
    info.name = product.name;
    info.barcode = product.barcode;
    info.salePrice = product.salePrice;
    info.buyPrice = product.buyPrice;
    info.measurementName = product.measurementName;
    return info;
}

// ProductInfo writes its unit under "measurement"; the server sends it as "measurementName".
boost::json::object demoProductJson(const ProductForTradeModel& product) {
    boost::json::object json = demoProductInfo(product).toJson();
    json["measurementName"] = boost::json::string_view(product.measurementName.toStdString());
    return json;
}

ProductModelNew demoProductNew(const ProductForTradeModel* product, const QString& id) {
    ProductModelNew made;
    made.id = id;
    if (product) {
        made.name = product->name;
        made.barcode = product->barcode;
        made.salePrice = product->salePrice;
    }
    return made;
}

QString demoCostTypeName(const QList<GetLessProduct>& costTypes, const QString& id) {
    for (const GetLessProduct& costType : costTypes) {
        if (costType.id == id)
            return costType.name;
    }
    return QString();
}

// A run's day: "yyyy-MM-dd" or an ISO local date-time; now when it is neither.
qint64 demoRunDate(const QString& text) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return moment.isValid() ? moment.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

}  // namespace

void DemoServer::installManufactureRoutes() {
    m_manufacture = std::make_shared<ManufactureBook>();
    for (const BranchModel& place : m_shop.branches) {
        for (const char* name : {"Elektr energiyasi", "Gaz", "Qadoqlash", "Ish haqi", "Transport"})
            m_manufacture->costTypes.append(
                {QStringLiteral("cost-%1").arg(m_manufacture->nextId++), QString::fromUtf8(name), place.id});
    }
    auto ofBranch = [this](const QString& branchId) {
        QList<GetLessProduct> found;
        for (const GetLessProduct& costType : m_manufacture->costTypes) {
            if (costType.branchId == branchId)
                found.append(costType);
        }
        return found;
    };
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("cost-type/get-by-branch-pageable/") + segment, [ofBranch](const Call& call) {
        const QList<GetLessProduct> all = ofBranch(call.path[0]);
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        CostTypeModel model;
        model.totalItem = all.size();
        model.getLessProduct = all.mid(qsizetype(page) * size, size);
        model.totalPage = (all.size() + size - 1) / size;
        model.currentPage = page;
        return manufactureOk(model.toJson());
    });
    serve("GET", QStringLiteral("cost-type/get-by-branch/") + segment, [ofBranch](const Call& call) {
        boost::json::array list;
        for (const GetLessProduct& costType : ofBranch(call.path[0]))
            list.push_back(costType.toJson());
        return manufactureOk(list);
    });
    serve("POST", QStringLiteral("cost-type"), [this](const Call& call) {
        std::optional<GetLessProduct> costType = costTypeOf(call.request);
        if (!costType || !branch(costType->branchId))
            return manufactureRefused(400, "Nom va filial kerak");
        costType->id = QStringLiteral("cost-%1").arg(m_manufacture->nextId++);
        m_manufacture->costTypes.append(*costType);
        return manufactureOk(costType->toJson());
    });
    serve("PUT", QStringLiteral("cost-type/") + segment, [this](const Call& call) {
        const std::optional<GetLessProduct> changed = costTypeOf(call.request);
        if (!changed || !branch(changed->branchId))
            return manufactureRefused(400, "Nom va filial kerak");
        for (GetLessProduct& stored : m_manufacture->costTypes) {
            if (stored.id == call.path[0]) {
                stored = stored.copyWith({.name = changed->name, .branchId = changed->branchId});
                return manufactureOk(stored.toJson());
            }
        }
        return manufactureRefused(404, "Xarajat turi topilmadi");
    });
    serve("DELETE", QStringLiteral("cost-type/") + segment, [this](const Call& call) {
        const qsizetype removed = m_manufacture->costTypes.removeIf(
            [&call](const GetLessProduct& costType) { return costType.id == call.path[0]; });
        return removed ? manufactureOk(nullptr) : manufactureRefused(404, "Xarajat turi topilmadi");
    });

    installRecipeRoutes();
}

void DemoServer::installRecipeRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    ManufactureBook* book = m_manufacture.get();
    const DemoCatalogue* shop = &m_shop;
    auto listed = [this, shop](const ManufactureBook::Recipe& recipe) {
        ContentModel content;
        content.id = recipe.id;
        content.createdAt = recipe.createdAt;
        if (const BranchModel* place = branch(recipe.body.branchId))
            content.branch = *place;
        if (const ProductForTradeModel* made = demoProductOf(*shop, recipe.body.branchId, recipe.body.productId))
            content.product = demoProductInfo(*made);
        content.quantity = recipe.body.quantity;
        content.cost = recipe.body.cost;
        content.costEachOne = recipe.body.costEachOne;
        content.contentPrice = recipe.body.contentPrice;
        content.totalPrice = recipe.body.totalPrice;
        boost::json::object json = content.toJson();
        if (content.product)
            json["product"] = demoProductJson(*demoProductOf(*shop, recipe.body.branchId, recipe.body.productId));
        return json;
    };
    auto find = [book](const QString& id) -> ManufactureBook::Recipe* {
        for (ManufactureBook::Recipe& recipe : book->recipes) {
            if (recipe.id == id)
                return &recipe;
        }
        return nullptr;
    };
    auto ofBranch = [book](const QString& branchId) {
        QList<ManufactureBook::Recipe> found;
        for (const ManufactureBook::Recipe& recipe : book->recipes) {
            if (recipe.body.branchId == branchId)
                found.append(recipe);
        }
        return found;
    };
    auto bodyOf = [this](const testing::RecordedRequest& request) -> std::optional<ContentUploadModel> {
        try {
            const boost::json::value sent = request.json();
            const toolkit::json::Reader r(sent, "ContentUploadModel");
            ContentUploadModel body;
            body.branchId = r.text("branchId");
            body.contentPrice = r.decimal("contentPrice");
            body.cost = r.decimal("cost");
            body.salaryCost = r.decimal("salaryCost");
            body.costEachOne = r.boolean("costEachOne");
            body.productId = r.text("productId");
            body.productTypePriceId = r.text("productTypePriceId");
            body.quantity = r.decimal("quantity");
            body.totalPrice = r.decimal("totalPrice");
            for (const boost::json::value& item : r.object().at("contentProductDtoList").as_array()) {
                const toolkit::json::Reader line(item, "ContentProductDtoList");
                ContentProductDtoList read;
                read.byProduct = line.boolean("byProduct");
                read.productId = line.text("productId");
                read.quantity = line.decimal("quantity");
                read.totalPrice = line.decimal("totalPrice");
                body.contentProductDtoList.append(read);
            }
            for (const boost::json::value& item : r.object().at("costDtoList").as_array()) {
                const toolkit::json::Reader cost(item, "CostDtoList");
                body.costDtoList.append(CostDtoList{cost.text("costTypeId"), cost.decimal("sum"), std::nullopt});
            }
            if (!branch(body.branchId) || body.productId.isEmpty() || body.contentProductDtoList.isEmpty())
                return std::nullopt;
            return body;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };

    serve("GET", QStringLiteral("content/by-branch-pageable/") + segment, [ofBranch, listed](const Call& call) {
        const QList<ManufactureBook::Recipe> all = ofBranch(call.path[0]);
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array content;
        for (const ManufactureBook::Recipe& recipe : all.mid(qsizetype(page) * size, size))
            content.push_back(listed(recipe));
        return manufactureOk(boost::json::object{{"content", content},
                                                 {"totalPages", (all.size() + size - 1) / size},
                                                 {"totalElements", all.size()},
                                                 {"size", size},
                                                 {"number", page}});
    });
    serve("GET", QStringLiteral("content/by-branch/") + segment, [ofBranch, listed](const Call& call) {
        boost::json::array content;
        for (const ManufactureBook::Recipe& recipe : ofBranch(call.path[0]))
            content.push_back(listed(recipe));
        return manufactureOk(content);
    });
    serve("GET", QStringLiteral("content/new/") + segment, [this, find, shop, book](const Call& call) {
        const ManufactureBook::Recipe* recipe = find(call.path[0]);
        if (!recipe)
            return manufactureRefused(404, "Tarkib topilmadi");
        const QString branchId = recipe->body.branchId;
        ContentModelNew content;
        content.id = recipe->id;
        content.branch = {branchId, branch(branchId) ? branch(branchId)->name : QString()};
        const ProductForTradeModel* made = demoProductOf(*shop, branchId, recipe->body.productId);
        content.product = demoProductNew(made, recipe->body.productId);
        content.quantity = recipe->body.quantity;
        content.cost = recipe->body.cost;
        content.costEachOne = recipe->body.costEachOne;
        content.contentPrice = recipe->body.contentPrice;
        content.totalPrice = recipe->body.totalPrice;
        int serial = 0;
        for (const ContentProductDtoList& line : recipe->body.contentProductDtoList) {
            const ProductForTradeModel* used = demoProductOf(*shop, branchId, line.productId);
            ContentProductModelNew item;
            item.id = recipe->id + QStringLiteral("-l%1").arg(++serial);
            item.product = demoProductNew(used, line.productId);
            item.quantity = line.quantity;
            item.totalPrice = line.totalPrice;
            item.byProduct = line.byProduct;
            item.measurementName = used ? std::optional(used->measurementName) : std::nullopt;
            item.productWarehouseAmount = used ? std::optional(used->amount) : std::nullopt;
            content.contentProducts.append(item);
        }
        for (const CostDtoList& cost : recipe->body.costDtoList)
            content.costGetDtoList.append(
                {cost.costTypeId, demoCostTypeName(book->costTypes, cost.costTypeId), cost.sum});
        if (made)
            content.mainMeasurementName = made->measurementName;
        boost::json::object json = content.toJson();
        if (content.mainMeasurementName)
            json["mainMeasurementName"] = boost::json::string_view(content.mainMeasurementName->toStdString());
        return manufactureOk(json);
    });
    serve("GET", QStringLiteral("content/") + segment, [find, listed, shop, book](const Call& call) {
        const ManufactureBook::Recipe* recipe = find(call.path[0]);
        if (!recipe)
            return manufactureRefused(404, "Tarkib topilmadi");
        boost::json::array costs;
        for (const CostDtoList& cost : recipe->body.costDtoList)
            costs.push_back(
                CostGetDtoList{cost.costTypeId, demoCostTypeName(book->costTypes, cost.costTypeId), cost.sum}.toJson());
        boost::json::array lines;
        for (const ContentProductDtoList& line : recipe->body.contentProductDtoList) {
            ContentProductList stored;
            stored.quantity = line.quantity;
            stored.totalPrice = line.totalPrice;
            stored.byProduct = line.byProduct;
            boost::json::object json = stored.toJson();
            if (const ProductForTradeModel* used = demoProductOf(*shop, recipe->body.branchId, line.productId))
                json["product"] = demoProductJson(*used);
            lines.push_back(json);
        }
        return manufactureOk(boost::json::object{
            {"content", listed(*recipe)}, {"costGetDtoList", costs}, {"contentProductList", lines}});
    });
    serve("POST", QStringLiteral("content"), [this, bodyOf](const Call& call) {
        const std::optional<ContentUploadModel> body = bodyOf(call.request);
        if (!body)
            return manufactureRefused(400, "Tarkib to'liq emas");
        const QString id = QStringLiteral("content-%1").arg(m_manufacture->nextId++);
        m_manufacture->recipes.append({id, QDateTime::currentMSecsSinceEpoch(), *body});
        return manufactureOk(nullptr);
    });
    serve("PUT", QStringLiteral("content/") + segment, [find, bodyOf](const Call& call) {
        ManufactureBook::Recipe* recipe = find(call.path[0]);
        const std::optional<ContentUploadModel> body = bodyOf(call.request);
        if (!recipe)
            return manufactureRefused(404, "Tarkib topilmadi");
        if (!body)
            return manufactureRefused(400, "Tarkib to'liq emas");
        recipe->body = *body;
        return manufactureOk(nullptr);
    });
    serve("DELETE", QStringLiteral("content/") + segment, [book](const Call& call) {
        const qsizetype removed = book->recipes.removeIf(
            [&call](const ManufactureBook::Recipe& recipe) { return recipe.id == call.path[0]; });
        return removed ? manufactureOk(nullptr) : manufactureRefused(404, "Tarkib topilmadi");
    });
    installRunRoutes();
}

void DemoServer::installRunRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    ManufactureBook* book = m_manufacture.get();
    const DemoCatalogue* shop = &m_shop;
    serve("POST", QStringLiteral("production"), [this, book](const Call& call) {
        ProductionUploadModel run;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader r(sent, "ProductionUploadModel");
            run.branchId = r.text("branchId");
            run.contentPrice = r.decimal("contentPrice");
            run.cost = r.decimal("cost");
            run.costEachOne = r.boolean("costEachOne");
            run.date = r.text("date");
            run.description = r.text("description");
            run.invalid = r.integer("invalid");
            run.productId = r.text("productId");
            run.productTypePriceId = r.text("productTypePriceId");
            run.selectedSmen = r.text("selectedSmen");
            run.totalPrice = r.decimal("totalPrice");
            run.totalQuantity = r.decimal("totalQuantity");
            const boost::json::object& json = r.object();
            auto lines = [&json](const char* key, QList<ContentProductDtoList>& into) {
                for (const boost::json::value& item : json.at(key).as_array()) {
                    const toolkit::json::Reader line(item, key);
                    ContentProductDtoList read;
                    read.byProduct = line.boolean("byProduct");
                    read.productId = line.text("productId");
                    if (const QString variant = line.text("productTypePriceId"); !variant.isEmpty())
                        read.productTypePriceId = variant;
                    read.quantity = line.decimal("quantity");
                    read.totalPrice = line.decimal("totalPrice");
                    into.append(read);
                }
            };
            lines("contentProductDtoList", run.contentProductDtoList);
            lines("lossContentProductDtoList", run.lossContentProductDtoList);
            for (const boost::json::value& item : json.at("costDtoList").as_array()) {
                const toolkit::json::Reader cost(item, "CostDtoList");
                run.costDtoList.append(CostDtoList{cost.text("costTypeId"), cost.decimal("sum"), std::nullopt});
            }
        } catch (const std::exception&) {
            return manufactureRefused(400, "Ishlab chiqarish to'liq emas");
        }
        if (!branch(run.branchId) || run.productId.isEmpty() || run.date.isEmpty() || run.selectedSmen.isEmpty())
            return manufactureRefused(400, "Ishlab chiqarish to'liq emas");
        // The good units go onto the shelf, the materials come off it and the by-products go on;
        // the products lost with the defective units were among the materials.
        moveStock(run.branchId, run.productId, std::max(0.0, run.totalQuantity - double(run.invalid)),
                  run.productTypePriceId);
        for (const ContentProductDtoList& line : run.contentProductDtoList)
            moveStock(run.branchId, line.productId, line.byProduct ? line.quantity : -line.quantity,
                      line.productTypePriceId.value_or(QString()));
        book->runs.prepend({QStringLiteral("run-%1").arg(book->nextId++), QDateTime::currentMSecsSinceEpoch(), run});
        return manufactureOk(nullptr);
    });
    auto listedRun = [this, shop](const ManufactureBook::Run& stored) {
        ProductionModel run;
        run.id = stored.id;
        run.createdAt = stored.createdAt;
        if (const BranchModel* place = branch(stored.body.branchId))
            run.branch = *place;
        const ProductForTradeModel* made = demoProductOf(*shop, stored.body.branchId, stored.body.productId);
        if (made)
            run.product = demoProductInfo(*made);
        run.date = demoRunDate(stored.body.date);
        run.totalQuantity = stored.body.totalQuantity;
        run.quantity = std::max(0.0, stored.body.totalQuantity - double(stored.body.invalid));
        run.invalid = stored.body.invalid;
        run.totalPrice = stored.body.totalPrice;
        run.contentPrice = stored.body.contentPrice;
        run.cost = stored.body.cost;
        run.costEachOne = stored.body.costEachOne;
        run.done = true;
        run.description = stored.body.description;
        run.status = QStringLiteral("Yakunlandi");
        boost::json::object json = run.toJson();
        if (made)
            json["product"] = demoProductJson(*made);
        return json;
    };
    serve("GET", QStringLiteral("production/by-branch/") + segment, [book, shop, listedRun](const Call& call) {
        const QString name = call.request.queryValue(QStringLiteral("name")).trimmed();
        QList<ManufactureBook::Run> found;
        for (const ManufactureBook::Run& run : book->runs) {
            if (run.body.branchId != call.path[0])
                continue;
            const ProductForTradeModel* made = demoProductOf(*shop, run.body.branchId, run.body.productId);
            if (name.isEmpty() || (made && made->name.contains(name, Qt::CaseInsensitive)))
                found.append(run);
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array list;
        for (const ManufactureBook::Run& run : found.mid(qsizetype(page) * size, size))
            list.push_back(listedRun(run));
        return manufactureOk(boost::json::object{{"totalItems", found.size()},
                                                 {"getAllProduction", list},
                                                 {"totalPages", (found.size() + size - 1) / size},
                                                 {"currentPage", page}});
    });
    serve("GET", QStringLiteral("production/") + segment, [this, book, shop](const Call& call) {
        for (const ManufactureBook::Run& stored : book->runs) {
            if (stored.id != call.path[0])
                continue;
            const QString branchId = stored.body.branchId;
            const ProductForTradeModel* made = demoProductOf(*shop, branchId, stored.body.productId);
            SingleProductionModelNew run;
            ProductionModelNew& production = run.production;
            production.id = stored.id;
            production.branch = {branchId, branch(branchId) ? branch(branchId)->name : QString()};
            production.productId = stored.body.productId;
            production.productName = made ? made->name : QString();
            production.productBarcode = made ? made->barcode : QString();
            production.date = demoRunDate(stored.body.date);
            production.totalQuantity = stored.body.totalQuantity;
            production.quantity = std::max(0.0, stored.body.totalQuantity - double(stored.body.invalid));
            production.invalid = double(stored.body.invalid);
            production.totalPrice = stored.body.totalPrice;
            production.contentPrice = stored.body.contentPrice;
            production.cost = stored.body.cost;
            production.costEachOne = stored.body.costEachOne;
            production.done = true;
            production.description = stored.body.description;
            production.status = QStringLiteral("Yakunlandi");
            for (const CostDtoList& cost : stored.body.costDtoList)
                run.costGetDtoList.append(
                    {cost.costTypeId, demoCostTypeName(book->costTypes, cost.costTypeId), cost.sum});
            auto add = [&](const ContentProductDtoList& line, bool lost) {
                const ProductForTradeModel* used = demoProductOf(*shop, branchId, line.productId);
                ContentProductModelNew item;
                item.id = stored.id + QStringLiteral("-l%1").arg(run.contentProductList.size() + 1);
                item.product = demoProductNew(used, line.productId);
                item.quantity = line.quantity;
                item.totalPrice = line.totalPrice;
                item.byProduct = line.byProduct;
                item.lossProduct = lost;
                item.measurementName = used ? std::optional(used->measurementName) : std::nullopt;
                run.contentProductList.append(item);
            };
            for (const ContentProductDtoList& line : stored.body.contentProductDtoList)
                add(line, false);
            for (const ContentProductDtoList& line : stored.body.lossContentProductDtoList)
                add(line, true);
            return manufactureOk(run.toJson());
        }
        return manufactureRefused(404, "Ishlab chiqarish topilmadi");
    });
    serve("GET", QStringLiteral("user/get-user-by-name/") + segment, [shop](const Call& call) {
        const QString name = call.request.queryValue(QStringLiteral("name")).trimmed();
        boost::json::array content;
        for (const DemoAccount& account : shop->accounts) {
            const QString full = account.user.firstName + QLatin1Char(' ') + account.user.lastName;
            if (!name.isEmpty() && full.contains(name, Qt::CaseInsensitive))
                content.push_back(account.user.toJson());
        }
        return manufactureOk(boost::json::object{{"content", content}});
    });
    installCostCorrectionRoutes(book, shop);
    installWorkflowRoutes(book);
    seedManufacture();
}

// The production requests' workflow: a start status to begin with, the staff positions of the
// demo's accounts and their users as the options, and whatever the program saves; a request
// for bread in the first branch, new requests in the start status, moved as the program asks.
void DemoServer::installWorkflowRoutes(ManufactureBook* book) {
    book->workflow["statuses"] = boost::json::array{boost::json::object{{"id", "status-new"},
                                                                        {"name", "Yangi"},
                                                                        {"color", "#2196F3"},
                                                                        {"start", true},
                                                                        {"final", false},
                                                                        {"orderNumber", 1},
                                                                        {"audiences", boost::json::array{}}}};
    serve("GET", QStringLiteral("v1/production-requests/config"),
          [book](const Call&) { return manufactureOk(book->workflow); });
    serve("PUT", QStringLiteral("v1/production-requests/config"), [book](const Call& call) {
        const boost::json::value sent = call.request.json();
        const boost::json::object* body = sent.if_object();
        if (!body || !body->contains("statuses") || !body->at("statuses").is_array())
            return manufactureRefused(400, "Sozlamalar to'liq emas");
        book->workflow = *body;
        return manufactureOk(nullptr);
    });
    if (const ProductForTradeModel* bread = demoProductNamed(m_shop, m_shop.branches.first().id, QStringLiteral("Non")))
        book->requests.append({{"id", "request-1"},
                               {"statusId", "status-new"},
                               {"branchId", m_shop.branches.first().id.toStdString()},
                               {"productId", bread->productId.toStdString()},
                               {"productName", bread->name.toStdString()},
                               {"barcode", bread->barcode.toStdString()},
                               {"quantity", 40},
                               {"deadline", QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)).toMSecsSinceEpoch()},
                               {"description", "Ertangi buyurtma uchun"},
                               {"items", boost::json::array{}}});
    serve("GET", QStringLiteral("v1/production-requests"), [book](const Call& call) {
        const std::string status = call.request.queryValue(QStringLiteral("statusId")).toStdString();
        const std::string branchId = call.request.queryValue(QStringLiteral("branchId")).toStdString();
        boost::json::array list;
        for (const boost::json::object& request : book->requests) {
            if (request.at("statusId").as_string() == status &&
                (branchId.empty() || request.at("branchId").as_string() == branchId))
                list.push_back(request);
        }
        return manufactureOk(boost::json::object{{"list", list}});
    });
    serve("POST", QStringLiteral("v1/production-requests"), [this, book](const Call& call) {
        const boost::json::value sent = call.request.json();
        const boost::json::object* body = sent.if_object();
        const boost::json::value* items = body ? body->if_contains("items") : nullptr;
        const boost::json::value* branchId = body ? body->if_contains("branchId") : nullptr;
        if (!items || !items->is_array() || items->as_array().empty() || !branchId || !branchId->is_string() ||
            !branch(QString::fromStdString(std::string(branchId->as_string()))))
            return manufactureRefused(400, "Zayavka to'liq emas");
        const QString place = QString::fromStdString(std::string(branchId->as_string()));
        boost::json::array lines;
        for (const boost::json::value& item : items->as_array()) {
            const boost::json::object* line = item.if_object();
            const boost::json::value* productId = line ? line->if_contains("productId") : nullptr;
            const boost::json::value* quantity = line ? line->if_contains("quantity") : nullptr;
            if (!productId || !productId->is_string() || !quantity || !quantity->is_number())
                return manufactureRefused(400, "Mahsulot noto'g'ri");
            const ProductForTradeModel* product =
                demoProductOf(m_shop, place, QString::fromStdString(std::string(productId->as_string())));
            lines.push_back(boost::json::object{{"productId", *productId},
                                                {"productName", product ? product->name.toStdString() : std::string()},
                                                {"quantity", *quantity}});
        }
        std::string start;
        for (const boost::json::value& status : book->workflow.at("statuses").as_array()) {
            const boost::json::object& entry = status.as_object();
            if (start.empty() || (entry.contains("start") && entry.at("start").is_bool() && entry.at("start").as_bool()))
                start = entry.at("id").is_string() ? std::string(entry.at("id").as_string()) : start;
        }
        boost::json::object request{{"id", QStringLiteral("request-%1").arg(book->nextId++).toStdString()},
                                    {"statusId", start},
                                    {"branchId", place.toStdString()},
                                    {"quantity", 0},
                                    {"deadline", body->contains("deadline") ? body->at("deadline") : nullptr},
                                    {"description", body->contains("description") ? body->at("description") : nullptr},
                                    {"items", lines}};
        if (lines.size() == 1) {
            request["productId"] = lines[0].at("productId");
            request["productName"] = lines[0].at("productName");
            request["quantity"] = lines[0].at("quantity");
            request["items"] = boost::json::array{};
        }
        book->requests.prepend(request);
        return manufactureOk(nullptr);
    });
    serve("PUT", QStringLiteral("v1/production-requests/([^/]+)/transition"), [book](const Call& call) {
        const boost::json::value sent = call.request.json();
        const boost::json::object* body = sent.if_object();
        const boost::json::value* target = body ? body->if_contains("targetStatusId") : nullptr;
        if (!target || !target->is_string())
            return manufactureRefused(400, "Status ko'rsatilmagan");
        bool known = false;
        for (const boost::json::value& status : book->workflow.at("statuses").as_array())
            known = known || status.as_object().at("id") == *target;
        if (!known)
            return manufactureRefused(400, "Bunday status yo'q");
        for (boost::json::object& request : book->requests) {
            if (request.at("id").as_string() != call.path[0].toStdString())
                continue;
            request["statusId"] = *target;
            if (body->contains("comment") && body->at("comment").is_string())
                request["rejectionReason"] = body->at("comment");
            return manufactureOk(nullptr);
        }
        return manufactureRefused(404, "Zayavka topilmadi");
    });
    serve("GET", QStringLiteral("v1/production-requests/config-options"), [this](const Call&) {
        boost::json::array roles;
        boost::json::array users;
        QStringList seen;
        for (const DemoAccount& account : m_shop.accounts) {
            const QStringList codes = account.user.role.permissions;
            const QString role = codes.isEmpty() ? QStringLiteral("OWNER") : codes.first();
            if (!seen.contains(role)) {
                seen.append(role);
                roles.push_back(boost::json::object{{"id", role.toStdString()}, {"name", role.toStdString()}});
            }
            users.push_back(boost::json::object{{"id", account.user.id.toStdString()},
                                                {"firstName", account.user.firstName.toStdString()},
                                                {"lastName", account.user.lastName.toStdString()},
                                                {"username", account.login.toStdString()},
                                                {"roleId", role.toStdString()}});
        }
        return manufactureOk(boost::json::object{{"roles", roles}, {"users", users}});
    });
}

// The cost correction of a period: the planned amount of each cost type is what the runs of
// the period booked for it, the outputs are those runs; a correction spreads the difference
// over the runs by their raw-material cost, as the server does.
void DemoServer::installCostCorrectionRoutes(ManufactureBook* book, const DemoCatalogue* shop) {
    auto runsOf = [book](const std::optional<QString>& branchId, const QDateTime& start, const QDateTime& end) {
        QList<ManufactureBook::Run*> found;
        for (ManufactureBook::Run& run : book->runs) {
            const QDateTime made = QDateTime::fromMSecsSinceEpoch(run.createdAt);
            if ((!branchId || run.body.branchId == *branchId) && made >= start && made <= end)
                found.append(&run);
        }
        return found;
    };
    auto periodOf = [](const QString& start, const QString& end) {
        return std::pair(QDateTime::fromString(start, Qt::ISODateWithMs), QDateTime::fromString(end, Qt::ISODateWithMs));
    };
    auto plannedOf = [](const QList<ManufactureBook::Run*>& runs) {
        QList<std::pair<QString, double>> planned;
        for (const ManufactureBook::Run* run : runs) {
            for (const CostDtoList& cost : run->body.costDtoList) {
                auto known = std::find_if(planned.begin(), planned.end(),
                                          [&cost](const auto& entry) { return entry.first == cost.costTypeId; });
                if (known == planned.end())
                    planned.append({cost.costTypeId, cost.sum});
                else
                    known->second += cost.sum;
            }
        }
        return planned;
    };
    serve("GET", QStringLiteral("production-cost-corrections/preview"), [book, shop, runsOf, periodOf, plannedOf](const Call& call) {
        const QString branchText = call.request.queryValue(QStringLiteral("branchId"));
        const std::optional<QString> branchId = branchText.isEmpty() ? std::nullopt : std::optional<QString>(branchText);
        const auto [start, end] = periodOf(call.request.queryValue(QStringLiteral("startDate")),
                                           call.request.queryValue(QStringLiteral("endDate")));
        const QList<ManufactureBook::Run*> runs = runsOf(branchId, start, end);
        boost::json::array categories;
        for (const auto& [costTypeId, amount] : plannedOf(runs)) {
            QString name = QStringLiteral("Xarajat");
            for (const GetLessProduct& type : book->costTypes) {
                if (type.id == costTypeId)
                    name = type.name;
            }
            categories.push_back(boost::json::object{{"id", costTypeId.toStdString()},
                                                     {"name", name.toStdString()},
                                                     {"plannedAmount", amount},
                                                     {"costTypeIds", boost::json::array{costTypeId.toStdString()}}});
        }
        boost::json::array outputs;
        for (const ManufactureBook::Run* run : runs) {
            const ProductForTradeModel* made = demoProductOf(*shop, run->body.branchId, run->body.productId);
            outputs.push_back(boost::json::object{{"name", made ? made->name.toStdString() : std::string("Mahsulot")},
                                                  {"quantity", run->body.totalQuantity},
                                                  {"materialBase", run->body.contentPrice},
                                                  {"currentCost", run->body.totalPrice}});
        }
        return manufactureOk(boost::json::object{{"categories", categories}, {"outputs", outputs}});
    });
    serve("POST", QStringLiteral("production-cost-corrections"), [runsOf, periodOf, plannedOf](const Call& call) {
        const boost::json::value sent = call.request.json();
        const boost::json::object* body = sent.if_object();
        if (!body || !body->contains("costs") || !body->at("costs").is_array())
            return manufactureRefused(400, "Korreksiya to'liq emas");
        const boost::json::value& branch = body->at("branchId");
        const std::optional<QString> branchId =
            branch.is_string() ? std::optional<QString>(QString::fromUtf8(branch.as_string().c_str())) : std::nullopt;
        const auto [start, end] = periodOf(QString::fromUtf8(body->at("periodStart").as_string().c_str()),
                                           QString::fromUtf8(body->at("periodEnd").as_string().c_str()));
        const QList<ManufactureBook::Run*> runs = runsOf(branchId, start, end);
        double planned = 0.0;
        for (const auto& entry : plannedOf(runs))
            planned += entry.second;
        double actual = 0.0;
        for (const boost::json::value& cost : body->at("costs").as_array())
            actual += cost.at("actualAmount").to_number<double>();
        double base = 0.0;
        for (const ManufactureBook::Run* run : runs)
            base += run->body.contentPrice;
        if (base <= 0.0)
            return manufactureRefused(400, "Tanlangan davrda ishlab chiqarish yo'q");
        for (ManufactureBook::Run* run : runs) {
            const double share = (actual - planned) * run->body.contentPrice / base;
            run->body.totalPrice += share;
        }
        return manufactureOk(nullptr);
    });
}

// A recipe of bread in the first branch and one run of it, so the lists are not empty.
void DemoServer::seedManufacture() {
    if (m_shop.branches.isEmpty())
        return;
    const QString branchId = m_shop.branches.first().id;
    const ProductForTradeModel* bread = demoProductNamed(m_shop, branchId, QStringLiteral("Non"));
    const ProductForTradeModel* flour = demoProductNamed(m_shop, branchId, QStringLiteral("Un"));
    const ProductForTradeModel* sugar = demoProductNamed(m_shop, branchId, QStringLiteral("Shakar"));
    if (!bread || !flour || !sugar)
        return;
    ContentUploadModel recipe;
    recipe.branchId = branchId;
    recipe.productId = bread->productId;
    recipe.quantity = 50;
    for (const auto& [used, quantity] : {std::pair{flour, 10.0}, std::pair{sugar, 1.0}}) {
        ContentProductDtoList line;
        line.productId = used->productId;
        line.quantity = quantity;
        line.totalPrice = used->buyPrice * quantity;
        recipe.contentProductDtoList.append(line);
    }
    QString gas;
    for (const GetLessProduct& costType : m_manufacture->costTypes) {
        if (costType.branchId == branchId && gas.isEmpty())
            gas = costType.id.value_or(QString());
    }
    recipe.costDtoList = {CostDtoList{gas, 15000, std::nullopt}};
    recipe.cost = 15000;
    recipe.contentPrice = flour->buyPrice * 10 + sugar->buyPrice;
    recipe.totalPrice = recipe.contentPrice + recipe.cost;
    m_manufacture->recipes.append(
        {QStringLiteral("content-%1").arg(m_manufacture->nextId++), QDateTime::currentMSecsSinceEpoch(), recipe});

    ProductionUploadModel run;
    run.branchId = branchId;
    run.productId = bread->productId;
    run.contentProductDtoList = recipe.contentProductDtoList;
    run.costDtoList = recipe.costDtoList;
    run.contentPrice = recipe.contentPrice;
    run.cost = recipe.cost;
    run.totalPrice = recipe.totalPrice;
    run.totalQuantity = 50;
    run.invalid = 2;
    run.selectedSmen = QStringLiteral("DEN");
    run.description = QStringLiteral("Ertalabki partiya");
    run.date = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    m_manufacture->runs.prepend(
        {QStringLiteral("run-%1").arg(m_manufacture->nextId++), QDateTime::currentMSecsSinceEpoch(), run});
}

}  // namespace kavsar::demo
