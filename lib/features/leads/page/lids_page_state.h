#pragma once

// The one state of the leads page: the board's columns with their paging, searches and
// selection, the reference lists, the filters, and the page-wide operations every part of the
// page (board, toolbar, edits, detail sheet, managers) shares. Views draw from it and redraw on
// `changed`; nothing here draws.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/leads/models/lid_records.h"
#include "features/leads/service/lid_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace kavsar::leads {

// The leads of each column, keyed by status id, in the order the columns were first stored.
class LidColumns {
public:
    const QStringList& keys() const { return m_keys; }
    bool contains(const QString& statusId) const { return m_lists.contains(statusId); }
    // The column's leads; empty for a column never stored.
    QList<LidItem> value(const QString& statusId) const { return m_lists.value(statusId); }
    const QList<LidItem>* find(const QString& statusId) const;
    // Replaces the column's list, or appends a new column.
    void insert(const QString& statusId, QList<LidItem> lids);
    void clear();
    bool isEmpty() const { return m_keys.isEmpty(); }
    // Every lead of every column, in column order.
    QList<LidItem> allLids() const;

private:
    QStringList m_keys;
    QHash<QString, QList<LidItem>> m_lists;
};

// What the page asks of the user; the page fills these with its dialogs, tests with answers.
struct LidsPageAsks {
    // A yes/no question titled `title` with "Bekor qilish" and a red "O‘chirish".
    std::function<QCoro::Task<bool>(QString message, QString title)> confirm;
    // The rejection reason for a move into a rejection status; none when cancelled.
    std::function<QCoro::Task<std::optional<LidRejectionReason>>(std::optional<QString> currentReasonId)>
        pickRejectionReason;
    // The call-back time for a move into a status that asks for one; none when cancelled.
    std::function<QCoro::Task<std::optional<QDateTime>>(std::optional<QDateTime> current)> chooseCallbackAt;
};

class LidsPageState : public QObject {
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 450;
    static constexpr QRgb kDefaultStatusColor = 0xFF2196F3;

    LidsPageState(ApiClient& client, const Tr& tr, QObject* parent = nullptr);
    ~LidsPageState() override;

    ApiClient& client() const { return m_client; }
    LidService& service() { return m_service; }
    const Tr& tr() const { return m_tr; }
    // The text of a fixed phrase in the interface language.
    QString text(const QString& key) const;

    // The widget the snack bar shows over; while none is set (or it is gone) the page counts
    // as no longer shown and late answers change nothing visible.
    void setHost(QWidget* host);
    QWidget* host() const;
    bool isShown() const { return !m_hostSet || !m_host.isNull(); }
    void setAsks(LidsPageAsks asks) { m_asks = std::move(asks); }
    const LidsPageAsks& asks() const { return m_asks; }

    // --- the page's fields ---------------------------------------------------------------
    QString dateFormat = QStringLiteral("dd.MM.yyyy HH:mm");
    std::optional<LidPage> page;
    QList<LidStatus> statuses;
    QList<LidSource> sources;
    QList<LidRejectionReason> rejectionReasons;
    MetaLidFilterOptions metaFilterOptions;
    QList<LidField> fields;
    QList<LidResponsibleUser> responsibleUsers;
    LidColumns lidsByStatus;
    QHash<QString, int> pageByStatus;
    QHash<QString, bool> hasMoreByStatus;
    QHash<QString, int> totalByStatus;
    QHash<QString, int> totalPagesByStatus;
    QSet<QString> loadingMoreStatuses;
    QSet<QString> reloadingStatuses;
    // The toolbar's search box text, as typed.
    QString globalSearchText;
    // Each column's search text, trimmed.
    QHash<QString, QString> statusSearchTexts;
    // In the order they were ticked.
    QList<QString> selectedLidIds;
    std::optional<QString> businessId;
    std::optional<QString> statusFilterId;
    std::optional<QString> sourceFilterId;
    std::optional<QString> metaFormFilterId;
    std::optional<QString> metaAdFilterId;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    bool loading = true;
    bool bulkDeleting = false;
    bool metaSyncing = false;
    bool handlingSharedAudio = false;
    std::optional<QString> lastSharedAudioPath;
    std::optional<QString> error;

    // Every change of the fields above ends here: one redraw.
    void notifyChanged();

