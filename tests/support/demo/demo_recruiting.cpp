// The recruiting of the demo shop: vacancies with AI-written questions, the funnel's statuses
// (the server's defaults and one of the shop's own), three pages of applications with AI resume
// analyses and photos, the invitation and probation with details, and canned AI answers.

#include "demo_recruiting.h"
#include "demo_server.h"
#include "support/http/fake_chat_completion.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse recruitingOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse recruitingRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString recruitingTextOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

QByteArray recruitingPhoto(const QColor& colour) {
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE0, 0xB2));
    painter.drawEllipse(QPointF(64, 48), 26, 26);
    painter.drawEllipse(QRectF(24, 80, 80, 70));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

std::string resumeAnalysis(const QString& name, int match, const QString& vacancy) {
    boost::json::object variant{
        {"vacancy", toJsonString(vacancy)},
        {"candidate", boost::json::object{{"full_name", toJsonString(name)}, {"age", 24 + match % 9}, {"city", "Toshkent"},
                                          {"phone", "+998 90 123 45 67"}}},
        {"overall_match_percent", double(match) + 0.4},
        {"requirements",
         boost::json::array{boost::json::object{{"requirement", "Savdo tajribasi"}, {"type", "hard"}, {"score_percent", match}},
                            boost::json::object{{"requirement", "Muloqot"}, {"type", "soft"}, {"score_percent", 90}}}},
        {"answers", boost::json::array{boost::json::object{{"question", "Qancha tajribangiz bor?"},
                                                           {"answer", "Ikki yil kassada ishlaganman"},
                                                           {"short_answer", "2 yil"}}}},
        {"strengths", "Tez ishlaydi, xushmuomala"},
        {"risk", "Kechki smenaga tayyor emas"},
        {"recommendation", "Suhbatga chaqirish"},
        {"summary", "Lavozimga mos nomzod"},
        {"candidate_evidence", boost::json::array{"Kassa dasturini biladi", "Rus tilida gapiradi"}},
    };
    if (match % 2 == 0)
        return toolkit::json::toText(variant);
    boost::json::object second = variant;
    second["vacancy"] = "Kassir";
    second["overall_match_percent"] = double(match) - 20.0;
    return toolkit::json::toText(boost::json::array{variant, second});
}

}  // namespace

