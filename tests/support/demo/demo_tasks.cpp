// The demo shop's tasks: per-branch statuses and types, tasks for the seller and others in
// several statuses with goals and one attached file, and the business's additional duties with
// their responsible employees.

#include "demo_tasks.h"

#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse tasksOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse tasksRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::object> bodyOf(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.as_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A round face on a coloured ground, the demo employee's picture.
QByteArray taskEmployeePhoto(const QColor& ground) {
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(ground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE0, 0xB2));
    painter.drawEllipse(QPointF(48, 36), 20, 20);
    painter.drawEllipse(QRectF(18, 62, 60, 56));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Two seconds of a soft 440 Hz tone as a 16-bit mono WAV file: a voice note that plays.
QByteArray taskVoiceNote() {
    constexpr int rate = 8000;
    constexpr int samples = rate * 2;
    QByteArray wav;
    const auto put32 = [&wav](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        wav.append(reinterpret_cast<const char*>(&little), 4);
    };
    const auto put16 = [&wav](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        wav.append(reinterpret_cast<const char*>(&little), 2);
    };
    wav.append("RIFF");
    put32(36 + samples * 2);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(static_cast<quint16>(static_cast<qint16>(3000 * std::sin(2 * M_PI * 440 * i / rate))));
    return wav;
}

QString taskText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value);
}

boost::json::object goal(const char* type, double actual, double target) {
    return {{"type", type}, {"actual", actual}, {"target", target}, {"percent", target > 0 ? actual * 100 / target : 0.0}};
}

}  // namespace