    // --- loading -------------------------------------------------------------------------
    // The reference lists one after the other, then the first page of every visible column
    // together. Only the newest full load applies its answers.
    QCoro::Task<void> load();
    QCoro::Task<void> loadMoreStatus(LidStatus status);
    QCoro::Task<void> reloadStatus(LidStatus status);
    // One page of a column, marked in `under` (loading more, or reloading) while it is out;
    // `append` adds it to the column, else it replaces the column.
    QCoro::Task<void> fetchColumn(QString statusId, int page, bool append, QSet<QString> LidsPageState::*under);
    void rebuildAggregatedPage();

    // --- searches ------------------------------------------------------------------------
    std::optional<QString> globalSearch() const;
    std::optional<QString> searchForStatus(const QString& statusId) const;
    // The column box's text: the stored search until the user types.
    QString statusBoxText(const QString& statusId) const;
    void onStatusSearchChanged(const LidStatus& status, const QString& text);
    void applyStatusSearch(const LidStatus& status);
    void clearStatusSearch(const LidStatus& status);
    void onGlobalSearchChanged(const QString& text);
    void applyGlobalSearch();
    void clearGlobalSearch();
    // Clears every filter, the global search and every column search, then reloads.
    void resetFilters();

    // --- selection -----------------------------------------------------------------------
    bool isSelected(const QString& lidId) const { return selectedLidIds.contains(lidId); }
    void toggleLidSelection(const LidItem& lid, bool selected);
    void toggleStatusLids(const QString& statusId);

    // --- local bookkeeping ---------------------------------------------------------------
    void removeLidLocal(const QString& id);
    void removeLidsLocal(const QList<QString>& ids);
    // Puts a changed lead into its status's column: at its old place when the status stayed,
    // else first. Totals and per-column counters keep their values.
    void replaceLidLocal(const LidItem& lid);
    // Applies `change` to the lead as the board holds it now (the copy `asHeld` when it is
    // no longer loaded), so that two edits of one lead that overlap both stay applied.
    void updateLidLocal(const LidItem& asHeld, const std::function<LidItem(const LidItem&)>& change);
    std::optional<LidItem> findLoadedLid(const QString& id) const;

    // --- one lead ------------------------------------------------------------------------
    QCoro::Task<void> deleteLid(LidItem lid);
    // The drop of a card on another column: the reason and call-back time asked where the
    // status needs them, then one status request; the card moves when the server agreed.
    QCoro::Task<void> moveLidToStatus(LidItem lid, LidStatus status);

    // --- the whole board ---------------------------------------------------------------
    // Confirms, then deletes the selected leads in one request; they leave the board without
    // a reload.
    QCoro::Task<void> deleteSelected();
    // Imports the business's existing Meta lead-ads leads, reports the counts and reloads.
    QCoro::Task<void> syncExistingMetaLeads();

    // --- shared page operations ----------------------------------------------------------
    QString itemTitle(const LidItem& lid) const;
    static std::optional<QString> valueByKeys(const LidItem& lid, const QStringList& keys);
    static std::optional<QString> phoneOf(const LidItem& lid);
    static std::optional<QString> emailOf(const LidItem& lid);
    QList<LidStatus> availableStatuses() const;
    QList<LidStatus> visibleStatusesFrom(const QList<LidStatus>& list) const;
    QList<LidStatus> visibleStatuses() const { return visibleStatusesFrom(statuses); }
    bool hasAnyKanbanItems() const;
    // A red snack for a failure, a green one otherwise; nothing once the page is gone.
    void showSnack(const QString& message, bool isError = false);
    QColor statusColor(const QString& statusId) const;
    std::optional<LidStatus> statusById(const QString& statusId) const;
    // The full text a snack shows for a failure.
    static QString failureText(const std::exception& error);

Q_SIGNALS:
    void changed();
    void snackShown(const QString& message, bool isError);

private:
    LidListFilter filterFor(const QString& statusId) const;
    // The page's business, else the signed-in session's; fails when there is none.
    QCoro::Task<QString> resolveBusinessId();
    void applyColumnPage(const QString& statusId, const LidPage& answer, bool append);
    void restartStatusTimer(const LidStatus& status);

    ApiClient& m_client;
    const Tr& m_tr;
    LidService m_service;
    LidsPageAsks m_asks;
    QPointer<QObject> m_host;
    QHash<QString, QTimer*> m_statusSearchTimers;
    // Each column box's text as typed (the stored search is its trimmed form).
    QHash<QString, QString> m_statusBoxTexts;
    bool m_hostSet = false;
    QTimer* m_searchDebounce = nullptr;
    quint64 m_loadGeneration = 0;
    // Per column: a reload does not wait for a next page still out, but that page is not applied.
    QHash<QString, LatestLoad> m_columnLoads;
};

}  // namespace kavsar::leads
