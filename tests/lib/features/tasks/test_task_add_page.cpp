#include "support/demo/demo_multipart.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/api_client/steps/token_step.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "features/tasks/create/task_add_page.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kAddPageUsersB1 =
    "{\"success\":true,\"object\":[{\"id\":\"u1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\"},"
    "{\"id\":\"u2\",\"username\":\"sardor\"}]}";
const char* const kAddPageUsersB2 = "{\"success\":true,\"object\":[{\"id\":\"u3\",\"firstName\":\"Olim\"}]}";
const char* const kAddPageTypesB1 = "{\"success\":true,\"object\":[{\"id\":\"t1\",\"name\":\"Savdo\"}]}";
const char* const kAddPageTypesB2 = "{\"success\":true,\"object\":[{\"id\":\"t2\",\"name\":\"Ombor\"}]}";

BranchModel addPageBranch(const QString& id, const QString& name) {
    BranchModel branch;
    branch.id = id;
    branch.name = name;
    return branch;
}

// The task creation page over the fake server: two branches, their users and types, uploads
// answered with an id made of the file's name, and the page's close recorded.
class AddPageFixture : public ShellFixture {
public:
    AddPageFixture() {
        signIn();
        setSession(QStringLiteral("biz"), QStringLiteral("me"), {},
                   {addPageBranch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                    addPageBranch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))});
        server.on("GET", QStringLiteral("/api/user/get-by-branchId/b1"),
                  FakeResponse::json(200, QByteArray(kAddPageUsersB1)));
        server.on("GET", QStringLiteral("/api/user/get-by-branchId/b2"),
                  FakeResponse::json(200, QByteArray(kAddPageUsersB2)));
        server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b1"),
                  FakeResponse::json(200, QByteArray(kAddPageTypesB1)));
        server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b2"),
                  FakeResponse::json(200, QByteArray(kAddPageTypesB2)));
        answerUploads(FakeResponse::empty(200), 0ms);
    }

    // Uploads answer after `wait`; a status other than 200 is the given response itself.
    void answerUploads(const FakeResponse& failure, std::chrono::milliseconds wait) {
        const bool fails = failure.status != 200;
        server.on("POST", QStringLiteral("/api/files"), [failure, wait, fails](const RecordedRequest& request) {
            if (fails)
                return failure;
            const QList<demo::UploadedPart> parts = demo::uploadedParts(request);
            const QString id = QStringLiteral("id-") + QString::fromUtf8(parts.value(0).fileName);
            boost::json::object body{{"success", true}, {"object", toolkit::json::toJsonString(id)}};
            FakeResponse answer = FakeResponse::json(200, body);
            answer.withDelay(wait);
            return answer;
        });
    }

    QString writeFile(const QString& name) {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("content of " + name.toUtf8());
        return path;
    }

    void open(SessionDrafts* drafts = nullptr) {
        TaskCreateServices services{*client, *tr};
        services.sessionDrafts = drafts;
        services.pickFiles = [this](QWidget*) -> QCoro::Task<QStringList> { co_return nextPick; };
        services.close = [this](bool result) { closedWith.append(result); };
        services.now = [] { return QDateTime(QDate(2026, 5, 17), QTime(10, 30, 15, 250)); };
        page = std::make_unique<TaskAddPage>(std::move(services));
        page->resize(700, 900);
        page->show();
        QTRY_VERIFY(!page->loading() && page->findChild<QComboBox*>(QStringLiteral("taskType"))->count() == 1);
    }

    template <typename T>
    T* child(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    void typeName(const QString& text) { QTest::keyClicks(child<QLineEdit>("taskName"), text); }

    void chooseType() {
        auto* types = child<QComboBox>("taskType");
        types->setCurrentIndex(0);
        Q_EMIT types->activated(0);
    }

    void chooseBranch(int index) {
        auto* branches = child<QComboBox>("taskBranch");
        branches->setCurrentIndex(index);
        Q_EMIT branches->activated(index);
    }

    // A block with the users whose labels are given, chosen through the chips dialog.
    bool addBlock(const QStringList& labels, const QString& price, bool each) {
        const qsizetype before = page->priceBlocks().size();
        QTest::mouseClick(child<QPushButton>("taskPriceAddBlock"), Qt::LeftButton);
        if (!QTest::qWaitFor(
                [&] { return page->findChildren<QWidget*>(QStringLiteral("taskPriceCard")).size() > before; }, 10000))
            return false;
        // The chips are the branch's employees as the page has them when the dialog opens: on a
        // busy machine their list may still be on its way, and the dialog is opened again then.
        QPointer<QDialog> dialog;
        const auto openWithChips = [&] {
            if (dialog && dialog->isVisible()) {
                dialog->reject();
                if (!QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 5000))
                    return false;
            }
            // The cards are drawn again as the page's lists arrive: the newest one is asked for.
            const QList<QWidget*> cards = page->findChildren<QWidget*>(QStringLiteral("taskPriceCard"));
            auto* users = cards.isEmpty()
                              ? nullptr
                              : cards.last()->findChild<QPushButton*>(QStringLiteral("taskPriceUsersButton"));
            if (!users)
                return false;
            QTest::mouseClick(users, Qt::LeftButton);
            if (!QTest::qWaitFor(
                    [&] {
                        dialog = page->window()->findChild<QDialog*>(QStringLiteral("taskPriceUsersDialog"));
                        return dialog && dialog->isVisible();
                    },
                    10000))
                return false;
            return labels.isEmpty() ||
                   !dialog->findChildren<QPushButton*>(QStringLiteral("taskPriceUsersChip")).isEmpty();
        };
        if (!QTest::qWaitFor(openWithChips, 10000))
            return false;
        for (QPushButton* chip : dialog->findChildren<QPushButton*>(QStringLiteral("taskPriceUsersChip")))
            chip->setChecked(labels.contains(chip->text()));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("taskPriceUsersConfirm")), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !page->priceBlocks().last().users.isEmpty() || labels.isEmpty(); }, 10000))
            return false;
        QTest::qWait(20);
        QWidget* card = page->findChildren<QWidget*>(QStringLiteral("taskPriceCard")).last();
        QTest::keyClicks(card->findChild<QLineEdit*>(QStringLiteral("taskPricePrice")), price);
        if (each)
            QTest::mouseClick(card->findChild<QAbstractButton*>(QStringLiteral("taskPriceEach")), Qt::LeftButton);
        return true;
    }

    void pick(const QStringList& paths) {
        nextPick = paths;
        QTest::mouseClick(child<QPushButton>("taskSelectFiles"), Qt::LeftButton);
    }

    void save() { QTest::mouseClick(child<QPushButton>("taskSave"), Qt::LeftButton); }

    QString notice() const {
        auto* text = page->window()->findChild<QLabel*>(QStringLiteral("taskAddNoticeText"));
        return text ? text->text() : QString();
    }

    QList<RecordedRequest> sent(const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    QTemporaryDir folder;
    QStringList nextPick;
    QList<bool> closedWith;
    std::unique_ptr<TaskAddPage> page;
};

