#include "features/leads/page/lids_page_state.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/leads/page/lid_snack_bar.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace kavsar::leads {

namespace {

Q_LOGGING_CATEGORY(lcLidsPage, "kavsar.leads.page")

QString normalisedLidKey(const QString& key) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9а-яёғқўҳ]+"));
    return key.toLower().remove(others);
}

// The first pages of the columns, asked together and awaited together; the first failure
// among them is raised once all have ended, so none is left running unobserved.
QCoro::Task<QList<LidPage>> awaitLidPages(std::vector<QCoro::Task<LidPage>> requests) {
    QList<LidPage> answers;
    answers.reserve(static_cast<qsizetype>(requests.size()));
    std::exception_ptr failure;
    for (QCoro::Task<LidPage>& request : requests) {
        try {
            LidPage answer = co_await request;
            answers.append(std::move(answer));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return answers;
}

}  // namespace

const QList<LidItem>* LidColumns::find(const QString& statusId) const {
    const auto found = m_lists.constFind(statusId);
    return found == m_lists.constEnd() ? nullptr : &found.value();
}

void LidColumns::insert(const QString& statusId, QList<LidItem> lids) {
    if (!m_lists.contains(statusId))
        m_keys.append(statusId);
    m_lists.insert(statusId, std::move(lids));
}

void LidColumns::clear() {
    m_keys.clear();
    m_lists.clear();
}

QList<LidItem> LidColumns::allLids() const {
    QList<LidItem> all;
    for (const QString& key : m_keys)
        all.append(m_lists.value(key));
    return all;
}

LidsPageState::LidsPageState(ApiClient& client, const Tr& tr, QObject* parent)
    : QObject(parent), m_client(client), m_tr(tr), m_service(client) {
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDelayMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { load(); });
}

LidsPageState::~LidsPageState() = default;

QString LidsPageState::text(const QString& key) const {
    return m_tr.text(key);
}

void LidsPageState::setHost(QWidget* host) {
    m_host = host;
    m_hostSet = true;
}

QWidget* LidsPageState::host() const {
    return qobject_cast<QWidget*>(m_host.data());
}

void LidsPageState::notifyChanged() {
    Q_EMIT changed();
}

LidListFilter LidsPageState::filterFor(const QString& statusId) const {
    LidListFilter filter;
    filter.sourceId = sourceFilterId;
    filter.startDate = startDate;
    filter.endDate = endDate;
    filter.formId = metaFormFilterId;
    filter.adId = metaAdFilterId;
    filter.search = searchForStatus(statusId);
    return filter;
}

QCoro::Task<QString> LidsPageState::resolveBusinessId() {
    QString id = businessId.value_or(QString());
    if (!businessId) {
        QCoro::Task<QString> reading = m_client.userStorage().fetchBusinessID();
        id = co_await reading;
    }
    if (id.isEmpty())
        throw PlainException(QStringLiteral("Business ID topilmadi"));
    co_return id;
}

