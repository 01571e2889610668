#pragma once

#include "core/page_fwd.h"
#include "features/leads/models/lid_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
struct HttpResponse;
}  // namespace kavsar

namespace kavsar::leads {

// The optional narrowing of one column's page of leads.
struct LidListFilter {
    std::optional<QString> sourceId;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> formId;
    std::optional<QString> adId;
    std::optional<QString> search;
};

// The leads pipeline's one client of the server. It holds nothing but the client, so the page
// and every dialog share one. An answer the operation does not accept is a PlainException
// carrying the server's "message" (or "So‘rov bajarilmadi"); what is no answer of the server (a
// time-out, a status of 500 or more, a proxy's page) is the layer's failure.
class LidService {
public:
    explicit LidService(ApiClient& client);

    ApiClient& client() const { return m_client; }

    // Always 20 leads a page, whatever the caller shows.
    QCoro::Task<LidPage> fetchLids(QString businessId, int page, QString statusId, LidListFilter filter = {});
    QCoro::Task<std::optional<LidItem>> fetchById(QString id);
    QCoro::Task<void> editStatus(QString id, QString statusId, QString userId,
                                 std::optional<QString> rejectionReasonId = std::nullopt,
                                 std::optional<QDateTime> callbackAt = std::nullopt);
    QCoro::Task<std::optional<LidItem>> editResponsible(QString id, QString responsibleUserId);
    QCoro::Task<std::optional<LidItem>> clearResponsible(QString id);
    QCoro::Task<std::optional<LidItem>> editPurchaseProbability(QString id, int probability);
    // No time sends the empty text, which clears it on the server.
    QCoro::Task<std::optional<LidItem>> editCallbackAt(QString id, std::optional<QDateTime> callbackAt);
    QCoro::Task<void> editDescription(QString id, QString description);
    QCoro::Task<std::optional<LidItem>> editUserName(QString id, QString userName);
    QCoro::Task<void> deleteLid(QString id);
    // Blank ids are left out; with none left nothing is sent.
    QCoro::Task<void> deleteMany(QList<QString> ids);
    QCoro::Task<void> createManual(QString businessId, QString lidStatusId, QString sourceId, QString userName,
                                   std::optional<QString> responsibleUserId, QString description, LidValues values);

    QCoro::Task<QList<LidStatus>> fetchStatuses(QString businessId);
    QCoro::Task<QList<LidSource>> fetchSources(QString businessId);
    QCoro::Task<QList<LidField>> fetchFields(QString businessId);
    QCoro::Task<QList<LidRejectionReason>> fetchRejectionReasons(QString businessId);
    QCoro::Task<QList<LidResponsibleUser>> fetchResponsibleUsers(QString businessId);
    QCoro::Task<MetaLidFilterOptions> fetchMetaFilterOptions(QString businessId);

    QCoro::Task<void> createStatus(QString businessId, LidStatus status);
    QCoro::Task<void> editStatusItem(QString businessId, QString id, LidStatus status);
    QCoro::Task<void> deleteStatus(QString id);
    QCoro::Task<void> changeStatusIncrease(QString id);
    QCoro::Task<void> toggleStatusVisibility(QString id);
    QCoro::Task<void> createSource(QString businessId, QString name);
    QCoro::Task<void> editSource(QString businessId, QString id, LidSource source);
    QCoro::Task<void> deleteSource(QString id);
    QCoro::Task<void> createRejectionReason(QString businessId, QString name);
    QCoro::Task<void> editRejectionReason(QString businessId, QString id, LidRejectionReason reason);
    QCoro::Task<void> deleteRejectionReason(QString id);
    QCoro::Task<void> createField(QString businessId, QString name, QList<QString> options, bool tanlangan,
                                  QString valueType);
    QCoro::Task<void> editField(QString businessId, LidField field, QString id);
    QCoro::Task<void> deleteField(QString id);

    QCoro::Task<MetaLeadSyncResult> syncExistingMetaLeads(QString businessId);
    // The file under `filePath` as the one part "file"; a file that cannot be read fails
    // before anything is sent.
    QCoro::Task<void> uploadCallRecording(std::optional<QString> fileName, QString filePath, QString lidId);
    QCoro::Task<QByteArray> downloadCallRecording(LidCallRecording recording);

    // The request path of a recording's bytes (see downloadCallRecording).
    static QString recordingPath(const LidCallRecording& recording);
    // The part's file name of an upload.
    static QString uploadFileName(const std::optional<QString>& fileName, const QString& filePath);
    static QString message(const HttpResponse& response);

private:
    ApiClient& m_client;
};

// The text a page shows for a failure: the message of the leads' own failures, the server's
// message or status (or a plain word) for a transport or reader failure; never a type name.
QString lidFailureText(const std::exception& error);

}  // namespace kavsar::leads