// The page's looks live in the application's sheet: a test of what a widget shows draws under it.
[[nodiscard]] auto underTheApplicationSheet() {
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(AppStyle::styleSheet());
    return qScopeGuard([before] { qApp->setStyleSheet(before); });
}

}  // namespace

class TestTaskAddPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createsATaskWithABonusAndAFileThenCloses();
    void eachFileIsUploadedOnceAndARemovedOneTakesItsId();
    void savingWaitsForAnUploadStillRunning();
    void aFailedUploadBlocksSavingUntilItIsStored_data();
    void aFailedUploadBlocksSavingUntilItIsStored();
    void aBranchChangeClearsTheOldBranchsChoices();
    void aBranchsListsThatFailedAreToldAndReadAgain_data();
    void aBranchsListsThatFailedAreToldAndReadAgain();
    void refusalsAreToldAndTheFormStays_data();
    void refusalsAreToldAndTheFormStays();
    void anIncompleteFormOrABonusThatIsNoNumberSendsNothing_data();
    void anIncompleteFormOrABonusThatIsNoNumberSendsNothing();
    void tilesShowTheKindOfFile_data();
    void tilesShowTheKindOfFile();
    void buttonsWithAnIconStillSayWhatTheyDo_data();
    void buttonsWithAnIconStillSayWhatTheyDo();
    void theStartDateReadsAsYearMonthDay();
    void theDescriptionKeepsItsLinesUnderTheApplicationStyle();
    void theChosenGoalRoleIsFilledAndTheOthersGrey();
    void aSessionEndedByTheServerKeepsTheTaskForTheSameUser();
};

