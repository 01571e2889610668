#include "features/transfers/transfer_rules.h"

#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json/value.hpp>

#include <QDateTime>

#include <cmath>

namespace kavsar::transfers {

namespace {

using toolkit::json::presentValue;

std::optional<QString> presentText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return stock::shownValue(value);
}

// The approval branch object (must answer) and the initiating one (started it).
const boost::json::value* approvalBranchOf(const boost::json::object& transfer) {
    return transfer.if_contains(isRequestTransfer(transfer) ? "shippedBranch" : "receivedBranch");
}
const boost::json::value* initiatingBranchOf(const boost::json::object& transfer) {
    return transfer.if_contains(isRequestTransfer(transfer) ? "receivedBranch" : "shippedBranch");
}

QString branchNameOf(const boost::json::object& transfer, std::string_view nameKey, std::string_view branchKey,
                     const TransferTexts& text) {
    if (std::optional<QString> name = presentText(transfer, nameKey))
        return *name;
    const boost::json::value* branch = transfer.if_contains(branchKey);
    if (branch && branch->is_object()) {
        if (std::optional<QString> name = presentText(branch->as_object(), "name"))
            return *name;
    }
    return text(QStringLiteral("transfer.unknown"));
}

bool flagOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_bool() && value->as_bool();
}

QStringList textsOf(const boost::json::object& object, std::string_view key) {
    QStringList texts;
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_array())
        return texts;
    for (const boost::json::value& element : value->as_array())
        texts.append(stock::shownValue(&element));
    return texts;
}

}  // namespace

bool isRequestTransfer(const boost::json::object& transfer) {
    return presentText(transfer, "operationType").value_or(QString()).toUpper() == QStringLiteral("REQUEST");
}

std::optional<QString> transferBranchId(const boost::json::value* branch) {
    if (!branch || !branch->is_object())
        return std::nullopt;
    return presentText(branch->as_object(), "id");
}

QString transferStatusText(const boost::json::object& transfer) {
    const boost::json::value* status = transfer.if_contains("exchangeStatus");
    if (status && status->is_object())
        return presentText(status->as_object(), "status").value_or(QString());
    return presentText(transfer, "status").value_or(QString());
}

QString transferStatusId(const boost::json::object& transfer) {
    const boost::json::value* status = transfer.if_contains("exchangeStatus");
    if (status && status->is_object())
        return presentText(status->as_object(), "id").value_or(QString());
    return presentText(transfer, "exchangeStatusId").value_or(QString());
}

QList<boost::json::object> transferLines(const boost::json::object& transfer) {
    const boost::json::value* lines = presentValue(transfer, "exchangeProductList");
    if (!lines)
        lines = presentValue(transfer, "exchangeProductDTOS");
    return toolkit::json::objectsIn(lines);
}

