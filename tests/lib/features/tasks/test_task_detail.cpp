#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"

#include "core/formats/number_format.h"

#include "features/tasks/detail/attachment_store.h"
#include "features/tasks/detail/task_detail_dialog.h"
#include "features/tasks/detail/task_detail_views.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

namespace {

constexpr qint64 kDetailNow = 1'700'000'000'000;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray redPicturePng() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

}  // namespace

class TestTaskDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_folder = std::make_unique<QTemporaryDir>();
        m_opened.clear();
        m_store = AttachmentStore::standard(*m_fixture->client);
        m_store.folder = m_folder->path();
        m_store.open = [this](const QString& path) {
            m_opened << path;
            return true;
        };
        m_player = nullptr;
        m_store.player = [this]() -> std::unique_ptr<AudioPlayer> {
            auto made = std::make_unique<FakeAudioPlayer>();
            m_player = made.get();
            return made;
        };
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 800);
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        m_folder.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void serverNamesBecomeSafeFileNames_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("saved");
        QTest::newRow("plain") << QStringLiteral("reja.pdf") << QStringLiteral("reja.pdf");
        QTest::newRow("folders dropped") << QStringLiteral("../../etc/passwd") << QStringLiteral("passwd");
        QTest::newRow("windows folders dropped") << QStringLiteral("C:\\Users\\a\\hisobot.xlsx")
                                                 << QStringLiteral("hisobot.xlsx");
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("file.dat");
        QTest::newRow("ends in a slash") << QStringLiteral("papka/") << QStringLiteral("file.dat");
        QTest::newRow("empty") << QString() << QStringLiteral("file.dat");
        QTest::newRow("control characters and refused ones") << QStringLiteral("a\nb\t<c>:d|e?.txt")
                                                             << QStringLiteral("abcde.txt");
        QTest::newRow("trailing dot and blanks") << QStringLiteral("dastur.exe. . ") << QStringLiteral("dastur.exe");
        QTest::newRow("device name") << QStringLiteral("con.txt") << QStringLiteral("_con.txt");
        QTest::newRow("numbered device") << QStringLiteral("LPT1") << QStringLiteral("_LPT1");
        QTest::newRow("long name keeps its type") << QString(300, QLatin1Char('a')) + QStringLiteral(".pdf")
                                                  << QString(146, QLatin1Char('a')) + QStringLiteral(".pdf");
    }
    void serverNamesBecomeSafeFileNames() {
        QFETCH(QString, given);
        QFETCH(QString, saved);
        QCOMPARE(safeAttachmentName(given), saved);
    }

    void anExistingFileIsReusedOnlyWithTheSameBytes() {
        const SavedAttachment first = saveAndOpenAttachment(m_store, QStringLiteral("reja.txt"), "bir");
        QCOMPARE(first.path, QDir(m_folder->path()).filePath(QStringLiteral("reja.txt")));
        const SavedAttachment again = saveAndOpenAttachment(m_store, QStringLiteral("reja.txt"), "bir");
        QCOMPARE(again.path, first.path);
        const SavedAttachment other = saveAndOpenAttachment(m_store, QStringLiteral("reja.txt"), "ikki");
        QCOMPARE(other.path, QDir(m_folder->path()).filePath(QStringLiteral("reja (1).txt")));
        QCOMPARE(fileBytes(first.path), QByteArray("bir"));
        QCOMPARE(fileBytes(other.path), QByteArray("ikki"));
        // The numbered copy is found again by its bytes.
        QCOMPARE(saveAndOpenAttachment(m_store, QStringLiteral("reja.txt"), "ikki").path, other.path);
        QCOMPARE(m_opened, (QStringList{first.path, first.path, other.path, other.path}));
    }

    void programsAreSavedButNeverLaunched_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        QTest::newRow("document") << QStringLiteral("hisobot.pdf") << true;
        QTest::newRow("windows program") << QStringLiteral("setup.EXE") << false;
        QTest::newRow("script") << QStringLiteral("run.bat") << false;
        QTest::newRow("shortcut") << QStringLiteral("link.lnk") << false;
        QTest::newRow("shell script") << QStringLiteral("install.sh") << false;
        QTest::newRow("program hidden by a trailing dot") << QStringLiteral("a.exe.") << false;
    }
    void programsAreSavedButNeverLaunched() {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        const SavedAttachment saved = saveAndOpenAttachment(m_store, name, "MZ");
        QCOMPARE(saved.opened, opened);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        QVERIFY(QFileInfo::exists(saved.path));
        QVERIFY(!(QFileInfo(saved.path).permissions() & QFileDevice::ExeUser));
    }

    void theDialogSavesIntoTheStoreAndReportsFailures_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<bool>("failed");
        QTest::newRow("named") << QStringLiteral("{\"fileName\":\"x/../reja.txt\",\"size\":3,\"fileData\":\"YmlyCg==\"}")
                               << QStringLiteral("reja.txt") << false;
        QTest::newRow("without a name") << QStringLiteral("{\"size\":3,\"fileData\":\"YmlyCg==\"}")
                                        << QStringLiteral("file.dat") << false;
        QTest::newRow("not base64") << QStringLiteral("{\"fileName\":\"a.txt\",\"fileData\":\"@@@\"}") << QString() << true;
        QTest::newRow("no data") << QStringLiteral("{\"fileName\":\"a.txt\"}") << QString() << true;
    }
    void theDialogSavesIntoTheStoreAndReportsFailures() {
        QFETCH(QString, entry);
        QFETCH(QString, savedAs);
        QFETCH(bool, failed);
        const boost::json::value file = toolkit::json::parse(entry.toUtf8());
        boost::json::object record{{"name", "Vitrina"}, {"startDate", kDetailNow}};
        record["fileDataIdList"] = boost::json::array{file};
        TaskDetailDialog* dialog = openDialog(record);
        dialog->findChild<QToolButton*>(QStringLiteral("taskFileDownload"))->click();
        if (failed) {
            QVERIFY(m_opened.isEmpty());
            QVERIFY(QDir(m_folder->path()).isEmpty());
            QTRY_VERIFY(bottomNotice().startsWith(QStringLiteral("Faylni ochishda xatolik: ")));
            return;
        }
        QCOMPARE(m_opened, QStringList{QDir(m_folder->path()).filePath(savedAs)});
        QCOMPARE(fileBytes(m_opened.first()), QByteArray("bir\n"));
    }

    void importanceIsShownByItsName_data() {
        QTest::addColumn<QByteArray>("importance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("high") << QByteArray(R"("HIGH")") << QStringLiteral("Yuqori");
        QTest::newRow("medium") << QByteArray(R"("MEDIUM")") << QStringLiteral("O‘rta");
        QTest::newRow("low") << QByteArray(R"("LOW")") << QStringLiteral("Past");
        QTest::newRow("absent") << QByteArray("null") << QStringLiteral("Past");
        QTest::newRow("unknown code") << QByteArray(R"("URGENT")") << QStringLiteral("URGENT");
    }
    void importanceIsShownByItsName() {
        QFETCH(QByteArray, importance);
        QFETCH(QString, shown);
        const boost::json::object record =
            toolkit::json::parse(QByteArray(R"({"name":"Savdo","importance":)") + importance + "}").as_object();
        TaskDetailDialog* dialog = openDialog(record);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskSummaryImportance"))->text(), shown);
    }

    // The bonus is money in the chosen number format, written anew when the format or the
    // language changes; a record without one reads 0.
    void theBonusFollowsTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("uzbek");
        QTest::addColumn<QString>("russian");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << QByteArray(R"({"taskPrice":50000.0})")
                                   << "Bonus: 50 000.00 so‘m" << "Бонус: 50 000.00 сум";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << QByteArray(R"({"taskPrice":1234567.5})")
                                   << "Bonus: 1.234.567,50 so‘m" << "Бонус: 1.234.567,50 сум";
        QTest::newRow("comma dot, whole") << NumberFormatOption::commaDot2 << QByteArray(R"({"taskPrice":150000})")
                                          << "Bonus: 150,000.00 so‘m" << "Бонус: 150,000.00 сум";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << QByteArray(R"({"taskPrice":2500.5})")
                                     << "Bonus: 2 501 so‘m" << "Бонус: 2 501 сум";
        QTest::newRow("none") << NumberFormatOption::dotComma2 << QByteArray("{}") << "Bonus: 0,00 so‘m"
                              << "Бонус: 0,00 сум";
    }
    void theBonusFollowsTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QByteArray, record);
        QFETCH(QString, uzbek);
        QFETCH(QString, russian);
        TaskDetailDialog* dialog = openDialog(toolkit::json::parse(record).as_object());
        QLabel* bonus = dialog->findChild<QLabel*>(QStringLiteral("taskSummaryBonus"));
        const auto restore = qScopeGuard([this] {
            m_fixture->tr->setLanguage(QStringLiteral("uz"));
            runTask(m_formats->setOption(NumberFormatOption::spaceDot2));
        });
        runTask(m_formats->setOption(option));
        QCOMPARE(bonus->text(), uzbek);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(bonus->text(), russian);
    }

    void theDialogShowsWhatTheRecordHolds() {
        boost::json::object record = toolkit::json::parse(QByteArray(
            "{\"name\":\"Savdo\",\"description\":\"" + QByteArray(51, 'd') + "\",\"completionPercent\":40,"
            "\"completionDetails\":[{\"type\":\"salesCount\",\"actual\":5,\"target\":10,\"percent\":50},"
            "{\"type\":\"visitCount\",\"actual\":2.5,\"target\":2,\"percent\":125},"
            "{\"type\":\"boshqa\",\"percent\":0}],"
            "\"taskPriceList\":[{\"userList\":[{\"photoId\":null},{\"photoId\":\"p\"}]}],"
            "\"importance\":\"URGENT\",\"taskPrice\":1500.0,\"startDate\":1700000000000,"
            "\"fileDataIdList\":[{\"fileName\":\"a.pdf\",\"size\":2047,\"fileData\":\"\"}],"
            "\"contentProductList\":[1,2,3]}")).as_object();
        TaskDetailDialog* dialog = openDialog(record);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskSummaryDescription"))->text(),
                 QString(50, QLatin1Char('d')) + QStringLiteral("..."));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("taskSummaryShowMore")));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskSummaryBonus"))->text(),
                 QStringLiteral("Bonus: 1 500.00 so‘m"));
        QCOMPARE(dialog->findChildren<QLabel*>(QStringLiteral("taskSummaryAvatar")).size(), 2);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskSummaryImportance"))->text(), QStringLiteral("URGENT"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskFileSize"))->text(), QStringLiteral("1 KB"));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("taskProductionCount"))->text().contains(QStringLiteral("3")));
        // Without a deadline both the end and the time left read "-".
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskTimingEndValue"))->text(), QStringLiteral("-"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskTimingRemainingValue"))->text(), QStringLiteral("-"));
        // Three goals: two halves, then one card across the row; figures as the server wrote them.
        auto* grid = dialog->findChild<QWidget*>(QStringLiteral("taskCompletionGrid"));
        auto* layout = static_cast<QGridLayout*>(grid->layout());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(2, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(std::tuple(row, column, columnSpan), std::tuple(1, 0, 2));
        const QList<QLabel*> figures = grid->findChildren<QLabel*>(QStringLiteral("taskGoalFigures"));
        QCOMPARE(figures.at(1)->text(), QStringLiteral("2.5 / 2"));
        QCOMPARE(figures.at(2)->text(), QStringLiteral("0 / 0"));
        const QList<QLabel*> titles = grid->findChildren<QLabel*>(QStringLiteral("taskGoalTitle"));
        QCOMPARE(titles.at(2)->text(), QStringLiteral("boshqa"));
        QCOMPARE(grid->findChildren<QLabel*>(QStringLiteral("taskGoalPercent")).at(1)->text(), QStringLiteral("125.0%"));
        const QList<DashedLinearProgressIndicator*> bars = grid->findChildren<DashedLinearProgressIndicator*>();
        QCOMPARE(bars.at(0)->color(), QColor::fromRgba(0xFF2196F3));
        QCOMPARE(bars.at(1)->color(), QColor::fromRgba(0xFF4CAF50));
    }

    void withoutAPercentTheGoalsAreHidden() {
        boost::json::object record{{"startDate", kDetailNow}, {"deadLine", kDetailNow - 1000}};
        record["completionDetails"] = boost::json::array{boost::json::object{{"type", "salesCount"}, {"percent", 5}}};
        TaskDetailDialog* dialog = openDialog(record);
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("taskCompletionGrid")));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskTimingRemainingValue"))->text(),
                 QStringLiteral("0d 0h 0m 0s"));
    }

    void theTimeLeftIsWrittenInDaysAndHours_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a day and more") << "uz" << qint64(((26 * 60 + 3) * 60 + 4) * 1000LL)
                                        << QStringLiteral("1d 2h 3m 4s");
        QTest::newRow("under a second") << "uz" << qint64(999) << QStringLiteral("0d 0h 0m 0s");
        QTest::newRow("passed") << "uz" << qint64(-5000) << QStringLiteral("0d 0h 0m 0s");
        QTest::newRow("weeks") << "uz" << qint64(15 * 86400000LL + 59000) << QStringLiteral("15d 0h 0m 59s");
        QTest::newRow("in Russian") << "ru" << qint64(((26 * 60 + 3) * 60 + 4) * 1000LL)
                                    << QString::fromUtf8("1д 2ч 3м 4с");
        QTest::newRow("in English") << "en" << qint64(86400000LL) << QStringLiteral("1d 0h 0m 0s");
    }
    void theTimeLeftIsWrittenInDaysAndHours() {
        QFETCH(QString, language);
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(language));
        const auto back = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QCOMPARE(formatRemaining(milliseconds, tr), text);
    }

    void dashesFillUpToTheValue_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<bool>>("full");
        QTest::newRow("none: the first dash is already full") << 0.0 << QList<bool>{true, false, false, false};
        QTest::newRow("half") << 0.5 << QList<bool>{true, true, false, false};
        QTest::newRow("over full") << 1.5 << QList<bool>{true, true, true, true};
    }
    void dashesFillUpToTheValue() {
        QFETCH(double, value);
        QFETCH(QList<bool>, full);
        const QList<Dash> dashes = dashesOf(20, value);
        QList<bool> shown;
        for (const Dash& dash : dashes)
            shown << dash.full;
        QCOMPARE(shown, full);
        // The last dash ends at the bar's end.
        QCOMPARE(dashes.last().end, 20.0);
    }

    void descriptionsAreCutAfterFiftyUnits() {
        QCOMPARE(shortDescription(QString(50, QLatin1Char('a'))), std::pair(QString(50, QLatin1Char('a')), false));
        QCOMPARE(shortDescription(QString(51, QLatin1Char('a'))),
                 std::pair(QString(50, QLatin1Char('a')) + QStringLiteral("..."), true));
        QVERIFY(isAudioName(QStringLiteral("ovoz.MP3")));
        QVERIFY(!isAudioName(QStringLiteral("mp3.pdf")));
    }

    void audioFilesPlayInPlaceFromTheSavedFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("alreadyThere");
        QTest::addColumn<QString>("playedAs");
        QTest::newRow("upper-case suffix") << QStringLiteral("ovoz.MP3") << QByteArray() << QStringLiteral("ovoz.MP3");
        QTest::newRow("directory parts") << QStringLiteral("../../ovoz.m4a") << QByteArray() << QStringLiteral("ovoz.m4a");
        QTest::newRow("the same recording saved before")
            << QStringLiteral("ovoz.ogg") << QByteArray("voice") << QStringLiteral("ovoz.ogg");
        // Another recording of that name is kept, and never played in this one's place.
        QTest::newRow("another recording of that name")
            << QStringLiteral("ovoz.wav") << QByteArray("other") << QStringLiteral("ovoz (1).wav");
    }
    void audioFilesPlayInPlaceFromTheSavedFile() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, alreadyThere);
        QFETCH(QString, playedAs);
        if (!alreadyThere.isEmpty()) {
            QFile existing(QDir(m_folder->path()).filePath(fileName));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(alreadyThere);
        }
        boost::json::object record{{"startDate", kDetailNow}};
        record["fileDataIdList"] = boost::json::array{boost::json::object{
            {"fileName", fileName.toStdString()}, {"size", 5}, {"fileData", QByteArray("voice").toBase64().toStdString()}}};
        TaskDetailDialog* dialog = openDialog(record);
        QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("taskFileDownload")));
        auto* card = dialog->findChild<AudioFilePlayerWidget*>();
        QVERIFY(card);
        // Nothing is written and no player is made before the first press.
        QVERIFY(!m_player);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files).contains(playedAs), !alreadyThere.isEmpty() &&
                                                                                       playedAs == fileName);
        auto* button = card->findChild<QToolButton*>(QStringLiteral("taskAudioButton"));
        const QString path = QDir(m_folder->path()).filePath(playedAs);
        button->click();
        QCOMPARE(m_player->played, QStringList{path});
        QCOMPARE(fileBytes(path), QByteArray("voice"));
        QVERIFY(card->isPlaying());
        QVERIFY(m_opened.isEmpty());
        // A press while it plays pauses it; the next goes on from there, not from the start.
        button->click();
        QVERIFY(!card->isPlaying());
        QVERIFY(m_player->isPaused());
        button->click();
        QVERIFY(card->isPlaying());
        QCOMPARE(m_player->played, QStringList{path});
        // Once it has ended, a press plays the same saved file again.
        m_player->stop();
        QVERIFY(!card->isPlaying());
        button->click();
        QCOMPARE(m_player->played, (QStringList{path, path}));
        if (!alreadyThere.isEmpty() && playedAs != fileName)
            QCOMPARE(fileBytes(QDir(m_folder->path()).filePath(fileName)), alreadyThere);
    }

    void theCardShowsWhereTheNoteIsAndSeeksInWholeSeconds_data() {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("shownDuration");
        QTest::addColumn<QString>("shownPosition");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("length not known yet") << qint64(0) << qint64(0) << QStringLiteral("00:00")
                                              << QStringLiteral("00:00") << 1 << 0;
        QTest::newRow("shorter than a second") << qint64(700) << qint64(400) << QStringLiteral("00:00")
                                               << QStringLiteral("00:00") << 1 << 0;
        QTest::newRow("seconds cut, not rounded") << qint64(125'900) << qint64(61'999) << QStringLiteral("02:05")
                                                  << QStringLiteral("01:01") << 125 << 61;
        // Past the end the handle stays at the end.
        QTest::newRow("a report past the end") << qint64(10'000) << qint64(12'000) << QStringLiteral("00:10")
                                               << QStringLiteral("00:12") << 10 << 10;
        QTest::newRow("minutes within the hour") << qint64(3'725'000) << qint64(3'600'000)
                                                 << QStringLiteral("02:05") << QStringLiteral("00:00") << 3725 << 3600;
    }
    void theCardShowsWhereTheNoteIsAndSeeksInWholeSeconds() {
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(QString, shownDuration);
        QFETCH(QString, shownPosition);
        QFETCH(int, maximum);
        QFETCH(int, value);
        boost::json::object record{{"startDate", kDetailNow}};
        record["fileDataIdList"] = boost::json::array{boost::json::object{
            {"fileName", "ovoz.m4a"}, {"fileData", QByteArray("voice").toBase64().toStdString()}}};
        TaskDetailDialog* dialog = openDialog(record);
        auto* card = dialog->findChild<AudioFilePlayerWidget*>();
        auto* slider = card->findChild<QSlider*>(QStringLiteral("taskAudioSlider"));
        auto* positionLabel = card->findChild<QLabel*>(QStringLiteral("taskAudioPosition"));
        auto* durationLabel = card->findChild<QLabel*>(QStringLiteral("taskAudioDuration"));
        QCOMPARE(slider->maximum(), 1);
        QVERIFY(!slider->isEnabled());
        card->findChild<QToolButton*>(QStringLiteral("taskAudioButton"))->click();
        QVERIFY(slider->isEnabled());
        m_player->reportDuration(duration);
        m_player->report(position);
        QCOMPARE(durationLabel->text(), shownDuration);
        QCOMPARE(positionLabel->text(), shownPosition);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->value(), value);
        // The player's own reports never seek.
        QVERIFY(m_player->seeks.isEmpty());
        // Dragging the handle seeks to its whole second; the player's reports do not pull it
        // from under the hand, and the position follows the player.
        const int target = value == 0 ? maximum : 0;
        slider->setSliderDown(true);
        slider->setSliderPosition(target);
        QCOMPARE(m_player->seeks, QList<qint64>{qint64(target) * 1000});
        m_player->report(position);
        QCOMPARE(slider->value(), target);
        slider->setSliderDown(false);
        m_player->report(qint64(target) * 1000);
        QCOMPARE(positionLabel->text(), formatPlayTime(qint64(target) * 1000));
        // While paused the slider still seeks; playing goes on from there.
        card->press();
        QVERIFY(m_player->isPaused());
        QTest::keyClick(slider, target == 0 ? Qt::Key_End : Qt::Key_Home);
        QCOMPARE(m_player->seeks.last(), target == 0 ? qint64(maximum) * 1000 : qint64(0));
        card->press();
        QVERIFY(card->isPlaying());
        QCOMPARE(m_player->played, QStringList{QDir(m_folder->path()).filePath(QStringLiteral("ovoz.m4a"))});
    }

    void anAudioFileThatCannotBeDecodedIsTriedAgain() {
        boost::json::object record{{"startDate", kDetailNow}};
        record["fileDataIdList"] = boost::json::array{
            boost::json::object{{"fileName", "ovoz.aac"}, {"fileData", "@@@"}}};
        TaskDetailDialog* dialog = openDialog(record);
        auto* card = dialog->findChild<AudioFilePlayerWidget*>();
        auto* button = card->findChild<QToolButton*>(QStringLiteral("taskAudioButton"));
        button->click();
        QVERIFY(m_player->played.isEmpty());
        QVERIFY(card->savedPath().isEmpty());
        QVERIFY(QDir(m_folder->path()).isEmpty());
        auto* error = card->findChild<QLabel*>(QStringLiteral("taskAudioError"));
        QVERIFY(error->isVisible());
        QVERIFY(error->text().endsWith(QStringLiteral("the file's data is not Base64")));
        QVERIFY(button->isEnabled());
        // The player's own failure is shown too and the card can be pressed again.
        Q_EMIT m_player->failed(QStringLiteral("no sound device"));
        QVERIFY(error->text().endsWith(QStringLiteral("no sound device")));
        QVERIFY(!card->isPlaying());
    }

    void employeesShowTheirPicturesOrThePersonMark_data() {
        QTest::addColumn<QString>("userList");
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QList<bool>>("pictured");
        QTest::newRow("a picture and none") << QStringLiteral("[{\"photoId\":\"p1\"},{\"photoId\":null},{}]")
                                            << QStringList{QStringLiteral("/api/attachment/download/p1")}
                                            << QList<bool>{true, false, false};
        QTest::newRow("numeric id") << QStringLiteral("[{\"photoId\":7}]")
                                    << QStringList{QStringLiteral("/api/attachment/download/7")} << QList<bool>{true};
        // An id that would reach another path is never requested.
        QTest::newRow("an id with a path in it") << QStringLiteral("[{\"photoId\":\"../user/me\"}]") << QStringList{}
                                                 << QList<bool>{false};
        QTest::newRow("one that cannot be loaded")
            << QStringLiteral("[{\"photoId\":\"gone\"}]")
            << QStringList{QStringLiteral("/api/attachment/download/gone")} << QList<bool>{false};
    }
    void employeesShowTheirPicturesOrThePersonMark() {
        QFETCH(QString, userList);
        QFETCH(QStringList, requested);
        QFETCH(QList<bool>, pictured);
        const QByteArray png = redPicturePng();
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/p1"),
                             FakeResponse::text(200, png, "image/png"));
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/7"),
                             FakeResponse::text(200, png, "image/png"));
        boost::json::object record{{"startDate", kDetailNow}};
        record["taskPriceList"] = boost::json::array{boost::json::object{{"userList", toolkit::json::parse(userList.toUtf8())}}};
        TaskDetailDialog* dialog = openDialog(record);
        const QList<QLabel*> avatars = dialog->findChildren<QLabel*>(QStringLiteral("taskSummaryAvatar"));
        QCOMPARE(avatars.size(), pictured.size());
        // While loading, every avatar keeps its person mark.
        for (QLabel* avatar : avatars)
            QVERIFY(!avatar->pixmap().isNull());
        QTRY_COMPARE(m_fixture->server.requests().size(), requested.size());
        QTest::qWait(50);
        QStringList paths;
        for (const RecordedRequest& request : m_fixture->server.requests())
            paths << request.path;
        QCOMPARE(paths, requested);
        for (qsizetype i = 0; i < avatars.size(); ++i) {
            if (pictured.at(i)) {
                QTRY_COMPARE(avatars.at(i)->pixmap().toImage().pixelColor(24, 24), QColor(Qt::red));
            } else if (!requested.isEmpty() && avatars.size() == 1) {
                // A picture that cannot be loaded leaves the avatar blank.
                QTRY_VERIFY(avatars.at(i)->pixmap().isNull());
            } else {
                QVERIFY(avatars.at(i)->pixmap().toImage().pixelColor(24, 24) != QColor(Qt::red));
            }
        }
    }

private:
    TaskDetailDialog* openDialog(const boost::json::object& record) {
        auto* dialog = new TaskDetailDialog(record, *m_fixture->tr, *m_formats, m_store, m_window.get(), [] { return kDetailNow; });
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return dialog;
    }

    QString bottomNotice() const {
        for (QLabel* label : m_window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(QStringLiteral("Faylni")))
                return label->text();
        }
        return {};
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    AttachmentStore m_store;
    QStringList m_opened;
    FakeAudioPlayer* m_player = nullptr;
};

KAVSAR_TEST_MAIN(TestTaskDetail)
#include "test_task_detail.moc"