QCoro::Task<void> LidsPageState::load() {
    QPointer<LidsPageState> self(this);
    const quint64 generation = ++m_loadGeneration;
    loading = true;
    error.reset();
    selectedLidIds.clear();
    notifyChanged();
    try {
        QCoro::Task<QString> resolving = resolveBusinessId();
        const QString id = co_await resolving;
        if (!self)
            co_return;
        QCoro::Task<QList<LidStatus>> readingStatuses = m_service.fetchStatuses(id);
        QList<LidStatus> newStatuses = co_await readingStatuses;
        if (!self)
            co_return;
        QCoro::Task<QList<LidSource>> readingSources = m_service.fetchSources(id);
        QList<LidSource> newSources = co_await readingSources;
        if (!self)
            co_return;
        QCoro::Task<MetaLidFilterOptions> readingMeta = m_service.fetchMetaFilterOptions(id);
        MetaLidFilterOptions newMeta = co_await readingMeta;
        if (!self)
            co_return;
        QCoro::Task<QList<LidField>> readingFields = m_service.fetchFields(id);
        QList<LidField> newFields = co_await readingFields;
        if (!self)
            co_return;
        QCoro::Task<QList<LidRejectionReason>> readingReasons = m_service.fetchRejectionReasons(id);
        QList<LidRejectionReason> newReasons = co_await readingReasons;
        if (!self)
            co_return;
        QCoro::Task<QList<LidResponsibleUser>> readingUsers = m_service.fetchResponsibleUsers(id);
        QList<LidResponsibleUser> newUsers = co_await readingUsers;
        if (!self)
            co_return;
        const QList<LidStatus> visible = visibleStatusesFrom(newStatuses);
        std::vector<QCoro::Task<LidPage>> requests;
        for (const LidStatus& status : visible)
            requests.push_back(m_service.fetchLids(id, 0, status.id, filterFor(status.id)));
        QCoro::Task<QList<LidPage>> awaiting = awaitLidPages(std::move(requests));
        const QList<LidPage> answers = co_await awaiting;
        if (!self || !isShown() || generation != m_loadGeneration)
            co_return;
        businessId = id;
        statuses = std::move(newStatuses);
        sources = std::move(newSources);
        rejectionReasons = std::move(newReasons);
        metaFilterOptions = std::move(newMeta);
        fields = std::move(newFields);
        responsibleUsers = std::move(newUsers);
        lidsByStatus.clear();
        pageByStatus.clear();
        hasMoreByStatus.clear();
        totalByStatus.clear();
        totalPagesByStatus.clear();
        loadingMoreStatuses.clear();
        reloadingStatuses.clear();
        for (qsizetype index = 0; index < visible.size(); ++index)
            applyColumnPage(visible[index].id, answers[index], false);
        rebuildAggregatedPage();
    } catch (const std::exception& failure) {
        if (self && isShown() && generation == m_loadGeneration) {
            error = failureText(failure);
            qCWarning(lcLidsPage).noquote() << "leads not loaded:" << *error;
        }
    }
    if (self && isShown() && generation == m_loadGeneration) {
        loading = false;
        notifyChanged();
    }
}

void LidsPageState::applyColumnPage(const QString& statusId, const LidPage& answer, bool append) {
    QList<LidItem> lids = append ? lidsByStatus.value(statusId) : QList<LidItem>{};
    if (append) {
        QSet<QString> known;
        for (const LidItem& lid : lids)
            known.insert(lid.id);
        for (const LidItem& lid : answer.items) {
            if (!known.contains(lid.id)) {
                known.insert(lid.id);
                lids.append(lid);
            }
        }
    } else {
        lids = answer.items;
    }
    lidsByStatus.insert(statusId, std::move(lids));
    pageByStatus.insert(statusId, answer.currentPage);
    hasMoreByStatus.insert(statusId, answer.currentPage + 1 < answer.totalPages);
    totalByStatus.insert(statusId, answer.totalItems);
    totalPagesByStatus.insert(statusId, answer.totalPages);
}

QCoro::Task<void> LidsPageState::loadMoreStatus(LidStatus status) {
    if (!businessId || businessId->isEmpty() || loadingMoreStatuses.contains(status.id) ||
        reloadingStatuses.contains(status.id) || !hasMoreByStatus.value(status.id, false))
        co_return;
    auto fetching =
        fetchColumn(status.id, pageByStatus.value(status.id, 0) + 1, true, &LidsPageState::loadingMoreStatuses);
    co_await fetching;
}

QCoro::Task<void> LidsPageState::reloadStatus(LidStatus status) {
    if (!businessId || businessId->isEmpty() || reloadingStatuses.contains(status.id))
        co_return;
    auto fetching = fetchColumn(status.id, 0, false, &LidsPageState::reloadingStatuses);
    co_await fetching;
}

QCoro::Task<void> LidsPageState::fetchColumn(QString statusId, int page, bool append,
                                             QSet<QString> LidsPageState::*under) {
    QPointer<LidsPageState> self(this);
    const quint64 generation = m_loadGeneration;
    const LatestLoad::Ticket ticket = m_columnLoads[statusId].start();
    (this->*under).insert(statusId);
    notifyChanged();
    try {
        QCoro::Task<LidPage> fetching = m_service.fetchLids(*businessId, page, statusId, filterFor(statusId));
        const LidPage answer = co_await fetching;
        // A full load or a reload of the column since then has replaced it: this page belongs
        // to the old one, and its total with it.
        if (self && isShown() && generation == m_loadGeneration && m_columnLoads[statusId].isNewest(ticket)) {
            applyColumnPage(statusId, answer, append);
            rebuildAggregatedPage();
        }
    } catch (const std::exception& failure) {
        if (self)
            showSnack(failureText(failure), true);
    }
    if (self && isShown()) {
        (this->*under).remove(statusId);
        notifyChanged();
    }
}

