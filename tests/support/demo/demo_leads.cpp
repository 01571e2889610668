// The demo shop's sales leads: a pipeline of six statuses (one hidden, one for rejections),
// sources, rejection reasons and lead fields, and a few dozen leads from Instagram, the
// website and Meta lead forms. Serves the board's reads (statuses, lists, one column's page,
// one lead), moves between statuses, deletions and the import of existing Meta leads.

#include "demo_leads.h"

#include "toolkit/json/json.h"

#include <QDateTime>
#include <QSet>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

constexpr int kDemoLeadPageSize = 20;

boost::json::value demoLeadText(const QString& text) {
    if (text.isEmpty())
        return nullptr;
    return toJsonString(text);
}

QString demoLeadMinute(qint64 millis) {
    return QDateTime::fromMSecsSinceEpoch(millis).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

bool demoLeadMatches(const QString& userName, const QString& description,
                     const QList<std::pair<QString, QString>>& values, const QString& search) {
    if (userName.contains(search, Qt::CaseInsensitive) || description.contains(search, Qt::CaseInsensitive))
        return true;
    for (const auto& [key, value] : values) {
        if (value.contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

FakeResponse demoLeadsOk(boost::json::value object, const char* message) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", message}, {"object", std::move(object)}}));
}

FakeResponse demoLeadsRefused(int status, const QString& message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{
                                          {"success", false}, {"message", toJsonString(message)}}));
}

DemoServer::LeadBook::Status* DemoServer::LeadBook::status(const QString& id) {
    for (Status& entry : statuses) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::LeadBook::Source* DemoServer::LeadBook::source(const QString& id) {
    for (Source& entry : sources) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::LeadBook::Reason* DemoServer::LeadBook::reason(const QString& id) {
    for (Reason& entry : reasons) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::LeadBook::Field* DemoServer::LeadBook::field(const QString& id) {
    for (Field& entry : fields) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

DemoServer::LeadBook::Lead* DemoServer::LeadBook::lead(const QString& id) {
    for (Lead& entry : leads) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QString DemoServer::LeadBook::personName(const QString& id) const {
    for (const Person& person : people) {
        if (person.id == id)
            return person.name;
    }
    return {};
}

boost::json::object DemoServer::LeadBook::statusJson(const Status& entry) const {
    int count = 0;
    for (const Lead& lead : leads)
        count += lead.statusId == entry.id ? 1 : 0;
    return boost::json::object{{"id", toJsonString(entry.id)},
                               {"name", toJsonString(entry.name)},
                               {"sort", entry.sort},
                               {"increase", entry.increase},
                               {"saleStatus", entry.saleStatus},
                               {"numberOfLids", count},
                               {"hidden", entry.hidden},
                               {"callbackRequired", entry.callbackRequired},
                               {"color", demoLeadText(entry.color)},
                               {"businessId", toJsonString(businessId)},
                               {"orginalName", demoLeadText(entry.originalName)}};
}

boost::json::object DemoServer::LeadBook::leadJson(const Lead& entry) const {
    boost::json::object values;
    for (const auto& [key, value] : entry.values)
        values[toJsonString(key)] = toJsonString(value);
    boost::json::array recordings;
    for (const Recording& recording : entry.recordings)
        recordings.push_back(boost::json::object{
            {"id", toJsonString(recording.id)},
            {"fileOriginalName", toJsonString(recording.name)},
            {"contentType", toJsonString(recording.contentType)},
            {"size", static_cast<std::int64_t>(recording.data.size())},
            {"createdAt", recording.createdAt},
            {"downloadUrl", toJsonString(QStringLiteral("/api/attachment/download/") + recording.id)}});
    QString statusName;
    for (const Status& known : statuses) {
        if (known.id == entry.statusId)
            statusName = known.name;
    }
    QString reasonName;
    for (const Reason& known : reasons) {
        if (known.id == entry.rejectionReasonId)
            reasonName = known.name;
    }
    QString formName;
    for (const MetaOption& form : metaForms) {
        if (form.id == entry.externalFormId)
            formName = form.name;
    }
    QString adName;
    for (const MetaOption& ad : metaAds) {
        if (ad.id == entry.externalAdId)
            adName = ad.name;
    }
    boost::json::object json{{"id", toJsonString(entry.id)},
                             {"timestamp", entry.timestamp},
                             {"lidStatusId", demoLeadText(entry.statusId)},
                             {"lidStatusName", demoLeadText(statusName)},
                             {"rejectionReasonId", demoLeadText(entry.rejectionReasonId)},
                             {"rejectionReasonName", demoLeadText(reasonName)},
                             {"businessId", toJsonString(businessId)},
                             {"userName", demoLeadText(entry.userName)},
                             {"responsibleUserId", demoLeadText(entry.responsibleUserId)},
                             {"responsibleUserName", demoLeadText(personName(entry.responsibleUserId))},
                             {"callbackAt", entry.callbackAt ? boost::json::value(toJsonString(demoLeadMinute(*entry.callbackAt)))
                                                             : boost::json::value(nullptr)},
                             {"description", demoLeadText(entry.description)},
                             {"externalFormId", demoLeadText(entry.externalFormId)},
                             {"externalFormName", demoLeadText(formName)},
                             {"externalAdId", demoLeadText(entry.externalAdId)},
                             {"externalAdName", demoLeadText(adName)},
                             {"purchaseProbability", entry.purchaseProbability ? boost::json::value(*entry.purchaseProbability)
                                                                               : boost::json::value(nullptr)},
                             {"callRecordings", std::move(recordings)},
                             {"values", std::move(values)}};
    return json;
}

void DemoServer::installLeadRoutes() {
    m_leads = std::make_shared<LeadBook>();
    LeadBook& book = *m_leads;
    book.businessId = m_shop.businessId;
    for (const DemoAccount& account : m_shop.accounts) {
        const QString name = (account.user.firstName + QLatin1Char(' ') + account.user.lastName).trimmed();
        book.people.append({account.user.id, name.isEmpty() ? account.login : name});
    }
    book.statuses = {
        {book.newId("lid-status-"),
         QStringLiteral("Yangi murojaat"),
         1,
         true,
         false,
         false,
         false,
         QStringLiteral("#2196F3"),
         {}},
        {book.newId("lid-status-"),
         QStringLiteral("Bog‘lanildi"),
         2,
         true,
         false,
         false,
         true,
         QStringLiteral("#F79009"),
         {}},
        {book.newId("lid-status-"),
         QStringLiteral("Uchrashuv"),
         3,
         true,
         false,
         false,
         false,
         QStringLiteral("#7C3AED"),
         {}},
        {book.newId("lid-status-"),
         QStringLiteral("Sotildi"),
         4,
         true,
         true,
         false,
         false,
         QStringLiteral("#12B76A"),
         {}},
        {book.newId("lid-status-"), QStringLiteral("Rejection"), 5, false, false, false, false,
         QStringLiteral("#EF4444"), QStringLiteral("rejection")},
        {book.newId("lid-status-"),
         QStringLiteral("Arxiv"),
         6,
         false,
         false,
         true,
         false,
         QStringLiteral("#667085"),
         {}},
    };
    book.sources = {{book.newId("lid-source-"), QStringLiteral("Instagram")},
                    {book.newId("lid-source-"), QStringLiteral("Facebook")},
                    {book.newId("lid-source-"), QStringLiteral("Veb-sayt")},
                    {book.newId("lid-source-"), QStringLiteral("Telefon qo‘ng‘irog‘i")}};
    book.reasons = {{book.newId("lid-reason-"), QStringLiteral("Narx qimmat"), true},
                    {book.newId("lid-reason-"), QStringLiteral("Boshqa do‘kondan oldi"), true},
                    {book.newId("lid-reason-"), QStringLiteral("Javob bermadi"), true}};
    book.fields = {{book.newId("lid-field-"), QStringLiteral("Telefon"), QStringLiteral("PHONE"), true, {}, true},
                   {book.newId("lid-field-"), QStringLiteral("Email"), QStringLiteral("TEXT"), false, {}, true},
                   {book.newId("lid-field-"), QStringLiteral("Shahar"), QStringLiteral("SELECT"), true,
                    {QStringLiteral("Toshkent"), QStringLiteral("Samarqand"), QStringLiteral("Buxoro")}, false},
                   {book.newId("lid-field-"), QStringLiteral("Qiziqqan mahsulot"), QStringLiteral("TEXT"), false, {}, false}};
    book.metaForms = {{QStringLiteral("form-501"), QStringLiteral("Bahorgi aksiya formasi")},
                      {QStringLiteral("form-502"), QString()}};
    book.metaAds = {{QStringLiteral("ad-701"), QStringLiteral("Yangi kolleksiya reklamasi")}};

    const QStringList names{
        QStringLiteral("Aziza Karimova"),   QStringLiteral("Bobur Aliyev"),     QStringLiteral("Dilnoza Rasulova"),
        QStringLiteral("Jasur Toshmatov"),  QStringLiteral("Malika Yusupova"),  QStringLiteral("Sardor Qodirov"),
        QStringLiteral("Nodira Ismoilova"), QStringLiteral("Otabek Nazarov"),   QStringLiteral("Shahnoza Ergasheva"),
        QStringLiteral("Ulug‘bek Saidov"),  QStringLiteral("Feruza Xolmatova"), QStringLiteral("Akmal Rahimov"),
        QStringLiteral("Zarina Abdullayeva"), QStringLiteral("Temur Jo‘rayev"), QStringLiteral("Gulnora Sobirova"),
        QStringLiteral("Rustam Mirzayev"),  QStringLiteral("Kamola Usmonova"),  QStringLiteral("Sherzod Hamidov"),
        QStringLiteral("Madina Olimova"),   QStringLiteral("Anvar Yo‘ldoshev"), QStringLiteral("Lola Tursunova"),
        QStringLiteral("Bekzod Ahmedov"),   QStringLiteral("Sevara Nurmatova"), QStringLiteral("Islom Karimov"),
        QStringLiteral("Nigora Azimova"),   QStringLiteral("Doston Ergashev"),
    };
    const QStringList cities{QStringLiteral("Toshkent"), QStringLiteral("Samarqand"), QStringLiteral("Buxoro")};
    const QStringList products{QStringLiteral("Kuzgi kurtka"), QStringLiteral("Sport poyabzali"),
                               QStringLiteral("Bolalar kiyimi"), QStringLiteral("Sumka")};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 hour = 3600LL * 1000;
    // Most leads are new; the later stages hold fewer, as in a real funnel.
    const QList<int> stageOfLead{0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 0, 0, 2, 3, 0, 1, 0, 0, 0, 2, 0, 4, 1, 0, 4, 0};
    for (qsizetype index = 0; index < names.size(); ++index) {
        LeadBook::Lead lead;
        lead.id = book.newId("lid-");
        const int stage = stageOfLead.value(index);
        lead.statusId = book.statuses.value(stage).id;
        lead.sourceId = book.sources.value(index % book.sources.size()).id;
        lead.userName = index % 9 == 8 ? QString() : names[index];
        lead.timestamp = now - (index + 1) * 5 * hour;
        lead.values.append({QStringLiteral("Telefon"), QStringLiteral("+99890%1").arg(1234500 + index * 37)});
        if (index % 3 == 0)
            lead.values.append({QStringLiteral("Email"), QStringLiteral("mijoz%1@pochta.uz").arg(index + 1)});
        lead.values.append({QStringLiteral("Shahar"), cities[index % cities.size()]});
        lead.values.append({QStringLiteral("Qiziqqan mahsulot"), products[index % products.size()]});
        if (lead.userName.isEmpty())
            lead.values.append({QStringLiteral("full_name"), names[index]});
        if (index % 4 == 1 && book.people.size() > 0)
            lead.responsibleUserId = book.people.value(index % book.people.size()).id;
        if (index % 5 == 2)
            lead.description = QStringLiteral("Narxini so‘radi, ertaga qayta qo‘ng‘iroq qilish kerak.");
        if (index % 3 != 2)
            lead.purchaseProbability = static_cast<int>((index * 17) % 101);
        if (stage == 1)
            lead.callbackAt = now + (index + 2) * hour;
        if (stage == 4)
            lead.rejectionReasonId = book.reasons.value(0).id;
        if (index % 6 == 4) {
            lead.externalFormId = book.metaForms.value(0).id;
            lead.externalAdId = book.metaAds.value(0).id;
        }
        book.leads.append(std::move(lead));
    }

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("lid-status/getByBusinessId/") + segment, [this](const Call&) {
        boost::json::array list;
        for (const LeadBook::Status& status : m_leads->statuses)
            list.push_back(m_leads->statusJson(status));
        return demoLeadsOk(std::move(list));
    });
    serve("GET", QStringLiteral("source/byBusinessId/") + segment, [this](const Call&) {
        boost::json::array list;
        for (const LeadBook::Source& source : m_leads->sources)
            list.push_back(boost::json::object{{"id", toJsonString(source.id)},
                                               {"name", toJsonString(source.name)},
                                               {"businessId", toJsonString(m_leads->businessId)}});
        return demoLeadsOk(std::move(list));
    });
    serve("GET", QStringLiteral("lid-rejection-reason/getByBusinessId/") + segment, [this](const Call&) {
        boost::json::array list;
        for (const LeadBook::Reason& reason : m_leads->reasons)
            list.push_back(boost::json::object{{"id", toJsonString(reason.id)},
                                               {"name", toJsonString(reason.name)},
                                               {"businessId", toJsonString(m_leads->businessId)},
                                               {"active", reason.active}});
        return demoLeadsOk(std::move(list));
    });
    serve("GET", QStringLiteral("lidField/getByBusinessId/") + segment, [this](const Call&) {
        boost::json::array list;
        for (const LeadBook::Field& field : m_leads->fields) {
            boost::json::array options;
            for (const QString& option : field.options)
                options.push_back(toJsonString(option));
            list.push_back(boost::json::object{
                {"id", toJsonString(field.id)},
                {"name", toJsonString(field.name)},
                {"valueType", toJsonString(field.valueType)},
                {"tanlangan", field.tanlangan},
                {"options", std::move(options)},
                {"businessId", field.standard ? boost::json::value(nullptr) : boost::json::value(toJsonString(m_leads->businessId))}});
        }
        return demoLeadsOk(std::move(list));
    });
    serve("GET", QStringLiteral("lid/meta-filter-options/") + segment, [this](const Call&) {
        const auto options = [this](const QList<LeadBook::MetaOption>& list, bool form) {
            boost::json::array entries;
            for (const LeadBook::MetaOption& option : list) {
                int count = 0;
                for (const LeadBook::Lead& lead : m_leads->leads)
                    count += (form ? lead.externalFormId : lead.externalAdId) == option.id ? 1 : 0;
                entries.push_back(boost::json::object{
                    {"id", toJsonString(option.id)}, {"name", demoLeadText(option.name)}, {"count", count}});
            }
            return entries;
        };
        return demoLeadsOk(boost::json::object{{"forms", options(m_leads->metaForms, true)},
                                               {"ads", options(m_leads->metaAds, false)}});
    });
    serve("GET", QStringLiteral("lid/get-by-businessId/") + segment, [this](const Call& call) {
        const testing::RecordedRequest& request = call.request;
        const QString statusId = request.queryValue(QStringLiteral("statusId"));
        const QString sourceId = request.queryValue(QStringLiteral("sourceId"));
        const QString formId = request.queryValue(QStringLiteral("formId"));
        const QString adId = request.queryValue(QStringLiteral("adId"));
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        const QDate start = QDate::fromString(request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
        const QDate end = QDate::fromString(request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
        const int page = std::max(0, request.queryValue(QStringLiteral("page")).toInt());
        QList<const LeadBook::Lead*> matching;
        for (const LeadBook::Lead& lead : m_leads->leads) {
            const QDate day = QDateTime::fromMSecsSinceEpoch(lead.timestamp).date();
            if ((!statusId.isEmpty() && lead.statusId != statusId) || (!sourceId.isEmpty() && lead.sourceId != sourceId) ||
                (!formId.isEmpty() && lead.externalFormId != formId) || (!adId.isEmpty() && lead.externalAdId != adId) ||
                (!search.isEmpty() && !demoLeadMatches(lead.userName, lead.description, lead.values, search)) || (start.isValid() && day < start) ||
                (end.isValid() && day > end))
                continue;
            matching.append(&lead);
        }
        boost::json::array items;
        for (qsizetype index = qsizetype(page) * kDemoLeadPageSize;
             index < matching.size() && index < qsizetype(page + 1) * kDemoLeadPageSize; ++index)
            items.push_back(m_leads->leadJson(*matching[index]));
        const int total = static_cast<int>(matching.size());
        return demoLeadsOk(boost::json::object{{"getLessProduct", std::move(items)},
                                               {"currentPage", page},
                                               {"totalItems", total},
                                               {"totalPages", (total + kDemoLeadPageSize - 1) / kDemoLeadPageSize}});
    });
    serve("GET", QStringLiteral("lid/get-by-id/") + segment, [this](const Call& call) {
        const LeadBook::Lead* lead = m_leads->lead(call.path.value(0));
        if (!lead)
            return demoLeadsRefused(404, QStringLiteral("Lid topilmadi"));
        return demoLeadsOk(m_leads->leadJson(*lead));
    });
    serve("PUT", QStringLiteral("lid/edit-status/") + segment, [this](const Call& call) {
        LeadBook::Lead* lead = m_leads->lead(call.path.value(0));
        const LeadBook::Status* status = m_leads->status(call.request.queryValue(QStringLiteral("statusId")));
        if (!lead || !status)
            return demoLeadsRefused(404, QStringLiteral("Lid yoki status topilmadi"));
        if (call.request.queryValue(QStringLiteral("userId")).isEmpty())
            return demoLeadsRefused(400, QStringLiteral("userId kerak"));
        const QString reasonId = call.request.queryValue(QStringLiteral("rejectionReasonId"));
        const bool rejection = status->originalName == u"rejection";
        if (rejection && !m_leads->reason(reasonId))
            return demoLeadsRefused(400, QStringLiteral("Rad etish sababi kerak"));
        const QString callback = call.request.queryValue(QStringLiteral("callbackAt"));
        const QDateTime callbackAt = QDateTime::fromString(callback, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (status->callbackRequired && !callbackAt.isValid())
            return demoLeadsRefused(400, QStringLiteral("Qayta bog‘lanish vaqti kerak"));
        lead->statusId = status->id;
        lead->rejectionReasonId = rejection ? reasonId : QString();
        if (callbackAt.isValid())
            lead->callbackAt = callbackAt.toMSecsSinceEpoch();
        return demoLeadsOk(nullptr, "Status o‘zgartirildi");
    });
    serve("DELETE", QStringLiteral("lid/") + segment, [this](const Call& call) {
        QList<QString> ids;
        if (call.path.value(0) == u"bulk") {
            boost::json::value body;
            try {
                body = call.request.json();
            } catch (const std::exception&) {
                return demoLeadsRefused(400, QStringLiteral("Ro‘yxat kerak"));
            }
            if (!body.is_array())
                return demoLeadsRefused(400, QStringLiteral("Ro‘yxat kerak"));
            for (const boost::json::value& id : body.as_array()) {
                if (id.is_string())
                    ids.append(toolkit::json::toQString(id.as_string()));
            }
        } else {
            if (!m_leads->lead(call.path.value(0)))
                return demoLeadsRefused(404, QStringLiteral("Lid topilmadi"));
            ids.append(call.path.value(0));
        }
        const QSet<QString> gone(ids.cbegin(), ids.cend());
        m_leads->leads.removeIf([&gone](const LeadBook::Lead& lead) { return gone.contains(lead.id); });
        return demoLeadsOk(nullptr, "O‘chirildi");
    });
    serve("POST", QStringLiteral("meta/lead-ads/sync-existing/") + segment, [this](const Call&) {
        // The import finds the forms' leads already saved but one, which it adds.
        LeadBook::Lead lead;
        lead.id = m_leads->newId("lid-");
        lead.statusId = m_leads->statuses.value(0).id;
        lead.sourceId = m_leads->sources.value(1).id;
        lead.userName = QStringLiteral("Meta lid ") + lead.id;
        lead.timestamp = QDateTime::currentMSecsSinceEpoch();
        lead.externalFormId = m_leads->metaForms.value(0).id;
        lead.externalAdId = m_leads->metaAds.value(0).id;
        lead.values.append({QStringLiteral("Telefon"), QStringLiteral("+998935550011")});
        m_leads->leads.prepend(std::move(lead));
        return demoLeadsOk(
            boost::json::object{{"forms", 2}, {"metaLeads", 5}, {"saved", 1}, {"duplicates", 4}, {"failed", 0}},
            "Meta lidlari yangilandi");
    });
}

}  // namespace kavsar::demo
