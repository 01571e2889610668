// The demo shop's self-assessment: its mission and values with an explanatory video, a
// saved business vision with its key figures, and the diagnostic's areas, whose runs get
// canned results of the server's AI by area.

#include "demo_server.h"
#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse assessmentOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse assessmentRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

// The server writes the titles and the questions in the language asked for.
struct DemoArea {
    const char* code;
    QList<const char*> titles;            // uz, ru, en
    QList<QList<const char*>> questions;  // each: uz, ru, en
};

const char* demoTextIn(const QList<const char*>& titles, const QString& lang) {
    if (lang == u"ru")
        return titles.value(1);
    if (lang == u"en")
        return titles.value(2);
    return titles.value(0);
}

const QList<DemoArea>& demoAreas() {
    static const QList<DemoArea> areas{
        {"LEADERSHIP",
         {"Rahbariyat", "Руководство", "Leadership"},
         {{"Do‘koningiz bir yildan keyin qanday bo‘lishini xodimlaringiz biladimi?",
           "Знают ли ваши сотрудники, каким будет магазин через год?",
           "Do your staff know what your shop will be like in a year?"},
          {"Haftada necha marta jamoa bilan natijalarni ko‘rib chiqasiz?",
           "Сколько раз в неделю вы разбираете результаты с командой?",
           "How many times a week do you go over the results with the team?"}}},
        {"SALES",
         {"Savdo bo‘limi", "Продажи", "Sales"},
         {{"Kunlik savdo rejangiz bormi va uni kim kuzatadi?", "Есть ли у вас дневной план продаж и кто за ним следит?",
           "Do you have a daily sales plan, and who follows it?"},
          {"Doimiy mijozlaringiz savdoning qancha qismini beradi?", "Какую долю продаж дают постоянные покупатели?",
           "What share of the sales comes from regular customers?"},
          {"Sotuvchilar qo‘shimcha mahsulot taklif qiladimi?", "Предлагают ли продавцы дополнительные товары?",
           "Do the sellers offer further goods?"}}},
        {"FINANCE",
         {"Moliya", "Финансы", "Finance"},
         {{"Har oy foyda va xarajatni alohida hisoblaysizmi?",
           "Считаете ли вы каждый месяц прибыль и расходы отдельно?",
           "Do you work out the profit and the costs apart every month?"}}},
        {"HR",
         {"Xodimlar", "Персонал", "Staff"},
         {{"Yangi sotuvchi ishni necha kunda o‘rganadi?", "За сколько дней новый продавец осваивает работу?",
           "In how many days does a new seller learn the work?"}}},
    };
    return areas;
}

boost::json::object demoVision(const QString& businessId) {
    return boost::json::object{
        {"id", "vision-1"},
        {"businessId", toJsonString(businessId)},
        {"language", "uz"},
        {"businessModel", "Mahalla do‘koni: kundalik oziq-ovqat va uy-ro‘zg‘or mollari, ikki filialda."},
        {"customersVision", "Yaqin atrofdagi oilalar; ularning 60% har hafta qaytib keladi."},
        {"marketVision", "Uch yilda tumanning beshta mahallasida filial."},
        {"staffVision", "Har bir sotuvchi kassani, omborni va mijoz bilan muloqotni biladi."},
        {"technologyAndFinanceVision", "Barcha savdo va qoldiq tizimda; har oy foyda hisoboti."},
        {"worthyFormulaAdvice", "Sifatli mahsulot + halol narx + tez xizmat = doimiy mijoz."},
        {"numbers", boost::json::object{{"Filiallar", 5}, {"Oylik savdo, mln so‘m", 450.0}, {"Xodimlar", 14}}},
    };
}

boost::json::object demoDiagnosticResult(const QString& code, const QString& businessId) {
    boost::json::object improvements;
    if (code == u"SALES") {
        improvements["conversion"] = boost::json::object{
            {"name", "Xaridga aylanish"}, {"improvementPercent", 35}, {"explanation", "Qo‘shimcha taklif bilan."}};
        improvements["repeat_customers"] = boost::json::object{{"name", "Qaytgan mijozlar"},
                                                               {"improvementPercent", 72.5},
                                                               {"explanation", "Bonus kartasi va eslatmalar bilan."}};
    } else {
        improvements["team_focus"] = boost::json::object{
            {"name", "Jamoa diqqati"}, {"improvementPercent", 45}, {"explanation", "Haftalik reja."}};
    }
    return boost::json::object{
        {"id", toJsonString(QStringLiteral("diag-") + code)},
        {"businessId", toJsonString(businessId)},
        {"section", toJsonString(code)},
        {"language", "uz"},
        {"summary", "Asosiy jarayonlar bor, lekin natijalar muntazam kuzatilmaydi."},
        {"risks", "Reja bo‘lmasa, savdo mavsumga qarab tushib ketadi."},
        {"nextSteps", "Kunlik reja qo‘ying, har hafta natijani jamoa bilan ko‘ring."},
        {"erpHelp", "Reja va faktni tizimdagi hisobotlar kunma-kun ko‘rsatadi."},
        {"outcomesIfFixed", "Olti oyda savdo 15–20% o‘sadi."},
        {"improvements", std::move(improvements)},
    };
}

}  // namespace

