// The demo shop's lead edits over the store of demo_leads.cpp: each single-field edit, manual
// creation, the statuses, sources, rejection reasons and lead fields, and the call recordings
// (uploaded from a shared file and kept among the shop's attachments; one short WAV to start).

#include "demo_leads.h"
#include "demo_multipart.h"

#include "toolkit/json/json.h"

#include <QDataStream>
#include <QDateTime>
#include <QtEndian>

#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

QString editBodyText(const boost::json::object& body, const char* key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->as_string()) : QString();
}

bool editBodyFlag(const boost::json::object& body, const char* key, bool fallback) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_bool() ? value->as_bool() : fallback;
}

std::optional<boost::json::object> editBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value parsed = request.json();
        if (parsed.is_object())
            return parsed.as_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Half a second of a quiet 440 Hz tone, 8 kHz mono 16-bit, so the player has something to play.
QByteArray demoRecordingWav() {
    constexpr int kRate = 8000;
    constexpr int kSamples = kRate / 2;
    QByteArray pcm;
    pcm.resize(kSamples * 2);
    for (int i = 0; i < kSamples; ++i) {
        const auto sample = static_cast<qint16>(2000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
        qToLittleEndian(sample, pcm.data() + i * 2);
    }
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

}  // namespace

void DemoServer::installLeadEditRoutes() {
    LeadBook& book = *m_leads;
    const QString segment = QStringLiteral("([^/]+)");
    // Recordings are fetched as the shop's other attachments are.
    if (!book.leads.isEmpty() && book.leads.first().recordings.isEmpty()) {
        LeadBook::Recording first{book.newId("lid-recording-"), QStringLiteral("qongiroq_1.wav"),
                                  QStringLiteral("audio/wav"), demoRecordingWav(),
                                  QDateTime::currentMSecsSinceEpoch() - 3600 * 1000};
        m_attachments.insert(first.id, first.data);
        book.leads.first().recordings.append(std::move(first));
    }

    const auto edit = [this](const char* path, std::function<FakeResponse(LeadBook::Lead&, const Call&)> change) {
        serve("PUT", QLatin1String(path) + QStringLiteral("([^/]+)"), [this, change](const Call& call) {
            LeadBook::Lead* lead = m_leads->lead(call.path.value(0));
            if (!lead)
                return demoLeadsRefused(404, QStringLiteral("Lid topilmadi"));
            return change(*lead, call);
        });
    };
    edit("lid/edit-responsible/", [this](LeadBook::Lead& lead, const Call& call) {
        const QString id = call.request.queryValue(QStringLiteral("responsibleUserId"));
        if (m_leads->personName(id).isEmpty())
            return demoLeadsRefused(404, QStringLiteral("Hodim topilmadi"));
        lead.responsibleUserId = id;
        return demoLeadsOk(m_leads->leadJson(lead));
    });
    serve("DELETE", QStringLiteral("lid/responsible/") + segment, [this](const Call& call) {
        LeadBook::Lead* lead = m_leads->lead(call.path.value(0));
        if (!lead)
            return demoLeadsRefused(404, QStringLiteral("Lid topilmadi"));
        lead->responsibleUserId.clear();
        return demoLeadsOk(m_leads->leadJson(*lead));
    });
    edit("lid/edit-purchase-probability/", [this](LeadBook::Lead& lead, const Call& call) {
        bool ok = false;
        const int value = call.request.queryValue(QStringLiteral("probability")).toInt(&ok);
        if (!ok || value < 0 || value > 100)
            return demoLeadsRefused(400, QStringLiteral("Ehtimol 0 dan 100 gacha bo‘ladi"));
        lead.purchaseProbability = value;
        return demoLeadsOk(m_leads->leadJson(lead));
    });
    edit("lid/edit-callback-at/", [this](LeadBook::Lead& lead, const Call& call) {
        const QString text = call.request.queryValue(QStringLiteral("callbackAt"));
        if (text.isEmpty()) {
            lead.callbackAt.reset();
            return demoLeadsOk(m_leads->leadJson(lead));
        }
        const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!at.isValid())
            return demoLeadsRefused(400, QStringLiteral("Vaqt noto‘g‘ri"));
        lead.callbackAt = at.toMSecsSinceEpoch();
        return demoLeadsOk(m_leads->leadJson(lead));
    });
    edit("lid/edit-description/", [](LeadBook::Lead& lead, const Call& call) {
        lead.description = call.request.queryValue(QStringLiteral("description"));
        return demoLeadsOk(nullptr, "Izoh saqlandi");
    });
    edit("lid/edit-user-name/", [this](LeadBook::Lead& lead, const Call& call) {
        const QString name = call.request.queryValue(QStringLiteral("userName")).trimmed();
        if (name.isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Ism bo‘sh"));
        lead.userName = name;
        return demoLeadsOk(m_leads->leadJson(lead));
    });

    serve("POST", QStringLiteral("lid/manual"), [this](const Call& call) {
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!body)
            return demoLeadsRefused(400, QStringLiteral("Noto‘g‘ri so‘rov"));
        LeadBook::Lead lead;
        lead.id = m_leads->newId("lid-");
        lead.statusId = editBodyText(*body, "lidStatusId");
        lead.sourceId = editBodyText(*body, "sourceId");
        if (!m_leads->status(lead.statusId) || !m_leads->source(lead.sourceId))
            return demoLeadsRefused(400, QStringLiteral("Status yoki manba topilmadi"));
        lead.userName = editBodyText(*body, "userName");
        lead.responsibleUserId = editBodyText(*body, "responsibleUserId");
        lead.description = editBodyText(*body, "description");
        lead.timestamp = QDateTime::currentMSecsSinceEpoch();
        if (const boost::json::value* values = body->if_contains("values"); values && values->is_object())
            for (const auto& entry : values->as_object()) {
                const QString key = toolkit::json::toQString(entry.key());
                const LeadBook::Field* field = m_leads->field(key);
                const QString text = entry.value().is_string() ? toolkit::json::toQString(entry.value().as_string())
                                                               : QString();
                lead.values.append({field ? field->name : key, text});
            }
        m_leads->leads.prepend(std::move(lead));
        return demoLeadsOk(nullptr, "Lid qo‘shildi");
    });

    serve("POST", QStringLiteral("lid/") + segment + QStringLiteral("/call-recording"), [this](const Call& call) {
        LeadBook::Lead* lead = m_leads->lead(call.path.value(0));
        if (!lead)
            return demoLeadsRefused(404, QStringLiteral("Lid topilmadi"));
        for (const UploadedPart& part : uploadedParts(call.request)) {
            if (part.name != "file" || part.data.isEmpty())
                continue;
            const QString name = QString::fromUtf8(part.fileName);
            LeadBook::Recording stored{m_leads->newId("lid-recording-"), name,
                                       name.endsWith(QLatin1String(".wav")) ? QStringLiteral("audio/wav")
                                                                            : QStringLiteral("audio/mp4"),
                                       part.data, QDateTime::currentMSecsSinceEpoch()};
            m_attachments.insert(stored.id, stored.data);
            lead->recordings.append(std::move(stored));
            return demoLeadsOk(nullptr, "Yozuv saqlandi");
        }
        return demoLeadsRefused(400, QStringLiteral("Fayl topilmadi"));
    });
    // Statuses.
    const auto readStatus = [](const boost::json::object& body, LeadBook::Status& status) {
        status.name = editBodyText(body, "name").trimmed();
        status.color = editBodyText(body, "color");
        if (const boost::json::value* sort = body.if_contains("sort"); sort && sort->is_int64())
            status.sort = int(sort->as_int64());
        status.increase = editBodyFlag(body, "increase", status.increase);
        status.saleStatus = editBodyFlag(body, "saleStatus", status.saleStatus);
        status.callbackRequired = editBodyFlag(body, "callbackRequired", status.callbackRequired);
    };
    serve("POST", QStringLiteral("lid-status"), [this, readStatus](const Call& call) {
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!body || editBodyText(*body, "name").trimmed().isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Status nomi kerak"));
        LeadBook::Status status;
        status.id = m_leads->newId("lid-status-");
        readStatus(*body, status);
        m_leads->statuses.append(status);
        return demoLeadsOk(nullptr, "Status qo‘shildi");
    });
    serve("PUT", QStringLiteral("lid-status/change-lid-status-big/") + segment, [this](const Call& call) {
        LeadBook::Status* status = m_leads->status(call.path.value(0));
        if (!status)
            return demoLeadsRefused(404, QStringLiteral("Status topilmadi"));
        status->increase = !status->increase;
        return demoLeadsOk(nullptr);
    });
    serve("PUT", QStringLiteral("lid-status/toggle-visibility/") + segment, [this](const Call& call) {
        LeadBook::Status* status = m_leads->status(call.path.value(0));
        if (!status)
            return demoLeadsRefused(404, QStringLiteral("Status topilmadi"));
        status->hidden = !status->hidden;
        return demoLeadsOk(nullptr);
    });
    serve("PUT", QStringLiteral("lid-status/") + segment, [this, readStatus](const Call& call) {
        LeadBook::Status* status = m_leads->status(call.path.value(0));
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!status || !body)
            return demoLeadsRefused(404, QStringLiteral("Status topilmadi"));
        readStatus(*body, *status);
        return demoLeadsOk(nullptr, "Status saqlandi");
    });
    serve("DELETE", QStringLiteral("lid-status/") + segment, [this](const Call& call) {
        const QString id = call.path.value(0);
        for (const LeadBook::Lead& lead : m_leads->leads)
            if (lead.statusId == id)
                return demoLeadsRefused(400, QStringLiteral("Bu statusda lidlar bor"));
        if (!m_leads->statuses.removeIf([&id](const LeadBook::Status& status) { return status.id == id; }))
            return demoLeadsRefused(404, QStringLiteral("Status topilmadi"));
        return demoLeadsOk(nullptr);
    });

    // Sources and rejection reasons.
    serve("POST", QStringLiteral("source"), [this](const Call& call) {
        const std::optional<boost::json::object> body = editBody(call.request);
        const QString name = body ? editBodyText(*body, "name").trimmed() : QString();
        if (name.isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Nomi kerak"));
        m_leads->sources.append({m_leads->newId("lid-source-"), name});
        return demoLeadsOk(nullptr);
    });
    serve("PUT", QStringLiteral("source/") + segment, [this](const Call& call) {
        LeadBook::Source* source = m_leads->source(call.path.value(0));
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!source || !body || editBodyText(*body, "name").trimmed().isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Manba topilmadi"));
        source->name = editBodyText(*body, "name").trimmed();
        return demoLeadsOk(nullptr);
    });
    serve("DELETE", QStringLiteral("source/") + segment, [this](const Call& call) {
        const QString id = call.path.value(0);
        if (!m_leads->sources.removeIf([&id](const LeadBook::Source& source) { return source.id == id; }))
            return demoLeadsRefused(404, QStringLiteral("Manba topilmadi"));
        return demoLeadsOk(nullptr);
    });
    serve("POST", QStringLiteral("lid-rejection-reason"), [this](const Call& call) {
        const std::optional<boost::json::object> body = editBody(call.request);
        const QString name = body ? editBodyText(*body, "name").trimmed() : QString();
        if (name.isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Sabab nomi kerak"));
        m_leads->reasons.append({m_leads->newId("lid-reason-"), name, true});
        return demoLeadsOk(nullptr);
    });
    serve("PUT", QStringLiteral("lid-rejection-reason/") + segment, [this](const Call& call) {
        LeadBook::Reason* reason = m_leads->reason(call.path.value(0));
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!reason || !body || editBodyText(*body, "name").trimmed().isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Sabab topilmadi"));
        reason->name = editBodyText(*body, "name").trimmed();
        reason->active = editBodyFlag(*body, "active", true);
        return demoLeadsOk(nullptr);
    });
    serve("DELETE", QStringLiteral("lid-rejection-reason/") + segment, [this](const Call& call) {
        const QString id = call.path.value(0);
        if (!m_leads->reasons.removeIf([&id](const LeadBook::Reason& reason) { return reason.id == id; }))
            return demoLeadsRefused(404, QStringLiteral("Sabab topilmadi"));
        return demoLeadsOk(nullptr);
    });

    // Lead fields.
    const auto readField = [](const boost::json::object& body, LeadBook::Field& field) {
        field.name = editBodyText(body, "name").trimmed();
        field.valueType = editBodyText(body, "valueType");
        field.tanlangan = editBodyFlag(body, "tanlangan", false);
        field.options.clear();
        if (const boost::json::value* options = body.if_contains("options"); options && options->is_array())
            for (const boost::json::value& option : options->as_array())
                if (option.is_string())
                    field.options << toolkit::json::toQString(option.as_string());
    };
    serve("POST", QStringLiteral("lidField"), [this, readField](const Call& call) {
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!body || editBodyText(*body, "name").trimmed().isEmpty())
            return demoLeadsRefused(400, QStringLiteral("Maydon nomi kerak"));
        LeadBook::Field field;
        field.id = m_leads->newId("lid-field-");
        readField(*body, field);
        m_leads->fields.append(field);
        return demoLeadsOk(nullptr);
    });
    serve("PUT", QStringLiteral("lidField/") + segment, [this, readField](const Call& call) {
        LeadBook::Field* field = m_leads->field(call.path.value(0));
        const std::optional<boost::json::object> body = editBody(call.request);
        if (!field || !body)
            return demoLeadsRefused(404, QStringLiteral("Maydon topilmadi"));
        readField(*body, *field);
        return demoLeadsOk(nullptr);
    });
    serve("DELETE", QStringLiteral("lidField/") + segment, [this](const Call& call) {
        const QString id = call.path.value(0);
        const LeadBook::Field* field = m_leads->field(id);
        if (!field)
            return demoLeadsRefused(404, QStringLiteral("Maydon topilmadi"));
        if (field->standard)
            return demoLeadsRefused(400, QStringLiteral("Standart maydonni o‘chirib bo‘lmaydi"));
        m_leads->fields.removeIf([&id](const LeadBook::Field& entry) { return entry.id == id; });
        return demoLeadsOk(nullptr);
    });
}

}  // namespace kavsar::demo
