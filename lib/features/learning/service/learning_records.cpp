#include "features/learning/service/learning_records.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

#include <boost/json.hpp>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

namespace kavsar::learning {

namespace {

using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::requiredEntry;

void putTextWhenFilled(boost::json::object& object, std::string_view key, const std::optional<QString>& text) {
    if (text && !text->isEmpty())
        toolkit::json::put(object, key, *text);
}

// Each text a record cannot be read without, in the order given, so the first one missing is
// the one the error names.
void readRequiredTexts(const Reader& reader, std::initializer_list<std::pair<std::string_view, QString*>> fields) {
    for (const auto& [key, field] : fields)
        *field = requiredEntry<QString>(reader, key);
}

// A whole number written as text or as an integer; anything else (a fraction, a word) is 0.
int wholeLevel(const boost::json::value& value) {
    if (const auto* integer = value.if_int64())
        return static_cast<int>(std::clamp<std::int64_t>(*integer, INT_MIN, INT_MAX));
    if (const auto* positive = value.if_uint64())
        return static_cast<int>(std::min<std::uint64_t>(*positive, INT_MAX));
    if (const auto* text = value.if_string()) {
        bool ok = false;
        const int level = toolkit::json::toQString(*text).trimmed().toInt(&ok);
        return ok ? level : 0;
    }
    return 0;
}

}  // namespace

LessonGet LessonGet::fromJson(const boost::json::value& value) {
    const Reader reader(value, "lesson");
    LessonGet lesson;
    readRequiredTexts(reader,
                      {{"id", &lesson.id}, {"name", &lesson.name}, {"link", &lesson.link}, {"roleId", &lesson.roleId}});
    readFields(reader, lesson);
    return lesson;
}

boost::json::object LessonDtoReq::toJson() const {
    boost::json::object object;
    putFields(object, *this);
    putTextWhenFilled(object, "attachmentId", attachmentId);
    putTextWhenFilled(object, "description", description);
    return object;
}

boost::json::object TestAddDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

TestGet TestGet::fromJson(const boost::json::value& value) {
    const Reader reader(value, "test");
    TestGet test;
    readRequiredTexts(reader, {{"id", &test.id},
                               {"question", &test.question},
                               {"a1", &test.a1},
                               {"a2", &test.a2},
                               {"a3", &test.a3},
                               {"a4", &test.a4}});
    readFields(reader, test);
    return test;
}

LessonUserGet LessonUserGet::fromJson(const boost::json::value& value) {
    const Reader reader(value, "lesson progress");
    LessonUserGet lesson;
    lesson.id = reader.anyAsText("id");
    lesson.lessonId = reader.anyAsText("lessonId");
    lesson.lessonName = reader.anyAsText("lessonName");
    lesson.lessonLink = reader.anyAsText("lessonLink");
    readFields(reader, lesson);
    return lesson;
}

LessonGet LessonUserGet::lesson() const {
    LessonGet lesson;
    lesson.id = lessonId;
    lesson.name = lessonName;
    lesson.link = lessonLink;
    lesson.view = lessonView;
    lesson.description = description;
    return lesson;
}

double lessonProgress(const LessonUserGet& lesson) {
    if (lesson.solveTest)
        return std::clamp(lesson.testResult / 10.0, 0.0, 1.0);
    if (lesson.finish)
        return 1.0;
    const int asked = lesson.lessonView > 0 ? lesson.lessonView : 1;
    return std::clamp(static_cast<double>(lesson.view) / asked, 0.0, 1.0);
}

QList<SkillLevel> skillsOf(const boost::json::value& skills) {
    QList<SkillLevel> levels;
    const boost::json::object* object = skills.if_object();
    if (!object)
        return levels;
    for (const auto& [name, level] : *object)
        levels.append({toolkit::json::toQString(name), wholeLevel(level)});
    return levels;
}

QList<SkillLevel> skillsOfAnalysisText(const std::optional<QString>& analysis) {
    if (!analysis)
        return {};
    try {
        const boost::json::value parsed = toolkit::json::parse(analysis->toUtf8());
        const boost::json::object* object = parsed.if_object();
        const boost::json::value* skills = object ? object->if_contains("skills") : nullptr;
        return skills ? skillsOf(*skills) : QList<SkillLevel>{};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kavsar::learning
