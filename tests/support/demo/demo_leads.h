#pragma once

// What the demo shop's sales leads hold: the pipeline's statuses, the sources, rejection
// reasons and lead fields, the leads themselves with their answers and call recordings, and
// the Meta lead-ads forms and ads. demo_leads.cpp keeps it and serves the board's reads, moves
// and deletions; the edits, manual creation, managers and recordings add their routes over
// the same store.

#include "demo_server.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>
#include <utility>

namespace kavsar::demo {

struct DemoServer::LeadBook {
    struct Status {
        QString id;
        QString name;
        int sort = 1;
        bool increase = true;
        bool saleStatus = false;
        bool hidden = false;
        bool callbackRequired = false;
        QString color;         // "#RRGGBB"
        QString originalName;  // "rejection" for the pipeline's rejection stage
    };
    struct Source {
        QString id;
        QString name;
    };
    struct Reason {
        QString id;
        QString name;
        bool active = true;
    };
    struct Field {
        QString id;
        QString name;
        QString valueType = QStringLiteral("TEXT");
        bool tanlangan = false;
        QStringList options;
        bool standard = false;  // one of the system's fields: no business id
    };
    struct Recording {
        QString id;
        QString name;
        QString contentType = QStringLiteral("audio/mp4");
        QByteArray data;
        qint64 createdAt = 0;  // epoch milliseconds
    };
    struct MetaOption {
        QString id;
        QString name;
    };
    struct Lead {
        QString id;
        QString statusId;
        QString rejectionReasonId;
        QString sourceId;
        QString userName;
        QString responsibleUserId;
        QString description;
        std::optional<qint64> callbackAt;  // epoch milliseconds
        std::optional<int> purchaseProbability;
        qint64 timestamp = 0;  // epoch milliseconds
        QString externalFormId;
        QString externalAdId;
        QList<std::pair<QString, QString>> values;  // key to text, in order
        QList<Recording> recordings;
    };
    // Who may be made responsible, as the business's users list names them.
    struct Person {
        QString id;
        QString name;
    };

    QString businessId;
    QList<Status> statuses;
    QList<Source> sources;
    QList<Reason> reasons;
    QList<Field> fields;
    QList<Lead> leads;  // newest first
    QList<Person> people;
    QList<MetaOption> metaForms;
    QList<MetaOption> metaAds;
    int nextId = 1;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
    Status* status(const QString& id);
    Source* source(const QString& id);
    Reason* reason(const QString& id);
    Field* field(const QString& id);
    Lead* lead(const QString& id);
    QString personName(const QString& id) const;
    // A lead as the server lists it: its own keys with the status, reason and responsible
    // user's names, the answers under "values", the recordings with their download paths.
    boost::json::object leadJson(const Lead& lead) const;
    boost::json::object statusJson(const Status& status) const;
};

// The answer envelope of the leads' routes.
testing::FakeResponse demoLeadsOk(boost::json::value object, const char* message = "OK");
testing::FakeResponse demoLeadsRefused(int status, const QString& message);

}  // namespace kavsar::demo
