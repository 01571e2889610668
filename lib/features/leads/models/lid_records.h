#pragma once

// The records the leads pipeline exchanges with the server. Their readers take whatever the
// server sends: a missing key, null, a number where text belongs or text where a number or a
// flag belongs falls back to the field's default and never fails.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <utility>

namespace kavsar::leads {

// A lead's further answers, key to text, in the order the server gave them.
using LidValues = QList<std::pair<QString, QString>>;

// The text under `key`, none when absent.
std::optional<QString> lidValue(const LidValues& values, const QString& key);
// Sets `key` (in place when present, appended otherwise).
void setLidValue(LidValues& values, const QString& key, const QString& value);

struct LidCallRecording {
    QString id;
    std::optional<QString> name;
    std::optional<QString> contentType;
    qint64 size = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QString> downloadUrl;

    static LidCallRecording fromJson(const boost::json::value& value);
    bool operator==(const LidCallRecording&) const = default;
};

// What a lead tells besides its id, its recordings and its values, each of it possibly unknown.
struct LidDetails {
    std::optional<QDateTime> timestamp;
    std::optional<QString> lidStatusId;
    std::optional<QString> lidStatusName;
    std::optional<QString> rejectionReasonId;
    std::optional<QString> rejectionReasonName;
    std::optional<QString> businessId;
    std::optional<QString> userName;
    std::optional<QString> responsibleUserId;
    std::optional<QString> responsibleUserName;
    std::optional<QDateTime> callbackAt;
    std::optional<QString> description;
    std::optional<QString> externalFormId;
    std::optional<QString> externalFormName;
    std::optional<QString> externalAdId;
    std::optional<QString> externalAdName;
    std::optional<QString> externalAdCaption;
    std::optional<QString> externalPageId;
    std::optional<int> purchaseProbability;

    bool operator==(const LidDetails&) const = default;
};

// The fields a changed copy of a lead takes; a field left unset keeps the lead's value.
struct LidItemChanges : LidDetails {
    std::optional<QList<LidCallRecording>> callRecordings;
    std::optional<LidValues> values;
    // These win over whatever was given for the same fields.
    bool clearResponsible = false;
    bool clearCallbackAt = false;
    bool clearRejectionReason = false;
};

struct LidItem : LidDetails {
    QString id;
    QList<LidCallRecording> callRecordings;
    LidValues values;

    static LidItem fromJson(const boost::json::value& value);
    // Epoch milliseconds (whole or decimal) or an ISO-8601 date or date-time text, as local
    // time; anything else is none.
    static std::optional<QDateTime> parseDate(const boost::json::value* value);

    LidItem copyWith(const LidItemChanges& changes) const;
    // The board's copy combined with the details fetched for the same lead: the details win
    // for the fields the board cannot know (responsible, call-back, note, recordings, values).
    LidItem mergeDetails(const LidItem& details) const;

    bool operator==(const LidItem&) const = default;
};

struct LidStatus {
    QString id;
    QString name;
    int sort = 1;
    bool increase = true;
    bool saleStatus = false;
    int numberOfLids = 0;
    bool hidden = false;
    bool callbackRequired = false;
    std::optional<QString> color;
    std::optional<QString> businessId;
    std::optional<QString> originalName;

    static LidStatus fromJson(const boost::json::value& value);
    boost::json::object toPostJson(const QString& businessId) const;
    // A rejection status asks for a reason when a lead moves into it.
    bool isRejection() const;

    static int asInt(const boost::json::value* value, int fallback = 0);
    static bool asBool(const boost::json::value* value, bool fallback = false);

    bool operator==(const LidStatus&) const = default;
};

struct LidSource {
    QString id;
    QString name;
    std::optional<QString> businessId;

    static LidSource fromJson(const boost::json::value& value);
    boost::json::object toPostJson(const QString& businessId) const;
    bool operator==(const LidSource&) const = default;
};

struct LidField {
    QString id;
    QString name;
    QString valueType = QStringLiteral("TEXT");
    bool tanlangan = false;
    QList<QString> options;
    std::optional<QString> businessId;

    static LidField fromJson(const boost::json::value& value);
    boost::json::object toPostJson(const QString& businessId) const;
    static QList<QString> parseOptions(const boost::json::value* value);
    bool operator==(const LidField&) const = default;
};

struct LidRejectionReason {
    QString id;
    QString name;
    std::optional<QString> businessId;
    bool active = true;

    static LidRejectionReason fromJson(const boost::json::value& value);
    boost::json::object toPostJson(const QString& businessId) const;
    bool operator==(const LidRejectionReason&) const = default;
};

struct LidResponsibleUser {
    QString id;
    QString name;

    static LidResponsibleUser fromJson(const boost::json::value& value);
    bool operator==(const LidResponsibleUser&) const = default;
};

struct MetaLidFilterOption {
    QString id;
    QString name;
    int count = 0;

    static MetaLidFilterOption fromJson(const boost::json::value& value);
    bool operator==(const MetaLidFilterOption&) const = default;
};

struct MetaLidFilterOptions {
    QList<MetaLidFilterOption> forms;
    QList<MetaLidFilterOption> ads;

    bool operator==(const MetaLidFilterOptions&) const = default;
};

struct MetaLeadSyncResult {
    QString message;
    int forms = 0;
    int metaLeads = 0;
    int saved = 0;
    int duplicates = 0;
    int failed = 0;

    // `object` may be null or of another kind: all counts are then 0.
    static MetaLeadSyncResult fromJson(const boost::json::value* object, QString message);
    QString summary() const;
    bool operator==(const MetaLeadSyncResult&) const = default;
};

struct LidPage {
    QList<LidItem> items;
    int currentPage = 0;
    int totalItems = 0;
    int totalPages = 0;

    bool operator==(const LidPage&) const = default;
};

// Any JSON value's text: a string its own text, 5 gives "5", true "true"; none for a missing
// key or null.
std::optional<QString> lidText(const boost::json::value* value);
// A decimal integer read from a value's text ("80", 80); none for "80.5", 80.5 or "high".
std::optional<qint64> lidIntegerText(const boost::json::value* value);

}  // namespace kavsar::leads
