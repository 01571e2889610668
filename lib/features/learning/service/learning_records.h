#pragma once

// The learning records as the server sends and takes them: a lesson, its test questions, an
// employee's progress through a lesson.

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::learning {

// A lesson as read. "id", "name", "link" and "roleId" are required text; a value of another
// kind fails the read (and with it the whole list).
struct LessonGet {
    QString id;
    QString name;
    QString link;
    int view = 0;
    std::optional<QString> description;
    QString roleId;
    QString roleName;
    std::optional<QString> attachmentId;

    static LessonGet fromJson(const boost::json::value& value);
    bool operator==(const LessonGet&) const = default;
};
BOOST_DESCRIBE_STRUCT(LessonGet, (), (view, description, roleName, attachmentId))

// A lesson as sent; "attachmentId" and "description" are left out when empty.
struct LessonDtoReq {
    QString name;
    QString roleId;
    QString link;
    int view = 0;
    std::optional<QString> attachmentId;
    std::optional<QString> description;

    boost::json::object toJson() const;
    bool operator==(const LessonDtoReq&) const = default;
};
BOOST_DESCRIBE_STRUCT(LessonDtoReq, (), (name, roleId, link, view))

// A test question as sent: all seven keys, texts trimmed by whoever built it.
struct TestAddDto {
    QString lessonId;
    QString question;
    QString a1;
    QString a2;
    QString a3;
    QString a4;
    int correctIndex = 1;

    boost::json::object toJson() const;
    bool operator==(const TestAddDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(TestAddDto, (), (lessonId, question, a1, a2, a3, a4, correctIndex))

// A test question as read; the question and its four answers are required text.
struct TestGet {
    QString id;
    std::optional<QString> lessonId;
    QString question;
    QString a1;
    QString a2;
    QString a3;
    QString a4;
    std::optional<int> correctIndex;

    static TestGet fromJson(const boost::json::value& value);
    // The answer texts in their order, 1 to 4.
    QList<QString> answers() const { return {a1, a2, a3, a4}; }
    bool operator==(const TestGet&) const = default;
};
BOOST_DESCRIBE_STRUCT(TestGet, (), (lessonId, correctIndex))

// One lesson of an employee with the progress the server keeps for it.
struct LessonUserGet {
    QString id;
    QString lessonId;
    QString lessonName;
    QString lessonLink;
    int videoCurrentTime = 0;
    bool videoCompleted = false;
    std::optional<QString> description;
    int lessonView = 1;
    int view = 0;
    bool finish = false;
    bool solveTest = false;
    int testResult = 0;
    std::optional<QString> aiAnalysis;

    static LessonUserGet fromJson(const boost::json::value& value);
    // The lesson the player is opened with.
    LessonGet lesson() const;
    bool operator==(const LessonUserGet&) const = default;
};
BOOST_DESCRIBE_STRUCT(LessonUserGet, (),
                      (videoCurrentTime, videoCompleted, description, lessonView, view, finish, solveTest, testResult,
                       aiAnalysis))

// How full a lesson card's ring is, 0 to 1: finished is full, a taken test shows its result
// out of 10, otherwise the views against those asked for.
double lessonProgress(const LessonUserGet& lesson);

// One skill level of an AI analysis, in percent.
struct SkillLevel {
    QString name;
    int level = 0;
    bool operator==(const SkillLevel&) const = default;
};

// The "skills" of an analysis object, in its order; a level is its value's text read as a whole
// number, 0 when it is not one. Anything but an object gives no skills.
QList<SkillLevel> skillsOf(const boost::json::value& skills);
// The skills of an analysis held as JSON text; none when the text is not a JSON object.
QList<SkillLevel> skillsOfAnalysisText(const std::optional<QString>& analysis);

}  // namespace kavsar::learning