QString transferDateText(const boost::json::object& transfer) {
    const boost::json::value* date = presentValue(transfer, "exchangeDate");
    if (!date)
        return {};
    if (!date->is_number())
        return stock::shownValue(date);
    const qint64 millis = date->is_double() ? qint64(std::trunc(date->as_double())) : date->to_number<qint64>();
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

double transferDecimal(const boost::json::value* value) {
    return toolkit::numbers::read(stock::shownValue(value)).value_or(0.0);
}

TransferPerspective transferPerspective(const boost::json::object& transfer, const QSet<QString>& userBranchIds,
                                        const TransferTexts& text) {
    TransferPerspective view;
    view.isRequest = isRequestTransfer(transfer);
    const QString sender = branchNameOf(transfer, "shippedBranchName", "shippedBranch", text);
    const QString receiver = branchNameOf(transfer, "receivedBranchName", "receivedBranch", text);
    std::optional<QString> approvalId = presentText(transfer, "approvalBranchId");
    if (!approvalId)
        approvalId = transferBranchId(approvalBranchOf(transfer));
    std::optional<QString> initiatingId = presentText(transfer, "initiatingBranchId");
    if (!initiatingId)
        initiatingId = transferBranchId(initiatingBranchOf(transfer));
    const QString approvalName =
        presentText(transfer, "approvalBranchName").value_or(view.isRequest ? sender : receiver);
    const QString initiatingName =
        presentText(transfer, "initiatingBranchName").value_or(view.isRequest ? receiver : sender);
    view.isApprovalBranch = approvalId && userBranchIds.contains(*approvalId);
    view.isInitiatingBranch = initiatingId && userBranchIds.contains(*initiatingId);

    const auto joined = [&text](const char* key, const QString& name) {
        return text(QString::fromLatin1(key)) + QStringLiteral(": ") + name;
    };
    if (view.isRequest && view.isApprovalBranch) {
        view.title = text(QStringLiteral("transfer.request_approval_required"));
        view.detail = joined("transfer.send_title", initiatingName);
        view.icon = QStringLiteral("assignment_late");
        view.color = 0xFFFF5722;
    } else if (view.isRequest && view.isInitiatingBranch) {
        view.title = text(QStringLiteral("transfer.other_branch_waiting"));
        view.detail = joined("transfer.request_title", approvalName);
        view.icon = QStringLiteral("outbox");
        view.color = 0xFFFF9800;
    } else if (!view.isRequest && view.isApprovalBranch) {
        view.title = text(QStringLiteral("transfer.branch_must_accept"));
        view.detail = joined("transfer.send_title", initiatingName);
        view.icon = QStringLiteral("move_to_inbox");
        view.color = 0xFF3F51B5;
    } else if (view.isRequest || !view.isInitiatingBranch) {
        view.title =
            text(view.isRequest ? QStringLiteral("transfer.request_title") : QStringLiteral("transfer.send_title"));
        view.detail = text(QStringLiteral("transfer.branch_route")).arg(initiatingName, approvalName);
        view.icon = QStringLiteral("swap_horiz");
        view.color = 0xFF607D8B;
    } else {
        view.title = text(QStringLiteral("transfer.approval_required"));
        view.detail = text(QStringLiteral("transfer.waiting_detail")).arg(approvalName);
        view.icon = QStringLiteral("local_shipping");
        view.color = 0xFF2196F3;
    }
    return view;
}

QString transferStatusName(const QString& status, const TransferTexts& text) {
    const QString code = status.trimmed().toUpper();
    if (code == kStatusWaiting)
        return text(QStringLiteral("transfer.status_pending"));
    if (code == kStatusAccepted)
        return text(QStringLiteral("transfer.status_accepted"));
    if (code == kStatusRejected)
        return text(QStringLiteral("transfer.status_rejected"));
    return status;
}

QString statusPerspectiveText(const QString& status, const TransferPerspective& perspective,
                              const TransferTexts& text) {
    const auto pick = [&](const char* initiatingRequest, const char* approvalRequest, const char* initiating,
                          const char* notApproval, const char* approval) {
        const char* key = approval;
        if (perspective.isRequest && perspective.isInitiatingBranch)
            key = initiatingRequest;
        else if (perspective.isRequest && perspective.isApprovalBranch)
            key = approvalRequest;
        else if (perspective.isInitiatingBranch)
            key = initiating;
        else if (!perspective.isApprovalBranch)
            key = notApproval;
        return text(QString::fromLatin1(key));
    };
    if (status == kStatusAccepted)
        return pick("transfer.accepted_request", "transfer.approved_request", "transfer.other_branch_accepted",
                    "transfer.transfer_accepted", "transfer.you_accepted");
    if (status == kStatusRejected)
        return pick("transfer.rejected_request", "transfer.you_rejected_request", "transfer.other_branch_rejected",
                    "transfer.transfer_rejected", "transfer.you_rejected");
    if (status == kStatusWaiting)
        return perspective.title;
    return status;
}

quint32 statusColor(const QString& status) {
    if (status == kStatusWaiting)
        return 0xFFFFC107;
    if (status == kStatusAccepted)
        return 0xFF4CAF50;
    if (status == kStatusRejected)
        return 0xFFF44336;
    return 0xFF9E9E9E;
}

TransferAudience TransferAudience::fromJson(const boost::json::object& audience) {
    TransferAudience read;
    read.allowedBranchIds = textsOf(audience, "allowedBranchIds");
    read.roleName = presentText(audience, "roleName").value_or(QString());
    read.allUsersInRole = flagOf(audience, "allUsersInRole");
    read.userIds = textsOf(audience, "userIds");
    read.canAccept = flagOf(audience, "canAccept");
    read.canReject = flagOf(audience, "canReject");
    read.canEdit = flagOf(audience, "canEdit");
    return read;
}

bool TransferRights::isAdmin() const {
    return roleName.toLower() == QStringLiteral("admin");
}

void TransferRights::setBranchConfig(const QString& branchId, const QList<boost::json::object>& statuses) {
    QHash<QString, QList<TransferAudience>>& byStatus = audiences[branchId];
    for (const boost::json::object& entry : statuses) {
        QList<TransferAudience> read;
        for (const boost::json::object& audience : toolkit::json::objectsUnder(entry, "audiences"))
            read.append(TransferAudience::fromJson(audience));
        byStatus.insert(stock::shownValue(entry.if_contains("statusId")), read);
    }
}

bool TransferRights::workflowAllows(const QString& statusId, const QString& branchId, const QString& action) const {
    if (isAdmin())
        return true;
    const QList<TransferAudience> configured = audiences.value(branchId).value(statusId);
    for (const TransferAudience& audience : configured) {
        const bool atBranch = audience.allowedBranchIds.isEmpty() || audience.allowedBranchIds.contains(branchId);
        const bool person = (audience.roleName.toLower() == roleName.toLower() && audience.allUsersInRole) ||
                            audience.userIds.contains(userId);
        const bool right = action == QStringLiteral("accept")   ? audience.canAccept
                           : action == QStringLiteral("reject") ? audience.canReject
                           : action == QStringLiteral("edit")   ? audience.canEdit
                                                                : false;
        if (atBranch && person && right)
            return true;
    }
    return false;
}

TransferRights::CardRights TransferRights::cardRights(const boost::json::object& transfer) const {
    CardRights rights;
    const std::optional<QString> createdBy = presentText(transfer, "createdById");
    const bool creator = !isAdmin() && createdBy && *createdBy == userId;
    const QString statusId = transferStatusId(transfer);
    const std::optional<QString> approvalId = transferBranchId(approvalBranchOf(transfer));
    const std::optional<QString> initiatingId = transferBranchId(initiatingBranchOf(transfer));
    const auto mayAnswer = [&](const QString& action) {
        if (creator)
            return false;
        if (isAdmin())
            return true;
        if (!approvalId || !branchIds.contains(*approvalId))
            return false;
        return workflowAllows(statusId, *approvalId, action);
    };
    rights.accept = mayAnswer(QStringLiteral("accept"));
    rights.reject = mayAnswer(QStringLiteral("reject"));
    if (isAdmin())
        rights.edit = true;
    else if (initiatingId && branchIds.contains(*initiatingId))
        rights.edit = workflowAllows(statusId, *initiatingId, QStringLiteral("edit"));
    return rights;
}

bool TransferRights::boardPermission(const boost::json::object& transfer, const QString& action) const {
    const std::optional<QString> branchId =
        transferBranchId(action == QStringLiteral("edit") ? initiatingBranchOf(transfer) : approvalBranchOf(transfer));
    // Without "createdById" the transfer counts as made by a user whose id is absent.
    if (presentText(transfer, "createdById").value_or(QString()) == userId && !isAdmin())
        return false;
    if (isAdmin())
        return true;
    if (branchId && branchIds.contains(*branchId))
        return workflowAllows(transferStatusId(transfer), *branchId, action);
    return false;
}

QList<TransferDetailLine> transferDetailLines(const boost::json::object& transfer, const TransferTexts& text) {
    QList<TransferDetailLine> lines;
    for (const boost::json::object& line : transferLines(transfer)) {
        const boost::json::value* productValue = line.if_contains("product");
        const boost::json::object& product =
            productValue && productValue->is_object() ? productValue->as_object() : line;
        TransferDetailLine shown;
        shown.name = presentText(product, "name")
                         .value_or(presentText(line, "productName").value_or(text(QStringLiteral("transfer.unknown"))));
        shown.barcode =
            presentText(product, "barcode").value_or(presentText(line, "barCode").value_or(QStringLiteral("---")));
        shown.quantity = transferDecimal(line.if_contains("exchangeProductQuantity"));
        shown.price = transferDecimal(presentValue(line, "distributedPrice"));
        if (shown.price == 0) {
            const boost::json::value* buy = presentValue(line, "buyPrice");
            shown.price = transferDecimal(buy ? buy : presentValue(product, "buyPrice"));
        }
        shown.total = shown.quantity * shown.price;
        lines.append(shown);
    }
    return lines;
}

double transferDetailTotal(const QList<TransferDetailLine>& lines) {
    double total = 0;
    for (const TransferDetailLine& line : lines)
        total += line.total;
    return toolkit::numbers::roundMoney(total);
}

QString transferPdfFileName(const QString& id) {
    QString safe;
    for (const QChar c : id)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return QStringLiteral("omborlararo_otkazma_") + safe + QStringLiteral(".pdf");
}

const QList<TransferFilter>& transferFilters() {
    static const QList<TransferFilter> filters{
        {"ALL", "transfer.all", {}, 0xFF2196F3, {}, {}, "all_inbox", 0xFF607D8B},
        {"INCOMING", "transfer.pending_incoming", "pendingIncoming", 0xFFFF5722, kStatusWaiting, "INCOMING",
         "move_to_inbox", 0xFFFF5722},
        {"OUTGOING", "transfer.pending_outgoing", "pendingOutgoing", 0xFF2196F3, kStatusWaiting, "OUTGOING",
         "local_shipping", 0xFF2196F3},
        {"ACCEPTED_INCOMING", "transfer.accepted_incoming", "acceptedIncoming", 0xFF388E3C, kStatusAccepted, "INCOMING",
         "download_done", 0xFF4CAF50},
        {"ACCEPTED_OUTGOING", "transfer.accepted_outgoing", "acceptedOutgoing", 0xFF009688, kStatusAccepted, "OUTGOING",
         "check_circle", 0xFF009688},
        {"REJECTED_INCOMING", "transfer.rejected_incoming", "rejectedIncoming", 0xFFD32F2F, kStatusRejected, "INCOMING",
         "block", 0xFFF44336},
        {"REJECTED_OUTGOING", "transfer.rejected_outgoing", "rejectedOutgoing", 0xFFFF5722, kStatusRejected, "OUTGOING",
         "assignment_late", 0xFFFF5722},
    };
    return filters;
}

const TransferFilter& transferFilter(const QString& key) {
    for (const TransferFilter& filter : transferFilters()) {
        if (filter.key == key)
            return filter;
    }
    return transferFilters().first();
}

}  // namespace kavsar::transfers
