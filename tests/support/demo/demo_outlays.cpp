// The demo shop's expenses: general expenses with their categories, kitchen and
// construction expenses with their items, and the company cars with their bookings and
// pictures. What the program writes is kept, so a new expense shows in the lists at once.

#include "demo_multipart.h"
#include "demo_server.h"

#include "core/records/car/car_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/image/image_model.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

struct DemoServer::OutlayBook {
    QList<OutlayModel> outlays;  // newest first, as the server lists them
    QList<OutlayCategoryModel> categories;
    QHash<QString, QList<Product>> items;  // by kitchen or construction expense id
    QList<CarModel> cars;
    // By car id, for the cars added as a form: the driver's user id and full name.
    QHash<QString, QString> carDriverIds;
    QHash<QString, QString> carDrivers;
    // By car id: the expenses booked against it, as the car details answer lists them.
    QHash<QString, QList<boost::json::object>> carInvoices;
    // By expense id: the dollar rate of the day a dollar expense was booked, at which the
    // reports count it in som ever after.
    QHash<QString, double> dollarRates;
    int nextId = 1;

    QString newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(nextId++); }
};

namespace {

using testing::FakeResponse;
using toolkit::json::Reader;

FakeResponse outlayOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse outlayRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

template <typename T>
boost::json::array outlayArray(const QList<T>& records) {
    boost::json::array array;
    for (const T& record : records)
        array.push_back(record.toJson());
    return array;
}

std::optional<boost::json::object> bodyObject(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.as_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The local midnight of the day a date text names ("2026-03-05" or "2026-03-05T00:00:00.000").
std::optional<qint64> dayStart(const QString& text) {
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

bool onDay(qint64 milliseconds, qint64 start) {
    return milliseconds >= start && milliseconds < start + 24LL * 3600 * 1000;
}

qint64 daysAgo(int days, int hour) {
    return QDateTime(QDate::currentDate().addDays(-days), QTime(hour, 0)).toMSecsSinceEpoch();
}

// A body whose fields have the wrong kinds is refused like the real server refuses it.
template <typename Handler>
auto refusingBadBodies(Handler handler) {
    return [handler](const auto& call) {
        try {
            return handler(call);
        } catch (const toolkit::json::JsonTypeError&) {
            return outlayRefused(400, "So'rov noto'g'ri");
        }
    };
}

// A car's picture for the demo: the route markers and the details cover show it.
QByteArray demoCarPicture(const QColor& body) {
    QImage picture(240, 240, QImage::Format_RGB32);
    // A sky and a road strong enough that a white car stands out from a white card.
    picture.fill(QColor(0x64, 0xB5, 0xF6));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 176, 240, 64), QColor(0x54, 0x6E, 0x7A));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(30, 80, 180, 90), 18, 18);
    painter.setBrush(QColor(0x90, 0xA4, 0xAE));
    painter.drawRoundedRect(QRectF(120, 92, 70, 36), 8, 8);
    painter.setBrush(QColor(0x21, 0x21, 0x21));
    painter.drawEllipse(QPointF(75, 170), 24, 24);
    painter.drawEllipse(QPointF(165, 170), 24, 24);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Where a car reported itself on a day: a round of points through Tashkent, every hour
// from 09:00, its shape moved by the day so other days show other routes.
boost::json::array demoCarPoints(const QString& carId, QDate day) {
    boost::json::array points;
    const int seed = int(day.toJulianDay() % 7) + int(qHash(carId) % 5);
    for (int hour = 9; hour <= 16; ++hour) {
        const double step = hour - 9 + seed * 0.5;
        points.push_back(boost::json::object{
            {"latitude", std::round((41.2995 + 0.05 * std::sin(step)) * 1e6) / 1e6},
            {"longitude", std::round((69.2401 + 0.09 * std::cos(step * 0.8)) * 1e6) / 1e6},
            {"createdAt",
             toolkit::json::toJsonString(
                 QDateTime(day, QTime(hour, 10 * (hour % 3))).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))}});
    }
    return points;
}
}  // namespace

