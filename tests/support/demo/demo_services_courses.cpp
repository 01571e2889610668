// The demo shop's services for sale and its tutorial courses: seven service categories, served
// five to a page; services with their prices and units; and courses with their pictures, which
// the demo serves only to a signed-in user (the bearer token), named in the language asked for.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

constexpr std::size_t kCategoryPageSize = 5;
constexpr std::size_t kServicePageSize = 10;

FakeResponse servicesAnswer(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse servicesRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::object> servicesBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = toolkit::json::parse(request.body);
        if (body.is_object())
            return body.get_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString servicesText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

// One page of `rows` as the server pages its lists.
boost::json::object pageOf(const boost::json::array& rows, std::size_t number, std::size_t size) {
    boost::json::array content;
    for (std::size_t i = number * size; i < rows.size() && i < (number + 1) * size; ++i)
        content.push_back(rows[i]);
    const std::size_t totalPages = (rows.size() + size - 1) / size;
    return boost::json::object{{"content", std::move(content)},
                               {"number", number},
                               {"size", size},
                               {"totalElements", rows.size()},
                               {"totalPages", totalPages},
                               {"last", number + 1 >= totalPages}};
}

std::size_t pageNumber(const testing::RecordedRequest& request) {
    bool read = false;
    const int number = request.queryValue(QStringLiteral("page")).toInt(&read);
    return read && number > 0 ? static_cast<std::size_t>(number) : 0;
}

// A course's picture: its colour with a book drawn on it.
QByteArray coursePicture(QColor colour) {
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(QRectF(60, 60, 56, 120), 8, 8);
    painter.drawRoundedRect(QRectF(124, 60, 56, 120), 8, 8);
    painter.setBrush(colour.darker(130));
    painter.drawRect(QRectF(116, 60, 8, 120));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct DemoCourse {
    QString id;
    // The name and description by language; a course added through the program has one of each.
    QHash<QString, QString> names;
    QHash<QString, QString> descriptions;
    std::optional<QString> photoId;
    QString link;

    boost::json::object toJson(const QString& language) const {
        const QString name = names.value(language, names.value(QStringLiteral("uz")));
        const QString description = descriptions.value(language, descriptions.value(QStringLiteral("uz")));
        return boost::json::object{
            {"id", toJsonString(id)},
            {"name", toJsonString(name)},
            {"description", description.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(description))},
            {"photoId", photoId ? boost::json::value(toJsonString(*photoId)) : boost::json::value(nullptr)},
            {"link", toJsonString(link)}};
    }
};

}  // namespace

struct DemoServer::ServicesCoursesBook {
    boost::json::array categories;
    boost::json::array services;
    QList<DemoCourse> courses;
    // The course pictures, served only with a token.
    QHash<QString, QByteArray> pictures;
    int nextId = 1;

    QString newId(const char* prefix) { return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(nextId++); }

    const boost::json::object* category(const QString& id) const {
        for (const boost::json::value& entry : categories) {
            if (servicesText(entry.get_object(), "id") == id)
                return &entry.get_object();
        }
        return nullptr;
    }
};

