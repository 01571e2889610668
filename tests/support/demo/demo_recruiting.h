#pragma once

// The recruiting state of the demo shop: vacancies, the funnel's statuses, the applications with
// their AI resume analyses, and the bot settings, shared by the recruiting routes.

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

namespace kavsar::demo {

struct DemoRecruitingBook {
    QList<boost::json::object> vacancies;
    QList<boost::json::object> statuses;
    QList<boost::json::object> applications;
    // The bot settings of the business; null until saved.
    boost::json::value settings;
    int nextId = 100;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
};

}  // namespace kavsar::demo