void TestTaskAddPage::buttonsWithAnIconStillSayWhatTheyDo_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::newRow("save") << QStringLiteral("taskSave") << QStringLiteral("save");
    QTest::newRow("attach") << QStringLiteral("taskSelectFiles") << QStringLiteral("file_upload.select_files");
    QTest::newRow("bonus") << QStringLiteral("taskPriceAddBlock") << QStringLiteral("task_price.add_block");
    QTest::newRow("product plan") << QStringLiteral("goalAddProductPlan")
                                  << QStringLiteral("goal_section.add_product_plan");
}

void TestTaskAddPage::buttonsWithAnIconStillSayWhatTheyDo() {
    QFETCH(QString, button);
    QFETCH(QString, key);
    AddPageFixture fixture;
    fixture.open();
    auto* found = fixture.page->findChild<QPushButton*>(button);
    QVERIFY(found);
    QVERIFY(!found->icon().isNull());
    QCOMPARE(found->text(), fixture.tr->text(key));
    QVERIFY(!found->text().isEmpty());
}

void TestTaskAddPage::theStartDateReadsAsYearMonthDay() {
    AddPageFixture fixture;
    fixture.open();
    QCOMPARE(fixture.child<QPushButton>("taskStartDate")->text(), QStringLiteral("2026-05-17"));
}

void TestTaskAddPage::theDescriptionKeepsItsLinesUnderTheApplicationStyle() {
    // The application's field rule gives every text box a least height of one line; the agent's
    // goal fields lengthen the form until the layout takes the description down to that.
    const auto sheet = underTheApplicationSheet();
    AddPageFixture fixture;
    fixture.open();
    fixture.page->resize(700, 500);
    QTest::mouseClick(fixture.child<QPushButton>("goalRoleAgent"), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* description = fixture.child<QPlainTextEdit>("taskDescription");
    QTRY_VERIFY(description->isVisible());
    QVERIFY2(description->height() >= description->fontMetrics().lineSpacing() * 3,
             qPrintable(QString::number(description->height())));
}

void TestTaskAddPage::theChosenGoalRoleIsFilledAndTheOthersGrey() {
    // The look follows the choice through the sheet: a choice that changed the property but not
    // the drawing would leave the old role filled.
    const auto sheet = underTheApplicationSheet();
    AddPageFixture fixture;
    fixture.open();
    const QColor blue(0x21, 0x96, 0xF3);
    const QColor grey(0xE0, 0xE0, 0xE0);
    const auto face = [&fixture](const char* name) {
        auto* role = fixture.child<QPushButton>(name);
        return role->grab().toImage().pixelColor(4, role->height() / 2);
    };
    const QList<const char*> roles{"goalRoleTrader", "goalRoleAgent", "goalRoleDelivery"};
    for (const char* name : roles)
        QCOMPARE(face(name), grey);
    for (const char* chosen : {"goalRoleAgent", "goalRoleTrader", "goalRoleDelivery"}) {
        QTest::mouseClick(fixture.child<QPushButton>(chosen), Qt::LeftButton);
        for (const char* name : roles)
            QCOMPARE(face(name), qstrcmp(name, chosen) == 0 ? blue : grey);
    }
    // A second click on the chosen role leaves none chosen.
    QTest::mouseClick(fixture.child<QPushButton>("goalRoleDelivery"), Qt::LeftButton);
    for (const char* name : roles)
        QCOMPARE(face(name), grey);
}

void TestTaskAddPage::tilesShowTheKindOfFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::newRow("picture shows itself") << QStringLiteral("Rasm.JPEG") << QString();
    QTest::newRow("gif") << QStringLiteral("a.gif") << QString();
    QTest::newRow("pdf") << QStringLiteral("chek.PDF") << QStringLiteral("picture_as_pdf");
    QTest::newRow("word") << QStringLiteral("x.docx") << QStringLiteral("description");
    QTest::newRow("spreadsheet") << QStringLiteral("x.xls") << QStringLiteral("table_chart");
    QTest::newRow("archive") << QStringLiteral("x.rar") << QStringLiteral("folder_zip");
    QTest::newRow("anything else") << QStringLiteral("notes.txt") << QStringLiteral("insert_drive_file");
    QTest::newRow("no ending") << QStringLiteral("pdf") << QStringLiteral("insert_drive_file");
}