// The name a car's driver goes by; none for an id of nobody in the shop.
QString DemoServer::carDriverName(const QString& driverId) const {
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.user.id == driverId)
            return (account.user.firstName + u' ' + account.user.lastName).trimmed();
    }
    return {};
}

testing::FakeResponse DemoServer::addCarFromForm(const testing::RecordedRequest& request) {
    const QList<UploadedPart> parts = uploadedParts(request);
    const auto text = [&parts](const QByteArray& name) {
        const UploadedPart* part = partNamed(parts, name);
        return part ? QString::fromUtf8(part->data) : QString();
    };
    const QString driverId = text("driver");
    const QString driverName = carDriverName(driverId);
    if (driverName.isEmpty() || text("model").isEmpty() || text("carNumber").isEmpty())
        return outlayRefused(400, "Haydovchi, nom va raqam kerak");
    CarModel car{m_outlays->newId("car"),
                 driverName,
                 text("model"),
                 text("color"),
                 text("carNumber"),
                 text("price").toDouble(),
                 QString(),
                 0};
    if (const UploadedPart* photo = partNamed(parts, "file"); photo && !photo->data.isEmpty()) {
        car.file = m_outlays->newId("car-photo");
        m_attachments.insert(car.file, photo->data);
    }
    m_outlays->carDriverIds.insert(car.id, driverId);
    m_outlays->carDrivers.insert(car.id, driverName);
    m_outlays->cars.append(car);
    return outlayOk(car.toJson());
}

