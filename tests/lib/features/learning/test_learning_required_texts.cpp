// The texts a lesson and a test question cannot be read without: each lands in its own field,
// and the first one missing or null fails the read naming its key.
#include "features/learning/service/learning_records.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar::learning;

namespace {

const char* const kLesson = "{\"id\":\"l1\",\"name\":\"Kassa\",\"link\":\"https://youtu.be/x\",\"roleId\":\"r1\"}";
const char* const kQuestion =
    "{\"id\":\"q1\",\"question\":\"Nima?\",\"a1\":\"bir\",\"a2\":\"ikki\",\"a3\":\"uch\",\"a4\":\"to'rt\"}";

boost::json::value without(const char* json, const QString& key, bool asNull) {
    boost::json::value value = toolkit::json::parse(QByteArray(json));
    const std::string name = key.toStdString();
    if (asNull)
        value.as_object()[name] = nullptr;
    else
        value.as_object().erase(name);
    return value;
}

}  // namespace

class TestLearningRequiredTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachTextInItsField() {
        const LessonGet lesson = LessonGet::fromJson(toolkit::json::parse(QByteArray(kLesson)));
        QCOMPARE(lesson.id, QStringLiteral("l1"));
        QCOMPARE(lesson.name, QStringLiteral("Kassa"));
        QCOMPARE(lesson.link, QStringLiteral("https://youtu.be/x"));
        QCOMPARE(lesson.roleId, QStringLiteral("r1"));

        const TestGet question = TestGet::fromJson(toolkit::json::parse(QByteArray(kQuestion)));
        QCOMPARE(question.id, QStringLiteral("q1"));
        QCOMPARE(question.question, QStringLiteral("Nima?"));
        QCOMPARE(question.a1, QStringLiteral("bir"));
        QCOMPARE(question.a2, QStringLiteral("ikki"));
        QCOMPARE(question.a3, QStringLiteral("uch"));
        QCOMPARE(question.a4, QStringLiteral("to'rt"));
    }

    void aMissingTextIsNamed_data() {
        QTest::addColumn<bool>("lesson");
        QTest::addColumn<QString>("key");
        for (const char* key : {"id", "name", "link", "roleId"})
            QTest::addRow("lesson without %s", key) << true << QString::fromLatin1(key);
        for (const char* key : {"id", "question", "a1", "a2", "a3", "a4"})
            QTest::addRow("question without %s", key) << false << QString::fromLatin1(key);
    }
    void aMissingTextIsNamed() {
        QFETCH(bool, lesson);
        QFETCH(QString, key);
        for (const bool asNull : {false, true}) {
            const boost::json::value value = without(lesson ? kLesson : kQuestion, key, asNull);
            try {
                if (lesson)
                    LessonGet::fromJson(value);
                else
                    TestGet::fromJson(value);
                QFAIL("read without a required text");
            } catch (const toolkit::json::JsonTypeError& error) {
                QCOMPARE(QString::fromStdString(error.key()), key);
                QCOMPARE(QString::fromStdString(error.found()),
                         asNull ? QStringLiteral("null") : QStringLiteral("nothing"));
            }
        }
    }
};

KAVSAR_TEST_MAIN(TestLearningRequiredTexts)
#include "test_learning_required_texts.moc"