void DemoServer::installSelfAssessmentRoutes() {
    m_selfAssessment = std::make_shared<SelfAssessmentBook>();
    SelfAssessmentBook& book = *m_selfAssessment;
    const QString businessId = m_shop.businessId;
    book.missionValues = boost::json::object{
        {"id", "mv-1"},
        {"missionText", "Har bir oilaga yaqin, halol va tez xizmat ko‘rsatadigan do‘kon bo‘lish."},
        {"missionVideoUrl", "https://youtu.be/kavsarMisia"},
        {"valuesText", "Halollik, mijozga hurmat, tozalik va o‘z vaqtida yetkazish."},
        {"valuesVideoUrl", nullptr},
        {"businessId", toJsonString(businessId)},
    };
    book.vision = demoVision(businessId);
    book.diagnostics.push_back(demoDiagnosticResult(QStringLiteral("LEADERSHIP"), businessId));

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("business-mission-values/by-business/") + segment,
          [&book, businessId](const Call& call) {
              if (call.path[0] != businessId || book.missionValues.empty())
                  return assessmentRefused(404, "Topilmadi");
              return assessmentOk(book.missionValues);
          });
    serve("POST", QStringLiteral("business-mission-values"), [&book, businessId](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return assessmentRefused(400, "So'rov noto'g'ri");
        }
        boost::json::object* saved = body.if_object();
        if (!saved)
            return assessmentRefused(400, "So'rov noto'g'ri");
        const boost::json::value* mission = saved->if_contains("missionText");
        const boost::json::value* values = saved->if_contains("valuesText");
        if (!mission || !mission->is_string() || mission->get_string().empty() || !values || !values->is_string() ||
            values->get_string().empty())
            return assessmentRefused(400, "Missiya va qadriyatlar matni kerak");
        if (!saved->contains("id") || (*saved)["id"].is_null())
            (*saved)["id"] = "mv-1";
        (*saved)["businessId"] = toJsonString(businessId);
        book.missionValues = *saved;
        return assessmentOk(book.missionValues);
    });

    serve("GET", QStringLiteral("business-vision/by-business/") + segment, [&book, businessId](const Call& call) {
        if (call.path[0] != businessId || book.vision.empty())
            return assessmentRefused(404, "Vizyon topilmadi");
        return assessmentOk(book.vision);
    });
    serve("GET", QStringLiteral("business-vision/questions"), [](const Call& call) {
        const QString lang = call.request.queryValue(QStringLiteral("lang"));
        boost::json::array sections{
            boost::json::object{{"code", "CUSTOMERS"},
                                {"title", demoTextIn({"Mijozlaringiz", "Клиенты", "Customers"}, lang)},
                                {"questions", boost::json::array{boost::json::object{
                                                  {"id", "vq-1"}, {"text", "Asosiy mijozlaringiz kimlar?"}}}}},
            boost::json::object{
                {"code", "MARKET"},
                {"title", demoTextIn({"Bozordagi o‘rningiz", "Рынок", "Market"}, lang)},
                {"questions", boost::json::array{boost::json::object{
                                  {"id", "vq-2"}, {"text", "Uch yildan keyin qayerda bo‘lishni xohlaysiz?"}}}}},
        };
        return FakeResponse::json(200, boost::json::value(std::move(sections)));
    });
    serve("POST", QStringLiteral("business-vision/run"), [&book, businessId](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return assessmentRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::value* answers = body.is_object() ? body.get_object().if_contains("answers") : nullptr;
        if (!answers || !answers->is_array() || answers->get_array().empty())
            return assessmentRefused(400, "Javoblar kerak");
        book.vision = demoVision(businessId);
        return assessmentOk(book.vision);
    });
    serve("PUT", QStringLiteral("business-vision/") + segment, [&book](const Call& call) {
        if (book.vision.empty() || call.path[0] != toQString(book.vision.at("id").as_string()))
            return assessmentRefused(404, "Vizyon topilmadi");
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return assessmentRefused(400, "So'rov noto'g'ri");
        }
        if (!body.is_object())
            return assessmentRefused(400, "So'rov noto'g'ri");
        for (const char* key : {"businessModel", "customersVision", "marketVision", "staffVision",
                                "technologyAndFinanceVision", "worthyFormulaAdvice"}) {
            if (const boost::json::value* text = body.get_object().if_contains(key); text && text->is_string())
                book.vision[key] = *text;
        }
        return assessmentOk(book.vision);
    });

    serve("GET", QStringLiteral("business-diagnostic/questions"), [](const Call& call) {
        const QString lang = call.request.queryValue(QStringLiteral("lang"));
        boost::json::array areas;
        for (const DemoArea& area : demoAreas()) {
            boost::json::array questions;
            int number = 1;
            for (const QList<const char*>& text : area.questions) {
                questions.push_back(boost::json::object{
                    {"id", toJsonString(QString::fromLatin1(area.code).toLower() + QString::number(number++))},
                    {"text", demoTextIn(text, lang)}});
            }
            areas.push_back(boost::json::object{
                {"code", area.code}, {"title", demoTextIn(area.titles, lang)}, {"questions", std::move(questions)}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(areas)));
    });
    serve("GET", QStringLiteral("business-diagnostic/all-by-business/") + segment,
          [&book, businessId](const Call& call) {
              if (call.path[0] != businessId)
                  return assessmentOk(boost::json::array());
              return assessmentOk(book.diagnostics);
          });
    serve("POST", QStringLiteral("business-diagnostic/run"), [&book, businessId](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return assessmentRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::object* object = body.if_object();
        const boost::json::value* section = object ? object->if_contains("section") : nullptr;
        const boost::json::value* answers = object ? object->if_contains("answers") : nullptr;
        if (!section || !section->is_string() || !answers || !answers->is_array() || answers->get_array().empty())
            return assessmentRefused(400, "Bo‘lim va javoblar kerak");
        const QString code = toQString(section->get_string());
        boost::json::object result = demoDiagnosticResult(code, businessId);
        book.diagnostics.push_back(result);
        return assessmentOk(std::move(result));
    });
}

}  // namespace kavsar::demo