void DemoServer::installOutlayRoutes() {
    m_outlays = std::make_shared<OutlayBook>();
    OutlayBook& book = *m_outlays;
    const BranchModel main = m_shop.branches.value(0);
    const BranchModel second = m_shop.branches.value(1);
    const PayMethodModel cash = m_shop.payMethods.value(0);
    const PayMethodModel card = m_shop.payMethods.value(1);
    const Spender owner{m_shop.accounts.value(0).user.id, m_shop.accounts.value(0).user.username};

    for (const BranchModel& place : {main, second}) {
        for (const char* title : {"Ijara", "Kommunal to'lovlar", "Transport"})
            book.categories.append({book.newId("cat"), QString::fromUtf8(title), place});
    }
    const struct {
        int days;
        int category;
        double sum;
        bool dollar;
        const char* description;
    } general[] = {{0, 1, 350000, false, "Elektr energiyasi"},
                   {1, 0, 500, true, "Do'kon ijarasi"},
                   {2, 2, 120000, false, "Yetkazib berish"},
                   {3, 1, 85000, false, "Suv"},
                   {5, 4, 210000, false, "Gaz"},
                   {8, 3, 400, true, "Ombor ijarasi"}};
    for (const auto& entry : general) {
        OutlayModel outlay;
        outlay.id = book.newId("outlay");
        outlay.createdAt = outlay.updateAt = outlay.date = daysAgo(entry.days, 10);
        outlay.totalSum = entry.sum;
        outlay.outlayCategory = book.categories.value(entry.category);
        outlay.branch = outlay.outlayCategory->branch.value_or(main);
        outlay.spender = owner;
        outlay.paymentMethod = entry.days % 2 ? card : cash;
        outlay.description = QString::fromUtf8(entry.description);
        outlay.dollarOutlay = entry.dollar;
        book.dollarRates.insert(outlay.id, m_shop.dollarRate);
        book.outlays.append(outlay);
    }
    const struct {
        const char* kind;
        const char* name;
        QList<Product> items;
    } typed[] = {{"KITCHEN", "Tushlik uchun xarid", {{"Guruch", 48000}, {"Go'sht", 180000}, {"Sabzi", 15000}}},
                 {"KITCHEN", "Non va choy", {{"Non", 24000}, {"Choy", 36000}}},
                 {"CONSTRUCTION", "Ombor tomi", {{"Shifer", 1250000}, {"Mix", 85000}}},
                 {"CONSTRUCTION", "Bo'yoq ishlari", {{"Bo'yoq", 420000}, {"Cho'tka", 30000}}}};
    int age = 0;
    for (const auto& entry : typed) {
        OutlayModel outlay;
        outlay.id = book.newId("typed");
        outlay.createdAt = outlay.updateAt = outlay.date = daysAgo(++age, 12);
        outlay.branch = main;
        outlay.spender = owner;
        outlay.paymentMethod = cash;
        outlay.description = QString::fromUtf8(entry.name);
        outlay.status = QString::fromUtf8(entry.kind);
        for (const Product& item : entry.items)
            outlay.totalSum += item.price;
        book.items.insert(outlay.id, entry.items);
        book.outlays.append(outlay);
    }
    book.cars = {{book.newId("car"), QStringLiteral("Akmal Karimov"), QStringLiteral("Damas"),
                  QStringLiteral("#ffffff"), QStringLiteral("01 A 123 BC"), 95000000, QString(), 1250000},
                 {book.newId("car"), QStringLiteral("Bobur Aliyev"), QStringLiteral("Labo"), QStringLiteral("#2196f3"),
                  QStringLiteral("01 B 777 AA"), 110000000, QString(), -340000}};
    // The Labo is driven by the delivery account, whose start screen shows it.
    for (const DemoAccount& account : std::as_const(m_shop.accounts)) {
        if (account.login == u"delivery") {
            book.carDriverIds.insert(book.cars[1].id, account.user.id);
            book.carDrivers.insert(book.cars[1].id, account.user.firstName + u' ' + account.user.lastName);
        }
    }
    // The Damas has a picture, so its route shows numbered pictures; the Labo has none.
    book.cars[0].file = QStringLiteral("car-photo-damas");
    m_attachments.insert(book.cars[0].file, demoCarPicture(QColor(0xF5, 0xF5, 0xF5)));
    book.carInvoices[book.cars[0].id] = {boost::json::object{{"amount", 150000.0},
                                                             {"description", "Benzin"},
                                                             {"paymentType", toolkit::json::toJsonString(cash.type)},
                                                             {"createdAt", daysAgo(0, 9)}},
                                         boost::json::object{{"amount", 80000.0},
                                                             {"description", nullptr},
                                                             {"paymentType", toolkit::json::toJsonString(card.type)},
                                                             {"createdAt", daysAgo(1, 15)}}};

    const QString segment = QStringLiteral("([^/]+)");
    // The general expenses: the lists leave out the kitchen and construction ones.
    auto generalWhere = [this](const std::function<bool(const OutlayModel&)>& keep) {
        QList<OutlayModel> found;
        for (const OutlayModel& outlay : m_outlays->outlays) {
            if (outlay.status.isEmpty() && keep(outlay))
                found.append(outlay);
        }
        return outlayOk(outlayArray(found));
    };
    serve("GET", QStringLiteral("outlay/get-by-businessId/") + segment,
          [generalWhere](const Call&) { return generalWhere([](const OutlayModel&) { return true; }); });
    serve("GET", QStringLiteral("outlay/get-by-branchId/") + segment, [generalWhere](const Call& call) {
        return generalWhere([&call](const OutlayModel& outlay) { return outlay.branch.id == call.path[0]; });
    });
    serve("GET", QStringLiteral("outlay/get-all-by-date/%1/%1").arg(segment), [generalWhere](const Call& call) {
        const std::optional<qint64> start = dayStart(call.path[1]);
        if (!start)
            return outlayRefused(400, "Sana noto'g'ri");
        return generalWhere([start](const OutlayModel& outlay) { return onDay(outlay.date, *start); });
    });
    serve("GET", QStringLiteral("outlay/get-by-date/%1/%1").arg(segment), [generalWhere](const Call& call) {
        const std::optional<qint64> start = dayStart(call.path[0]);
        if (!start)
            return outlayRefused(400, "Sana noto'g'ri");
        return generalWhere([&call, start](const OutlayModel& outlay) {
            return outlay.branch.id == call.path[1] && onDay(outlay.date, *start);
        });
    });
    serve("POST", QStringLiteral("outlay"), refusingBadBodies([this](const Call& call) {
              const std::optional<boost::json::object> body = bodyObject(call.request);
              if (!body)
                  return outlayRefused(400, "So'rov noto'g'ri");
              const Reader reader(*body);
              const BranchModel* place = branch(reader.text("branchId"));
              const PayMethodModel* method = payMethod(reader.text("paymentMethodId"));
              const std::optional<qint64> day = dayStart(reader.text("date"));
              if (!place || !method || !day)
                  return outlayRefused(400, "Filial, to'lov turi yoki sana noto'g'ri");
              OutlayModel outlay;
              outlay.id = m_outlays->newId("outlay");
              outlay.createdAt = outlay.updateAt = QDateTime::currentMSecsSinceEpoch();
              outlay.date = *day;
              outlay.totalSum = reader.decimal("totalSum");
              outlay.branch = *place;
              outlay.spender = {call.user.id, call.user.username};
              outlay.paymentMethod = *method;
              for (const OutlayCategoryModel& category : m_outlays->categories) {
                  if (category.id == reader.text("outlayCategoryId"))
                      outlay.outlayCategory = category;
              }
              outlay.description = reader.text("description");
              outlay.dollarOutlay = reader.boolean("dollarOutlay");
              m_outlays->dollarRates.insert(outlay.id, m_shop.dollarRate);
              m_outlays->outlays.prepend(outlay);
              bookOutlay(outlay, -1);
              return outlayOk(outlay.toJson());
          }));
    serve("GET", QStringLiteral("outlay/copyOutlay"), [this](const Call& call) {
        const QString id = call.request.queryValue(QStringLiteral("outlayId"));
        for (const OutlayModel& outlay : m_outlays->outlays) {
            if (outlay.id != id)
                continue;
            OutlayModel copy = outlay;
            copy.id = m_outlays->newId("outlay");
            copy.createdAt = copy.updateAt = QDateTime::currentMSecsSinceEpoch();
            m_outlays->dollarRates.insert(copy.id, m_shop.dollarRate);
            m_outlays->outlays.prepend(copy);
            bookOutlay(copy, -1);
            return outlayOk(copy.toJson());
        }
        return outlayRefused(404, "Xarajat topilmadi");
    });
    serve("DELETE", QStringLiteral("outlay/") + segment, [this](const Call& call) {
        const auto gone = std::find_if(
            m_outlays->outlays.begin(), m_outlays->outlays.end(),
            [&call](const OutlayModel& outlay) { return outlay.id == call.path[0] && outlay.status.isEmpty(); });
        if (gone == m_outlays->outlays.end())
            return outlayRefused(404, "Xarajat topilmadi");
        bookOutlay(*gone, 1);
        m_outlays->outlays.erase(gone);
        return outlayOk(nullptr);
    });

    // Kitchen and construction expenses: one page of at most "limit" records.
    serve("GET", QStringLiteral("outlay/type"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString kind = call.request.queryValue(QStringLiteral("type"));
        const int limit = std::max(1, call.request.queryValue(QStringLiteral("limit")).toInt());
        const int page = std::max(1, call.request.queryValue(QStringLiteral("page")).toInt());
        QList<OutlayModel> found;
        for (const OutlayModel& outlay : m_outlays->outlays) {
            if (outlay.status == kind && outlay.branch.id == branchId)
                found.append(outlay);
        }
        const qsizetype total = found.size();
        found = found.mid(qsizetype(page - 1) * limit, limit);
        return outlayOk(boost::json::object{{"list", outlayArray(found)}, {"total", total}});
    });
    serve("GET", QStringLiteral("outlay/type/info/") + segment, [this](const Call& call) {
        if (!m_outlays->items.contains(call.path[0]))
            return outlayRefused(404, "Xarajat topilmadi");
        return outlayOk(outlayArray(m_outlays->items.value(call.path[0])));
    });
    auto saveTyped = [this](const Call& call, const QString& id) {
        const std::optional<boost::json::object> body = bodyObject(call.request);
        if (!body)
            return outlayRefused(400, "So'rov noto'g'ri");
        const Reader reader(*body);
        const BranchModel* place = branch(reader.text("branchId"));
        const PayMethodModel* method = payMethod(reader.text("paymentId"));
        const QString kind = reader.text("status");
        if (!place || !method || (kind != u"KITCHEN" && kind != u"CONSTRUCTION"))
            return outlayRefused(400, "Filial, to'lov turi yoki tur noto'g'ri");
        const QList<Product> items = reader.list<Product>("products");
        auto existing = std::find_if(m_outlays->outlays.begin(), m_outlays->outlays.end(),
                                     [&id](const OutlayModel& outlay) { return outlay.id == id; });
        if (!id.isEmpty() && existing == m_outlays->outlays.end())
            return outlayRefused(404, "Xarajat topilmadi");
        OutlayModel outlay = existing != m_outlays->outlays.end() ? *existing : OutlayModel{};
        if (id.isEmpty()) {
            outlay.id = m_outlays->newId("typed");
            outlay.createdAt = outlay.date = QDateTime::currentMSecsSinceEpoch();
            outlay.spender = {call.user.id, call.user.username};
            m_outlays->dollarRates.insert(outlay.id, m_shop.dollarRate);
        }
        outlay.updateAt = QDateTime::currentMSecsSinceEpoch();
        outlay.description = reader.text("name");
        outlay.branch = *place;
        outlay.paymentMethod = *method;
        outlay.dollarOutlay = reader.boolean("dollar");
        outlay.status = kind;
        outlay.totalSum = 0;
        for (const Product& item : items)
            outlay.totalSum += item.price;
        outlay.totalSum = std::round(outlay.totalSum * 100.0) / 100.0;
        m_outlays->items.insert(outlay.id, items);
        if (existing != m_outlays->outlays.end()) {
            bookOutlay(*existing, 1);
            *existing = outlay;
        } else {
            m_outlays->outlays.prepend(outlay);
        }
        bookOutlay(outlay, -1);
        return outlayOk(outlay.toJson());
    };
    serve("POST", QStringLiteral("outlay/add-type"),
          refusingBadBodies([saveTyped](const Call& call) { return saveTyped(call, {}); }));
    serve("PUT", QStringLiteral("outlay/type/") + segment,
          refusingBadBodies([saveTyped](const Call& call) { return saveTyped(call, call.path[0]); }));

    // Categories.
    serve("GET", QStringLiteral("outlayCategory/get-by-businessId/") + segment,
          [this](const Call&) { return outlayOk(outlayArray(m_outlays->categories)); });
    serve("GET", QStringLiteral("outlayCategory/get-by-branchId/") + segment, [this](const Call& call) {
        QList<OutlayCategoryModel> found;
        for (const OutlayCategoryModel& category : m_outlays->categories) {
            if (category.branch && category.branch->id == call.path[0])
                found.append(category);
        }
        return outlayOk(outlayArray(found));
    });
    auto saveCategory = [this](const Call& call, const QString& id) {
        const std::optional<boost::json::object> body = bodyObject(call.request);
        if (!body)
            return outlayRefused(400, "So'rov noto'g'ri");
        const Reader reader(*body);
        const BranchModel* place = branch(reader.text("branchId"));
        if (!place || reader.text("title").isEmpty())
            return outlayRefused(400, "Filial yoki nom noto'g'ri");
        OutlayCategoryModel category{id.isEmpty() ? m_outlays->newId("cat") : id, reader.text("title"), *place};
        for (OutlayCategoryModel& stored : m_outlays->categories) {
            if (stored.id == id) {
                stored = category;
                return outlayOk(category.toJson());
            }
        }
        if (!id.isEmpty())
            return outlayRefused(404, "Xarajat turi topilmadi");
        m_outlays->categories.append(category);
        return outlayOk(category.toJson());
    };
    serve("POST", QStringLiteral("outlayCategory"),
          refusingBadBodies([saveCategory](const Call& call) { return saveCategory(call, {}); }));
    serve("PUT", QStringLiteral("outlayCategory/") + segment,
          refusingBadBodies([saveCategory](const Call& call) { return saveCategory(call, call.path[0]); }));
    serve("DELETE", QStringLiteral("outlayCategory/") + segment, [this](const Call& call) {
        const bool used = std::any_of(m_outlays->outlays.begin(), m_outlays->outlays.end(), [&call](const auto& o) {
            return o.outlayCategory && o.outlayCategory->id == call.path[0];
        });
        if (used)
            return outlayRefused(409, "Bu turdagi xarajatlar bor");
        const qsizetype removed = m_outlays->categories.removeIf(
            [&call](const OutlayCategoryModel& category) { return category.id == call.path[0]; });
        return removed ? outlayOk(nullptr) : outlayRefused(404, "Xarajat turi topilmadi");
    });

    // Cars, their bookings and pictures.
    // Each car also as the delivery cars page reads it: its plate, its driver's names and no
    // photo id when it has none.
    serve("GET", QStringLiteral("car/get-by-business/") + segment, [this](const Call&) {
        boost::json::array cars;
        for (const CarModel& car : m_outlays->cars) {
            boost::json::object entry = car.toJson();
            entry["carNumber"] = toolkit::json::toJsonString(car.number);
            const QString driverName = m_outlays->carDrivers.value(car.id, car.driver);
            const qsizetype blank = driverName.indexOf(u' ');
            entry["driverId"] = m_outlays->carDriverIds.contains(car.id)
                                    ? boost::json::value(toolkit::json::toJsonString(m_outlays->carDriverIds[car.id]))
                                    : boost::json::value(nullptr);
            entry["driverFirstName"] = toolkit::json::toJsonString(blank < 0 ? driverName : driverName.left(blank));
            entry["driverLastName"] = toolkit::json::toJsonString(blank < 0 ? QString() : driverName.mid(blank + 1));
            if (car.file.isEmpty())
                entry["file"] = nullptr;
            cars.push_back(std::move(entry));
        }
        return outlayOk(std::move(cars));
    });
    // The car of a driver, as the driver's start screen asks for it (also without a user id,
    // when the screen was opened without one).
    serve("GET", QStringLiteral("car/get-by-driver/([^/]*)"), [this](const Call& call) {
        for (auto found = m_outlays->carDriverIds.cbegin(); found != m_outlays->carDriverIds.cend(); ++found) {
            if (found.value() == call.path[0])
                return FakeResponse::json(
                    200, boost::json::value(boost::json::object{{"carId", toolkit::json::toJsonString(found.key())}}));
        }
        return outlayRefused(404, "Haydovchining mashinasi topilmadi");
    });
    // The delivery cars page sends a new car as a form, its photo as the part "file".
    serve("POST", QStringLiteral("car"), refusingBadBodies([this](const Call& call) {
              if (call.request.header("Content-Type").startsWith("multipart/form-data"))
                  return addCarFromForm(call.request);
              const std::optional<boost::json::object> body = bodyObject(call.request);
              if (!body)
                  return outlayRefused(400, "So'rov noto'g'ri");
              const Reader reader(*body);
              CarModel car{
                  m_outlays->newId("car"),  reader.text("driver"),   reader.text("model"), reader.text("color"),
                  reader.text("carNumber"), reader.decimal("price"), reader.text("file"),  0};
              if (car.driver.isEmpty() || car.model.isEmpty() || car.number.isEmpty())
                  return outlayRefused(400, "Haydovchi, nom va raqam kerak");
              m_outlays->cars.append(car);
              return outlayOk(car.toJson());
          }));
    // A car changed on the delivery cars page (its driver by id), and one deleted there.
    serve("PUT", QStringLiteral("car/") + segment, refusingBadBodies([this](const Call& call) {
              const std::optional<boost::json::object> body = bodyObject(call.request);
              if (!body)
                  return outlayRefused(400, "So'rov noto'g'ri");
              const Reader reader(*body);
              const QString driverId = reader.text("driverId");
              const QString driverName = carDriverName(driverId);
              if (driverName.isEmpty() || reader.text("model").isEmpty() || reader.text("carNumber").isEmpty())
                  return outlayRefused(400, "Haydovchi, nom va raqam kerak");
              for (CarModel& car : m_outlays->cars) {
                  if (car.id != call.path[0])
                      continue;
                  car.driver = driverName;
                  car.model = reader.text("model");
                  car.color = reader.text("color");
                  car.number = reader.text("carNumber");
                  car.price = reader.decimal("price");
                  m_outlays->carDriverIds.insert(car.id, driverId);
                  m_outlays->carDrivers.insert(car.id, driverName);
                  return outlayOk(car.toJson());
              }
              return outlayRefused(404, "Mashina topilmadi");
          }));
    serve("DELETE", QStringLiteral("car/") + segment, [this](const Call& call) {
        const QString id = call.path[0];
        if (!m_outlays->cars.removeIf([&id](const CarModel& car) { return car.id == id; }))
            return outlayRefused(404, "Mashina topilmadi");
        m_outlays->carDriverIds.remove(id);
        m_outlays->carDrivers.remove(id);
        return outlayOk(nullptr);
    });
    serve("POST", QStringLiteral("car/invoice"), refusingBadBodies([this](const Call& call) {
              const std::optional<boost::json::object> body = bodyObject(call.request);
              if (!body)
                  return outlayRefused(400, "So'rov noto'g'ri");
              const Reader reader(*body);
              const double amount = reader.decimal("amount");
              const QString kind = reader.text("type");
              if (amount <= 0 || (kind != u"INCOME" && kind != u"EXPENSIVE") || !branch(reader.text("branch")) ||
                  !payMethod(reader.text("pay")))
                  return outlayRefused(400, "Kirim yoki chiqim noto'g'ri");
              for (CarModel& car : m_outlays->cars) {
                  if (car.id != reader.text("id"))
                      continue;
                  car.amount = std::round((car.amount + (kind == u"INCOME" ? amount : -amount)) * 100.0) / 100.0;
                  if (kind == u"EXPENSIVE") {
                      const boost::json::value* note = body->if_contains("description");
                      m_outlays->carInvoices[car.id].append(boost::json::object{
                          {"amount", amount},
                          {"description", note ? *note : boost::json::value(nullptr)},
                          {"paymentType", toolkit::json::toJsonString(payMethod(reader.text("pay"))->type)},
                          {"createdAt", QDateTime::currentMSecsSinceEpoch()}});
                  }
                  return outlayOk(car.toJson());
              }
              return outlayRefused(404, "Mashina topilmadi");
          }));
    // One car on one day, as the car details page reads it: the car with its driver, the
    // day's positions, its expenses and trips, and its orders by delivery status.
    serve("GET", QStringLiteral("car/details/") + segment, [this](const Call& call) {
        const QDate day =
            QDate::fromString(call.request.queryValue(QStringLiteral("specificDate")), QStringLiteral("yyyy-MM-dd"));
        const auto found = std::find_if(m_outlays->cars.cbegin(), m_outlays->cars.cend(),
                                        [&call](const CarModel& car) { return car.id == call.path[0]; });
        if (found == m_outlays->cars.cend() || !day.isValid())
            return FakeResponse::json(404, boost::json::value(boost::json::object{{"object", nullptr}}));
        const CarModel& car = *found;
        const QString driverName = m_outlays->carDrivers.value(car.id, car.driver);
        const qsizetype blank = driverName.indexOf(u' ');
        boost::json::object driver{
            {"firstName", toolkit::json::toJsonString(blank < 0 ? driverName : driverName.left(blank))},
            {"lastName", toolkit::json::toJsonString(blank < 0 ? QString() : driverName.mid(blank + 1))},
            {"userImage", nullptr}};
        const QList<boost::json::object> invoices = m_outlays->carInvoices.value(car.id);
        double spent = 0;
        boost::json::array listed;
        for (const boost::json::object& invoice : invoices) {
            spent += invoice.at("amount").to_number<double>();
            listed.push_back(invoice);
        }
        boost::json::object details{
            {"id", toolkit::json::toJsonString(car.id)},
            {"model", toolkit::json::toJsonString(car.model)},
            {"carNumber", toolkit::json::toJsonString(car.number)},
            {"driverId", m_outlays->carDriverIds.contains(car.id)
                             ? boost::json::value(toolkit::json::toJsonString(m_outlays->carDriverIds[car.id]))
                             : boost::json::value(nullptr)},
            {"color", toolkit::json::toJsonString(car.color)},
            {"allKm", car.number.endsWith(u"BC") ? 12480.5 : 8310.0},
            {"allInvoice", std::round(spent * 100.0) / 100.0},
            {"driverDetails", driver}};
        if (!car.file.isEmpty())
            details["fileUrl"] = toolkit::json::toJsonString(car.file);
        const boost::json::array points =
            day > QDate::currentDate() ? boost::json::array() : demoCarPoints(car.id, day);
        return outlayOk(boost::json::object{
            {"carDetails", details},
            {"invoices", listed},
            {"carKmList", points},
            {"totalRoadCount", 42},
            {"dailyRoadCount", points.empty() ? 0 : 3},
            {"waitingStatusCounts",
             boost::json::object{{"Yetkazildi", 5}, {"Yetkazilmoqda", 1}, {"Rad etildi", 1}, {"Yetkazilmagan", 0}}}});
    });
    // The branches an expense is charged to.
    serve("GET", QStringLiteral("branch/get-all-by-business-id/") + segment, [this](const Call&) {
        boost::json::array branches;
        for (const BranchModel& branch : m_shop.branches)
            branches.push_back(boost::json::object{{"id", toolkit::json::toJsonString(branch.id)},
                                                   {"name", toolkit::json::toJsonString(branch.name)}});
        return outlayOk(std::move(branches));
    });
}