void TestTaskAddPage::tilesShowTheKindOfFile() {
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QCOMPARE(fileTileIcon(name), icon);
    if (!icon.isEmpty())
        QVERIFY(!AppStyle::icon(icon, Qt::black, 36).isNull());
}

void TestTaskAddPage::createsATaskWithABonusAndAFileThenCloses() {
    AddPageFixture fixture;
    fixture.server.on("POST", QStringLiteral("/api/task"),
                      FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"task-1\"}")));
    fixture.open();
    fixture.typeName(QStringLiteral("  Yangi mijozlar  "));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("Ali Valiyev"), QStringLiteral("sardor")}, QStringLiteral("100,5"), true));
    fixture.pick({fixture.writeFile(QStringLiteral("reja.pdf"))});
    fixture.save();
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/task")).size(), 1);
    const boost::json::object body = fixture.sent(QStringLiteral("/api/task")).first().json().as_object();
    QCOMPARE(body.at("name"), boost::json::value("Yangi mijozlar"));
    QCOMPARE(body.at("branchId"), boost::json::value("b1"));
    QCOMPARE(body.at("taskTypeId"), boost::json::value("t1"));
    QCOMPARE(body.at("startDate"), boost::json::value("2026-05-17T10:30:15.250"));
    QCOMPARE(body.at("taskPrice"), boost::json::value(201.0));
    QCOMPARE(body.at("fileDataList"), boost::json::value(boost::json::array{"id-reja.pdf"}));
    QCOMPARE(toolkit::json::toText(body.at("taskPriceDtos")),
             std::string("[{\"userList\":[{\"id\":\"u1\"},{\"id\":\"u2\"}],\"price\":100.5,\"each\":true}]"));
    QVERIFY(!body.contains("taskGoal"));
    QTRY_COMPARE(fixture.notice(), QStringLiteral("✅ Vazifa muvaffaqiyatli qo‘shildi!"));
    QVERIFY(fixture.closedWith.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.closedWith, QList<bool>{true}, 4000);
}

void TestTaskAddPage::eachFileIsUploadedOnceAndARemovedOneTakesItsId() {
    AddPageFixture fixture;
    fixture.open();
    const QString first = fixture.writeFile(QStringLiteral("a.png"));
    const QString second = fixture.writeFile(QStringLiteral("b.xlsx"));
    fixture.pick({first});
    QTRY_COMPARE(fixture.page->uploadedFileIds(), QStringList{QStringLiteral("id-a.png")});
    fixture.pick({first, second});
    QTRY_COMPARE(fixture.page->uploadedFileIds(),
                 (QStringList{QStringLiteral("id-a.png"), QStringLiteral("id-b.xlsx")}));
    QList<QByteArray> names;
    for (const RecordedRequest& upload : fixture.sent(QStringLiteral("/api/files")))
        names.append(demo::uploadedParts(upload).value(0).fileName);
    QCOMPARE(names, (QList<QByteArray>{"a.png", "b.xlsx"}));
    QTest::mouseClick(fixture.page->findChildren<QAbstractButton*>(QStringLiteral("taskFileRemove")).first(),
                      Qt::LeftButton);
    QTRY_COMPARE(fixture.page->uploadedFileIds(), QStringList{QStringLiteral("id-b.xlsx")});
    QCOMPARE(fixture.sent(QStringLiteral("/api/files")).size(), 2);
}