void LidsPageState::rebuildAggregatedPage() {
    LidPage aggregated;
    aggregated.items = lidsByStatus.allLids();
    for (auto it = totalByStatus.cbegin(); it != totalByStatus.cend(); ++it)
        aggregated.totalItems += it.value();
    for (auto it = totalPagesByStatus.cbegin(); it != totalPagesByStatus.cend(); ++it)
        aggregated.totalPages = std::max(aggregated.totalPages, it.value());
    page = std::move(aggregated);
    notifyChanged();
}

std::optional<QString> LidsPageState::globalSearch() const {
    const QString trimmed = globalSearchText.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> LidsPageState::searchForStatus(const QString& statusId) const {
    const QString own = statusSearchTexts.value(statusId).trimmed();
    if (!own.isEmpty())
        return own;
    return globalSearch();
}

QString LidsPageState::statusBoxText(const QString& statusId) const {
    const auto typed = m_statusBoxTexts.constFind(statusId);
    if (typed != m_statusBoxTexts.constEnd())
        return typed.value();
    return statusSearchTexts.value(statusId);
}

void LidsPageState::restartStatusTimer(const LidStatus& status) {
    QTimer*& timer = m_statusSearchTimers[status.id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kSearchDelayMs);
    }
    timer->disconnect();
    connect(timer, &QTimer::timeout, this, [this, status] { reloadStatus(status); });
    timer->start();
}

void LidsPageState::onStatusSearchChanged(const LidStatus& status, const QString& typed) {
    m_statusBoxTexts.insert(status.id, typed);
    statusSearchTexts.insert(status.id, typed.trimmed());
    notifyChanged();
    restartStatusTimer(status);
}

void LidsPageState::applyStatusSearch(const LidStatus& status) {
    if (QTimer* timer = m_statusSearchTimers.value(status.id))
        timer->stop();
    reloadStatus(status);
}

void LidsPageState::clearStatusSearch(const LidStatus& status) {
    if (statusBoxText(status.id).isEmpty() && statusSearchTexts.value(status.id).isEmpty())
        return;
    m_statusBoxTexts.remove(status.id);
    statusSearchTexts.remove(status.id);
    notifyChanged();
    applyStatusSearch(status);
}

void LidsPageState::onGlobalSearchChanged(const QString& typed) {
    globalSearchText = typed;
    notifyChanged();
    m_searchDebounce->start();
}

void LidsPageState::applyGlobalSearch() {
    m_searchDebounce->stop();
    load();
}

void LidsPageState::clearGlobalSearch() {
    if (globalSearchText.isEmpty())
        return;
    globalSearchText.clear();
    applyGlobalSearch();
}

void LidsPageState::resetFilters() {
    sourceFilterId.reset();
    metaFormFilterId.reset();
    metaAdFilterId.reset();
    statusFilterId.reset();
    startDate.reset();
    endDate.reset();
    globalSearchText.clear();
    statusSearchTexts.clear();
    m_statusBoxTexts.clear();
    for (QTimer* timer : std::as_const(m_statusSearchTimers))
        timer->stop();
    m_searchDebounce->stop();
    notifyChanged();
    load();
}

void LidsPageState::toggleLidSelection(const LidItem& lid, bool selected) {
    if (bulkDeleting)
        return;
    if (selected && !selectedLidIds.contains(lid.id))
        selectedLidIds.append(lid.id);
    else if (!selected)
        selectedLidIds.removeAll(lid.id);
    notifyChanged();
}

