#pragma once

#include "core/page_fwd.h"
#include "features/ai_sales/beauty_ai/models/beauty_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::ai_sales {

// The REST client of the salon's instruments and of the picture generation. Refusals are
// PlainExceptions with the server's message.
class BeautyAiService {
public:
    explicit BeautyAiService(ApiClient& client);

    QCoro::Task<QList<BeautyInstrument>> fetchInstruments(QString businessId);
    QCoro::Task<void> createInstrument(bool active, QString businessId, QString description, PickedFile file,
                                       QString name, QString type);
    QCoro::Task<void> editInstrument(bool active, QString description, std::optional<PickedFile> file, QString id,
                                     QString name, QString type);
    QCoro::Task<void> deleteInstrument(QString id);
    QCoro::Task<BeautyGenerationResult> generate(QString businessId, PickedFile faceImage, QStringList instrumentIds,
                                                 QString prompt);
    QCoro::Task<BeautyGenerationResult> getGeneration(QString id);
    // The bytes of a stored attachment (a bare id or its download path); no bytes fail with
    // `emptyMessage`. Outside addresses are fetched by the page's picture loader.
    QCoro::Task<QByteArray> downloadAttachment(QString reference, QString emptyMessage);

    // The attachment id in a reference ("/api/attachment/download/42" gives 42).
    static QString attachmentIdFromRef(const QString& reference);
    // The picture's content type by its name's ending; empty for the multipart default.
    static QByteArray contentType(const QString& fileName);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::ai_sales