void TestTaskAddPage::savingWaitsForAnUploadStillRunning() {
    AddPageFixture fixture;
    fixture.answerUploads(FakeResponse::empty(200), 600ms);
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
    fixture.open();
    fixture.typeName(QStringLiteral("Hisobot"));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("sardor")}, QStringLiteral("50"), false));
    fixture.pick({fixture.writeFile(QStringLiteral("slow.docx"))});
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/files")).size(), 1);
    fixture.save();
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/task")).size(), 1);
    const boost::json::object body = fixture.sent(QStringLiteral("/api/task")).first().json().as_object();
    QCOMPARE(body.at("fileDataList"), boost::json::value(boost::json::array{"id-slow.docx"}));
}

// The failed upload is tried once more by the save whether it failed before the save was pressed
// or while the save waited for it.
void TestTaskAddPage::aFailedUploadBlocksSavingUntilItIsStored_data() {
    QTest::addColumn<int>("answerAfter");
    QTest::newRow("failed before the save") << 0;
    QTest::newRow("fails while the save waits") << 500;
}

void TestTaskAddPage::aFailedUploadBlocksSavingUntilItIsStored() {
    QFETCH(int, answerAfter);
    AddPageFixture fixture;
    fixture.answerUploads(FakeResponse::json(500, QByteArray("{}")), std::chrono::milliseconds(answerAfter));
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
    fixture.open();
    fixture.typeName(QStringLiteral("Hisobot"));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("sardor")}, QStringLiteral("50"), false));
    fixture.pick({fixture.writeFile(QStringLiteral("lost.zip"))});
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/files")).size(), 1);
    if (answerAfter == 0)
        QTest::qWait(100);
    fixture.save();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.notice(),
                              QStringLiteral("❌ Fayl yuklanmadi. Uni olib tashlang yoki qayta saqlang."), 10000);
    QCOMPARE(fixture.sent(QStringLiteral("/api/files")).size(), 2);
    QVERIFY(fixture.sent(QStringLiteral("/api/task")).isEmpty());

    fixture.answerUploads(FakeResponse::empty(200), 0ms);
    fixture.save();
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/task")).size(), 1);
    const boost::json::object body = fixture.sent(QStringLiteral("/api/task")).first().json().as_object();
    QCOMPARE(body.at("fileDataList"), boost::json::value(boost::json::array{"id-lost.zip"}));
}

void TestTaskAddPage::aBranchsListsThatFailedAreToldAndReadAgain_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<FakeResponse>("failure");
    const QList<std::pair<const char*, FakeResponse>> failures{
        {"refused", FakeResponse::json(403, QByteArray("{\"success\":false}"))},
        {"500", FakeResponse::json(500, QByteArray("{\"message\":\"Ichki xatolik\"}"))},
        {"a proxy's page", FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")},
    };
    for (const auto& [name, failure] : failures) {
        QTest::addRow("types %s", name) << QStringLiteral("/api/task/type/get-by-branch/b2") << failure;
        QTest::addRow("users %s", name) << QStringLiteral("/api/user/get-by-branchId/b2") << failure;
    }
}