void LidsPageState::toggleStatusLids(const QString& statusId) {
    if (bulkDeleting)
        return;
    const QList<LidItem> lids = lidsByStatus.value(statusId);
    if (lids.isEmpty())
        return;
    const bool allSelected =
        std::all_of(lids.cbegin(), lids.cend(), [this](const LidItem& lid) { return isSelected(lid.id); });
    for (const LidItem& lid : lids) {
        if (allSelected)
            selectedLidIds.removeAll(lid.id);
        else if (!isSelected(lid.id))
            selectedLidIds.append(lid.id);
    }
    notifyChanged();
}

void LidsPageState::removeLidLocal(const QString& id) {
    removeLidsLocal({id});
}

void LidsPageState::removeLidsLocal(const QList<QString>& ids) {
    if (!isShown())
        return;
    const QSet<QString> gone(ids.cbegin(), ids.cend());
    bool removedAny = false;
    for (const QString& key : lidsByStatus.keys()) {
        const QList<LidItem> old = lidsByStatus.value(key);
        QList<LidItem> kept;
        kept.reserve(old.size());
        for (const LidItem& lid : old) {
            if (!gone.contains(lid.id))
                kept.append(lid);
        }
        const int removed = static_cast<int>(old.size() - kept.size());
        lidsByStatus.insert(key, std::move(kept));
        if (removed > 0) {
            removedAny = true;
            const int before = totalByStatus.value(key, static_cast<int>(old.size()));
            totalByStatus.insert(key, std::max(0, before - removed));
        }
    }
    selectedLidIds.removeIf([&gone](const QString& id) { return gone.contains(id); });
    if (removedAny)
        rebuildAggregatedPage();
    notifyChanged();
}

void LidsPageState::replaceLidLocal(const LidItem& lid) {
    if (!isShown())
        return;
    std::optional<QString> oldKey;
    qsizetype oldPosition = -1;
    for (const QString& key : lidsByStatus.keys()) {
        const QList<LidItem>* lids = lidsByStatus.find(key);
        const auto found =
            std::find_if(lids->cbegin(), lids->cend(), [&](const LidItem& held) { return held.id == lid.id; });
        if (found != lids->cend()) {
            oldKey = key;
            oldPosition = found - lids->cbegin();
            break;
        }
    }
    for (const QString& key : lidsByStatus.keys()) {
        QList<LidItem> lids = lidsByStatus.value(key);
        if (lids.removeIf([&](const LidItem& held) { return held.id == lid.id; }) > 0)
            lidsByStatus.insert(key, std::move(lids));
    }
    const std::optional<QString> target = lid.lidStatusId ? lid.lidStatusId : oldKey;
    // A lead moved to another column leaves the count of its old one for the new one's.
    if (oldKey && target && !target->isEmpty() && *target != *oldKey) {
        const int leftBefore = totalByStatus.value(*oldKey, static_cast<int>(lidsByStatus.value(*oldKey).size()) + 1);
        totalByStatus.insert(*oldKey, std::max(0, leftBefore - 1));
        const int joinedBefore = totalByStatus.value(*target, static_cast<int>(lidsByStatus.value(*target).size()));
        totalByStatus.insert(*target, joinedBefore + 1);
    }
    if (target && !target->isEmpty()) {
        QList<LidItem> lids = lidsByStatus.value(*target);
        const bool samePlace = oldKey && *target == *oldKey && oldPosition >= 0 && oldPosition <= lids.size();
        lids.insert(samePlace ? oldPosition : 0, lid);
        lidsByStatus.insert(*target, std::move(lids));
    }
    LidPage rebuilt = page.value_or(LidPage{});
    rebuilt.items = lidsByStatus.allLids();
    page = std::move(rebuilt);
    notifyChanged();
}

void LidsPageState::updateLidLocal(const LidItem& asHeld, const std::function<LidItem(const LidItem&)>& change) {
    const LidItem current = findLoadedLid(asHeld.id).value_or(asHeld);
    replaceLidLocal(change(current));
}

