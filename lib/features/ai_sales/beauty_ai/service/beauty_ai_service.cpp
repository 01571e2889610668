#include "features/ai_sales/beauty_ai/service/beauty_ai_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "features/ai_sales/common/ai_sales_envelope.h"

#include <QFile>

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

MultipartField textField(const char* name, const QString& value) {
    return MultipartField{name, QString(), QByteArray(), value.toUtf8()};
}

MultipartField booleanField(const char* name, bool value) {
    return MultipartField{name, QString(), QByteArray(), value ? QByteArray("true") : QByteArray("false")};
}

// The picked file's bytes in memory, else read from its path.
MultipartField filePart(const char* name, const PickedFile& file) {
    QByteArray bytes;
    if (file.bytes) {
        bytes = *file.bytes;
    } else {
        QFile source(file.path.value_or(QString()));
        if (!file.path || !source.open(QIODevice::ReadOnly))
            throw PlainException(QStringLiteral("Faylni o‘qib bo‘lmadi: ") + file.name);
        bytes = source.readAll();
    }
    return MultipartField{name, file.name, BeautyAiService::contentType(file.name), bytes};
}

// The list itself, or the one under "content", or under "data".
const boost::json::array* extractList(const boost::json::value* object) {
    if (!object)
        return nullptr;
    if (const boost::json::array* list = object->if_array())
        return list;
    for (const char* key : {"content", "data"}) {
        const boost::json::value* inner = jsonField(*object, key);
        if (inner && inner->is_array())
            return &inner->get_array();
    }
    return nullptr;
}

}  // namespace

BeautyAiService::BeautyAiService(ApiClient& client) : m_client(client) {}

QByteArray BeautyAiService::contentType(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString ending = dot >= 0 ? fileName.mid(dot + 1).toLower() : QString();
    if (ending == QStringLiteral("jpg") || ending == QStringLiteral("jpeg"))
        return "image/jpeg";
    if (ending == QStringLiteral("png"))
        return "image/png";
    if (ending == QStringLiteral("webp"))
        return "image/webp";
    return {};
}

QString BeautyAiService::attachmentIdFromRef(const QString& reference) {
    for (const QString& prefix :
         {QStringLiteral("/api/attachment/download/"), QStringLiteral("/attachment/download/")}) {
        if (reference.startsWith(prefix))
            return reference.mid(prefix.size());
    }
    return reference;
}

QCoro::Task<QList<BeautyInstrument>> BeautyAiService::fetchInstruments(QString businessId) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(
        m_client, ServerRequest::get(QStringLiteral("beauty-ai/instruments/business/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        QList<BeautyInstrument> instruments;
        if (const boost::json::array* list = extractList(&answer.object())) {
            for (const boost::json::value& element : *list) {
                if (element.is_object())
                    instruments.append(BeautyInstrument::fromJson(element));
            }
        }
        return instruments;
    });
}

QCoro::Task<void> BeautyAiService::createInstrument(bool active, QString businessId, QString description,
                                                    PickedFile file, QString name, QString type) {
    MultipartForm form{textField("businessId", businessId), textField("type", type), textField("name", name.trimmed())};
    if (!description.trimmed().isEmpty())
        form.append(textField("description", description.trimmed()));
    form.append(booleanField("active", active));
    form.append(filePart("file", file));
    QCoro::Task<ServerAnswer> writing =
        sendEnveloped(m_client, ServerRequest::post(QStringLiteral("beauty-ai/instruments"), std::move(form)));
    co_await writing;
}

QCoro::Task<void> BeautyAiService::editInstrument(bool active, QString description, std::optional<PickedFile> file,
                                                  QString id, QString name, QString type) {
    MultipartForm form;
    if (!type.isEmpty())
        form.append(textField("type", type));
    if (!name.trimmed().isEmpty())
        form.append(textField("name", name.trimmed()));
    form.append(textField("description", description.trimmed()));
    form.append(booleanField("active", active));
    if (file)
        form.append(filePart("file", *file));
    QCoro::Task<ServerAnswer> writing = sendEnveloped(
        m_client, ServerRequest::put(QStringLiteral("beauty-ai/instruments/") + pathSegment(id), std::move(form)));
    co_await writing;
}

QCoro::Task<void> BeautyAiService::deleteInstrument(QString id) {
    QCoro::Task<ServerAnswer> writing =
        sendEnveloped(m_client, ServerRequest::remove(QStringLiteral("beauty-ai/instruments/") + pathSegment(id)));
    co_await writing;
}

QCoro::Task<BeautyGenerationResult> BeautyAiService::generate(QString businessId, PickedFile faceImage,
                                                              QStringList instrumentIds, QString prompt) {
    MultipartForm form{textField("businessId", businessId)};
    if (!prompt.trimmed().isEmpty())
        form.append(textField("prompt", prompt.trimmed()));
    for (const QString& id : instrumentIds)
        form.append(textField("instrumentIds", id));
    form.append(filePart("faceImage", faceImage));
    QCoro::Task<ServerAnswer> writing =
        sendEnveloped(m_client, ServerRequest::post(QStringLiteral("beauty-ai/generate"), std::move(form)));
    const ServerAnswer answer = co_await writing;
    co_return answer.read([&answer] { return BeautyGenerationResult::fromObject(&answer.object()); });
}

QCoro::Task<BeautyGenerationResult> BeautyAiService::getGeneration(QString id) {
    QCoro::Task<ServerAnswer> sending =
        sendEnveloped(m_client, ServerRequest::get(QStringLiteral("beauty-ai/generation/") + pathSegment(id)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return BeautyGenerationResult::fromObject(&answer.object()); });
}

QCoro::Task<QByteArray> BeautyAiService::downloadAttachment(QString reference, QString emptyMessage) {
    ServerRequest request = ServerRequest::get(QStringLiteral("attachment/download/") +
                                                   pathSegment(attachmentIdFromRef(reference)),
                                               {}, Accepts::statusOnly());
    request.responseType = ResponseType::Bytes;
    // A refused download has no picture to give, whatever it says.
    request.refused = [emptyMessage](const ServerRefusal&) { throw PlainException(emptyMessage); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (answer.response().raw.isEmpty())
        throw PlainException(emptyMessage);
    QByteArray bytes = answer.response().raw;
    co_return bytes;
}

}  // namespace kavsar::ai_sales
