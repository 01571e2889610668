// The body of a learning list page: the ring while a read is out, the empty view when it brought
// nothing, the list otherwise, and a failure over all of them. A form's field under its label
// with its error line.
#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::learning;

class TestLearningListBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsOneFace_data();
    void showsOneFace();
    void aFieldStandsUnderItsLabelAboveItsErrorLine();
};

void TestLearningListBody::showsOneFace_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("failed");
    // "ring", "empty", "list" or "failure".
    QTest::addColumn<QString>("shown");
    QTest::newRow("a first read out") << true << true << false << "ring";
    QTest::newRow("read again over a filled list") << true << false << false << "ring";
    QTest::newRow("nothing to list") << false << true << false << "empty";
    QTest::newRow("something to list") << false << false << false << "list";
    QTest::newRow("failed, nothing kept") << false << true << true << "failure";
    QTest::newRow("failed, an older list kept") << false << false << true << "failure";
}

void TestLearningListBody::showsOneFace() {
    QFETCH(bool, loading);
    QFETCH(bool, empty);
    QFETCH(bool, failed);
    QFETCH(QString, shown);
    QWidget page;
    QStackedWidget* body = listBodyStack(&page, QStringLiteral("learningListLoading"));
    QWidget* ring = body->findChild<QWidget*>(QStringLiteral("learningListLoading"));
    QVERIFY(ring);
    auto* nothing = new QWidget(body);
    auto* list = new QWidget(body);
    auto* failure = new QWidget(body);
    body->addWidget(nothing);
    body->addWidget(list);
    body->addWidget(failure);
    // Start from a face none of the rows expects, so each row's face is the call's doing.
    body->setCurrentWidget(shown == u"list" ? nothing : list);

    showListBody(*body, loading, empty, failed ? failure : nullptr);

    const QHash<QString, QWidget*> byName{{"ring", ring}, {"empty", nothing}, {"list", list}, {"failure", failure}};
    QCOMPARE(body->currentWidget(), byName.value(shown));
}

void TestLearningListBody::aFieldStandsUnderItsLabelAboveItsErrorLine() {
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("field.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("en_US"));
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    column->addWidget(new QLabel(QStringLiteral("above"), &form));
    auto* field = new QLineEdit(&form);
    field->setObjectName(QStringLiteral("lessonNote"));

    QLabel* error = addFieldWithError(*column, tr, QStringLiteral("Izoh"), *field);

    QCOMPARE(column->count(), 4);
    auto* label = qobject_cast<QLabel*>(column->itemAt(1)->widget());
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("lessonNoteLabel"));
    QCOMPARE(label->text(), QStringLiteral("Note"));
    QCOMPARE(column->itemAt(2)->widget(), field);
    QCOMPARE(column->itemAt(3)->widget(), error);
    QCOMPARE(error->objectName(), QStringLiteral("lessonNoteError"));
    QCOMPARE(error->parentWidget(), &form);
    form.show();
    QVERIFY(!error->isVisible());
    setFieldError(*error, QStringLiteral("Required"));
    QVERIFY(error->isVisible());
}

KAVSAR_TEST_MAIN(TestLearningListBody)
#include "test_learning_list_body.moc"