void DemoServer::bookOutlay(const OutlayModel& outlay, int direction) {
    const QString title =
        outlay.description.isEmpty() && outlay.outlayCategory ? outlay.outlayCategory->title : outlay.description;
    book({0, outlay.branch.id, outlay.paymentMethod.id, outlay.dollarOutlay, direction * outlay.totalSum, 0,
          QStringLiteral("Xarajat: ") + title, QStringLiteral("OUTLAY")});
}

double DemoServer::outlaySum(const QDate& from, const QDate& to, const QString& branchId) const {
    double sum = 0;
    for (const OutlayModel& outlay : m_outlays->outlays) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(outlay.date).date();
        if ((from.isValid() && day < from) || (to.isValid() && day > to) ||
            (!branchId.isEmpty() && outlay.branch.id != branchId))
            continue;
        sum += outlaySom(outlay);
    }
    return std::round(sum * 100.0) / 100.0;
}

double DemoServer::outlaySom(const OutlayModel& outlay) const {
    return outlay.dollarOutlay ? outlay.totalSum * m_outlays->dollarRates.value(outlay.id, m_shop.dollarRate)
                               : outlay.totalSum;
}

QList<OutlayModel> DemoServer::demoOutlays() const {
    return m_outlays->outlays;
}

}  // namespace kavsar::demo
