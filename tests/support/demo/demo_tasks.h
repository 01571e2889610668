#pragma once

// What the demo shop's tasks hold (demo_tasks.cpp keeps it and serves the board, the task
// details, the statuses and types, and the additional duties); the task creation routes add
// tasks and uploaded files to the same store.

#include "demo_server.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::demo {

struct DemoServer::TaskBook {
    struct Status {
        QString id;
        QString branchId;
        QString name;
        QString color;  // "#RRGGBB"
        bool active = true;
        qint64 rowNumber = 1;
    };
    struct Type {
        QString id;
        QString branchId;
        QString name;
    };
    // An attached file or voice note, as uploaded.
    struct File {
        QString id;
        QString name;
        QByteArray data;
    };
    struct Task {
        QString id;
        QString branchId;
        QString statusId;
        QString typeId;
        QString name;
        QString description;
        QString importance = QStringLiteral("MEDIUM");
        qint64 startDate = 0;              // epoch milliseconds
        std::optional<qint64> deadLine;    // epoch milliseconds
        double taskPrice = 0;
        QStringList userIds;               // the employees the task is for
        QStringList fileIds;               // into `files`
        // The goals as the server reports their completion: {"type", "actual", "target", "percent"}.
        boost::json::array completionDetails;
        std::optional<double> completionPercent;
        boost::json::array contentProductList;
        boost::json::value body;           // the creation body, kept whole when a task came from one
    };
    struct Duty {
        QString id;
        QString name;
        QString description;
        qint64 score = 0;
        QStringList userIds;  // the responsible employees
    };

    QList<Status> statuses;
    QList<Type> types;
    QList<Task> tasks;
    QList<File> files;
    QList<Duty> duties;
    int nextId = 1;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
    Status* status(const QString& id);
    Type* type(const QString& id);
    Task* task(const QString& id);
    const File* file(const QString& id) const;
    Duty* duty(const QString& id);
};

}  // namespace kavsar::demo
