#include "features/settings/scales/scale_product_sync.h"

#include "core/api_client/api_client.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/scale_session_manager.h"
#include "features/settings/scales/scale_support.h"
#include "features/settings/scales/view/scale_dialogs.h"
#include "kit/style/dialog_result.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace kavsar::settings {

namespace {

using namespace std::chrono_literals;

QString syncStatusLabel(const Tr& tr, ScaleSyncStatus status) {
    switch (status) {
    case ScaleSyncStatus::pending:
        return tr.text(QStringLiteral("Kutilmoqda"));
    case ScaleSyncStatus::connecting:
        return tr.text(QStringLiteral("Tarozi ulanmoqda…"));
    case ScaleSyncStatus::sending:
        return tr.text(QStringLiteral("Yuborilmoqda…"));
    case ScaleSyncStatus::sent:
        return tr.text(QStringLiteral("Yuborildi"));
    case ScaleSyncStatus::failed:
        break;
    }
    return tr.text(QStringLiteral("Ulanmadi yoki yuborilmadi"));
}

QStyle::StandardPixmap syncStatusIcon(ScaleSyncStatus status) {
    switch (status) {
    case ScaleSyncStatus::pending:
        return QStyle::SP_MediaPause;
    case ScaleSyncStatus::connecting:
        return QStyle::SP_DriveNetIcon;
    case ScaleSyncStatus::sending:
        return QStyle::SP_BrowserReload;
    case ScaleSyncStatus::sent:
        return QStyle::SP_DialogApplyButton;
    case ScaleSyncStatus::failed:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}

// The failure's text without a leading "Exception:".
QString cleanSyncError(const QString& text) {
    QString cleaned = text;
    if (cleaned.startsWith(QStringLiteral("Exception:")))
        cleaned = cleaned.mid(10).trimmed();
    return cleaned;
}

QString trimmedVariant(const std::optional<QString>& id) {
    return id.value_or(QString()).trimmed();
}

// "Qayta tekshirish" (true) or "Keyinroq" (false); a tap outside does not close it.
QCoro::Task<bool> askLookupAgain(QWidget* context, const Tr& tr, QString text) {
    auto* dialog = new ScaleQuestionDialog(tr.text(QStringLiteral("Tarozi ma’lumotini tekshirib bo‘lmadi")), text,
                                           tr.text(QStringLiteral("Qayta tekshirish")),
                                           tr.text(QStringLiteral("Keyinroq")), false, context);
    dialog->setObjectName(QStringLiteral("scaleLookupFailureDialog"));
    QCoro::Task<bool> asking = askScaleQuestion(dialog);
    const bool again = co_await asking;
    co_return again;
}

QCoro::Task<ScaleProductSyncResult> showSyncDialog(ScaleSyncServices services, QString businessId, QWidget* context,
                                                   QList<ScaleProductRecord> records) {
    auto* dialog = new ScaleProductSyncDialog(records, businessId, services, ScaleConnectionService(), context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    const QPointer<ScaleProductSyncDialog> alive(dialog);
    // Read while the dialog finishes, before it goes.
    ScaleProductSyncResult result{static_cast<int>(records.size()), 0, true};
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &result] { result = dialog->result(); });
    DialogResult closed{dialog};
    dialog->show();
    dialog->sync();
    const int closedWith = co_await closed;
    // Closed without a result: nothing counts as sent.
    if (closedWith != QDialog::Accepted)
        co_return ScaleProductSyncResult{static_cast<int>(records.size()), 0, true};
    co_return result;
}

// The records `read` answers, offered to be sent; a read that failed asks whether to look
// again, telling `lostText` and the failure. Nothing counts as sent once `context` is gone.
QCoro::Task<ScaleProductSyncResult> syncReadRecords(ScaleSyncServices services, QString businessId, QWidget* context,
                                                    std::function<QCoro::Task<QList<ScaleProductRecord>>()> read,
                                                    QString lostText) {
    QPointer<QWidget> shown(context);
    if (!shown)
        co_return ScaleProductSyncResult{0, 0, true};
    for (;;) {
        QString failure;
        QList<ScaleProductRecord> records;
        try {
            auto reading = read();
            records = co_await std::move(reading);
        } catch (const std::exception& error) {
            failure = scaleErrorText(services.tr, error);
        }
        if (failure.isEmpty()) {
            if (records.isEmpty() || !shown)
                co_return ScaleProductSyncResult{static_cast<int>(records.size()), 0, false};
            auto showing = showSyncDialog(services, businessId, shown, records);
            const ScaleProductSyncResult result = co_await std::move(showing);
            co_return result;
        }
        if (!shown)
            co_return ScaleProductSyncResult{0, 0, true};
        auto asking = askLookupAgain(shown, services.tr, lostText + QStringLiteral("\n\n") + failure);
        const bool again = co_await std::move(asking);
        if (!again || !shown)
            co_return ScaleProductSyncResult{0, 0, true};
    }
}

// The records of the purchase's lines, each taken once; every product's records are asked for
// before the first answer is awaited.
QCoro::Task<QList<ScaleProductRecord>> readPurchaseRecords(ScaleRepository& repository, QString businessId,
                                                           QStringList productIds,
                                                           QHash<QString, QList<PurchaseProductsDto>> byProduct) {
    std::vector<QCoro::Task<QList<ScaleProductRecord>>> readings;
    for (const QString& productId : productIds)
        readings.push_back(repository.getProductsByProduct(businessId, productId));
    QList<ScaleProductRecord> taken;
    QSet<QString> seen;
    for (qsizetype i = 0; i < productIds.size(); ++i) {
        QCoro::Task<QList<ScaleProductRecord>>& pending = readings[static_cast<std::size_t>(i)];
        const QList<ScaleProductRecord> records = co_await std::move(pending);
        for (const PurchaseProductsDto& line : byProduct.value(productIds[i])) {
            for (const ScaleProductRecord& record : records) {
                if (trimmedVariant(record.productTypePriceId) != trimmedVariant(line.productTypePriceId))
                    continue;
                if (seen.contains(record.id))
                    continue;
                seen.insert(record.id);
                taken << record;
            }
        }
    }
    co_return taken;
}

}  // namespace