// A branch whose task types or employees could not be read is no branch without them: the
// failure stands in place of the form with a retry, and what was typed is still there after it.
void TestTaskAddPage::aBranchsListsThatFailedAreToldAndReadAgain() {
    QFETCH(QString, failing);
    QFETCH(FakeResponse, failure);
    AddPageFixture fixture;
    fixture.open();
    fixture.typeName(QStringLiteral("Hisobot"));
    failRequestsTo(fixture.server, {failing}, failure);
    fixture.chooseBranch(1);
    QTRY_VERIFY(shownLoadFailure(fixture.page.get()));
    const QString told = shownLoadFailure(fixture.page.get())->message();
    QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
    QVERIFY(!told.contains(u"<html"));
    QVERIFY(!fixture.child<QComboBox>("taskType")->isVisibleTo(fixture.page.get()));

    failRequestsTo(fixture.server, {}, failure);
    QVERIFY(retryShownLoad(fixture.page.get()));
    QTRY_VERIFY(!shownLoadFailure(fixture.page.get()));
    QTRY_COMPARE(fixture.child<QComboBox>("taskType")->itemText(0), QStringLiteral("Ombor"));
    QVERIFY(fixture.child<QComboBox>("taskType")->isVisibleTo(fixture.page.get()));
    QCOMPARE(fixture.child<QLineEdit>("taskName")->text(), QStringLiteral("Hisobot"));
}

void TestTaskAddPage::aBranchChangeClearsTheOldBranchsChoices() {
    AddPageFixture fixture;
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
    fixture.open();
    fixture.typeName(QStringLiteral("Hisobot"));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("Ali Valiyev")}, QStringLiteral("10"), false));
    fixture.chooseBranch(1);
    QCOMPARE(fixture.page->branchId(), std::optional<QString>(QStringLiteral("b2")));
    QVERIFY(fixture.page->priceBlocks().first().users.isEmpty());
    fixture.save();
    QTRY_COMPARE(fixture.notice(), QStringLiteral("Barcha majburiy maydonlarni to‘ldiring!"));
    QVERIFY(fixture.sent(QStringLiteral("/api/task")).isEmpty());

    QTRY_COMPARE(fixture.child<QComboBox>("taskType")->itemText(0), QStringLiteral("Ombor"));
    fixture.chooseType();
    QWidget* card = fixture.page->findChild<QWidget*>(QStringLiteral("taskPriceCard"));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("taskPriceUsersButton")), Qt::LeftButton);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = fixture.page->window()->findChild<QDialog*>(QStringLiteral("taskPriceUsersDialog"))));
    QStringList offered;
    for (QPushButton* chip : dialog->findChildren<QPushButton*>(QStringLiteral("taskPriceUsersChip"))) {
        offered.append(chip->text());
        chip->setChecked(true);
    }
    QCOMPARE(offered, QStringList{QStringLiteral("Olim")});
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("taskPriceUsersConfirm")), Qt::LeftButton);
    fixture.save();
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/task")).size(), 1);
    const boost::json::object body = fixture.sent(QStringLiteral("/api/task")).first().json().as_object();
    QCOMPARE(body.at("branchId"), boost::json::value("b2"));
    QCOMPARE(body.at("taskTypeId"), boost::json::value("t2"));
    QCOMPARE(toolkit::json::toText(body.at("taskPriceDtos")),
             std::string("[{\"userList\":[{\"id\":\"u3\"}],\"price\":10.0,\"each\":false}]"));
}