void DemoServer::installRecruitingRoutes() {
    m_recruiting = std::make_shared<DemoRecruitingBook>();
    DemoRecruitingBook& book = *m_recruiting;
    const boost::json::string business = toJsonString(m_shop.businessId);
    book.vacancies = {
        boost::json::object{{"id", "vac-1"}, {"businessId", business}, {"roleId", nullptr}, {"roleName", "Sotuvchi"},
                            {"aiPrompt", "Savdo tajribasi va muloqotni baholang"}, {"requiredCount", 2}, {"active", true},
                            {"questions", boost::json::array{"Savdoda tajribangiz bormi?", "Qaysi smenada ishlay olasiz?"}}},
        boost::json::object{{"id", "vac-2"}, {"businessId", business}, {"roleId", nullptr}, {"roleName", "Omborchi"},
                            {"aiPrompt", nullptr}, {"requiredCount", nullptr}, {"active", false},
                            {"questions", boost::json::array{}}},
    };
    const auto status = [&business](const char* id, const char* name, const char* colour, int sort,
                                    boost::json::value original, bool big) {
        return boost::json::object{{"id", id},       {"name", name},         {"color", colour},
                                   {"sort", sort},   {"originalName", original}, {"increase", big},
                                   {"businessId", business}, {"numberOfApplications", 0}};
    };
    book.statuses = {
        status("st-new", "Yangi", "#3498db", 1, "NEW", true),
        status("st-invited", "Ofisga chaqirildi", "#8e44ad", 2, "INVITED", true),
        status("st-probation", "Sinov muddati", "#27ae60", 3, "PROBATION", false),
        status("st-reserve", "Zaxira", "#e67e22", 4, nullptr, false),
    };
    const QStringList names{QStringLiteral("Aziza Karimova"), QStringLiteral("Bekzod Tursunov"),
                            QStringLiteral("Dilnoza Rahimova"), QStringLiteral("Jasur Aliyev"),
                            QStringLiteral("Kamola Yusupova"), QStringLiteral("Laziz Nazarov"),
                            QStringLiteral("Madina Ergasheva"), QStringLiteral("Nodir Qodirov"),
                            QStringLiteral("Otabek Saidov"), QStringLiteral("Shahzoda Mirzayeva"),
                            QStringLiteral("Sardor Xolmatov"), QStringLiteral("Umida Sobirova"),
                            QStringLiteral("Farrux Ismoilov"), QStringLiteral("Gulnora Hamidova"),
                            QStringLiteral("Ibrohim Jo'rayev"), QStringLiteral("Zarina Abdullayeva"),
                            QStringLiteral("Temur Usmonov"), QStringLiteral("Malika Azimova"),
                            QStringLiteral("Rustam Karimov"), QStringLiteral("Nilufar Sultonova"),
                            QStringLiteral("Sherzod Bakirov"), QStringLiteral("Feruza Olimova")};
    const QList<QColor> photoColours{QColor(0xBB, 0xDE, 0xFB), QColor(0xE1, 0xBE, 0xE7), QColor(0xC8, 0xE6, 0xC9)};
    for (qsizetype index = 0; index < names.size(); ++index) {
        const bool seller = index % 3 != 2;
        const int match = 45 + int(index * 7 % 50);
        const QString photo = index % 4 == 0 ? QStringLiteral("cand-photo-%1").arg(index) : QString();
        if (!photo.isEmpty())
            m_attachments.insert(photo, recruitingPhoto(photoColours.at(index % photoColours.size())));
        const char* statusId = index < 12 ? "st-new" : (index < 16 ? "st-reserve" : "st-new");
        boost::json::object application{
            {"id", toJsonString(QStringLiteral("app-%1").arg(index + 1))},
            {"businessId", business},
            {"vacancyId", seller ? "vac-1" : "vac-2"},
            {"vacancyName", seller ? "Sotuvchi" : "Omborchi"},
            {"fullName", toJsonString(names.at(index))},
            {"phoneNumber", toJsonString(QStringLiteral("+99890%1").arg(1234500 + index))},
            {"matchPercent", double(match)},
            {"statusId", statusId},
            {"statusName", index < 12 ? "Yangi" : "Zaxira"},
            {"resumeJson", toJsonString(QString::fromStdString(resumeAnalysis(names.at(index), match,
                                                                              seller ? QStringLiteral("Sotuvchi")
                                                                                     : QStringLiteral("Omborchi"))))},
            {"createdAt", boost::json::array{2025, 3, 1 + int(index % 20), 9 + int(index % 8), 15, 0}},
            {"matchAnalysis", "Tajribasi mos"},
            {"photoAttachmentId", photo.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(photo))},
            {"inviteDateTime", nullptr},
            {"inviteDescription", nullptr},
        };
        book.applications.append(std::move(application));
    }

    const QString segment = QStringLiteral("([^/]+)");
    const auto statusesWithCounts = [&book] {
        boost::json::array list;
        for (boost::json::object status : book.statuses) {
            const QString id = recruitingTextOf(status, "id");
            int count = 0;
            for (const boost::json::object& application : book.applications)
                count += recruitingTextOf(application, "statusId") == id ? 1 : 0;
            status["numberOfApplications"] = count;
            list.push_back(std::move(status));
        }
        return list;
    };
    serve("GET", QStringLiteral("recruiting/vacancy/business/") + segment, [&book](const Call&) {
        boost::json::array list;
        for (const boost::json::object& vacancy : book.vacancies)
            list.push_back(vacancy);
        return recruitingOk(std::move(list));
    });
    serve("POST", QStringLiteral("recruiting/vacancy/ai-generate"), [](const Call& call) {
        const boost::json::value body = call.request.json();
        const QString role = body.is_object() ? recruitingTextOf(body.as_object(), "roleName") : QString();
        // Written in the language the role and the questions so far are written in.
        QString asked = role;
        if (const boost::json::array* current = body.is_object() && body.as_object().contains("currentQuestions")
                                                    ? body.at("currentQuestions").if_array()
                                                    : nullptr) {
            for (const boost::json::value& question : *current) {
                if (question.is_string())
                    asked += u' ' + toolkit::json::toQString(question.get_string());
            }
        }
        const QString language = testing::fakeLanguageOf(asked);
        const auto say = [&language](const char* uz, const char* ru, const char* en) {
            return toJsonString(testing::inLanguage(language, uz, ru, en));
        };
        boost::json::array questions{
            toJsonString(testing::inLanguage(language, "%1 sifatida qancha tajribangiz bor?",
                                             "Какой у вас опыт работы на должности «%1»?",
                                             "How much experience do you have as %1?")
                             .arg(role)),
            say("Oldingi ish joyingizdan nega ketdingiz?", "Почему вы ушли с прежнего места работы?",
                "Why did you leave your previous job?"),
            say("Qaysi kunlari ishlay olasiz?", "В какие дни вы можете работать?", "Which days can you work?"),
            say("Mijoz bilan kelishmovchilikni qanday hal qilasiz?", "Как вы решаете разногласия с клиентом?",
                "How do you settle a disagreement with a customer?")};
        return recruitingOk(boost::json::object{
            {"questions", std::move(questions)},
            {"aiPrompt", toJsonString(testing::inLanguage(language, "Nomzodning %1 lavozimiga mosligini baholang",
                                                          "Оцените, подходит ли кандидат на должность «%1»",
                                                          "Judge how well the candidate fits the %1 role")
                                          .arg(role))}});
    });
    serve("POST", QStringLiteral("recruiting/vacancy/") + segment + QStringLiteral("/ai-candidates/search"),
          [](const Call&) {
              boost::json::array results{
                  boost::json::object{{"fullName", "Sevara Qosimova"}, {"matchPercent", 88},
                                      {"matchExplanation", "Savdo tajribasi 3 yil"}, {"profession", "Sotuvchi"},
                                      {"region", "Toshkent"}, {"experienceYears", 3},
                                      {"skills", boost::json::array{"kassa", "muloqot"}}, {"languages", "o'zbek, rus"},
                                      {"phone", "+998901112233"}, {"publishedAt", "2025-03-02"},
                                      {"sourceChannel", "@ish_toshkent"}, {"description", "Sotuvchi bo'lib ishlamoqchiman"}},
                  boost::json::object{{"matchPercent", 61}, {"profession", "Kassir"}},
              };
              return recruitingOk(boost::json::object{{"results", std::move(results)}});
          });
    serve("POST", QStringLiteral("recruiting/vacancy"), [this, &book](const Call& call) {
        boost::json::value body = call.request.json();
        if (!body.is_object())
            return recruitingRefused(400, "Vakansiya noto'g'ri");
        boost::json::object vacancy = body.as_object();
        QString id = recruitingTextOf(vacancy, "id");
        if (id.isEmpty()) {
            id = book.newId("vac-");
            vacancy["id"] = toJsonString(id);
        }
        vacancy["businessId"] = toJsonString(m_shop.businessId);
        for (boost::json::object& kept : book.vacancies) {
            if (recruitingTextOf(kept, "id") == id) {
                kept = vacancy;
                return recruitingOk(vacancy);
            }
        }
        book.vacancies.append(vacancy);
        return recruitingOk(vacancy);
    });
    serve("DELETE", QStringLiteral("recruiting/vacancy/") + segment, [&book](const Call& call) {
        const QString id = call.path.value(0);
        for (const boost::json::object& application : book.applications) {
            if (recruitingTextOf(application, "vacancyId") == id)
                return recruitingRefused(400, "Bu vakansiyada NOMZODLAR bor, O‘CHIRIB BO‘LMAYDI");
        }
        book.vacancies.removeIf([&id](const boost::json::object& vacancy) { return recruitingTextOf(vacancy, "id") == id; });
        return FakeResponse::empty(204);
    });
    serve("GET", QStringLiteral("recruiting/status/business/") + segment,
          [statusesWithCounts](const Call&) { return recruitingOk(statusesWithCounts()); });
    const auto writeStatus = [](boost::json::object& status, const boost::json::object& body) {
        for (const char* key : {"name", "color", "sort", "increase"}) {
            if (const boost::json::value* value = body.if_contains(key))
                status[key] = *value;
        }
    };
    serve("POST", QStringLiteral("recruiting/status"), [this, &book, writeStatus](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return recruitingRefused(400, "Status noto'g'ri");
        boost::json::object status{{"id", toJsonString(book.newId("st-"))}, {"originalName", nullptr},
                                   {"businessId", toJsonString(m_shop.businessId)}, {"numberOfApplications", 0}};
        writeStatus(status, body.as_object());
        book.statuses.append(std::move(status));
        return recruitingOk(nullptr);
    });
    serve("PUT", QStringLiteral("recruiting/status/change-big/") + segment, [&book](const Call& call) {
        for (boost::json::object& status : book.statuses) {
            if (recruitingTextOf(status, "id") == call.path.value(0)) {
                const boost::json::value* big = status.if_contains("increase");
                status["increase"] = !(big && big->is_bool() && big->get_bool());
                return recruitingOk(nullptr);
            }
        }
        return recruitingRefused(404, "Status topilmadi");
    });
    serve("PUT", QStringLiteral("recruiting/status/") + segment, [&book, writeStatus](const Call& call) {
        const boost::json::value body = call.request.json();
        for (boost::json::object& status : book.statuses) {
            if (recruitingTextOf(status, "id") == call.path.value(0) && body.is_object()) {
                writeStatus(status, body.as_object());
                return recruitingOk(nullptr);
            }
        }
        return recruitingRefused(404, "Status topilmadi");
    });
    serve("DELETE", QStringLiteral("recruiting/status/") + segment, [&book](const Call& call) {
        const QString id = call.path.value(0);
        book.statuses.removeIf([&id](const boost::json::object& status) { return recruitingTextOf(status, "id") == id; });
        return recruitingOk(nullptr);
    });
    serve("GET", QStringLiteral("recruiting/application/page"), [&book](const Call& call) {
        const QString statusId = call.request.queryValue(QStringLiteral("statusId"));
        const QString vacancyId = call.request.queryValue(QStringLiteral("vacancyId"));
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        QList<boost::json::object> chosen;
        for (const boost::json::object& application : book.applications) {
            if (!statusId.isEmpty() && recruitingTextOf(application, "statusId") != statusId)
                continue;
            if (!vacancyId.isEmpty() && recruitingTextOf(application, "vacancyId") != vacancyId)
                continue;
            chosen.append(application);
        }
        boost::json::array content;
        for (qsizetype index = qsizetype(page) * size; index < chosen.size() && index < qsizetype(page + 1) * size; ++index)
            content.push_back(chosen.at(index));
        const qsizetype total = chosen.size();
        const qsizetype pages = std::max<qsizetype>(1, (total + size - 1) / size);
        return recruitingOk(boost::json::object{{"content", std::move(content)},
                                                {"page", page},
                                                {"size", size},
                                                {"totalPages", pages},
                                                {"totalElements", total},
                                                {"last", page + 1 >= pages}});
    });
    const auto moveApplication = [&book](const QString& applicationId, const QString& statusId,
                                         const boost::json::object* details) {
        QString statusName;
        for (const boost::json::object& status : book.statuses) {
            if (recruitingTextOf(status, "id") == statusId)
                statusName = recruitingTextOf(status, "name");
        }
        if (statusName.isEmpty())
            return recruitingRefused(400, "Status topilmadi");
        for (boost::json::object& application : book.applications) {
            if (recruitingTextOf(application, "id") != applicationId)
                continue;
            application["statusId"] = toJsonString(statusId);
            application["statusName"] = toJsonString(statusName);
            if (details) {
                for (const char* key : {"inviteDateTime", "inviteDescription"}) {
                    if (const boost::json::value* value = details->if_contains(key))
                        application[key] = *value;
                }
            }
            return recruitingOk(nullptr);
        }
        return recruitingRefused(404, "Nomzod topilmadi");
    };
    serve("PUT", QStringLiteral("recruiting/application/") + segment + QStringLiteral("/status/") + segment,
          [moveApplication](const Call& call) { return moveApplication(call.path.value(0), call.path.value(1), nullptr); });
    serve("PUT", QStringLiteral("recruiting/application/") + segment + QStringLiteral("/status-with-details"),
          [moveApplication](const Call& call) {
              const boost::json::value body = call.request.json();
              if (!body.is_object())
                  return recruitingRefused(400, "So'rov noto'g'ri");
              const boost::json::object& details = body.as_object();
              if (const boost::json::value* branches = details.if_contains("probationBranchIds");
                  branches && (!branches->is_array() || branches->get_array().empty()))
                  return recruitingRefused(400, "Filial tanlanmagan");
              return moveApplication(call.path.value(0), recruitingTextOf(details, "statusId"), &details);
          });
}

}  // namespace kavsar::demo
