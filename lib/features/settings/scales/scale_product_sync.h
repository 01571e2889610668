#pragma once

// Changed names and prices carried to every label scale that holds the product, right after
// a product edit or a purchase was saved: each record's scale is identified through the
// session manager's queue, the product written into its slot and the write recorded on the
// server.

#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/scale_repository.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include "kit/widgets/app_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kavsar {
class ApiClient;
struct PurchaseProductsDto;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

class ScaleSessionManager;

struct ScaleProductSyncResult {
    int total = 0;
    int sent = 0;
    bool cancelled = false;

    bool allSent() const { return total > 0 && sent == total; }
    bool operator==(const ScaleProductSyncResult&) const = default;
};

enum class ScaleSyncStatus { pending, connecting, sending, sent, failed };

struct ScaleSyncServices {
    ApiClient& client;
    ScaleSessionManager& sessions;
    const Tr& tr;
};

// The item code of a record: from its barcode without the scale's prefix when that reads
// as 1 to 999999, else the record's own.
int resolveScaleItemCode(const ScaleProductRecord& record);

class ScaleProductSyncDialog : public AppDialog {
    Q_OBJECT

public:
    ScaleProductSyncDialog(QList<ScaleProductRecord> records, QString businessId, ScaleSyncServices services,
                           ScaleConnectionService connection, QWidget* parent = nullptr);
    ~ScaleProductSyncDialog() override;

    ScaleSyncStatus statusOf(const QString& recordId) const { return m_statuses.value(recordId); }
    QString errorOf(const QString& recordId) const { return m_errors.value(recordId); }
    bool isRunning() const { return m_running; }
    const ScaleProductSyncResult& result() const { return m_result; }

    // One pass over every record, or over the failed ones only.
    QCoro::Task<void> sync(bool failedOnly = false);
    // "Keyinroq yuborish".
    void defer();

private:
    QCoro::Task<void> sendOne(ScaleProductRecord record);
    void render();
    ScaleProductSyncResult tally(bool cancelled) const;

    QList<ScaleProductRecord> m_records;
    QString m_businessId;
    ScaleRepository m_repository;
    ScaleSessionManager& m_sessions;
    const Tr& m_tr;
    ScaleConnectionService m_connection;
    QHash<QString, ScaleSyncStatus> m_statuses;
    QHash<QString, QString> m_errors;
    bool m_running = false;
    bool m_passDone = false;
    ScaleProductSyncResult m_result;
    QLabel* m_headline;
    QListWidget* m_list;
    QPushButton* m_defer;
    QPushButton* m_retry;
};

// After a product was saved with `productId`; `context` is the caller's screen.
QCoro::Task<ScaleProductSyncResult> syncEditedProductToScales(ScaleSyncServices services, QString businessId,
                                                              QWidget* context, QString productId);
// After a purchase was saved with these lines.
QCoro::Task<ScaleProductSyncResult> syncPurchaseProductsToScales(ScaleSyncServices services, QString businessId,
                                                                 QWidget* context, QList<PurchaseProductsDto> lines);

}  // namespace kavsar::settings
