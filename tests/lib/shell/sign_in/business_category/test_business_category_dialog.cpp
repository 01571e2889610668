#include "core/api_client/api_client.h"
#include "shell/sign_in/business_category/business_category_dialog.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::runTask;

namespace {

boost::json::object category(const char* name, const char* thumbnail = nullptr) {
    boost::json::object object{{"id", std::string("id-") + name}, {"name", name}};
    if (thumbnail) {
        object["thumbnailImage"] = thumbnail;
    }
    return object;
}

QStringList namesOf(const QList<boost::json::object>& categories) {
    QStringList names;
    for (const boost::json::object& object : categories) {
        names.append(QString::fromUtf8(object.at("name").as_string().c_str()));
    }
    return names;
}

QList<boost::json::object> categoriesNamed(const QStringList& names) {
    QList<boost::json::object> list;
    for (const QString& name : names) {
        list.append(category(name.toUtf8().constData()));
    }
    return list;
}

QList<QFrame*> categoryRows(QWidget* dialog) {
    QList<QFrame*> rows = dialog->findChildren<QFrame*>(QStringLiteral("categoryRow"));
    std::sort(rows.begin(), rows.end(),
              [](QFrame* a, QFrame* b) { return a->property("index").toInt() < b->property("index").toInt(); });
    return rows;
}

BusinessCategoryDialog* shownCategoryDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<BusinessCategoryDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

class TestBusinessCategoryDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        QVERIFY(m_server.listen());
        ApiClientSettings settings;
        settings.http.baseUrl = m_server.url(QStringLiteral("/api/"));
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), m_server.port()}}, std::chrono::seconds(2));
        m_client.emplace(*m_storage, settings);
        m_server.route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/"), FakeResponse::empty(404));
    }

    void order_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("highlighted close the list, each part in the given order")
            << QStringList{"Ishlab chiqarish sohasi", "Savdo", "Distrebuterlar uchun", "Xizmat"}
            << QStringList{"Savdo", "Xizmat", "Ishlab chiqarish sohasi", "Distrebuterlar uchun"};
        QTest::newRow("only the highlighted, as given")
            << QStringList{"Ishlab chiqarish sohasi", "Distrebuterlar uchun"}
            << QStringList{"Ishlab chiqarish sohasi", "Distrebuterlar uchun"};
        QTest::newRow("names compared whole") << QStringList{"distrebuterlar uchun", "Distrebuterlar uchun ", "A"}
                                              << QStringList{"distrebuterlar uchun", "Distrebuterlar uchun ", "A"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }

    void order() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, shown);
        QCOMPARE(namesOf(orderBusinessCategories(categoriesNamed(given))), shown);
        BusinessCategoryDialog dialog(categoriesNamed(given), *m_client, {});
        QStringList rows;
        for (QFrame* row : categoryRows(&dialog)) {
            rows.append(row->findChild<QLabel*>(QStringLiteral("categoryName"))->text());
            QCOMPARE(row->property("highlighted").toBool(),
                     isHighlightedBusinessCategory(category(rows.last().toUtf8().constData())));
        }
        QCOMPARE(rows, shown);
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")));
    }

    void picturesComeFromTheAttachment() {
        m_server.clearRequests();
        BusinessCategoryDialog dialog({category("A", "t-1"), category("B", ""), category("C")}, *m_client, {});
        dialog.show();
        const QList<QFrame*> rows = categoryRows(&dialog);
        QVERIFY(rows.at(0)->findChild<QWidget*>(QStringLiteral("categoryPicture")));
        QVERIFY(rows.at(1)->findChild<QLabel*>(QStringLiteral("categoryIcon")));
        QVERIFY(rows.at(2)->findChild<QLabel*>(QStringLiteral("categoryIcon")));
        QTRY_COMPARE(m_server.requestCount(), 1);
        QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/attachment/download/t-1"));
        QVERIFY(dialog.maximumWidth() <= 368);
        QVERIFY(dialog.maximumHeight() <= 756);
    }

    void tapReturnsTheCategoryUnchanged() {
        boost::json::object chosen = category("Savdo");
        chosen["extra"] = boost::json::array{1, 2};
        const QList<boost::json::object> given{category("Distrebuterlar uchun"), chosen};
        QTimer::singleShot(50, [] {
            BusinessCategoryDialog* dialog = shownCategoryDialog();
            QVERIFY(dialog);
            QFrame* row = categoryRows(dialog).first();
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, row->height() / 2));
        });
        const std::optional<boost::json::object> result = runTask(showCustomCategoryDialog(given, nullptr, *m_client));
        QVERIFY(result);
        QCOMPARE(*result, chosen);
        QTRY_VERIFY(!shownCategoryDialog());
    }

    void cancelGivesNothing_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("with categories") << 2;
        QTest::newRow("empty list: only the cancel button") << 0;
    }

    void cancelGivesNothing() {
        QFETCH(int, count);
        QList<boost::json::object> given;
        for (int i = 0; i < count; ++i) {
            given.append(category(QByteArray::number(i).constData()));
        }
        QTimer::singleShot(50, [count] {
            BusinessCategoryDialog* dialog = shownCategoryDialog();
            QVERIFY(dialog);
            QCOMPARE(categoryRows(dialog).size(), count);
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"));
            QCOMPARE(cancel->text(), QStringLiteral("Bekor"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        const auto translate = [](const QString& key) {
            return key == QStringLiteral("cancel") ? QStringLiteral("Bekor") : key;
        };
        const std::optional<boost::json::object> result =
            runTask(showCustomCategoryDialog(given, nullptr, *m_client, translate));
        QVERIFY(!result);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    FakeHttpServer m_server;
    std::optional<ApiClient> m_client;
};

KAVSAR_TEST_MAIN(TestBusinessCategoryDialog)
#include "test_business_category_dialog.moc"
