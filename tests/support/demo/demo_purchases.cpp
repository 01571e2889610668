// The demo shop's purchases: three suppliers with their debts, the goods statuses, the
// purchase expense categories, a few purchases of the last days, and each supplier's
// history. A saved purchase is kept with its lines, moves its supplier's debt by what was
// left unpaid and joins the supplier's history, so it shows in the list at once. The goods
// of a received purchase are on its branch's shelf for as long as it stays received.

#include "demo_server.h"

#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/records/purchase/purchase_view_model.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

struct DemoServer::PurchaseBook {
    struct Stored {
        PurchaseModel purchase;
        QList<PurchaseProductsDto> lines;
        // Every payment made with it, each out of its pay method's desk.
        QList<PaymentPurchaseDto> payments;
        // Its extra costs (delivery, loading, ...), each paid out of its pay method's desk.
        QList<PurchaseOutlayDto> costs;
    };
    // The returns to suppliers as booked, oldest first.
    struct Returned {
        qint64 date = 0;
        double quantity = 0;
        double sum = 0;
    };
    QList<Returned> returned;
    // The repayments of suppliers' debts as booked, oldest first, in som (dollars at the rate
    // they were paid at).
    struct Repaid {
        QString supplierId;
        QString branchId;
        qint64 date = 0;
        double som = 0;
    };
    QList<Repaid> repaid;
    QList<SupplierModel> suppliers;
    QList<PaymentStatusModel> goodsStatuses;
    QList<std::pair<QString, QString>> categories;       // id, name
    QList<Stored> purchases;                             // newest first
    QHash<QString, QList<boost::json::object>> history;  // by supplier id, newest first
    QHash<QString, double> debtDollar;                   // by supplier id
    QHash<QString, QString> partnerBranch;               // by supplier id: the branch taking orders
    QList<boost::json::object> parserJobs;               // newest first
    int nextId = 1;