void DemoServer::installServicesCoursesRoutes() {
    m_servicesCourses = std::make_shared<ServicesCoursesBook>();
    ServicesCoursesBook& book = *m_servicesCourses;
    const QString segment = QStringLiteral("([^/]+)");
    const auto ownBusiness = [this](const Call& call) { return call.path.value(0) == m_shop.businessId; };

    const std::pair<const char*, const char*> categories[] = {
        {"Ta'mirlash", "Maishiy texnikani ta'mirlash"},
        {"Kuryerlik xizmati", "Shahar bo'ylab yetkazish"},
        {"O'rnatish", nullptr},
        {"Maslahat", "Mutaxassis maslahati"},
        {"Tozalash ishlari", ""},
        {"Qadoqlash", "Sovg'a qadoqlash"},
        {"Kafolat xizmati", "Kafolat muddatida xizmat"},
    };
    for (const auto& [name, description] : categories) {
        book.categories.push_back(boost::json::object{
            {"id", toJsonString(book.newId("service-category"))},
            {"name", name},
            {"description", description ? boost::json::value(description) : boost::json::value(nullptr)}});
    }
    // The catalogue's units of measure, by their ids (demo_products.cpp).
    const QHash<QString, QString> units{{QStringLiteral("unit-1"), QStringLiteral("dona")},
                                        {QStringLiteral("unit-2"), QStringLiteral("kg")},
                                        {QStringLiteral("unit-3"), QStringLiteral("quti")}};
    const auto serviceRow = [&book, units](QString id, const boost::json::object& body) {
        const QString categoryId = servicesText(body, "categoryId");
        const QString unitId = servicesText(body, "measurementId");
        const boost::json::object* category = book.category(categoryId);
        const auto number = [&body](std::string_view key) {
            const boost::json::value* value = body.if_contains(key);
            return value && value->is_number() ? value->to_number<double>() : 0.0;
        };
        return boost::json::object{
            {"id", toJsonString(id)},
            {"name", body.contains("name") ? body.at("name") : boost::json::value("")},
            {"buyPrice", number("buyPrice")},
            {"salePrice", number("salePrice")},
            {"description", body.contains("description") ? body.at("description") : boost::json::value(nullptr)},
            {"category", category ? boost::json::value(boost::json::object{{"id", category->at("id")},
                                                                            {"name", category->at("name")}})
                                  : boost::json::value(nullptr)},
            {"measurement", units.contains(unitId) ? boost::json::value(boost::json::object{
                                                         {"id", toJsonString(unitId)},
                                                         {"name", toJsonString(units.value(unitId))}})
                                                   : boost::json::value(nullptr)}};
    };
    book.services.push_back(serviceRow(book.newId("service"), boost::json::object{{"name", "Kir yuvish mashinasini ta'mirlash"},
                                                                                  {"buyPrice", 80000.0},
                                                                                  {"salePrice", 150000.0},
                                                                                  {"description", "Bir soatlik ish"},
                                                                                  {"categoryId", "service-category-1"},
                                                                                  {"measurementId", "unit-1"}}));
    book.services.push_back(serviceRow(book.newId("service"), boost::json::object{{"name", "Shahar ichida yetkazish"},
                                                                                  {"buyPrice", 10000.0},
                                                                                  {"salePrice", 25000.0},
                                                                                  {"description", nullptr},
                                                                                  {"categoryId", "service-category-2"},
                                                                                  {"measurementId", "unit-2"}}));
    book.services.push_back(serviceRow(book.newId("service"), boost::json::object{{"name", "Konditsioner o'rnatish"},
                                                                                  {"buyPrice", 200000.0},
                                                                                  {"salePrice", 350000.0},
                                                                                  {"categoryId", "service-category-3"}}));

    const auto keepPicture = [&book](QColor colour) {
        const QString id = book.newId("course-photo");
        book.pictures.insert(id, coursePicture(colour));
        return id;
    };
    book.courses.append(DemoCourse{
        book.newId("course"),
        {{QStringLiteral("uz"), QStringLiteral("Kassada sotuv")},
         {QStringLiteral("ru"), QStringLiteral("Продажа на кассе")},
         {QStringLiteral("en"), QStringLiteral("Selling at the till")}},
        {{QStringLiteral("uz"), QStringLiteral("Savdo oynasida mahsulot sotish va chek chiqarish")},
         {QStringLiteral("ru"), QStringLiteral("Продажа товара в окне продаж и печать чека")},
         {QStringLiteral("en"), QStringLiteral("Selling goods in the sales window and printing the receipt")}},
        keepPicture(QColor(0x1E, 0x88, 0xE5)),
        QStringLiteral("https://learn.example/kassa")});
    book.courses.append(DemoCourse{
        book.newId("course"),
        {{QStringLiteral("uz"), QStringLiteral("Ombor hisobi")},
         {QStringLiteral("ru"), QStringLiteral("Складской учёт")},
         {QStringLiteral("en"), QStringLiteral("Stock keeping")}},
        {{QStringLiteral("uz"), QStringLiteral("Kirim, chiqim va qoldiqlar")},
         {QStringLiteral("ru"), QStringLiteral("Приход, расход и остатки")},
         {QStringLiteral("en"), QStringLiteral("Receipts, issues and balances")}},
        keepPicture(QColor(0x43, 0xA0, 0x47)),
        QStringLiteral("https://learn.example/ombor")});
    book.courses.append(DemoCourse{book.newId("course"),
                                   {{QStringLiteral("uz"), QStringLiteral("Top Games")}},
                                   {},
                                   std::nullopt,
                                   QStringLiteral("https://learn.example/games")});

    // Service categories: five to a page, and the whole list for the services' form.
    serve("GET", QStringLiteral("service-category/get-by-business/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return servicesRefused(404, "Biznes topilmadi");
        return servicesAnswer(pageOf(book.categories, pageNumber(call.request), kCategoryPageSize));
    });
    serve("GET", QStringLiteral("service-category/all-by-business/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return servicesRefused(404, "Biznes topilmadi");
        return servicesAnswer(book.categories);
    });
    const auto categoryFrom = [](const boost::json::object& body, QString id) {
        return boost::json::object{{"id", toJsonString(id)},
                                   {"name", body.contains("name") ? body.at("name") : boost::json::value("")},
                                   {"description", body.contains("description") ? body.at("description") : boost::json::value(nullptr)}};
    };
    serve("POST", QStringLiteral("service-category"), [&book, categoryFrom](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        if (!body || servicesText(*body, "name").isEmpty())
            return servicesRefused(400, "Nom kerak");
        boost::json::object category = categoryFrom(*body, book.newId("service-category"));
        book.categories.push_back(category);
        return FakeResponse::json(201, boost::json::value(boost::json::object{{"success", true}, {"object", category}}));
    });
    serve("PUT", QStringLiteral("service-category/") + segment, [&book, categoryFrom](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        for (boost::json::value& entry : book.categories) {
            if (body && servicesText(entry.get_object(), "id") == call.path[0]) {
                entry = categoryFrom(*body, call.path[0]);
                return servicesAnswer(entry);
            }
        }
        return servicesRefused(404, "Kategoriya topilmadi");
    });
    serve("DELETE", QStringLiteral("service-category/") + segment, [&book](const Call& call) {
        for (std::size_t i = 0; i < book.categories.size(); ++i) {
            if (servicesText(book.categories[i].get_object(), "id") == call.path[0]) {
                book.categories.erase(book.categories.begin() + static_cast<std::ptrdiff_t>(i));
                return servicesAnswer(nullptr);
            }
        }
        return servicesRefused(404, "Kategoriya topilmadi");
    });

    serve("GET", QStringLiteral("service/get-by-business/") + segment, [&book, ownBusiness](const Call& call) {
        if (!ownBusiness(call))
            return servicesRefused(404, "Biznes topilmadi");
        return servicesAnswer(pageOf(book.services, pageNumber(call.request), kServicePageSize));
    });
    serve("POST", QStringLiteral("service"), [&book, serviceRow](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        if (!body)
            return servicesRefused(400, "So'rov noto'g'ri");
        boost::json::object row = serviceRow(book.newId("service"), *body);
        book.services.push_back(row);
        return servicesAnswer(row);
    });
    serve("PUT", QStringLiteral("service/") + segment, [&book, serviceRow](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        for (boost::json::value& entry : book.services) {
            if (body && servicesText(entry.get_object(), "id") == call.path[0]) {
                entry = serviceRow(call.path[0], *body);
                return servicesAnswer(entry);
            }
        }
        return servicesRefused(404, "Xizmat topilmadi");
    });
    serve("DELETE", QStringLiteral("service/") + segment, [&book](const Call& call) {
        for (std::size_t i = 0; i < book.services.size(); ++i) {
            if (servicesText(book.services[i].get_object(), "id") == call.path[0]) {
                book.services.erase(book.services.begin() + static_cast<std::ptrdiff_t>(i));
                return servicesAnswer(nullptr);
            }
        }
        return servicesRefused(404, "Xizmat topilmadi");
    });

    // Courses, named in the language of "Accept-Language".
    serve("GET", QStringLiteral("course"), [&book](const Call& call) {
        QString language = QString::fromLatin1(call.request.header("Accept-Language")).left(2);
        if (language != u"ru" && language != u"en")
            language = QStringLiteral("uz");
        boost::json::array list;
        for (const DemoCourse& course : std::as_const(book.courses))
            list.push_back(course.toJson(language));
        return servicesAnswer(std::move(list));
    });
    const auto courseFrom = [](const boost::json::object& body, QString id) {
        DemoCourse course;
        course.id = std::move(id);
        course.names.insert(QStringLiteral("uz"), servicesText(body, "name"));
        course.descriptions.insert(QStringLiteral("uz"), servicesText(body, "description"));
        const boost::json::value* photo = body.if_contains("photo");
        if (photo && photo->is_object() && !servicesText(photo->get_object(), "id").isEmpty())
            course.photoId = servicesText(photo->get_object(), "id");
        course.link = servicesText(body, "link");
        return course;
    };
    serve("POST", QStringLiteral("course"), [&book, courseFrom](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        if (!body || servicesText(*body, "name").isEmpty() || servicesText(*body, "link").isEmpty())
            return servicesRefused(400, "Nomi va havola kerak");
        book.courses.append(courseFrom(*body, book.newId("course")));
        return servicesAnswer(book.courses.last().toJson(QStringLiteral("uz")));
    });
    serve("PUT", QStringLiteral("course/") + segment, [&book, courseFrom](const Call& call) {
        const std::optional<boost::json::object> body = servicesBody(call.request);
        for (DemoCourse& course : book.courses) {
            if (body && course.id == call.path[0]) {
                course = courseFrom(*body, course.id);
                return servicesAnswer(course.toJson(QStringLiteral("uz")));
            }
        }
        return servicesRefused(404, "Kurs topilmadi");
    });
    serve("DELETE", QStringLiteral("course/") + segment, [&book](const Call& call) {
        const qsizetype removed = book.courses.removeIf([&](const DemoCourse& course) { return course.id == call.path[0]; });
        return removed ? servicesAnswer(nullptr) : servicesRefused(404, "Kurs topilmadi");
    });
    // Tried before the general download, which serves without a token: these want one.
    serve("GET", QStringLiteral("attachment/download/(course-photo-[^/]+)"), [&book](const Call& call) {
        const auto found = book.pictures.constFind(call.path[0]);
        if (found == book.pictures.constEnd())
            return servicesRefused(404, "Fayl topilmadi");
        return FakeResponse::text(200, *found, "image/png");
    });
}

}  // namespace kavsar::demo