void TestTaskAddPage::refusalsAreToldAndTheFormStays_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("notice");
    QTest::newRow("refused with a message")
        << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Band\"}")) << QStringLiteral("❌ Band");
    QTest::newRow("refused without one") << FakeResponse::json(400, QByteArray("{\"success\":false}"))
                                         << QStringLiteral("❌ Xatolik yuz berdi");
    // A refusal carrying an accepted answer's body is still a refusal.
    QTest::newRow("403 carrying success")
        << FakeResponse::json(403, QByteArray("{\"success\":true}")) << QStringLiteral("❌ Xatolik yuz berdi");
    QTest::newRow("server error") << FakeResponse::json(502, QByteArray("{}")) << QStringLiteral("❌ Xatolik: 502");
    QTest::newRow("500 without a body") << FakeResponse::empty(500) << QStringLiteral("❌ Xatolik: 500");
    QTest::newRow("an answer that is no object")
        << FakeResponse::json(200, QByteArray("[true]")) << QStringLiteral("❌ Nomaʼlum xatolik!");
    QTest::newRow("a proxy's page with 200")
        << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
        << QStringLiteral("❌ Nomaʼlum xatolik!");
    // Cut off, the answer never came whole: no status to tell.
    QTest::newRow("a cut body") << FakeResponse::cutHalfWay(FakeResponse::json(200, QByteArray("{\"success\":true}")))
                                << QStringLiteral("❌ Xatolik: ");
}

void TestTaskAddPage::refusalsAreToldAndTheFormStays() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, notice);
    AddPageFixture fixture;
    fixture.server.on("POST", QStringLiteral("/api/task"), answer);
    fixture.open();
    fixture.typeName(QStringLiteral("Hisobot"));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("sardor")}, QStringLiteral("50"), false));
    fixture.save();
    QTRY_COMPARE(fixture.notice(), notice);
    QTRY_VERIFY(fixture.child<QPushButton>("taskSave")->isVisible());
    QCOMPARE(fixture.child<QLineEdit>("taskName")->text(), QStringLiteral("Hisobot"));
    QTest::qWait(2200);
    QVERIFY(fixture.closedWith.isEmpty());
}

void TestTaskAddPage::anIncompleteFormOrABonusThatIsNoNumberSendsNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("language");
    const QString incomplete = QStringLiteral("Barcha majburiy maydonlarni to‘ldiring!");
    QTest::newRow("blank name") << QStringLiteral("   ") << true << QStringList{"sardor"} << "5" << incomplete << "uz";
    QTest::newRow("no type") << QStringLiteral("Ish") << false << QStringList{"sardor"} << "5" << incomplete << "uz";
    QTest::newRow("a block without users")
        << QStringLiteral("Ish") << true << QStringList{} << "5" << incomplete << "uz";
    QTest::newRow("a bonus in words") << QStringLiteral("Ish") << true << QStringList{"sardor"} << "besh"
                                      << QStringLiteral("Bonus summasi noto‘g‘ri: besh") << "uz";
    QTest::newRow("a bonus that is infinite") << QStringLiteral("Ish") << true << QStringList{"sardor"} << "inf"
                                              << QStringLiteral("Bonus summasi noto‘g‘ri: inf") << "uz";
    QTest::newRow("a negative bonus") << QStringLiteral("Ish") << true << QStringList{"sardor"} << "-5"
                                      << QStringLiteral("Bonus summasi noto‘g‘ri: -5") << "uz";
    QTest::newRow("a bonus in words, in Russian") << QStringLiteral("Ish") << true << QStringList{"sardor"} << "besh"
                                                  << QString::fromUtf8("Неверная сумма бонуса: besh") << "ru";
}

void TestTaskAddPage::anIncompleteFormOrABonusThatIsNoNumberSendsNothing() {
    QFETCH(QString, name);
    QFETCH(bool, type);
    QFETCH(QStringList, users);
    QFETCH(QString, price);
    QFETCH(QString, notice);
    QFETCH(QString, language);
    AddPageFixture fixture;
    QVERIFY(fixture.tr->setLanguage(language));
    fixture.open();
    fixture.typeName(name);
    if (type)
        fixture.chooseType();
    QVERIFY(fixture.addBlock(users, price, false));
    fixture.save();
    QTRY_COMPARE(fixture.notice(), notice);
    QTest::qWait(50);
    QVERIFY(fixture.sent(QStringLiteral("/api/task")).isEmpty());
}