    QString newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(nextId++); }
    SupplierModel* supplier(const QString& id) {
        for (SupplierModel& s : suppliers) {
            if (s.id == id)
                return &s;
        }
        return nullptr;
    }
    Stored* stored(const QString& id) {
        for (Stored& s : purchases) {
            if (s.purchase.id == id)
                return &s;
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;

double purchaseMoney(double value) {
    return std::round(value * 100.0) / 100.0;
}

// The goods status under which the goods are in the branch.
bool purchaseGoodsReceived(const PurchaseModel& purchase) {
    return purchase.purchaseStatus.status == QStringLiteral("QABUL_QILINDI");
}

FakeResponse purchaseOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse purchaseRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

template <typename T>
boost::json::array purchaseArray(const QList<T>& records) {
    boost::json::array array;
    for (const T& record : records)
        array.push_back(record.toJson());
    return array;
}

qint64 purchaseDaysAgo(int days, int hour) {
    return QDateTime(QDate::currentDate().addDays(-days), QTime(hour, 0)).toMSecsSinceEpoch();
}

boost::json::object storedLineJson(const PurchaseProductsDto& line, const QString& lineId) {
    boost::json::object product{{"id", toolkit::json::toJsonString(line.productId)},
                                {"name", toolkit::json::toJsonString(line.productName)},
                                {"barcode", toolkit::json::toJsonString(line.barcode)},
                                {"measurementName", toolkit::json::toJsonString(line.measurementName)},
                                {"quantity", line.amount}};
    return {{"id", toolkit::json::toJsonString(lineId)},
            {"product", product},
            {"purchasedQuantity", line.purchasedQuantity},
            {"buyPrice", line.buyPrice},
            {"salePrice", line.salePrice},
            {"totalSum", line.totalSum},
            {"buyPriceDollar", line.buyPriceDollar},
            {"salePriceDollar", line.salePriceDollar},
            {"buyPriceDollarCheck", line.isBuyPriceDollar},
            {"salePriceDollarCheck", line.isSalePriceDollar}};
}

// The detail view's line of a stored line.
PurchaseProductGetDtoList viewLineOf(const PurchaseProductsDto& line) {
    PurchaseProductGetDtoList view;
    view.productId = line.productId;
    view.productTypePriceId = line.productTypePriceId;
    view.name = line.productName;
    view.measurement = line.measurementName;
    view.quantity = line.purchasedQuantity;
    view.buyPrice = line.buyPrice;
    view.salePrice = line.salePrice;
    view.totalSum = line.totalSum;
    view.buyPriceDollar = line.buyPriceDollar;
    view.salePriceDollar = line.salePriceDollar;
    view.buyPriceDollarCheck = line.isBuyPriceDollar;
    view.salePriceDollarCheck = line.isSalePriceDollar;
    return view;
}

// A one-page PDF document naming the purchase, for the detail dialog's "Chop etish".
QByteArray purchasePdfOf(const PurchaseModel& purchase) {
    // Ids are the demo's own (letters, digits and "-"), so they need no escaping here.
    return onePagePdf("Xarid " + purchase.id.toLatin1() + " " + QByteArray::number(purchase.totalSum, 'f', 2));
}

// The value of a plain field of a multipart form.
QString purchaseFormField(const QByteArray& body, const QByteArray& name) {
    const QByteArray marker = "name=\"" + name + "\"\r\n\r\n";
    const qsizetype start = body.indexOf(marker);
    if (start < 0)
        return QString();
    const qsizetype from = start + marker.size();
    return QString::fromUtf8(body.mid(from, body.indexOf("\r\n", from) - from));
}

boost::json::object visionCandidateOf(const ProductForTradeModel& product, double score) {
    return {{"productId", toolkit::json::toJsonString(product.productId)},
            {"name", toolkit::json::toJsonString(product.name)},
            {"barcode", toolkit::json::toJsonString(product.barcode)},
            {"buyPrice", product.buyPrice},
            {"buyPriceDollar", product.buyPriceDollar},
            {"buyDollar", product.buyDollar},
            {"salePrice", product.salePrice},
            {"salePriceDollar", product.salePriceDollar},
            {"saleDollar", product.saleDollar},
            {"amount", product.amount},
            {"score", score}};
}

}  // namespace

void DemoServer::installPurchaseRoutes() {
    m_purchases = std::make_shared<PurchaseBook>();
    PurchaseBook& book = *m_purchases;
    const struct {
        const char* name;
        const char* phone;
        double debt;
    } suppliers[] = {{"Olmazor ulgurji savdo", "+998901112233", 2400000},
                     {"Sharq oziq-ovqat", "+998935556677", 0},
                     {"Toshkent qadoqlash", "+998977778899", -150000}};
    for (const auto& entry : suppliers) {
        SupplierModel supplier;
        supplier.id = book.newId("supplier");
        supplier.name = QString::fromUtf8(entry.name);
        supplier.phoneNumber = QString::fromUtf8(entry.phone);
        supplier.debt = entry.debt;
        supplier.createdAt = purchaseDaysAgo(60, 10);
        book.suppliers.append(supplier);
    }
    book.goodsStatuses = {{QStringLiteral("gs-received"), QStringLiteral("QABUL_QILINDI")},
                          {QStringLiteral("gs-on-the-way"), QStringLiteral("YOLDA")}};
    book.categories = {{QStringLiteral("pc-delivery"), QStringLiteral("Yetkazib berish")},
                       {QStringLiteral("pc-loading"), QStringLiteral("Yuklash-tushirish")}};

    // A purchase of the last days per branch, so the list is not empty at first.
    for (int i = 0; i < m_shop.branches.size() && i < 2; ++i) {
        const BranchModel& branch = m_shop.branches[i];
        const QList<ProductForTradeModel> products = m_shop.products.value(branch.id);
        PurchaseBook::Stored stored;
        PurchaseModel& purchase = stored.purchase;
        purchase.id = book.newId("purchase");
        purchase.invoice = purchase.id.toUpper();
        purchase.supplier = book.suppliers[i];
        purchase.branch = branch;
        purchase.seller = {m_shop.accounts.value(0).user.id, m_shop.accounts.value(0).user.username};
        purchase.purchaseStatus = book.goodsStatuses[0];
        purchase.paymentStatus = m_shop.payStatuses.value(0);
        purchase.date = purchaseDaysAgo(i + 1, 11);
        purchase.createdAt = purchase.date;
        purchase.description = QStringLiteral("Haftalik yuk");
        for (int n = 0; n < 3 && n < products.size(); ++n) {
            PurchaseProductsDto line;
            line.productId = products[n].productId;
            line.productName = products[n].name;
            line.barcode = products[n].barcode;
            line.measurementName = products[n].measurementName;
            line.buyPrice = products[n].buyPrice;
            line.salePrice = products[n].salePrice;
            line.purchasedQuantity = 10 + n * 5;
            // The first branch's last line was bought in dollars, as imported goods are: its
            // price was typed in dollars and cents.
            if (i == 0 && n == 2 && products[n].buyPriceDollar > 0) {
                line.isBuyPriceDollar = true;
                line.buyPriceDollar = std::round(products[n].buyPriceDollar * 100.0) / 100.0;
            }
            line.totalSum = purchaseMoney(line.buyPrice * line.purchasedQuantity);
            purchase.totalSum += line.totalSum;
            stored.lines.append(line);
        }
        purchase.paidSum = purchase.totalSum;
        book.purchases.append(stored);
        // Paid in full when it was made, so the supplier's debt did not move.
        boost::json::array historyLines;
        for (const PurchaseProductsDto& line : stored.lines) {
            historyLines.push_back({{"id", toolkit::json::toJsonString(line.productId)},
                                    {"name", toolkit::json::toJsonString(line.productName)},
                                    {"barcode", toolkit::json::toJsonString(line.barcode)},
                                    {"photo", nullptr},
                                    {"measurement", {{"name", toolkit::json::toJsonString(line.measurementName)}}},
                                    {"purchasedQuantity", line.purchasedQuantity},
                                    {"buyPrice", line.buyPrice}});
        }
        const double debt = purchase.supplier.debt;
        book.history[purchase.supplier.id].append(
            boost::json::object{{"isDollar", false},
                                {"paidSum", purchase.paidSum},
                                {"paidSumDollar", 0.0},
                                {"oldDebt", debt},
                                {"newDebt", debt},
                                {"paymentMethodType", toolkit::json::toJsonString(m_shop.payMethods.value(0).type)},
                                {"purchase",
                                 {{"id", toolkit::json::toJsonString(purchase.id)},
                                  {"invoice", toolkit::json::toJsonString(purchase.invoice)},
                                  {"totalSum", purchase.totalSum},
                                  {"paidSum", purchase.paidSum},
                                  {"debtSum", 0.0},
                                  {"deliveryPrice", 0.0},
                                  {"description", toolkit::json::toJsonString(purchase.description)},
                                  {"payStatus", "TOLANGAN"},
                                  {"isEdited", false},
                                  {"editHistory", boost::json::array{}},
                                  {"supplierId", toolkit::json::toJsonString(purchase.supplier.id)},
                                  {"date", purchase.date}}},
                                {"createdAt", purchase.createdAt},
                                {"products", historyLines},
                                {"description", ""}});
    }

    serve("GET", QStringLiteral("supplier/get-by-business/([^/]+)"),
          [&book](const Call&) { return purchaseOk(purchaseArray(book.suppliers)); });
    serve("GET", QStringLiteral("exchange/status/getAllStatus"),
          [&book](const Call&) { return purchaseOk(purchaseArray(book.goodsStatuses)); });
    serve("GET", QStringLiteral("purchase-outlay-category/get-all-by-business-id/([^/]+)"), [&book](const Call&) {
        boost::json::array array;
        for (const auto& [id, name] : book.categories)
            array.push_back({{"id", toolkit::json::toJsonString(id)}, {"name", toolkit::json::toJsonString(name)}});
        return purchaseOk(array);
    });
    auto categoryName = [](const Call& call) -> QString {
        try {
            const boost::json::value sent = call.request.json();
            return toolkit::json::Reader(sent, "category").text("name").trimmed();
        } catch (const std::exception&) {
            return QString();
        }
    };
    serve("POST", QStringLiteral("purchase-outlay-category/create"), [&book, categoryName](const Call& call) {
        const QString name = categoryName(call);
        if (name.isEmpty())
            return purchaseRefused(400, "Nomi ko'rsatilmagan");
        book.categories.append({book.newId("pc"), name});
        return purchaseOk(nullptr);
    });
    serve("PUT", QStringLiteral("purchase-outlay-category/edit/([^/]+)"), [&book, categoryName](const Call& call) {
        const QString name = categoryName(call);
        for (auto& [id, stored] : book.categories) {
            if (id == call.path[0] && !name.isEmpty()) {
                stored = name;
                return purchaseOk(nullptr);
            }
        }
        return purchaseRefused(404, "Kategoriya topilmadi");
    });
    serve("DELETE", QStringLiteral("purchase-outlay-category/delete/([^/]+)"), [&book](const Call& call) {
        const qsizetype removed =
            book.categories.removeIf([&call](const std::pair<QString, QString>& c) { return c.first == call.path[0]; });
        return removed ? purchaseOk(nullptr) : purchaseRefused(404, "Kategoriya topilmadi");
    });
    serve("GET", QStringLiteral("user/get-by-business/([^/]+)"), [this](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts)
            users.push_back(account.user.toJson());
        return purchaseOk(users);
    });
    serve("GET", QStringLiteral("user/get-by-branchId/([^/]+)"), [this](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts)
            users.push_back(account.user.toJson());
        return purchaseOk(users);
    });

    auto listOf = [&book](const Call& call, const QString& branchId) {
        const QString supplierId = call.request.queryValue(QStringLiteral("supplierId"));
        const QString userId = call.request.queryValue(QStringLiteral("userId"));
        const QDate day =
            QDate::fromString(call.request.queryValue(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        QList<PurchaseModel> found;
        for (const PurchaseBook::Stored& stored : book.purchases) {
            const PurchaseModel& p = stored.purchase;
            if ((!branchId.isEmpty() && p.branch.id != branchId) ||
                (!supplierId.isEmpty() && p.supplier.id != supplierId) ||
                (!userId.isEmpty() && p.seller.id != userId) ||
                (day.isValid() && QDateTime::fromMSecsSinceEpoch(p.date).date() != day))
                continue;
            found.append(p);
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        PurchaseModelPageable pageable;
        pageable.totalItem = found.size();
        pageable.totalPage = (found.size() + size - 1) / size;
        pageable.currentPage = page;
        pageable.list = found.mid(qsizetype(page) * size, size);
        return purchaseOk(pageable.toJson());
    };
    serve("GET", QStringLiteral("purchase/get-by-branch/([^/]+)"),
          [listOf](const Call& call) { return listOf(call, call.path[0]); });
    serve("GET", QStringLiteral("purchase/get-by-business/([^/]+)"),
          [listOf](const Call& call) { return listOf(call, QString()); });

    // A received purchase's goods go onto its branch's shelf (`sign` 1) or come off it (-1).
    auto shelveGoods = [this](const PurchaseBook::Stored& stored, double sign) {
        if (!purchaseGoodsReceived(stored.purchase))
            return;
        for (const PurchaseProductsDto& line : stored.lines)
            moveStock(stored.purchase.branch.id, line.productId, sign * line.purchasedQuantity,
                      line.productTypePriceId.value_or(QString()));
    };
    // A purchase's payments leave their desks in the currency they were paid in (`sign` -1),
    // or come back when the purchase is deleted (+1), as an expense's money does.
    auto payFromDesks = [this](const PurchaseModel& purchase, const QList<PaymentPurchaseDto>& payments, double sign) {
        for (const PaymentPurchaseDto& payment : payments) {
            if (!payMethod(payment.paymentMethodId))
                continue;
            this->book({0, purchase.branch.id, payment.paymentMethodId, payment.isDollar,
                        sign * (payment.isDollar ? payment.paidSumDollar : payment.paidSum), 0,
                        QStringLiteral("Xarid %1: %2").arg(purchase.invoice, purchase.supplier.name),
                        QStringLiteral("PURCHASE")});
        }
    };
    // Its extra costs leave their desks too, each in its own currency.
    auto payCostsFromDesks = [this](const PurchaseModel& purchase, const QList<PurchaseOutlayDto>& costs, double sign) {
        for (const PurchaseOutlayDto& cost : costs) {
            const QString method = cost.payMethodId.value_or(QString());
            if (!payMethod(method))
                continue;
            this->book({0, purchase.branch.id, method, cost.isDollar, sign * cost.totalPrice, 0,
                        QStringLiteral("Xarid %1 xarajati: %2").arg(purchase.invoice, cost.categoryName),
                        QStringLiteral("PURCHASE")});
        }
    };
    // Stores a sent purchase under `id`; the supplier's debt moves by the change of what is
    // left unpaid, and the supplier's history gets the entry. A changed purchase first takes
    // back the goods it had put on the shelf, so a receipt counts once whatever is re-saved,
    // and lines changed or removed after it count as they stand now.
    auto store = [this, &book, shelveGoods, payFromDesks, payCostsFromDesks](const Call& call,
                                                                             const QString& id) -> FakeResponse {
        PurchaseUploadModel upload;
        try {
            upload = PurchaseUploadModel::fromJson(call.request.json());
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        SupplierModel* supplier = book.supplier(upload.supplerId);
        const BranchModel* branchOf = branch(upload.branchId);
        if (!supplier || !branchOf || upload.purchaseProductsDto.isEmpty())
            return purchaseRefused(400, "Taminotchi, filial yoki mahsulotlar ko'rsatilmagan");
        PurchaseBook::Stored* existing = book.stored(id);
        const double oldDebtOfPurchase = existing ? existing->purchase.debtSum : 0.0;
        PurchaseBook::Stored stored;
        PurchaseModel& p = stored.purchase;
        p.id = id;
        // The invoice number is the server's, given once when the purchase is made.
        p.invoice = existing ? existing->purchase.invoice : id.toUpper();
        p.createdAt = existing ? existing->purchase.createdAt : QDateTime::currentMSecsSinceEpoch();
        p.date = upload.date;
        p.supplier = *supplier;
        p.branch = *branchOf;
        p.seller = {call.user.id, call.user.username};
        p.description = upload.description;
        p.totalSum = upload.totalSum;
        // The editor opens a stored purchase without its payments: what it sends is paid on top.
        p.paidSum = purchaseMoney((existing ? existing->purchase.paidSum : 0.0) + upload.paidSum);
        p.debtSum = purchaseMoney(p.totalSum - p.paidSum);
        for (const PaymentStatusModel& status : book.goodsStatuses) {
            if (status.id == upload.purchaseStatusId)
                p.purchaseStatus = status;
        }
        p.paymentStatus = payStatusOf(p.paidSum, p.debtSum);
        stored.lines = upload.purchaseProductsDto;
        stored.payments = (existing ? existing->payments : QList<PaymentPurchaseDto>{}) + upload.paymentPurchaseDtoList;
        payFromDesks(p, upload.paymentPurchaseDtoList, -1.0);
        // The editor opens a stored purchase without its extra costs as well: they are new.
        stored.costs = (existing ? existing->costs : QList<PurchaseOutlayDto>{}) + upload.purchaseOutlayDtoList;
        payCostsFromDesks(p, upload.purchaseOutlayDtoList, -1.0);
        const double oldDebt = supplier->debt;
        supplier->debt = purchaseMoney(supplier->debt + p.debtSum - oldDebtOfPurchase);
        p.supplier.debt = supplier->debt;
        if (existing)
            shelveGoods(*existing, -1.0);
        shelveGoods(stored, 1.0);
        if (existing)
            *existing = stored;
        else
            book.purchases.prepend(stored);

        boost::json::array products;
        for (const PurchaseProductsDto& line : stored.lines) {
            products.push_back({{"id", toolkit::json::toJsonString(line.productId)},
                                {"name", toolkit::json::toJsonString(line.productName)},
                                {"barcode", toolkit::json::toJsonString(line.barcode)},
                                {"photo", nullptr},
                                {"measurement", {{"name", toolkit::json::toJsonString(line.measurementName)}}},
                                {"purchasedQuantity", line.purchasedQuantity},
                                {"buyPrice", line.buyPrice}});
        }
        const QString method =
            upload.paymentPurchaseDtoList.isEmpty() ? QString() : upload.paymentPurchaseDtoList.first().paymentMethodId;
        QString methodType;
        for (const PayMethodModel& m : m_shop.payMethods) {
            if (m.id == method)
                methodType = m.type;
        }
        boost::json::object entry{{"isDollar", false},
                                  {"paidSum", upload.paidSum},
                                  {"paidSumDollar", upload.paidSumDollar},
                                  {"oldDebt", oldDebt},
                                  {"newDebt", supplier->debt},
                                  {"paymentMethodType", toolkit::json::toJsonString(methodType)},
                                  {"purchase",
                                   {{"id", toolkit::json::toJsonString(id)},
                                    {"invoice", toolkit::json::toJsonString(p.invoice)},
                                    {"totalSum", p.totalSum},
                                    {"paidSum", p.paidSum},
                                    {"debtSum", p.debtSum},
                                    {"deliveryPrice", upload.deliveryPrice},
                                    {"description", toolkit::json::toJsonString(p.description)},
                                    {"payStatus", toolkit::json::toJsonString(p.paymentStatus.status)},
                                    {"isEdited", existing != nullptr},
                                    {"editHistory", boost::json::array{}},
                                    {"supplierId", toolkit::json::toJsonString(supplier->id)},
                                    {"date", p.date}}},
                                  {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                                  {"products", products},
                                  {"description", toolkit::json::toJsonString(p.description)}};
        book.history[supplier->id].prepend(entry);
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"success", true}, {"id", toolkit::json::toJsonString(id)}}));
    };
    serve("POST", QStringLiteral("purchase"),
          [store, &book](const Call& call) { return store(call, book.newId("purchase")); });
    serve("PUT", QStringLiteral("purchase/([^/]+)"), [store, &book](const Call& call) {
        if (!book.stored(call.path[0]))
            return purchaseRefused(404, "Xarid topilmadi");
        return store(call, call.path[0]);
    });
    serve("GET", QStringLiteral("purchase/([^/]+)"), [&book](const Call& call) {
        const PurchaseBook::Stored* stored = book.stored(call.path[0]);
        if (!stored)
            return purchaseRefused(404, "Xarid topilmadi");
        boost::json::array lines;
        int n = 0;
        for (const PurchaseProductsDto& line : stored->lines)
            lines.push_back(storedLineJson(line, stored->purchase.id + QStringLiteral("-line-%1").arg(++n)));
        return purchaseOk(boost::json::object{{"purchase", stored->purchase.toJson()}, {"purchaseProductList", lines}});
    });
    // A deleted purchase takes back its goods, its payments and what it left owed.
    serve("DELETE", QStringLiteral("purchase/([^/]+)"),
          [&book, shelveGoods, payFromDesks, payCostsFromDesks](const Call& call) {
              const PurchaseBook::Stored* stored = book.stored(call.path[0]);
              if (!stored)
                  return purchaseRefused(404, "Xarid topilmadi");
              shelveGoods(*stored, -1.0);
              payFromDesks(stored->purchase, stored->payments, 1.0);
              payCostsFromDesks(stored->purchase, stored->costs, 1.0);
              if (SupplierModel* supplier = book.supplier(stored->purchase.supplier.id))
                  supplier->debt = purchaseMoney(supplier->debt - stored->purchase.debtSum);
              book.purchases.removeIf(
                  [&call](const PurchaseBook::Stored& kept) { return kept.purchase.id == call.path[0]; });
              return purchaseOk(nullptr);
          });
    serve("GET", QStringLiteral("purchase/view/([^/]+)"), [&book](const Call& call) {
        const PurchaseBook::Stored* stored = book.stored(call.path[0]);
        if (!stored)
            return purchaseRefused(404, "Xarid topilmadi");
        PurchaseViewModel view;
        view.purchase = stored->purchase;
        for (const PurchaseProductsDto& line : stored->lines)
            view.purchaseProductGetDtoList.append(viewLineOf(line));
        return purchaseOk(view.toJson());
    });
    serve("GET", QStringLiteral("purchase/([^/]+)/pdf"), [&book](const Call& call) {
        const PurchaseBook::Stored* stored = book.stored(call.path[0]);
        if (!stored)
            return purchaseRefused(404, "Xarid topilmadi");
        return FakeResponse::text(200, purchasePdfOf(stored->purchase), "application/pdf");
    });
    // Every purchased line of the business, newest purchase first, narrowed like the server.
    serve("GET", QStringLiteral("purchase-report/purchased-products"), [&book](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString supplierId = call.request.queryValue(QStringLiteral("supplierId"));
        const QString search = call.request.queryValue(QStringLiteral("search")).trimmed();
        const QDate from =
            QDate::fromString(call.request.queryValue(QStringLiteral("startDate")), QStringLiteral("yyyy-MM-dd"));
        boost::json::array rows;
        for (const PurchaseBook::Stored& stored : book.purchases) {
            const PurchaseModel& p = stored.purchase;
            if ((!branchId.isEmpty() && p.branch.id != branchId) ||
                (!supplierId.isEmpty() && p.supplier.id != supplierId) ||
                (from.isValid() && QDateTime::fromMSecsSinceEpoch(p.date).date() < from))
                continue;
            for (const PurchaseProductsDto& line : stored.lines) {
                if (!search.isEmpty() && !line.productName.contains(search, Qt::CaseInsensitive) &&
                    !line.barcode.contains(search))
                    continue;
                rows.push_back({{"invoiceNumber", toolkit::json::toJsonString(p.invoice)},
                                {"branchName", toolkit::json::toJsonString(p.branch.name)},
                                {"supplierName", toolkit::json::toJsonString(p.supplier.name)},
                                {"productName", toolkit::json::toJsonString(line.productName)},
                                {"barcode", toolkit::json::toJsonString(line.barcode)},
                                {"quantity", line.purchasedQuantity},
                                {"measurementName", toolkit::json::toJsonString(line.measurementName)},
                                {"buyPrice", line.buyPrice},
                                {"salePrice", line.salePrice},
                                {"buyPriceDollar", line.buyPriceDollar},
                                {"salePriceDollar", line.salePriceDollar},
                                {"buyPriceDollarCheck", line.isBuyPriceDollar},
                                {"salePriceDollarCheck", line.isSalePriceDollar},
                                {"date", p.date},
                                {"purchaseId", toolkit::json::toJsonString(p.id)}});
            }
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array list;
        for (std::size_t i = std::size_t(page) * size; i < rows.size() && i < std::size_t(page + 1) * size; ++i)
            list.push_back(rows[i]);
        return purchaseOk(boost::json::object{{"list", list}, {"totalElements", qint64(rows.size())}});
    });
    // The recognition reads any list as the branch's first two products, the first matched
    // and the second for the user to pick among two candidates.
    serve("POST", QStringLiteral("purchase/vision-items"), [this](const Call& call) {
        const QString branchId = purchaseFormField(call.request.body, "branchId");
        const QList<ProductForTradeModel> products = m_shop.products.value(branchId);
        if (products.size() < 3)
            return purchaseRefused(400, "Filial topilmadi");
        boost::json::array items;
        items.push_back({{"productId", toolkit::json::toJsonString(products[0].productId)},
                         {"rawName", toolkit::json::toJsonString(products[0].name.toLower())},
                         {"matchedName", toolkit::json::toJsonString(products[0].name)},
                         {"quantity", 12},
                         {"candidates", boost::json::array{visionCandidateOf(products[0], 0.94)}}});
        items.push_back({{"rawName", toolkit::json::toJsonString(products[1].name.left(6))},
                         {"quantity", 3.5},
                         {"candidates", boost::json::array{visionCandidateOf(products[1], 0.71),
                                                           visionCandidateOf(products[2], 0.43)}}});
        return purchaseOk(items);
    });
    // The barcode base reader: last year's finished job, and new jobs that finish a quarter
    // further at every read.
    book.parserJobs.append({{"id", "job-1"},
                            {"status", "COMPLETED"},
                            {"year", QDate::currentDate().year() - 1},
                            {"progressPercent", 100.0},
                            {"processedRecords", 48210},
                            {"totalRecords", 48210},
                            {"insertedRecords", 1320},
                            {"duplicateRecords", 46850},
                            {"failedRecords", 40}});
    serve("GET", QStringLiteral("admin/barcode-parser/jobs"), [&book](const Call&) {
        boost::json::array jobs;
        for (const boost::json::object& job : book.parserJobs)
            jobs.push_back(job);
        return FakeResponse::json(200, boost::json::value(jobs));
    });
    auto yearOf = [](const testing::RecordedRequest& request) -> qint64 {
        try {
            const boost::json::value sent = request.json();
            return toolkit::json::Reader(sent, "job").integer("year");
        } catch (const std::exception&) {
            return QDate::currentDate().year();
        }
    };
    serve("POST", QStringLiteral("admin/barcode-parser/jobs"), [&book, yearOf](const Call& call) {
        boost::json::object job{{"id", toolkit::json::toJsonString(book.newId("job"))},
                                {"status", "QUEUED"},
                                {"year", yearOf(call.request)},
                                {"progressPercent", 0.0},
                                {"processedRecords", 0},
                                {"totalRecords", 40000}};
        book.parserJobs.prepend(job);
        return FakeResponse::json(200, boost::json::value(job));
    });
    serve("GET", QStringLiteral("admin/barcode-parser/jobs/([^/]+)"), [&book](const Call& call) {
        for (boost::json::object& job : book.parserJobs) {
            if (toolkit::json::toQString(job["id"].as_string()) != call.path[0])
                continue;
            if (job["status"] != "COMPLETED") {
                const double percent = std::min(100.0, job["progressPercent"].to_number<double>() + 25.0);
                job["progressPercent"] = percent;
                job["processedRecords"] = qint64(400 * percent);
                job["insertedRecords"] = qint64(30 * percent);
                job["duplicateRecords"] = qint64(370 * percent);
                job["status"] = percent >= 100.0 ? "COMPLETED" : "RUNNING";
            }
            return FakeResponse::json(200, boost::json::value(job));
        }
        return purchaseRefused(404, "Topilmadi");
    });
    serve("GET", QStringLiteral("supplier/history/([^/]+)"), [&book](const Call& call) {
        const QList<boost::json::object> entries = book.history.value(call.path[0]);
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array list;
        for (const boost::json::object& entry : entries.mid(qsizetype(page) * size, size))
            list.push_back(entry);
        return purchaseOk(boost::json::object{{"paymentPurchases", list}, {"totalElements", qint64(entries.size())}});
    });
    installSupplierRoutes();
}

// The suppliers page, its dialogs and the supplier profile: a supplier's figures, search,
// add, edit, delete, repayments (a payment joins the supplier's history and moves the debt of
// its currency) and returns of purchased goods, which the purchase's edit history records.
void DemoServer::installSupplierRoutes() {
    PurchaseBook& book = *m_purchases;
    // The second supplier is a partner business that takes orders through the system.
    if (book.suppliers.size() > 1) {
        book.partnerBranch.insert(book.suppliers[1].id, QStringLiteral("partner-branch-1"));
        book.debtDollar.insert(book.suppliers[1].id, 120.5);
    }
    auto supplierJson = [&book](const SupplierModel& supplier) {
        boost::json::object o = supplier.toJson();
        o["debtDollar"] = book.debtDollar.value(supplier.id);
        o["phone_number"] = toolkit::json::toJsonString(supplier.phoneNumber);
        if (book.partnerBranch.contains(supplier.id))
            o["supplierBranch"] = {{"id", toolkit::json::toJsonString(book.partnerBranch.value(supplier.id))}};
        return o;
    };
    auto listOf = [&book, supplierJson](const QString& term) {
        boost::json::array list;
        for (const SupplierModel& supplier : book.suppliers) {
            if (term.isEmpty() || supplier.name.contains(term.trimmed(), Qt::CaseInsensitive) ||
                supplier.phoneNumber.contains(term.trimmed()))
                list.push_back(supplierJson(supplier));
        }
        return purchaseOk(list);
    };
    serve("GET", QStringLiteral("supplier/get-by-business/([^/]+)"), [listOf](const Call&) { return listOf({}); });
    // The supplier with its figures, for the profile.
    serve("GET", QStringLiteral("supplier/([^/]+)"), [&book, supplierJson](const Call& call) {
        const SupplierModel* supplier = book.supplier(call.path[0]);
        if (!supplier)
            return purchaseRefused(404, "Taminotchi topilmadi");
        boost::json::object o = supplierJson(*supplier);
        double total = 0.0;
        double quantity = 0.0;
        qint64 count = 0;
        QSet<QString> products;
        for (const PurchaseBook::Stored& stored : book.purchases) {
            if (stored.purchase.supplier.id != supplier->id)
                continue;
            ++count;
            total += stored.purchase.totalSum;
            for (const PurchaseProductsDto& line : stored.lines) {
                products.insert(line.productId);
                quantity += line.purchasedQuantity;
            }
        }
        o["totalPurchaseSum"] = purchaseMoney(total);
        o["averagePurchaseSum"] = count ? purchaseMoney(total / double(count)) : 0.0;
        o["purchaseCount"] = count;
        o["uniqueProductCount"] = qint64(products.size());
        o["totalPurchasedQuantity"] = quantity;
        o["totalRemainAmount"] = quantity;
        o["totalBuyPrice"] = purchaseMoney(total);
        return purchaseOk(o);
    });
    serve("GET", QStringLiteral("supplier/search"),
          [listOf](const Call& call) { return listOf(call.request.queryValue(QStringLiteral("searchTerm"))); });
    auto readInto = [](const Call& call, SupplierModel& supplier) {
        const boost::json::value sent = call.request.json();
        const toolkit::json::Reader r(sent, "supplier");
        supplier.name = r.text("name");
        supplier.phoneNumber = r.text("phoneNumber");
        supplier.telegram = r.text("telegram");
        supplier.juridical = r.boolean("juridical");
    };
    serve("POST", QStringLiteral("supplier"), [&book, readInto](const Call& call) {
        SupplierModel supplier;
        try {
            readInto(call, supplier);
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        if (supplier.name.trimmed().isEmpty())
            return purchaseRefused(400, "Taminotchi nomi kiritilmagan");
        supplier.id = book.newId("supplier");
        supplier.createdAt = QDateTime::currentMSecsSinceEpoch();
        book.suppliers.append(supplier);
        return purchaseOk(supplier.toJson());
    });
    serve("PUT", QStringLiteral("supplier/([^/]+)"), [&book, readInto](const Call& call) {
        SupplierModel* supplier = book.supplier(call.path[0]);
        if (!supplier)
            return purchaseRefused(404, "Taminotchi topilmadi");
        SupplierModel changed = *supplier;
        try {
            readInto(call, changed);
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        *supplier = changed;
        return purchaseOk(supplier->toJson());
    });
    serve("DELETE", QStringLiteral("supplier/([^/]+)"), [&book](const Call& call) {
        const qsizetype before = book.suppliers.size();
        book.suppliers.removeIf([&call](const SupplierModel& supplier) { return supplier.id == call.path[0]; });
        if (book.suppliers.size() == before)
            return purchaseRefused(404, "Taminotchi topilmadi");
        return purchaseOk(nullptr);
    });
    serve("POST", QStringLiteral("supplier/repayment/([^/]+)"), [this, &book](const Call& call) {
        SupplierModel* supplier = book.supplier(call.path[0]);
        if (!supplier)
            return purchaseRefused(404, "Taminotchi topilmadi");
        double som = 0.0;
        double dollars = 0.0;
        bool debtIsDollar = false;
        bool paymentIsDollar = false;
        double rate = 0.0;
        QString method;
        QString description;
        QString branchId;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader r(sent, "repayment");
            som = r.decimal("repayment");
            dollars = r.decimal("repaymentDollar");
            debtIsDollar = r.boolean("debtIsDollar");
            method = r.text("paymentMethodId");
            description = r.text("description");
            paymentIsDollar = r.boolean("paymentIsDollar");
            rate = r.decimal("exchangeRate");
            branchId = r.text("branchId");
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        QString methodType;
        for (const PayMethodModel& m : m_shop.payMethods) {
            if (m.id == method)
                methodType = m.type;
        }
        if (methodType.isEmpty() || (som == 0.0 && dollars == 0.0))
            return purchaseRefused(400, "To'lov usuli yoki summa ko'rsatilmagan");
        const BranchModel* payer = branch(branchId);
        if (!payer)
            return purchaseRefused(400, "Filial topilmadi");
        const double oldDebt = debtIsDollar ? book.debtDollar.value(supplier->id) : supplier->debt;
        double newDebt = 0.0;
        if (debtIsDollar) {
            newDebt = purchaseMoney(oldDebt - dollars);
            book.debtDollar[supplier->id] = newDebt;
        } else {
            newDebt = purchaseMoney(oldDebt - som);
            supplier->debt = newDebt;
        }
        // The amount is in the debt's currency; the money left the paying branch's desk in the
        // currency it was paid in, converted at the rate sent when the two differ.
        const double debtPaid = debtIsDollar ? dollars : som;
        if (!(rate > 0))
            rate = m_shop.dollarRate;
        const double handed = debtIsDollar == paymentIsDollar ? debtPaid
                              : paymentIsDollar               ? debtPaid / rate
                                                              : debtPaid * rate;
        book.repaid.append({supplier->id, payer->id, QDateTime::currentMSecsSinceEpoch(),
                            purchaseMoney(paymentIsDollar ? handed * rate : handed)});
        this->book({0, payer->id, method, paymentIsDollar, -handed, 0,
                    QStringLiteral("Ta’minotchiga to‘lov: ") + supplier->name, QStringLiteral("SUPPLIERDEBT")});
        book.history[supplier->id].prepend(
            boost::json::object{{"isDollar", debtIsDollar},
                                {"paidSum", som},
                                {"paidSumDollar", dollars},
                                {"oldDebt", oldDebt},
                                {"newDebt", newDebt},
                                {"paymentMethodType", toolkit::json::toJsonString(methodType)},
                                {"purchase", nullptr},
                                {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                                {"products", nullptr},
                                {"supplierId", toolkit::json::toJsonString(supplier->id)},
                                {"description", toolkit::json::toJsonString(description)}});
        return FakeResponse::json(201, boost::json::value(boost::json::object{{"success", true}}));
    });
    serve("GET", QStringLiteral("supplier-products/([^/]+)"), [&book](const Call& call) {
        if (!book.partnerBranch.contains(call.path[0]))
            return purchaseRefused(404, "Taminotchi bog'lanmagan");
        boost::json::array goods{{{"id", "pg-1"},
                                  {"name", "Un oliy nav 50 kg"},
                                  {"barcode", "4780001000011"},
                                  {"salePrice", 385000.0},
                                  {"grossPrice", 360000.0},
                                  {"photoId", nullptr},
                                  {"variants", nullptr},
                                  {"measurementName", "qop"}},
                                 {{"id", "pg-2"},
                                  {"name", "Kungaboqar yog'i"},
                                  {"barcode", "4780001000028"},
                                  {"salePrice", 21000.0},
                                  {"grossPrice", 19500.0},
                                  {"photoId", nullptr},
                                  {"variants",
                                   {{{"id", "pv-1"},
                                     {"name", "Kungaboqar yog'i 1 l"},
                                     {"barcode", "4780001000035"},
                                     {"salePrice", 21000.0},
                                     {"grossPrice", 19500.0}},
                                    {{"id", "pv-2"},
                                     {"name", "Kungaboqar yog'i 5 l"},
                                     {"barcode", "4780001000042"},
                                     {"salePrice", 99000.0},
                                     {"grossPrice", 93000.0}}}},
                                  {"measurementName", "dona"}},
                                 {{"id", "pg-3"},
                                  {"name", "Shakar 1 kg"},
                                  {"barcode", "4780001000059"},
                                  {"salePrice", 14000.0},
                                  {"grossPrice", 12800.0}}};
        return FakeResponse::json(200, boost::json::value(goods));
    });
    serve("POST", QStringLiteral("partner-waiting/create"), [](const Call& call) {
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader r(sent, "order");
            if (r.text("branchId").isEmpty() || r.object().at("waitingProductDtoList").as_array().empty())
                return purchaseRefused(400, "Filial yoki mahsulotlar ko'rsatilmagan");
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        return purchaseOk(nullptr);
    });
    // A return takes the goods off the purchase (and off the shelf, once received) and its
    // total off the supplier's debt; the purchase's history entry keeps the state before and
    // after as an edit.
    serve("PUT", QStringLiteral("purchase/return/([^/]+)"), [this, &book](const Call& call) {
        PurchaseBook::Stored* stored = book.stored(call.path[0]);
        if (!stored)
            return purchaseRefused(404, "Xarid topilmadi");
        auto snapshot = [stored] {
            boost::json::array products;
            for (const PurchaseProductsDto& line : stored->lines)
                products.push_back({{"productName", toolkit::json::toJsonString(line.productName)},
                                    {"quantity", line.purchasedQuantity},
                                    {"buyPrice", line.buyPrice}});
            return boost::json::object{
                {"totalSum", stored->purchase.totalSum}, {"debtSum", stored->purchase.debtSum}, {"products", products}};
        };
        const boost::json::object before = snapshot();
        double total = 0.0;
        double returnedQuantity = 0.0;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader r(sent, "return");
            for (const boost::json::value& item : r.object().at("purchaseProductsDto").as_array()) {
                const toolkit::json::Reader line(item, "line");
                const QString productId = line.anyAsText("productId");
                const double quantity = line.decimal("purchasedQuantity");
                for (PurchaseProductsDto& bought : stored->lines) {
                    if (bought.productId != productId)
                        continue;
                    if (quantity <= 0.0 || quantity > bought.purchasedQuantity)
                        return purchaseRefused(200, "Qaytarish miqdori noto'g'ri");
                    bought.purchasedQuantity -= quantity;
                    bought.totalSum = purchaseMoney(bought.buyPrice * bought.purchasedQuantity);
                    if (purchaseGoodsReceived(stored->purchase))
                        moveStock(stored->purchase.branch.id, bought.productId, -quantity,
                                  bought.productTypePriceId.value_or(QString()));
                    total += purchaseMoney(bought.buyPrice * quantity);
                    returnedQuantity += quantity;
                }
            }
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        PurchaseModel& purchase = stored->purchase;
        book.returned.append({QDateTime::currentMSecsSinceEpoch(), returnedQuantity, purchaseMoney(total)});
        purchase.totalSum = purchaseMoney(purchase.totalSum - total);
        SupplierModel* supplier = book.supplier(purchase.supplier.id);
        if (supplier)
            supplier->debt = purchaseMoney(supplier->debt - total);
        const boost::json::object after = snapshot();
        const QString oldData =
            QString::fromStdString(toolkit::json::toText(boost::json::object{{"before", before}, {"after", after}}));
        for (boost::json::object& entry : book.history[purchase.supplier.id]) {
            boost::json::value* held = entry.if_contains("purchase");
            if (!held || !held->is_object() || toolkit::json::Reader(held->as_object()).anyAsText("id") != purchase.id)
                continue;
            boost::json::object& heldPurchase = held->as_object();
            heldPurchase["totalSum"] = purchase.totalSum;
            heldPurchase["isEdited"] = true;
            heldPurchase["editHistory"].as_array().push_back(
                {{"editor", toolkit::json::toJsonString(call.user.username)},
                 {"editDate", QDateTime::currentMSecsSinceEpoch()},
                 {"oldData", toolkit::json::toJsonString(oldData)}});
            for (boost::json::value& product : entry["products"].as_array()) {
                for (const PurchaseProductsDto& line : stored->lines) {
                    if (toolkit::json::Reader(product.as_object()).anyAsText("id") == line.productId)
                        product.as_object()["purchasedQuantity"] = line.purchasedQuantity;
                }
            }
        }
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}}));
    });
    // A partner business shown by one of its branches' codes becomes a supplier taking orders;
    // a branch already connected is refused.
    serve("POST", QStringLiteral("business-connection/connect"), [&book](const Call& call) {
        QString branchId;
        SupplierModel supplier;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader r(sent, "connection");
            branchId = r.text("branchId");
            supplier.name = r.text("businessName");
            supplier.phoneNumber = r.text("phoneNumber");
        } catch (const std::exception&) {
            return purchaseRefused(400, "So'rov noto'g'ri");
        }
        if (branchId.isEmpty() || supplier.name.isEmpty())
            return purchaseRefused(400, "So'rov noto'g'ri");
        for (const QString& connected : book.partnerBranch) {
            if (connected == branchId)
                return purchaseRefused(409, "Bu filial allaqachon ulangan");
        }
        supplier.id = book.newId("supplier");
        supplier.createdAt = QDateTime::currentMSecsSinceEpoch();
        book.suppliers.append(supplier);
        book.partnerBranch.insert(supplier.id, branchId);
        return purchaseOk(nullptr);
    });
}