int resolveScaleItemCode(const ScaleProductRecord& record) {
    return scaleItemCodeFromBarcode(record.barcode, record.scalePrefix).value_or(record.itemCode);
}

ScaleProductSyncDialog::ScaleProductSyncDialog(QList<ScaleProductRecord> records, QString businessId,
                                               ScaleSyncServices services, ScaleConnectionService connection,
                                               QWidget* parent)
    : AppDialog(QString(), parent),
      m_records(std::move(records)),
      m_businessId(std::move(businessId)),
      m_repository(services.client),
      m_sessions(services.sessions),
      m_tr(services.tr),
      m_connection(std::move(connection)),
      m_headline(new QLabel(this)),
      m_list(new QListWidget(this)),
      m_defer(new QPushButton(m_tr.text(QStringLiteral("Keyinroq yuborish")), this)),
      m_retry(new QPushButton(m_tr.text(QStringLiteral("Qayta ulash va yuborish")), this)) {
    setObjectName(QStringLiteral("scaleProductSyncDialog"));
    setTitle(m_tr.text(QStringLiteral("Taroziga avtomatik yuborish")));
    m_result = ScaleProductSyncResult{static_cast<int>(m_records.size()), 0, true};
    for (const ScaleProductRecord& record : m_records)
        m_statuses.insert(record.id, ScaleSyncStatus::pending);
    m_headline->setObjectName(QStringLiteral("syncHeadline"));
    m_headline->setTextFormat(Qt::PlainText);
    m_headline->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("syncRecords"));
    m_list->setMaximumHeight(330);
    m_defer->setObjectName(QStringLiteral("syncDeferButton"));
    m_retry->setObjectName(QStringLiteral("syncRetryButton"));
    m_retry->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    connect(m_defer, &QPushButton::clicked, this, &ScaleProductSyncDialog::defer);
    connect(m_retry, &QPushButton::clicked, this, [this] { sync(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_defer);
    buttons->addWidget(m_retry);
    QVBoxLayout* layout = content();
    layout->addWidget(m_headline);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    render();
}

ScaleProductSyncDialog::~ScaleProductSyncDialog() = default;

ScaleProductSyncResult ScaleProductSyncDialog::tally(bool cancelled) const {
    int sent = 0;
    for (const ScaleProductRecord& record : m_records)
        sent += m_statuses.value(record.id) == ScaleSyncStatus::sent ? 1 : 0;
    return ScaleProductSyncResult{static_cast<int>(m_records.size()), sent, cancelled};
}

void ScaleProductSyncDialog::render() {
    bool anyFailed = false;
    m_list->clear();
    for (const ScaleProductRecord& record : m_records) {
        const ScaleSyncStatus status = m_statuses.value(record.id);
        anyFailed = anyFailed || status == ScaleSyncStatus::failed;
        const QString endpoint = record.scaleIpAddress + QLatin1Char(':') + QString::number(record.scalePort);
        const QString error = m_errors.value(record.id);
        const QString title = (record.scaleName.isEmpty() ? m_tr.text(QStringLiteral("Tarozi")) : record.scaleName) +
                              QStringLiteral(" · PLU ") + QString::number(record.plu);
        const QString subtitle = error.isEmpty() ? endpoint + QStringLiteral(" · ") + syncStatusLabel(m_tr, status)
                                                 : endpoint + QLatin1Char('\n') + error;
        auto* item = new QListWidgetItem(style()->standardIcon(syncStatusIcon(status)),
                                         title + QLatin1Char('\n') + subtitle, m_list);
        if (!error.isEmpty())
            item->setForeground(QColor(0xC6, 0x28, 0x28));
    }
    if (m_running)
        m_headline->setText(m_tr.text(QStringLiteral("Mahsulotning yangilangan ma’lumotlari taroziga yuborilmoqda…")));
    else if (m_passDone)
        m_headline->setText(m_tr.text(anyFailed
                                          ? QStringLiteral("Mahsulot saqlandi, ammo ayrim tarozilarga yuborilmadi.")
                                          : QStringLiteral("Taroziga yuborildi.")));
    const bool offerRetry = !m_running && anyFailed;
    m_defer->setVisible(offerRetry);
    m_retry->setVisible(offerRetry);
}

QCoro::Task<void> ScaleProductSyncDialog::sync(bool failedOnly) {
    if (m_running)
        co_return;
    QPointer<ScaleProductSyncDialog> self(this);
    m_running = true;
    render();
    QList<ScaleProductRecord> targets;
    for (const ScaleProductRecord& record : m_records) {
        if (!failedOnly || m_statuses.value(record.id) == ScaleSyncStatus::failed)
            targets << record;
    }
    for (const ScaleProductRecord& record : targets) {
        if (!self)
            co_return;
        auto sending = sendOne(record);
        co_await std::move(sending);
    }
    if (!self)
        co_return;
    m_running = false;
    m_passDone = true;
    render();
    const ScaleProductSyncResult done = tally(false);
    if (done.sent != done.total)
        co_return;
    auto pause = QCoro::sleepFor(450ms);
    co_await std::move(pause);
    if (!self)
        co_return;
    m_result = done;
    accept();
}

QCoro::Task<void> ScaleProductSyncDialog::sendOne(ScaleProductRecord record) {
    QPointer<ScaleProductSyncDialog> self(this);
    m_statuses.insert(record.id, ScaleSyncStatus::connecting);
    m_errors.remove(record.id);
    render();
    QString failure;
    try {
        if (record.scaleIpAddress.isEmpty())
            throw PlainException(m_tr.text(QStringLiteral("Tarozi IP manzili topilmadi")));
        auto connecting = m_sessions.connectEndpoint(record.scaleIpAddress, record.scalePort, record.scaleId,
                                                     record.scaleName, kInteractiveScaleTimeout);
        const ScaleConnectionResult connected = co_await std::move(connecting);
        if (!self)
            co_return;
        if (!connected.success)
            throw PlainException(scaleResultText(m_tr, connected));
        m_statuses.insert(record.id, ScaleSyncStatus::sending);
        render();
        const int itemCode = resolveScaleItemCode(record);
        auto writing = m_connection.writeProduct(record.scaleIpAddress, itemCode, record.productName, record.plu,
                                                 record.scalePort, scalePriceOf(record.currentPrice));
        co_await std::move(writing);
        if (!self)
            co_return;
        ScaleProductSave save{m_businessId,
                              itemCode,
                              record.id,
                              record.plu,
                              record.productId,
                              record.currentPrice,
                              record.productTypePriceId,
                              record.scaleId};
        auto saving = m_repository.saveProduct(std::move(save));
        co_await std::move(saving);
        if (!self)
            co_return;
        m_statuses.insert(record.id, ScaleSyncStatus::sent);
    } catch (const std::exception& error) {
        failure = cleanSyncError(scaleErrorText(m_tr, error));
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        m_statuses.insert(record.id, ScaleSyncStatus::failed);
        m_errors.insert(record.id, failure);
    }
    render();
}

void ScaleProductSyncDialog::defer() {
    m_result = tally(true);
    accept();
}

QCoro::Task<ScaleProductSyncResult> syncEditedProductToScales(ScaleSyncServices services, QString businessId,
                                                              QWidget* context, QString productId) {
    ScaleRepository repository(services.client);
    QCoro::Task<ScaleProductSyncResult> syncing = syncReadRecords(
        services, businessId, context,
        [&repository, businessId, productId] { return repository.getProductsByProduct(businessId, productId); },
        services.tr.text(
            QStringLiteral("Mahsulot saqlandi, lekin uning tarozilardagi yozuvlarini serverdan olib bo‘lmadi.")));
    const ScaleProductSyncResult result = co_await syncing;
    co_return result;
}

QCoro::Task<ScaleProductSyncResult> syncPurchaseProductsToScales(ScaleSyncServices services, QString businessId,
                                                                 QWidget* context, QList<PurchaseProductsDto> lines) {
    if (!context)
        co_return ScaleProductSyncResult{0, 0, true};
    QStringList productIds;
    QHash<QString, QList<PurchaseProductsDto>> byProduct;
    for (const PurchaseProductsDto& line : lines) {
        if (line.delete_ || line.productId.isEmpty())
            continue;
        if (!byProduct.contains(line.productId))
            productIds << line.productId;
        byProduct[line.productId] << line;
    }
    if (productIds.isEmpty())
        co_return ScaleProductSyncResult{0, 0, false};
    ScaleRepository repository(services.client);
    QCoro::Task<ScaleProductSyncResult> syncing = syncReadRecords(
        services, businessId, context,
        [&repository, businessId, productIds, byProduct] {
            return readPurchaseRecords(repository, businessId, productIds, byProduct);
        },
        services.tr.text(QStringLiteral(
            "Xarid saqlandi, lekin xarid mahsulotlarining tarozilardagi yozuvlarini serverdan olib bo‘lmadi.")));
    const ScaleProductSyncResult result = co_await syncing;
    co_return result;
}

}  // namespace kavsar::settings