std::optional<LidItem> LidsPageState::findLoadedLid(const QString& id) const {
    for (const QString& key : lidsByStatus.keys()) {
        for (const LidItem& lid : *lidsByStatus.find(key)) {
            if (lid.id == id)
                return lid;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> LidsPageState::deleteLid(LidItem lid) {
    if (!m_asks.confirm)
        co_return;
    QPointer<LidsPageState> self(this);
    QCoro::Task<bool> asking =
        m_asks.confirm(text(QStringLiteral("Shu lidni o‘chirmoqchimisiz?")), text(QStringLiteral("Lidni o‘chirish")));
    const bool yes = co_await asking;
    if (!self || !yes)
        co_return;
    try {
        QCoro::Task<void> deleting = m_service.deleteLid(lid.id);
        co_await deleting;
        if (!self)
            co_return;
        removeLidLocal(lid.id);
        showSnack(text(QStringLiteral("Lid o‘chirildi")));
    } catch (const std::exception& failure) {
        if (self)
            showSnack(failureText(failure), true);
    }
}

QCoro::Task<void> LidsPageState::moveLidToStatus(LidItem lid, LidStatus status) {
    if (lid.lidStatusId.value_or(QString()) == status.id)
        co_return;
    QPointer<LidsPageState> self(this);
    std::optional<LidRejectionReason> reason;
    if (status.isRejection()) {
        if (!m_asks.pickRejectionReason)
            co_return;
        QCoro::Task<std::optional<LidRejectionReason>> picking = m_asks.pickRejectionReason(lid.rejectionReasonId);
        reason = co_await picking;
        if (!self || !reason)
            co_return;
    }
    std::optional<QDateTime> callbackAt;
    if (status.callbackRequired) {
        if (!m_asks.chooseCallbackAt)
            co_return;
        QCoro::Task<std::optional<QDateTime>> choosing = m_asks.chooseCallbackAt(lid.callbackAt);
        callbackAt = co_await choosing;
        if (!self || !callbackAt)
            co_return;
    }
    try {
        QCoro::Task<QString> readingUser = m_client.userStorage().fetchUserId();
        const QString userId = co_await readingUser;
        if (!self)
            co_return;
        if (userId.isEmpty())
            throw PlainException(QStringLiteral("User ID topilmadi"));
        std::optional<QString> reasonId;
        if (reason)
            reasonId = reason->id;
        QCoro::Task<void> sending = m_service.editStatus(lid.id, status.id, userId, reasonId, callbackAt);
        co_await sending;
        if (!self)
            co_return;
        updateLidLocal(lid, [&](const LidItem& current) {
            LidItemChanges changes;
            changes.lidStatusId = status.id;
            changes.lidStatusName = status.name;
            if (reason) {
                changes.rejectionReasonId = reason->id;
                changes.rejectionReasonName = reason->name;
            } else {
                changes.clearRejectionReason = true;
            }
            if (callbackAt)
                changes.callbackAt = callbackAt;
            return current.copyWith(changes);
        });
        showSnack(QStringLiteral("\"%1\" %2%3")
                      .arg(itemTitle(lid), status.name, text(QStringLiteral(" statusiga o‘tkazildi"))));
    } catch (const std::exception& failure) {
        if (self)
            showSnack(failureText(failure), true);
    }
}

QCoro::Task<void> LidsPageState::deleteSelected() {
    const QList<QString> chosen = selectedLidIds;
    if (chosen.isEmpty() || bulkDeleting || !m_asks.confirm)
        co_return;
    QPointer<LidsPageState> self(this);
    const QString count = QString::number(chosen.size());
    QCoro::Task<bool> asking = m_asks.confirm(count + text(QStringLiteral(" ta tanlangan lidni o‘chirmoqchimisiz?")),
                                              text(QStringLiteral("Lidlarni o‘chirish")));
    const bool yes = co_await asking;
    if (!self || !yes || bulkDeleting)
        co_return;
    bulkDeleting = true;
    notifyChanged();
    try {
        QCoro::Task<void> deleting = m_service.deleteMany(chosen);
        co_await deleting;
        if (self) {
            removeLidsLocal(chosen);
            showSnack(count + text(QStringLiteral(" ta lid o‘chirildi")));
        }
    } catch (const std::exception& failure) {
        if (self)
            showSnack(failureText(failure), true);
    }
    if (self && isShown()) {
        bulkDeleting = false;
        notifyChanged();
    }
}

QCoro::Task<void> LidsPageState::syncExistingMetaLeads() {
    if (metaSyncing)
        co_return;
    QPointer<LidsPageState> self(this);
    metaSyncing = true;
    notifyChanged();
    try {
        QCoro::Task<QString> resolving = resolveBusinessId();
        const QString id = co_await resolving;
        if (!self)
            co_return;
        QCoro::Task<MetaLeadSyncResult> syncing = m_service.syncExistingMetaLeads(id);
        const MetaLeadSyncResult result = co_await syncing;
        if (self && isShown()) {
            showSnack(result.summary());
            QCoro::Task<void> reloading = load();
            co_await reloading;
        }
    } catch (const std::exception& failure) {
        if (self)
            showSnack(failureText(failure), true);
    }
    if (self && isShown()) {
        metaSyncing = false;
        notifyChanged();
    }
}

QString LidsPageState::itemTitle(const LidItem& lid) const {
    const QString name = lid.userName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    static const QStringList nameKeys{QStringLiteral("fio"),  QStringLiteral("full_name"), QStringLiteral("full name"),
                                      QStringLiteral("name"), QStringLiteral("ism"),       QStringLiteral("mijoz")};
    if (const std::optional<QString> found = valueByKeys(lid, nameKeys))
        return *found;
    return text(QStringLiteral("Nomsiz lid"));
}

std::optional<QString> LidsPageState::valueByKeys(const LidItem& lid, const QStringList& keys) {
    for (const QString& wanted : keys) {
        const QString wantedKey = normalisedLidKey(wanted);
        for (const auto& [key, value] : lid.values) {
            if (normalisedLidKey(key) == wantedKey && !value.trimmed().isEmpty())
                return value.trimmed();
        }
    }
    return std::nullopt;
}

std::optional<QString> LidsPageState::phoneOf(const LidItem& lid) {
    static const QStringList phoneKeys{QStringLiteral("phone_number"), QStringLiteral("phone number"),
                                       QStringLiteral("phone"), QStringLiteral("telefon"),
                                       QStringLiteral("mobile_phone")};
    return valueByKeys(lid, phoneKeys);
}

std::optional<QString> LidsPageState::emailOf(const LidItem& lid) {
    static const QStringList mailKeys{QStringLiteral("email"), QStringLiteral("mail")};
    return valueByKeys(lid, mailKeys);
}

QList<LidStatus> LidsPageState::availableStatuses() const {
    QList<LidStatus> offered;
    for (const LidStatus& status : statuses) {
        if (!status.hidden)
            offered.append(status);
    }
    return offered;
}

QList<LidStatus> LidsPageState::visibleStatusesFrom(const QList<LidStatus>& list) const {
    QList<LidStatus> visible;
    const bool filtered = statusFilterId && !statusFilterId->isEmpty();
    for (const LidStatus& status : list) {
        if (status.hidden || (filtered && status.id != *statusFilterId))
            continue;
        visible.append(status);
    }
    return visible;
}

bool LidsPageState::hasAnyKanbanItems() const {
    const QStringList& keys = lidsByStatus.keys();
    return std::any_of(keys.cbegin(), keys.cend(),
                       [this](const QString& key) { return !lidsByStatus.find(key)->isEmpty(); });
}

void LidsPageState::showSnack(const QString& message, bool isError) {
    if (!isShown())
        return;
    Q_EMIT snackShown(message, isError);
    showLidSnackBar(host(), message, isError);
}

QColor LidsPageState::statusColor(const QString& statusId) const {
    static const QRegularExpression hex(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    const std::optional<LidStatus> status = statusById(statusId);
    const QString colour = status ? status->color.value_or(QString()).trimmed() : QString();
    const QRegularExpressionMatch match = hex.match(colour);
    if (!match.hasMatch())
        return QColor::fromRgba(kDefaultStatusColor);
    return QColor::fromRgb(QRgb(0xFF000000u | match.captured(1).toUInt(nullptr, 16)));
}

std::optional<LidStatus> LidsPageState::statusById(const QString& statusId) const {
    for (const LidStatus& status : statuses) {
        if (status.id == statusId)
            return status;
    }
    return std::nullopt;
}

QString LidsPageState::failureText(const std::exception& error) {
    return lidFailureText(error);
}

}  // namespace kavsar::leads
