#include "features/leads/edits/lid_edits.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "features/leads/page/lids_page_state.h"
#include "features/leads/service/lid_service.h"

#include <QPointer>

#include <qcorosignal.h>

namespace kavsar::leads {

namespace {

QString snackText(const LidsPageState& state, const char* key) {
    return leadText(state.tr(), key);
}

QCoro::Task<QString> signedInUserId(ApiClient& client) {
    QCoro::Task<QString> reading = client.userStorage().fetchUserId();
    const QString userId = co_await reading;
    if (userId.isEmpty())
        throw PlainException(QStringLiteral("User ID topilmadi"));
    co_return userId;
}

// The edit the server took, shown on the board without a reload: the server's copy of the lead
// where it sent one back, else the lead as the board holds it now with `changes` made; then the
// green snack.
void showSaved(LidsPageState& page, const LidItem& lid, const LidItemChanges& changes, const QString& snack,
               const std::optional<LidItem>& answered = std::nullopt) {
    page.updateLidLocal(lid, [&](const LidItem& current) { return answered ? *answered : current.copyWith(changes); });
    page.showSnack(snack);
}

QCoro::Task<void> saveStatus(QPointer<LidsPageState> page, LidItem lid, StatusChangeChoice choice) {
    if (!page || choice.statusId.isEmpty())
        co_return;
    ApiClient& client = page->client();
    LidService service(client);
    QCoro::Task<QString> reading = signedInUserId(client);
    const QString userId = co_await reading;
    QCoro::Task<void> sending =
        service.editStatus(lid.id, choice.statusId, userId, choice.rejectionReasonId, choice.callbackAt);
    co_await sending;
    if (!page)
        co_return;
    const std::optional<LidStatus> status = page->statusById(choice.statusId);
    std::optional<LidRejectionReason> reason;
    if (choice.rejectionReasonId)
        for (const LidRejectionReason& candidate : page->rejectionReasons)
            if (candidate.id == *choice.rejectionReasonId) {
                reason = candidate;
                break;
            }
    LidItemChanges changes;
    changes.lidStatusId = choice.statusId;
    if (status)
        changes.lidStatusName = status->name;
    if (reason) {
        changes.rejectionReasonId = reason->id;
        changes.rejectionReasonName = reason->name;
    }
    changes.clearRejectionReason = !reason.has_value();
    if (choice.callbackAt)
        changes.callbackAt = choice.callbackAt;
    showSaved(*page, lid, changes, snackText(*page, "status_saved"));
}

QCoro::Task<void> saveResponsible(QPointer<LidsPageState> page, LidItem lid, ResponsibleEditResult result) {
    if (!page)
        co_return;
    LidService service(page->client());
    if (result.clear) {
        QCoro::Task<std::optional<LidItem>> clearing = service.clearResponsible(lid.id);
        co_await clearing;
        if (!page)
            co_return;
        LidItemChanges changes;
        changes.clearResponsible = true;
        showSaved(*page, lid, changes, snackText(*page, "responsible_removed"));
        co_return;
    }
    if (!result.responsibleUserId || result.responsibleUserId->isEmpty())
        co_return;
    const QString userId = *result.responsibleUserId;
    QCoro::Task<std::optional<LidItem>> sending = service.editResponsible(lid.id, userId);
    co_await sending;
    if (!page)
        co_return;
    std::optional<QString> name;
    for (const LidResponsibleUser& user : page->responsibleUsers)
        if (user.id == userId) {
            name = user.name;
            break;
        }
    LidItemChanges changes;
    changes.responsibleUserId = userId;
    changes.responsibleUserName = name;
    showSaved(*page, lid, changes, snackText(*page, "responsible_saved"));
}

QCoro::Task<void> saveProbability(QPointer<LidsPageState> page, LidItem lid, int value) {
    if (!page || value == lid.purchaseProbability.value_or(0))
        co_return;
    LidService service(page->client());
    QCoro::Task<std::optional<LidItem>> sending = service.editPurchaseProbability(lid.id, value);
    const std::optional<LidItem> answered = co_await sending;
    if (!page)
        co_return;
    LidItemChanges changes;
    changes.purchaseProbability = value;
    showSaved(*page, lid, changes,
              snackText(*page, "probability_saved_prefix") + QString::number(value) +
                  snackText(*page, "probability_saved_suffix"),
              answered);
}

bool sameMoment(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->toMSecsSinceEpoch() == b->toMSecsSinceEpoch();
}

QCoro::Task<void> saveCallback(QPointer<LidsPageState> page, LidItem lid, std::optional<QDateTime> at) {
    if (!page || sameMoment(at, lid.callbackAt))
        co_return;
    LidService service(page->client());
    QCoro::Task<std::optional<LidItem>> sending = service.editCallbackAt(lid.id, at);
    const std::optional<LidItem> answered = co_await sending;
    if (!page)
        co_return;
    LidItemChanges changes;
    changes.callbackAt = at;
    changes.clearCallbackAt = !at.has_value();
    showSaved(*page, lid, changes, snackText(*page, at ? "callback_saved" : "callback_cleared"), answered);
}

QCoro::Task<void> saveDescription(QPointer<LidsPageState> page, LidItem lid, QString text) {
    if (!page)
        co_return;
    LidService service(page->client());
    QCoro::Task<void> sending = service.editDescription(lid.id, text);
    co_await sending;
    if (!page)
        co_return;
    LidItemChanges changes;
    changes.description = text;
    showSaved(*page, lid, changes, snackText(*page, "note_saved"));
}

QCoro::Task<void> saveUserName(QPointer<LidsPageState> page, LidItem lid, QString name) {
    if (!page)
        co_return;
    LidService service(page->client());
    QCoro::Task<std::optional<LidItem>> sending = service.editUserName(lid.id, name);
    co_await sending;
    if (!page)
        co_return;
    LidItemChanges changes;
    changes.userName = name;
    showSaved(*page, lid, changes, snackText(*page, "name_saved"));
}

// Opens `dialog` over the page; each press of its button sends the value it holds by `save`.
template <typename Dialog, typename Value>
QCoro::Task<void> editThrough(LidsPageState& state, Dialog* dialog, LidItem lid,
                              QCoro::Task<void> (*save)(QPointer<LidsPageState>, LidItem, Value)) {
    QPointer<LidsPageState> page(&state);
    dialog->setOnSave([page, lid, save](Value value) { return save(page, lid, std::move(value)); });
    QCoro::Task<int> running = runLidDialog(state, dialog);
    co_await running;
}

}  // namespace

QCoro::Task<int> runLidDialog(LidsPageState& state, LidSavingDialog* dialog) {
    QPointer<LidsPageState> page(&state);
    QObject::connect(dialog, &LidSavingDialog::saveFailed, &state, [page](const QString& text) {
        if (page)
            page->showSnack(text, true);
    });
    QCoro::Task<int> closing = shownUntilFinished(dialog);
    const int result = co_await closing;
    co_return result;
}

QCoro::Task<void> editStatus(LidsPageState& state, LidItem lid, LidClock now) {
    const QList<LidStatus> offered = state.availableStatuses();
    if (offered.isEmpty()) {
        state.showSnack(snackText(state, "no_statuses"), true);
        co_return;
    }
    QPointer<LidsPageState> page(&state);
    auto colour = [page](const QString& id) { return page ? page->statusColor(id) : QColor(Qt::blue); };
    auto* dialog =
        new StatusChangeDialog(offered, state.rejectionReasons, colour, lid, state.tr(), state.host(), std::move(now));
    QCoro::Task<void> editing = editThrough(state, dialog, std::move(lid), &saveStatus);
    co_await editing;
}

QCoro::Task<void> editResponsible(LidsPageState& state, LidItem lid) {
    if (state.responsibleUsers.isEmpty()) {
        state.showSnack(snackText(state, "no_employees"), true);
        co_return;
    }
    auto* dialog = new ResponsibleDialog(state.responsibleUsers, lid, state.tr(), state.host());
    QCoro::Task<void> editing = editThrough(state, dialog, std::move(lid), &saveResponsible);
    co_await editing;
}

QCoro::Task<void> editPurchaseProbability(LidsPageState& state, LidItem lid) {
    auto* dialog = new ProbabilityDialog(lid.purchaseProbability.value_or(0), state.tr(), state.host());
    return editThrough(state, dialog, std::move(lid), &saveProbability);
}

QCoro::Task<void> editCallbackAt(LidsPageState& state, LidItem lid, LidClock now) {
    auto* dialog = new CallbackEditDialog(lid.callbackAt, state.tr(), state.host(), std::move(now));
    return editThrough(state, dialog, std::move(lid), &saveCallback);
}

QCoro::Task<void> editDescription(LidsPageState& state, LidItem lid) {
    const QString start =
        lid.description.value_or(lidValue(lid.values, QStringLiteral("description")).value_or(QString()));
    auto* dialog = new DescriptionDialog(start, state.tr(), state.host());
    return editThrough(state, dialog, std::move(lid), &saveDescription);
}

QCoro::Task<void> editUserName(LidsPageState& state, LidItem lid) {
    const QString own = lid.userName.value_or(QString()).trimmed();
    const QString start = own.isEmpty() ? state.itemTitle(lid) : own;
    auto* dialog = new NameDialog(start, state.tr(), state.host());
    return editThrough(state, dialog, std::move(lid), &saveUserName);
}

QCoro::Task<std::optional<LidRejectionReason>> pickRejectionReason(LidsPageState& state,
                                                                   std::optional<QString> currentReasonId) {
    if (state.rejectionReasons.isEmpty()) {
        state.showSnack(snackText(state, "no_reasons"), true);
        co_return std::nullopt;
    }
    QPointer<LidsPageState> page(&state);
    QPointer<RejectionReasonPickerDialog> dialog =
        new RejectionReasonPickerDialog(state.rejectionReasons, currentReasonId, state.tr(), state.host());
    dialog->show();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<LidRejectionReason> chosen;
    if (result == QDialog::Accepted && page)
        chosen = dialog->chosen();
    dialog->deleteLater();
    co_return chosen;
}

QCoro::Task<std::optional<QDateTime>> chooseCallbackAt(LidsPageState& state, std::optional<QDateTime> current,
                                                       LidClock now) {
    QPointer<LidsPageState> page(&state);
    QCoro::Task<std::optional<QDateTime>> asking = askCallbackAt(state.host(), state.tr(), current, std::move(now));
    const std::optional<QDateTime> picked = co_await asking;
    if (!page || !page->isShown())
        co_return std::nullopt;
    co_return picked;
}

void installLidEditAsks(LidsPageState& state, LidClock now) {
    LidsPageAsks asks = state.asks();
    QPointer<LidsPageState> page(&state);
    asks.pickRejectionReason =
        [page](std::optional<QString> current) -> QCoro::Task<std::optional<LidRejectionReason>> {
        if (!page)
            return []() -> QCoro::Task<std::optional<LidRejectionReason>> { co_return std::nullopt; }();
        return pickRejectionReason(*page, std::move(current));
    };
    asks.chooseCallbackAt = [page, now](std::optional<QDateTime> current) -> QCoro::Task<std::optional<QDateTime>> {
        if (!page)
            return []() -> QCoro::Task<std::optional<QDateTime>> { co_return std::nullopt; }();
        return chooseCallbackAt(*page, std::move(current), now);
    };
    state.setAsks(std::move(asks));
}

}  // namespace kavsar::leads
