// The demo shop's AI sales tools: the AI catalogue with its pictures, the beauty salon's
// instruments and generations (the demo paints the styled picture itself), the employees'
// bookable slots and the customers' bookings, kept in memory. A customer's booking through
// the messenger bot is played by `bookAppointment`.

#include "demo_leads.h"
#include "demo_multipart.h"
#include "demo_server.h"
#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"
#include "features/ai_sales/appointments/models/appointment_models.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <boost/json.hpp>

namespace kavsar::demo {

using ai_sales::AiCatalogItem;
using ai_sales::AppointmentSchedule;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

struct DemoServer::AiSalesBook {
    QList<AiCatalogItem> items;
    QList<boost::json::object> instruments;
    QHash<QString, int> generationReads;  // by generation id: reads so far
    QList<AppointmentSchedule> schedules;
    QList<boost::json::object> bookings;
    int nextId = 1;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
    AiCatalogItem* item(const QString& id) {
        for (AiCatalogItem& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
    AppointmentSchedule* schedule(const QString& id) {
        for (AppointmentSchedule& schedule : schedules) {
            if (schedule.id == id)
                return &schedule;
        }
        return nullptr;
    }
    boost::json::object* booking(const QString& id) {
        for (boost::json::object& booking : bookings) {
            if (booking.at("id").as_string() == toJsonString(id))
                return &booking;
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;

std::optional<boost::json::value> aiBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A small picture the demo paints: a soft gradient with a face-like oval and a colour band,
// so the instruments and the generated result have something to show.
QByteArray paintedPicture(QRgb from, QRgb to, const QString& caption) {
    QImage image(320, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 320, 240);
    ground.setColorAt(0, QColor::fromRgba(from));
    ground.setColorAt(1, QColor::fromRgba(to));
    painter.fillRect(image.rect(), ground);
    painter.setBrush(QColor(255, 224, 196));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(115, 50, 90, 120));
    painter.setBrush(QColor::fromRgba(to).darker(160));
    QPainterPath hair;
    hair.addEllipse(QRectF(105, 35, 110, 70));
    painter.drawPath(hair);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 190, 320, 40), Qt::AlignCenter, caption);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString attachmentAddress(const QString& id) {
    return QStringLiteral("/api/attachment/download/") + id;
}

QString multipartText(const QList<UploadedPart>& parts, const char* name) {
    for (const UploadedPart& part : parts) {
        if (part.name == name && part.fileName.isEmpty())
            return QString::fromUtf8(part.data);
    }
    return {};
}

const UploadedPart* multipartFile(const QList<UploadedPart>& parts, const char* name) {
    for (const UploadedPart& part : parts) {
        if (part.name == name && !part.fileName.isEmpty())
            return &part;
    }
    return nullptr;
}

}  // namespace

void DemoServer::installAiSalesRoutes() {
    m_aiSales = std::make_shared<AiSalesBook>();
    AiSalesBook& book = *m_aiSales;
    const QString segment = QStringLiteral("([^/]+)");
    const QString businessId = m_shop.businessId;

    // The catalogue: three offers, one with a picture and a video.
    const auto addItem = [&book, businessId](const char* name, const QStringList& keywords, const char* description,
                                             std::optional<double> price, bool showPrice) {
        AiCatalogItem item;
        item.id = book.newId("ai-");
        item.businessId = businessId;
        item.name = QString::fromUtf8(name);
        item.keywords = keywords;
        item.description = QString::fromUtf8(description);
        item.price = price;
        item.showPrice = showPrice;
        book.items.append(item);
        return &book.items.last();
    };
    AiCatalogItem* course = addItem("Soch turmaklash kursi", {QStringLiteral("kurs"), QStringLiteral("soch")},
                                    "Bir oylik amaliy kurs, sertifikat bilan.", 1500000, true);
    const QString coursePicture = book.newId("att-ai-");
    m_attachments.insert(coursePicture, paintedPicture(0xFF6366F1, 0xFFEC4899, QStringLiteral("Kurs")));
    course->imageIds = {coursePicture};
    course->imageUrls = {attachmentAddress(coursePicture)};
    course->videoUrl = QStringLiteral("https://video.example/kurs");
    addItem("Manikyur", {QStringLiteral("tirnoq"), QStringLiteral("manikyur")}, "Klassik va apparat manikyur.", 120000,
            false);
    AiCatalogItem* card = addItem("Shaxsiy to‘y taklifi", {QStringLiteral("to‘y"), QStringLiteral("taklifnoma")},
                                  "AI yozib beradigan shaxsiy taklifnoma.", std::nullopt, true);
    card->actionCode = QStringLiteral("AISAYT_WEDDING_INVITATION");

    serve("GET", QStringLiteral("ai-catalog-items/business/") + segment, [&book](const Call& call) {
        boost::json::array list;
        for (const AiCatalogItem& item : book.items) {
            if (item.businessId == call.path[0]) {
                boost::json::object json = item.toJson();
                json["imageUrls"] = toolkit::json::toValue(item.imageUrls);
                list.push_back(std::move(json));
            }
        }
        return demoLeadsOk(std::move(list));
    });
    const auto itemJson = [](const AiCatalogItem& item) {
        boost::json::object json = item.toJson();
        json["imageUrls"] = toolkit::json::toValue(item.imageUrls);
        return json;
    };
    serve("GET", QStringLiteral("ai-catalog-items/") + segment, [&book, itemJson](const Call& call) {
        const AiCatalogItem* item = book.item(call.path[0]);
        return item ? demoLeadsOk(itemJson(*item))
                    : demoLeadsRefused(404, QStringLiteral("Katalog elementi topilmadi"));
    });
    serve("POST", QStringLiteral("ai-catalog-items"), [&book, itemJson](const Call& call) {
        const std::optional<boost::json::value> body = aiBody(call.request);
        if (!body)
            return demoLeadsRefused(400, QStringLiteral("So'rov noto'g'ri"));
        AiCatalogItem item = AiCatalogItem::fromJson(*body);
        if (item.name.trimmed().isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Nomi kerak"));
        item.id = book.newId("ai-");
        item.imageIds.clear();
        item.imageUrls.clear();
        book.items.append(item);
        return demoLeadsOk(itemJson(item));
    });
    serve("PUT", QStringLiteral("ai-catalog-items/") + segment, [&book, itemJson](const Call& call) {
        AiCatalogItem* item = book.item(call.path[0]);
        const std::optional<boost::json::value> body = aiBody(call.request);
        if (!item || !body)
            return demoLeadsRefused(404, QStringLiteral("Katalog elementi topilmadi"));
        AiCatalogItem sent = AiCatalogItem::fromJson(*body);
        sent.id = item->id;
        sent.imageUrls.clear();
        for (const QString& id : sent.imageIds)
            sent.imageUrls.append(attachmentAddress(id));
        *item = sent;
        return demoLeadsOk(itemJson(*item));
    });
    serve("DELETE", QStringLiteral("ai-catalog-items/") + segment, [&book](const Call& call) {
        const qsizetype removed =
            book.items.removeIf([&call](const AiCatalogItem& item) { return item.id == call.path[0]; });
        return removed ? demoLeadsOk(nullptr) : demoLeadsRefused(404, QStringLiteral("Katalog elementi topilmadi"));
    });
    serve("POST", QStringLiteral("ai-catalog-items/") + segment + QStringLiteral("/images"),
          [this, &book, itemJson](const Call& call) {
              AiCatalogItem* item = book.item(call.path[0]);
              if (!item)
                  return demoLeadsRefused(404, QStringLiteral("Katalog elementi topilmadi"));
              for (const UploadedPart& part : uploadedParts(call.request)) {
                  if (part.name != "files" || item->imageIds.size() >= 3)
                      continue;
                  const QString id = book.newId("att-ai-");
                  m_attachments.insert(id, part.data);
                  item->imageIds.append(id);
                  item->imageUrls.append(attachmentAddress(id));
              }
              return demoLeadsOk(itemJson(*item));
          });
    serve("DELETE", QStringLiteral("ai-catalog-items/") + segment + QStringLiteral("/images/") + segment,
          [&book, itemJson](const Call& call) {
              AiCatalogItem* item = book.item(call.path[0]);
              if (!item)
                  return demoLeadsRefused(404, QStringLiteral("Katalog elementi topilmadi"));
              const qsizetype at = item->imageIds.indexOf(call.path[1]);
              if (at < 0)
                  return demoLeadsRefused(404, QStringLiteral("Rasm topilmadi"));
              item->imageIds.removeAt(at);
              item->imageUrls.removeAt(at);
              return demoLeadsOk(itemJson(*item));
          });

    // The salon's instruments, each with a painted picture.
    const auto addInstrument = [this, &book](const char* type, const char* name, const char* description, QRgb from,
                                             QRgb to) {
        const QString picture = book.newId("att-beauty-");
        m_attachments.insert(picture, paintedPicture(from, to, QString::fromUtf8(name)));
        book.instruments.append(boost::json::object{{"id", toJsonString(book.newId("ins-"))},
                                                    {"type", type},
                                                    {"name", toJsonString(QString::fromUtf8(name))},
                                                    {"description", toJsonString(QString::fromUtf8(description))},
                                                    {"active", true},
                                                    {"photoId", toJsonString(picture)}});
    };
    addInstrument("HAIR", "Kaskad soch", "Yelkagacha, yengil to‘lqinli kaskad.", 0xFF7C3AED, 0xFFF472B6);
    addInstrument("MAKEUP", "Kechki makiyaj", "Qizg‘ish lab va tutunli ko‘z.", 0xFFBE185D, 0xFFFBCFE8);
    addInstrument("NAIL", "Frantsuz manikyuri", "Oq uchli klassik manikyur.", 0xFF0EA5E9, 0xFFE0F2FE);

    serve("GET", QStringLiteral("beauty-ai/instruments/business/") + segment, [&book](const Call&) {
        boost::json::array list;
        for (const boost::json::object& instrument : book.instruments)
            list.push_back(instrument);
        return demoLeadsOk(boost::json::object{{"content", std::move(list)}});
    });
    const auto readInstrument = [this, &book](const Call& call, boost::json::object& instrument) {
        const QList<UploadedPart> parts = uploadedParts(call.request);
        for (const char* key : {"type", "name", "description"}) {
            const QString text = multipartText(parts, key);
            if (!text.isEmpty() || std::string_view(key) == "description")
                instrument[key] = toJsonString(text);
        }
        instrument["active"] = multipartText(parts, "active") != QStringLiteral("false");
        if (const UploadedPart* file = multipartFile(parts, "file")) {
            const QString picture = book.newId("att-beauty-");
            m_attachments.insert(picture, file->data);
            instrument["photoId"] = toJsonString(picture);
        }
    };
    serve("POST", QStringLiteral("beauty-ai/instruments"), [&book, readInstrument](const Call& call) {
        boost::json::object instrument{{"id", toJsonString(book.newId("ins-"))}};
        readInstrument(call, instrument);
        if (!instrument.contains("photoId"))
            return demoLeadsRefused(400, QStringLiteral("Rasm kerak"));
        book.instruments.append(instrument);
        return demoLeadsOk(instrument);
    });
    serve("PUT", QStringLiteral("beauty-ai/instruments/") + segment, [&book, readInstrument](const Call& call) {
        for (boost::json::object& instrument : book.instruments) {
            if (instrument.at("id").as_string() == toJsonString(call.path[0])) {
                readInstrument(call, instrument);
                return demoLeadsOk(instrument);
            }
        }
        return demoLeadsRefused(404, QStringLiteral("Instrument topilmadi"));
    });
    serve("DELETE", QStringLiteral("beauty-ai/instruments/") + segment, [&book](const Call& call) {
        const qsizetype removed = book.instruments.removeIf([&call](const boost::json::object& instrument) {
            return instrument.at("id").as_string() == toJsonString(call.path[0]);
        });
        return removed ? demoLeadsOk(nullptr) : demoLeadsRefused(404, QStringLiteral("Instrument topilmadi"));
    });
    // A generation runs until its first read, then it is ready with the painted picture.
    serve("POST", QStringLiteral("beauty-ai/generate"), [&book](const Call& call) {
        if (!multipartFile(uploadedParts(call.request), "faceImage"))
            return demoLeadsRefused(400, QStringLiteral("Yuz rasmi kerak"));
        const QString id = book.newId("gen-");
        book.generationReads.insert(id, 0);
        return demoLeadsOk(boost::json::object{{"id", toJsonString(id)}, {"status", "PROCESSING"}});
    });
    serve("GET", QStringLiteral("beauty-ai/generation/") + segment, [this, &book](const Call& call) {
        if (!book.generationReads.contains(call.path[0]))
            return demoLeadsRefused(404, QStringLiteral("Generatsiya topilmadi"));
        const QString picture = QStringLiteral("att-result-") + call.path[0];
        if (!m_attachments.contains(picture))
            m_attachments.insert(picture, paintedPicture(0xFFDB2777, 0xFFFDE68A, QStringLiteral("Beauty AI")));
        return demoLeadsOk(boost::json::object{{"id", toJsonString(call.path[0])},
                                               {"status", "SUCCESS"},
                                               {"generatedImageUrl", toJsonString(attachmentAddress(picture))}});
    });

    // Slots of the first two employees from today on, and the bookings made against them.
    const QDate today = QDate::currentDate();
    const QString branchId = m_shop.branches.isEmpty() ? QString() : m_shop.branches.front().id;
    const QString branchName = m_shop.branches.isEmpty() ? QString() : m_shop.branches.front().name;
    for (int index = 0; index < qMin<qsizetype>(2, m_shop.accounts.size()); ++index) {
        const UserModel& user = m_shop.accounts[index].user;
        for (int hour : {10, 11, 14}) {
            AppointmentSchedule slot;
            slot.id = book.newId("sch-");
            slot.businessId = businessId;
            slot.employeeId = user.id;
            slot.employeeName = (user.firstName + QStringLiteral(" ") + user.lastName).trimmed();
            slot.branchId = branchId;
            slot.branchName = branchName;
            slot.workDate = today.addDays(index);
            slot.startTime = QTime(hour, 0);
            slot.endTime = QTime(hour + 1, 0);
            slot.description = QStringLiteral("Maslahat va xizmat");
            book.schedules.append(slot);
        }
    }
    const auto scheduleJson = [](const AppointmentSchedule& slot) {
        boost::json::object json = slot.toPayload();
        json["id"] = toJsonString(slot.id);
        json["employee"] =
            boost::json::object{{"id", toJsonString(slot.employeeId)}, {"firstName", toJsonString(slot.employeeName)}};
        json["branch"] = boost::json::object{{"id", toJsonString(slot.branchId.value_or(QString()))},
                                             {"name", toJsonString(slot.branchName.value_or(QString()))}};
        return json;
    };
    serve("GET", QStringLiteral("appointments/schedules"), [&book, scheduleJson](const Call& call) {
        const QString employeeId = call.request.queryValue(QStringLiteral("employeeId"));
        const QDate from = QDate::fromString(call.request.queryValue(QStringLiteral("fromDate")), Qt::ISODate);
        const QDate to = QDate::fromString(call.request.queryValue(QStringLiteral("toDate")), Qt::ISODate);
        boost::json::array list;
        for (const AppointmentSchedule& slot : book.schedules) {
            if (!slot.active || (!employeeId.isEmpty() && slot.employeeId != employeeId))
                continue;
            if ((from.isValid() && slot.workDate < from) || (to.isValid() && slot.workDate > to))
                continue;
            list.push_back(scheduleJson(slot));
        }
        return demoLeadsOk(std::move(list));
    });
    const auto readSlot = [this, today](const boost::json::value& body, AppointmentSchedule& slot) {
        const AppointmentSchedule sent = AppointmentSchedule::fromJson(body, today);
        slot.businessId = sent.businessId;
        slot.employeeId = sent.employeeId;
        slot.branchId = sent.branchId;
        slot.workDate = sent.workDate;
        slot.startTime = sent.startTime;
        slot.endTime = sent.endTime;
        slot.description = sent.description;
        slot.active = sent.active;
        slot.employeeName.clear();
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id == slot.employeeId)
                slot.employeeName = (account.user.firstName + QStringLiteral(" ") + account.user.lastName).trimmed();
        }
        slot.branchName.reset();
        for (const BranchModel& branch : m_shop.branches) {
            if (slot.branchId && branch.id == *slot.branchId)
                slot.branchName = branch.name;
        }
    };
    serve("POST", QStringLiteral("appointments/schedules"), [&book, readSlot, scheduleJson](const Call& call) {
        const std::optional<boost::json::value> body = aiBody(call.request);
        if (!body)
            return demoLeadsRefused(400, QStringLiteral("So'rov noto'g'ri"));
        AppointmentSchedule slot;
        slot.id = book.newId("sch-");
        readSlot(*body, slot);
        if (slot.employeeId.isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Hodim tanlanmagan"));
        book.schedules.append(slot);
        return demoLeadsOk(scheduleJson(slot));
    });
    serve("PUT", QStringLiteral("appointments/schedules/") + segment,
          [&book, readSlot, scheduleJson](const Call& call) {
              AppointmentSchedule* slot = book.schedule(call.path[0]);
              const std::optional<boost::json::value> body = aiBody(call.request);
              if (!slot || !body)
                  return demoLeadsRefused(404, QStringLiteral("Grafik topilmadi"));
              readSlot(*body, *slot);
              return demoLeadsOk(scheduleJson(*slot));
          });

    for (const auto& [customer, phone, status] : {std::tuple{"Dilnoza Karimova", "+998901234567", "BOOKED"},
                                                  std::tuple{"Sardor Aliyev", "+998935556677", "ACCEPTED"},
                                                  std::tuple{"Malika Tursunova", "+998977778899", "COMPLETED"}}) {
        const AppointmentSchedule& slot = book.schedules[book.bookings.size()];
        book.bookings.append(boost::json::object{
            {"id", toJsonString(book.newId("bk-"))},
            {"scheduleId", toJsonString(slot.id)},
            {"customerName", customer},
            {"customerPhone", phone},
            {"status", status},
            {"employee", boost::json::object{{"id", toJsonString(slot.employeeId)},
                                             {"firstName", toJsonString(slot.employeeName)}}},
            {"branch", boost::json::object{{"id", toJsonString(slot.branchId.value_or(QString()))},
                                           {"name", toJsonString(slot.branchName.value_or(QString()))}}},
            {"aiCatalogItem", boost::json::object{{"name", toJsonString(book.items.front().name)}}},
            {"startAt", toJsonString(ai_sales::appointmentDateTimeToApi(QDateTime(slot.workDate, slot.startTime)))},
            {"endAt", toJsonString(ai_sales::appointmentDateTimeToApi(QDateTime(slot.workDate, slot.endTime)))}});
    }
    serve("GET", QStringLiteral("appointments/bookings/page"), [&book](const Call& call) {
        const testing::RecordedRequest& request = call.request;
        const QString date = request.queryValue(QStringLiteral("date"));
        const QString status = request.queryValue(QStringLiteral("status"));
        const QString employeeId = request.queryValue(QStringLiteral("employeeId"));
        const QString branchId = request.queryValue(QStringLiteral("branchId"));
        const int page = qMax(0, request.queryValue(QStringLiteral("page")).toInt());
        const int size = qMax(1, request.queryValue(QStringLiteral("size")).toInt());
        QList<boost::json::object> matching;
        for (const boost::json::object& booking : book.bookings) {
            const auto text = [&booking](const char* key) { return toQString(booking.at(key).as_string()); };
            const auto nestedId = [&booking](const char* key) {
                return toQString(booking.at(key).as_object().at("id").as_string());
            };
            if ((!date.isEmpty() && !text("startAt").startsWith(date)) ||
                (!status.isEmpty() && text("status") != status) ||
                (!employeeId.isEmpty() && nestedId("employee") != employeeId) ||
                (!branchId.isEmpty() && nestedId("branch") != branchId))
                continue;
            matching.append(booking);
        }
        boost::json::array content;
        for (qsizetype index = qsizetype(page) * size; index < matching.size() && index < qsizetype(page + 1) * size;
             ++index)
            content.push_back(matching[index]);
        const int total = int(matching.size());
        return demoLeadsOk(boost::json::object{{"content", std::move(content)},
                                               {"number", page},
                                               {"size", size},
                                               {"totalElements", total},
                                               {"totalPages", (total + size - 1) / size}});
    });
    serve("PUT", QStringLiteral("appointments/bookings/") + segment + QStringLiteral("/") + segment,
          [&book](const Call& call) {
              boost::json::object* booking = book.booking(call.path[0]);
              if (!booking)
                  return demoLeadsRefused(404, QStringLiteral("Bron topilmadi"));
              const QString status = toQString(booking->at("status").as_string());
              const QString action = call.path[1];
              const bool open = status == QStringLiteral("BOOKED") || status == QStringLiteral("ACCEPTED");
              if (!open || (action == QStringLiteral("accept") && status != QStringLiteral("BOOKED")))
                  return demoLeadsRefused(409, QStringLiteral("Bu navbat holatini o'zgartirib bo'lmaydi"));
              if (action == QStringLiteral("accept")) {
                  (*booking)["status"] = "ACCEPTED";
              } else if (action == QStringLiteral("reject")) {
                  (*booking)["status"] = "REJECTED";
              } else if (action == QStringLiteral("cancel")) {
                  (*booking)["status"] = "CANCELLED";
              } else if (action == QStringLiteral("finish")) {
                  const std::optional<boost::json::value> body = aiBody(call.request);
                  const boost::json::value* at = body ? body->as_object().if_contains("actualEndAt") : nullptr;
                  if (!at || !at->is_string())
                      return demoLeadsRefused(400, QStringLiteral("Yakunlangan vaqt kerak"));
                  (*booking)["status"] = "COMPLETED";
                  (*booking)["actualEndAt"] = *at;
              } else {
                  return demoLeadsRefused(404, QStringLiteral("Amal topilmadi"));
              }
              return demoLeadsOk(*booking);
          });
}

QString DemoServer::bookAppointment(const QString& employeeId, const QString& customerName,
                                    const QString& customerPhone) {
    AiSalesBook& book = *m_aiSales;
    for (const AppointmentSchedule& slot : book.schedules) {
        if (!slot.active || slot.employeeId != employeeId)
            continue;
        bool taken = false;
        for (const boost::json::object& booking : book.bookings) {
            if (booking.at("scheduleId").as_string() == toJsonString(slot.id))
                taken = true;
        }
        if (taken)
            continue;
        const QString id = book.newId("bk-");
        book.bookings.append(boost::json::object{
            {"id", toJsonString(id)},
            {"scheduleId", toJsonString(slot.id)},
            {"customerName", toJsonString(customerName)},
            {"customerPhone", toJsonString(customerPhone)},
            {"status", "BOOKED"},
            {"employee", boost::json::object{{"id", toJsonString(slot.employeeId)},
                                             {"firstName", toJsonString(slot.employeeName)}}},
            {"branch", boost::json::object{{"id", toJsonString(slot.branchId.value_or(QString()))},
                                           {"name", toJsonString(slot.branchName.value_or(QString()))}}},
            {"startAt", toJsonString(ai_sales::appointmentDateTimeToApi(QDateTime(slot.workDate, slot.startTime)))},
            {"endAt", toJsonString(ai_sales::appointmentDateTimeToApi(QDateTime(slot.workDate, slot.endTime)))}});
        return id;
    }
    return {};
}

QString DemoServer::appointmentBookingStatus(const QString& bookingId) const {
    for (const boost::json::object& booking : m_aiSales->bookings) {
        if (booking.at("id").as_string() == toJsonString(bookingId))
            return toQString(booking.at("status").as_string());
    }
    return {};
}

QList<ai_sales::AiCatalogItem> DemoServer::aiCatalogItems() const {
    return m_aiSales->items;
}

QList<ai_sales::AppointmentSchedule> DemoServer::appointmentSchedules() const {
    return m_aiSales->schedules;
}

}  // namespace kavsar::demo
