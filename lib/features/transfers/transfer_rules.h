#pragma once

// How one transfer between two branches reads and what the signed-in user may do with it:
// which branch must answer and which started it, the texts and colours of the user's side,
// the rights the business configured per branch and status, and the lines of the details.

#include <boost/json/object.hpp>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar::transfers {

// The text of a translation key (tests pass the key itself through).
using TransferTexts = std::function<QString(const QString& key)>;

inline const QString kStatusWaiting = QStringLiteral("KUTILMOQDA");
inline const QString kStatusAccepted = QStringLiteral("QABUL_QILINGAN");
inline const QString kStatusRejected = QStringLiteral("RAD_ETILGAN");
inline const QString kStatusOrdered = QStringLiteral("BUYURTMA_QILINGAN");

// "operationType" without regard to letter case; absent is a transfer.
bool isRequestTransfer(const boost::json::object& transfer);
// The text of an object's "id"; none when the value is no object or has no "id".
std::optional<QString> transferBranchId(const boost::json::value* branch);
// The text of "exchangeStatus"."status", else of "status"; empty when neither.
QString transferStatusText(const boost::json::object& transfer);
// The text of "exchangeStatus"."id", else of "exchangeStatusId"; empty when neither.
QString transferStatusId(const boost::json::object& transfer);
// "exchangeProductList", else "exchangeProductDTOS"; empty when neither is a list.
QList<boost::json::object> transferLines(const boost::json::object& transfer);
// "exchangeDate" (epoch milliseconds) as "yyyy-MM-dd" in local time; empty when absent.
QString transferDateText(const boost::json::object& transfer);
// A value read as a decimal: its text through the number reader; 0 when it does not read.
double transferDecimal(const boost::json::value* value);

// How a transfer reads from the user's branches.
struct TransferPerspective {
    QString title;
    QString detail;
    quint32 color = 0;
    QString icon;
    bool isApprovalBranch = false;
    bool isInitiatingBranch = false;
    bool isRequest = false;

    bool operator==(const TransferPerspective&) const = default;
};

TransferPerspective transferPerspective(const boost::json::object& transfer, const QSet<QString>& userBranchIds,
                                        const TransferTexts& text);
// The status line of a transfer seen from its perspective.
QString statusPerspectiveText(const QString& status, const TransferPerspective& perspective, const TransferTexts& text);
// The name of a status code in the interface language ("KUTILMOQDA", in any letter case and
// with blanks around it, is "transfer.status_pending"); another status shows as sent.
QString transferStatusName(const QString& status, const TransferTexts& text);
// The colour of the list card's status line.
quint32 statusColor(const QString& status);

// Who may do what in one status: one audience of the exchange workflow configuration.
struct TransferAudience {
    QStringList allowedBranchIds;
    QString roleName;
    bool allUsersInRole = false;
    QStringList userIds;
    bool canAccept = false;
    bool canReject = false;
    bool canEdit = false;

    static TransferAudience fromJson(const boost::json::object& audience);
    bool operator==(const TransferAudience&) const = default;
};

// The rights of the signed-in user, from the configuration of each of the user's branches.
// They are kept per branch and status: the configuration of one branch never decides what
// the user may do at another.
struct TransferRights {
    QString userId;  // empty when no user is stored
    QString roleName;
    QSet<QString> branchIds;
    QHash<QString, QHash<QString, QList<TransferAudience>>> audiences;  // branch id -> status id -> audiences

    bool isAdmin() const;
    // Takes one branch's answer of the configuration: its status entries replace what the
    // branch had.
    void setBranchConfig(const QString& branchId, const QList<boost::json::object>& statuses);
    // `action` is "accept", "reject" or "edit".
    bool workflowAllows(const QString& statusId, const QString& branchId, const QString& action) const;

    struct CardRights {
        bool accept = false;
        bool reject = false;
        bool edit = false;
        bool operator==(const CardRights&) const = default;
    };
    // What the buttons of a list card allow.
    CardRights cardRights(const boost::json::object& transfer) const;
    // The board's check of one action (the creator may do nothing there, edit included).
    bool boardPermission(const boost::json::object& transfer, const QString& action) const;

    bool operator==(const TransferRights&) const = default;
};

// One line of the details dialog.
struct TransferDetailLine {
    QString name;
    QString barcode;
    double quantity = 0;
    double price = 0;
    double total = 0;

    bool operator==(const TransferDetailLine&) const = default;
};

QList<TransferDetailLine> transferDetailLines(const boost::json::object& transfer, const TransferTexts& text);
double transferDetailTotal(const QList<TransferDetailLine>& lines);

// The proposed name of a transfer's PDF: the server's id with everything but ASCII letters,
// digits, "-" and "_" replaced, so it names one file in the chosen folder.
QString transferPdfFileName(const QString& id);

// One chip of the list's filters.
struct TransferFilter {
    QString key;
    QString labelKey;
    QString countKey;  // empty: no badge
    quint32 color = 0;
    QString status;     // query "status"; empty: none
    QString direction;  // query "direction"; empty: none
    // The box under the search that explains the chosen filter: its icon and colour.
    QString explanationIcon;
    quint32 explanationColor = 0;
};
const QList<TransferFilter>& transferFilters();
const TransferFilter& transferFilter(const QString& key);

}  // namespace kavsar::transfers