DemoServer::TaskBook::Status* DemoServer::TaskBook::status(const QString& id) {
    for (Status& entry : statuses) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::TaskBook::Type* DemoServer::TaskBook::type(const QString& id) {
    for (Type& entry : types) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::TaskBook::Task* DemoServer::TaskBook::task(const QString& id) {
    for (Task& entry : tasks) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const DemoServer::TaskBook::File* DemoServer::TaskBook::file(const QString& id) const {
    for (const File& entry : files) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::TaskBook::Duty* DemoServer::TaskBook::duty(const QString& id) {
    for (Duty& entry : duties) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

void DemoServer::installTaskRoutes() {
    m_tasks = std::make_shared<TaskBook>();
    TaskBook& book = *m_tasks;
    const auto userIdOf = [this](const char* login) {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.login == QLatin1String(login))
                return account.user.id;
        }
        return QString();
    };
    for (const BranchModel& branch : m_shop.branches) {
        const QString b = branch.id;
        book.statuses.append({book.newId("status-"), b, QStringLiteral("Yangi"), QStringLiteral("#2196F3"), true, 1});
        book.statuses.append({book.newId("status-"), b, QStringLiteral("Jarayonda"), QStringLiteral("#FF9800"), true, 2});
        book.statuses.append({book.newId("status-"), b, QStringLiteral("Bajarildi"), QStringLiteral("#4CAF50"), true, 3});
        book.types.append({book.newId("type-"), b, QStringLiteral("Savdo rejasi")});
        book.types.append({book.newId("type-"), b, QStringLiteral("Tozalik va tartib")});
    }
    const QString branch1 = m_shop.branches.value(0).id;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 day = 24LL * 3600 * 1000;
    book.files.append({book.newId("file-"), QStringLiteral("reja.txt"),
                       QByteArray("Oylik savdo rejasi: 120 ta sotuv, 30 ta yangi mijoz.\n")});
    const auto addTask = [&](const char* name, int statusIndex, int typeIndex, QStringList users, const char* importance,
                             qint64 start, std::optional<qint64> deadLine, double price) -> TaskBook::Task& {
        TaskBook::Task task;
        task.id = book.newId("task-");
        task.branchId = branch1;
        task.statusId = book.statuses.value(statusIndex).id;
        task.typeId = book.types.value(typeIndex).id;
        task.name = QString::fromUtf8(name);
        task.importance = QString::fromLatin1(importance);
        task.startDate = start;
        task.deadLine = deadLine;
        task.taskPrice = price;
        task.userIds = std::move(users);
        book.tasks.append(task);
        return book.tasks.last();
    };
    const QString trader = userIdOf("trader");
    const QString agent = userIdOf("agent");
    const QString delivery = userIdOf("delivery");
    TaskBook::Task& sales =
        addTask("Oylik savdo rejasi", 1, 0, {trader}, "HIGH", now - 10 * day, now + 20 * day, 500000);
    sales.description = QStringLiteral("Oy oxirigacha 120 ta sotuv va 30 ta yangi mijoz. Har hafta natijani yozib boring.");
    sales.completionDetails = {goal("salesCount", 54, 120), goal("customerCount", 12, 30), goal("salesAmount", 8400000, 15000000)};
    sales.completionPercent = 41.1;
    book.files.append({book.newId("file-"), QStringLiteral("ovozli_xabar.wav"), taskVoiceNote()});
    sales.fileIds = {book.files.first().id, book.files.last().id};
    TaskBook::Task& shelves = addTask("Vitrinani yangilash", 0, 1, {trader}, "MEDIUM", now - day, now + 3 * day, 100000);
    shelves.description = QStringLiteral("Yangi mahsulotlarni old vitrinaga chiqaring.");
    TaskBook::Task& visits = addTask("Mijozlarga tashrif", 1, 0, {agent}, "LOW", now - 5 * day, now + 9 * day, 250000);
    visits.completionDetails = {goal("visitCount", 18, 25)};
    visits.completionPercent = 72;
    TaskBook::Task& deliveries =
        addTask("Haftalik yetkazib berish", 2, 0, {delivery}, "MEDIUM", now - 14 * day, now - 7 * day, 150000);
    deliveries.completionDetails = {goal("deliveryCount", 40, 40)};
    deliveries.completionPercent = 100;
    addTask("Inventarizatsiya", 0, 1, {trader, agent}, "LOW", now, std::nullopt, 0);

    // The seller has a picture; the others show the person mark.
    const QString traderPhoto = QStringLiteral("task-photo-trader");
    m_attachments.insert(traderPhoto, taskEmployeePhoto(QColor(0x90, 0xCA, 0xF9)));
    const auto employeeJson = [this, trader, traderPhoto](const QString& id) -> boost::json::object {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id == id)
                return {{"id", toJsonString(id)},
                        {"firstName", toJsonString(account.user.firstName)},
                        {"lastName", toJsonString(account.user.lastName)},
                        {"photoId", id == trader ? boost::json::value(toJsonString(traderPhoto)) : nullptr}};
        }
        return {{"id", toJsonString(id)}, {"firstName", ""}, {"lastName", ""}, {"photoId", nullptr}};
    };
    const auto flatJson = [&book](const TaskBook::Task& task) {
        boost::json::object flat{{"id", toJsonString(task.id)}, {"name", toJsonString(task.name)}};
        if (const TaskBook::Status* status = book.status(task.statusId)) {
            flat["status"] = toJsonString(status->name);
            flat["statusId"] = toJsonString(status->id);
            flat["statusColor"] = toJsonString(status->color);
        }
        if (task.completionPercent)
            flat["completionPercent"] = *task.completionPercent;
        return flat;
    };
    const auto detailJson = [&book, employeeJson](const TaskBook::Task& task) {
        boost::json::array users;
        for (const QString& id : task.userIds)
            users.push_back(employeeJson(id));
        boost::json::array files;
        for (const QString& id : task.fileIds) {
            if (const TaskBook::File* file = book.file(id))
                files.push_back(boost::json::object{{"fileName", toJsonString(file->name)},
                                                    {"size", file->data.size()},
                                                    {"fileData", toJsonString(QString::fromLatin1(file->data.toBase64()))}});
        }
        boost::json::object detail{{"id", toJsonString(task.id)},
                                   {"name", toJsonString(task.name)},
                                   {"description", toJsonString(task.description)}};
        if (task.completionPercent)
            detail["completionPercent"] = *task.completionPercent;
        detail["completionDetails"] = task.completionDetails;
        detail["taskPriceList"] = boost::json::array{boost::json::object{{"userList", std::move(users)}}};
        detail["importance"] = toJsonString(task.importance);
        detail["taskPrice"] = task.taskPrice;
        const TaskBook::Type* type = book.type(task.typeId);
        detail["taskTypeName"] = toJsonString(type ? type->name : QString());
        const TaskBook::Status* status = book.status(task.statusId);
        detail["taskStatusName"] = toJsonString(status ? status->name : QString());
        detail["startDate"] = task.startDate;
        if (task.deadLine)
            detail["deadLine"] = *task.deadLine;
        detail["fileDataIdList"] = std::move(files);
        detail["contentProductList"] = task.contentProductList;
        return detail;
    };
    const auto listTasks = [&book, flatJson](const Call& call, bool own) {
        const testing::RecordedRequest& request = call.request;
        const QString branchId = request.queryValue(QStringLiteral("branchId"));
        const QString statusId = request.queryValue(QStringLiteral("statusId"));
        const QString typeId = request.queryValue(QStringLiteral("typeId"));
        const QString userId = own ? call.user.id : request.queryValue(QStringLiteral("userId"));
        const int size = qMax(1, request.queryValue(QStringLiteral("size")).toInt());
        boost::json::array listed;
        for (const TaskBook::Task& task : book.tasks) {
            if (task.branchId != branchId || (!statusId.isEmpty() && task.statusId != statusId) ||
                (!typeId.isEmpty() && task.typeId != typeId) || (!userId.isEmpty() && !task.userIds.contains(userId)))
                continue;
            if (static_cast<int>(listed.size()) < size)
                listed.push_back(flatJson(task));
        }
        return tasksOk(std::move(listed));
    };
    const QString segment = QStringLiteral("([^/]+)");

    // Before the lists: a route added later is tried first, and "task/get-all-flat" would read as a task's id.
    serve("GET", QStringLiteral("task/") + segment, [&book, detailJson](const Call& call) {
        const TaskBook::Task* task = book.task(call.path.value(0));
        return task ? tasksOk(detailJson(*task)) : tasksRefused(404, "Task topilmadi");
    });
    serve("DELETE", QStringLiteral("task/") + segment, [&book](const Call& call) {
        const bool removed =
            book.tasks.removeIf([&](const TaskBook::Task& task) { return task.id == call.path.value(0); }) > 0;
        return removed ? tasksOk(nullptr) : tasksRefused(404, "Task topilmadi");
    });

    serve("GET", QStringLiteral("task/get-all-flat"), [listTasks](const Call& call) { return listTasks(call, false); });
    serve("GET", QStringLiteral("task/get-own-flat"), [listTasks](const Call& call) { return listTasks(call, true); });
    serve("PUT", QStringLiteral("task/edit/") + segment + QLatin1Char('/') + segment, [&book](const Call& call) {
        TaskBook::Task* task = book.task(call.path.value(0));
        if (!task)
            return tasksRefused(404, "Task topilmadi");
        if (!book.status(call.path.value(1)))
            return tasksRefused(404, "Status topilmadi");
        task->statusId = call.path.value(1);
        return tasksOk(nullptr);
    });

    serve("GET", QStringLiteral("task/status/get-by-branchId/") + segment, [&book](const Call& call) {
        boost::json::array listed;
        for (const TaskBook::Status& status : book.statuses) {
            if (status.branchId != call.path.value(0))
                continue;
            qint64 count = 0;
            for (const TaskBook::Task& task : book.tasks)
                count += task.statusId == status.id ? 1 : 0;
            listed.push_back(boost::json::object{{"id", toJsonString(status.id)},
                                                 {"name", toJsonString(status.name)},
                                                 {"color", toJsonString(status.color)},
                                                 {"aBoolean", status.active},
                                                 {"rowNumber", status.rowNumber},
                                                 {"numberOfTask", count}});
        }
        return tasksOk(std::move(listed));
    });
    serve("POST", QStringLiteral("task/status"), [&book](const Call& call) {
        const std::optional<boost::json::object> body = bodyOf(call.request);
        if (!body || taskText(*body, "branchId").isEmpty())
            return tasksRefused(400, "So'rov noto'g'ri");
        qint64 row = 1;
        for (const TaskBook::Status& status : book.statuses)
            row = status.branchId == taskText(*body, "branchId") ? qMax(row, status.rowNumber + 1) : row;
        const boost::json::value* active = body->if_contains("aBoolean");
        book.statuses.append({book.newId("status-"), taskText(*body, "branchId"), taskText(*body, "name"),
                              taskText(*body, "color"), active && active->is_bool() && active->as_bool(), row});
        return tasksOk(nullptr);
    });
    serve("PUT", QStringLiteral("task/status/") + segment + QLatin1Char('/') + segment, [&book](const Call& call) {
        TaskBook::Status* status = book.status(call.path.value(0));
        const std::optional<boost::json::object> body = bodyOf(call.request);
        if (!status || status->branchId != call.path.value(1))
            return tasksRefused(404, "Status topilmadi");
        if (!body)
            return tasksRefused(400, "So'rov noto'g'ri");
        status->name = taskText(*body, "name");
        status->color = taskText(*body, "color");
        const boost::json::value* active = body->if_contains("aBoolean");
        status->active = active && active->is_bool() && active->as_bool();
        return tasksOk(nullptr);
    });
    serve("DELETE", QStringLiteral("task/status/") + segment, [&book](const Call& call) {
        for (const TaskBook::Task& task : book.tasks) {
            if (task.statusId == call.path.value(0))
                return tasksRefused(409, "Statusda vazifalar bor");
        }
        const bool removed = book.statuses.removeIf(
                                 [&](const TaskBook::Status& status) { return status.id == call.path.value(0); }) > 0;
        return removed ? tasksOk(nullptr) : tasksRefused(404, "Status topilmadi");
    });

    serve("GET", QStringLiteral("task/type/get-by-branch/") + segment, [&book](const Call& call) {
        boost::json::array listed;
        for (const TaskBook::Type& type : book.types) {
            if (type.branchId == call.path.value(0))
                listed.push_back(boost::json::object{{"id", toJsonString(type.id)}, {"name", toJsonString(type.name)}});
        }
        return tasksOk(std::move(listed));
    });
    serve("POST", QStringLiteral("task/type"), [&book](const Call& call) {
        const std::optional<boost::json::object> body = bodyOf(call.request);
        if (!body || taskText(*body, "branchId").isEmpty())
            return tasksRefused(400, "So'rov noto'g'ri");
        book.types.append({book.newId("type-"), taskText(*body, "branchId"), taskText(*body, "name")});
        return tasksOk(nullptr);
    });
    serve("PUT", QStringLiteral("task/type/") + segment, [&book](const Call& call) {
        TaskBook::Type* type = book.type(call.path.value(0));
        const std::optional<boost::json::object> body = bodyOf(call.request);
        if (!type)
            return tasksRefused(404, "Tur topilmadi");
        if (!body)
            return tasksRefused(400, "So'rov noto'g'ri");
        type->name = taskText(*body, "name");
        return tasksOk(nullptr);
    });
    serve("DELETE", QStringLiteral("task/type/") + segment, [&book](const Call& call) {
        const bool removed =
            book.types.removeIf([&](const TaskBook::Type& type) { return type.id == call.path.value(0); }) > 0;
        return removed ? tasksOk(nullptr) : tasksRefused(404, "Tur topilmadi");
    });

    serve("GET", QStringLiteral("user/get-by-branchId/") + segment, [this](const Call& call) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts) {
            for (const BranchModel& branch : account.user.branches) {
                if (branch.id == call.path.value(0)) {
                    users.push_back(account.user.toJson());
                    users.back().as_object().erase("password");
                    break;
                }
            }
        }
        return tasksOk(std::move(users));
    });

    book.duties.append({book.newId("duty-"), QStringLiteral("Kassani yopish"),
                        QStringLiteral("Kun oxirida kassani sanab, hisobotni topshirish"), 5, {trader}});
    book.duties.append({book.newId("duty-"), QStringLiteral("Omborni tekshirish"), QString(), 3, {}});
    book.duties.append({book.newId("duty-"), QStringLiteral("Vitrina tozaligi"),
                        QStringLiteral("Har kuni ertalab vitrinani artish"), 2, {trader, agent}});
    const auto dutyJson = [](const TaskBook::Duty& duty) {
        return boost::json::object{{"id", toJsonString(duty.id)},
                                   {"name", toJsonString(duty.name)},
                                   {"description", toJsonString(duty.description)},
                                   {"score", duty.score}};
    };
    serve("GET", QStringLiteral("additional-task/by-business/") + segment, [&book, dutyJson](const Call& call) {
        const int page = qMax(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = qMax(1, call.request.queryValue(QStringLiteral("size")).toInt());
        boost::json::array content;
        for (int i = page * size; i < qMin(static_cast<int>(book.duties.size()), (page + 1) * size); ++i)
            content.push_back(dutyJson(book.duties[i]));
        const int totalPages = static_cast<int>((book.duties.size() + size - 1) / size);
        return tasksOk(boost::json::object{{"content", std::move(content)}, {"totalPages", totalPages}});
    });
    serve("GET", QStringLiteral("additional-task/with-count/") + segment, [&book](const Call&) {
        boost::json::array content;
        for (const TaskBook::Duty& duty : book.duties)
            content.push_back(boost::json::object{{"id", toJsonString(duty.id)},
                                                  {"name", toJsonString(duty.name)},
                                                  {"description", toJsonString(duty.description)},
                                                  {"assignedUsersCount", duty.userIds.size()}});
        return tasksOk(boost::json::object{{"content", std::move(content)}, {"totalPages", 1}});
    });
    const auto readDuty = [](const boost::json::object& body, TaskBook::Duty& duty) {
        const boost::json::value* score = body.if_contains("score");
        if (!score || !score->is_int64())
            return false;
        duty.name = taskText(body, "name");
        duty.description = taskText(body, "description");
        duty.score = score->as_int64();
        return !duty.name.isEmpty();
    };
    serve("POST", QStringLiteral("additional-task"), [this, &book, readDuty](const Call& call) {
        const std::optional<boost::json::object> body = bodyOf(call.request);
        TaskBook::Duty duty;
        if (!body || !readDuty(*body, duty))
            return tasksRefused(400, "Ma'lumot noto'g'ri");
        if (taskText(*body, "businessId") != m_shop.businessId)
            return tasksRefused(403, "Biznes topilmadi");
        duty.id = book.newId("duty-");
        book.duties.append(duty);
        return tasksOk(nullptr);
    });
    serve("PUT", QStringLiteral("additional-task/") + segment, [&book, readDuty](const Call& call) {
        TaskBook::Duty* duty = book.duty(call.path.value(0));
        const std::optional<boost::json::object> body = bodyOf(call.request);
        TaskBook::Duty edited;
        if (!duty)
            return tasksRefused(404, "Vazifa topilmadi");
        if (!body || !readDuty(*body, edited))
            return tasksRefused(400, "Ma'lumot noto'g'ri");
        duty->name = edited.name;
        duty->description = edited.description;
        duty->score = edited.score;
        return tasksOk(nullptr);
    });
    serve("DELETE", QStringLiteral("additional-task/") + segment, [&book](const Call& call) {
        const bool removed =
            book.duties.removeIf([&](const TaskBook::Duty& duty) { return duty.id == call.path.value(0); }) > 0;
        return removed ? tasksOk(nullptr) : tasksRefused(404, "Vazifa topilmadi");
    });
    serve("GET", QStringLiteral("additional-task/") + segment + QStringLiteral("/users"),
          [&book, employeeJson](const Call& call) {
              const TaskBook::Duty* duty = book.duty(call.path.value(0));
              if (!duty)
                  return tasksRefused(404, "Vazifa topilmadi");
              boost::json::array users;
              for (const QString& id : duty->userIds)
                  users.push_back(employeeJson(id));
              return tasksOk(std::move(users));
          });
    serve("POST", QStringLiteral("additional-task/") + segment + QStringLiteral("/assign/") + segment,
          [this, &book](const Call& call) {
              TaskBook::Duty* duty = book.duty(call.path.value(0));
              const QString userId = call.path.value(1);
              const bool known = std::any_of(m_shop.accounts.cbegin(), m_shop.accounts.cend(),
                                             [&](const DemoAccount& account) { return account.user.id == userId; });
              if (!duty || !known)
                  return tasksRefused(404, "Topilmadi");
              if (!duty->userIds.contains(userId))
                  duty->userIds.append(userId);
              return tasksOk(nullptr);
          });
    serve("DELETE", QStringLiteral("additional-task/") + segment + QStringLiteral("/unassign/") + segment,
          [&book](const Call& call) {
              TaskBook::Duty* duty = book.duty(call.path.value(0));
              if (!duty || !duty->userIds.removeOne(call.path.value(1)))
                  return tasksRefused(404, "Topilmadi");
              return tasksOk(nullptr);
          });
}

}  // namespace kavsar::demo
