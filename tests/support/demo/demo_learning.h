#pragma once

// What the demo server keeps of learning: the lessons and their questions, each employee's
// progress and test results, the adaptation plan, and the recruiting bot's settings.

#include <QHash>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace kavsar::demo {

struct DemoLearning {
    struct ProgressSave {
        QString lessonId;
        QString userId;
        int second = 0;
        bool completed = false;
    };
    struct Progress {
        int second = 0;
        bool completed = false;
        int views = 0;
        bool solved = false;
        int result = 0;
        QString analysis;
    };

    QList<boost::json::object> lessons;
    QList<boost::json::object> questions;
    QList<boost::json::object> tasks;
    boost::json::object settings;
    // Keyed by lesson id + "/" + user id.
    QHash<QString, Progress> progress;
    // Every progress report as it arrived.
    QList<ProgressSave> saves;
    QList<boost::json::object> results;
    int nextId = 1;
};

}  // namespace kavsar::demo