QByteArray onePagePdf(const QByteArray& line) {
    const QByteArray text = "BT /F1 14 Tf 50 780 Td (" + line + ") Tj ET";
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
                              "/Resources << /Font << /F1 5 0 R >> >> >>",
                              "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

QList<PurchaseModel> DemoServer::demoPurchases() const {
    QList<PurchaseModel> purchases;
    for (const PurchaseBook::Stored& stored : m_purchases->purchases)
        purchases.append(stored.purchase);
    return purchases;
}

QList<SupplierModel> DemoServer::demoSuppliers() const {
    return m_purchases->suppliers;
}

double DemoServer::supplierDollarDebt(const QString& supplierId) const {
    return m_purchases->debtDollar.value(supplierId);
}

double DemoServer::supplierRepaid(const QString& branchId, qint64 since) const {
    double som = 0;
    for (const PurchaseBook::Repaid& paid : m_purchases->repaid) {
        if ((branchId.isEmpty() || paid.branchId == branchId) && paid.date >= since)
            som = purchaseMoney(som + paid.som);
    }
    return som;
}

void DemoServer::addSupplierReturnMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    for (const PurchaseBook::Returned& back : m_purchases->returned) {
        if (back.date <= from || back.date > to)
            continue;
        moves.supplierReturnedQuantity += back.quantity;
        moves.supplierReturnedSum = purchaseMoney(moves.supplierReturnedSum + back.sum);
    }
}

}  // namespace kavsar::demo