void TestTaskAddPage::aSessionEndedByTheServerKeepsTheTaskForTheSameUser() {
    AddPageFixture fixture;
    PersistentStorage storage = fixture.preferences();
    const QString draftKey = QString::fromLatin1(kTaskDraftKey);
    runTask(storage.remove(draftKey));
    runTask(storage.remove(SessionDrafts::slotKey(QStringLiteral("me"))));
    SessionDrafts drafts(storage, *fixture.userStorage);
    QObject::connect(&fixture.client->tokenStep(), &TokenStep::tokenRefused, fixture.client.get(),
                     [&drafts] { drafts.keepOpenWork(); });
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(401, QByteArray("{}")));
    fixture.open(&drafts);
    fixture.chooseBranch(1);
    QTRY_COMPARE(fixture.child<QComboBox>("taskType")->count(), 1);
    fixture.typeName(QStringLiteral("Hisobot"));
    QTest::keyClicks(fixture.child<QPlainTextEdit>("taskDescription"), QStringLiteral("Oy oxirigacha"));
    fixture.chooseType();
    QVERIFY(fixture.addBlock({QStringLiteral("Olim")}, QStringLiteral("50,5"), true));
    // The save is answered with 401: the session ends with the form still filled.
    fixture.save();
    QTRY_VERIFY(runTask(storage.read(SessionDrafts::slotKey(QStringLiteral("me")))).has_value());
    QTRY_VERIFY(!fixture.page->loading());
    fixture.page.reset();

    // Another user signs in: nothing is given back and the form opens empty.
    fixture.signIn();
    runTask(fixture.userStorage->setUserId(QStringLiteral("other")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList());
    fixture.open(&drafts);
    QCOMPARE(fixture.child<QLineEdit>("taskName")->text(), QString());
    QVERIFY(fixture.page->priceBlocks().isEmpty());
    fixture.page.reset();

    runTask(fixture.userStorage->setUserId(QStringLiteral("me")));
    QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList({draftKey}));
    fixture.server.on("POST", QStringLiteral("/api/task"), FakeResponse::json(200, QByteArray("{\"success\":true}")));
    fixture.open(&drafts);
    QCOMPARE(fixture.child<QLineEdit>("taskName")->text(), QStringLiteral("Hisobot"));
    QCOMPARE(fixture.child<QPlainTextEdit>("taskDescription")->toPlainText(), QStringLiteral("Oy oxirigacha"));
    QCOMPARE(fixture.page->branchId(), std::optional<QString>(QStringLiteral("b2")));
    QCOMPARE(fixture.page->priceBlocks().size(), 1);
    QCOMPARE(fixture.page->priceBlocks().first().users, QStringList({QStringLiteral("u3")}));
    QVERIFY(fixture.page->priceBlocks().first().each);
    QVERIFY(!runTask(storage.read(draftKey)).has_value());
    // What was given back is what is sent.
    fixture.save();
    QTRY_COMPARE(fixture.sent(QStringLiteral("/api/task")).size(), 2);
    const boost::json::value body = fixture.sent(QStringLiteral("/api/task")).last().json();
    QCOMPARE(toolkit::json::Reader(body).text("name"), QStringLiteral("Hisobot"));
    QCOMPARE(toolkit::json::Reader(body).text("branchId"), QStringLiteral("b2"));
    QCOMPARE(toolkit::json::Reader(body).text("taskTypeId"), QStringLiteral("t2"));
    QCOMPARE(toolkit::json::Reader(body).text("startDate"), QStringLiteral("2026-05-17T10:30:15.250"));
    QCOMPARE(toolkit::json::toText(body.at("taskPriceDtos")),
             std::string("[{\"userList\":[{\"id\":\"u3\"}],\"price\":50.5,\"each\":true}]"));
    QTRY_COMPARE(fixture.closedWith, QList<bool>({true}));
    fixture.page.reset();

    // Given back once: the next form is empty.
    fixture.open(&drafts);
    QCOMPARE(fixture.child<QLineEdit>("taskName")->text(), QString());
}

KAVSAR_TEST_MAIN(TestTaskAddPage)
#include "test_task_add_page.moc"
