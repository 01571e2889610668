#include "core/api_client/token_storage/custom_token_storage.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/storage_exception.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

BranchModel branch(const QString& id, const QString& name) {
    BranchModel b;
    b.id = id;
    b.name = name;
    b.phoneNumber = QStringLiteral("+998 90 123 45 67");
    b.tradeSetting = TradeSettingModel{};
    return b;
}

}  // namespace

class TestSessionStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.emplace().isValid());
        m_store = PersistentStorage::openPreferencesStore(m_dir->filePath(QStringLiteral("preferences.ini")));
    }

    void cleanup() {
        m_store.reset();
        m_dir.reset();
    }

    // --- PersistentStorage ---

    void storesTextExactly_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("json list") << R"(["TRADER","AGENT"])";
        QTest::newRow("json object with commas") << R"({"a":"x, y","b":[1,2]})";
        QTest::newRow("at sign first") << "@Variant(junk)";
        QTest::newRow("uzbek text") << QString::fromUtf8("Oʻzbekiston, Toshkent; \"bosh\" filial");
        QTest::newRow("line breaks") << "a\nb\\n";
    }

    void storesTextExactly() {
        QFETCH(QString, value);
        const PersistentStorage storage(m_store);
        QCOMPARE(runTask(storage.read(QStringLiteral("k"))), std::nullopt);
        runTask(storage.write(QStringLiteral("k"), value));
        QCOMPARE(runTask(storage.read(QStringLiteral("k"))), std::optional<QString>(value));

        // A second storage over a freshly opened store sees the same value: it is on disk.
        const PersistentStorage reopened(PersistentStorage::openPreferencesStore(m_store->fileName()));
        QCOMPARE(runTask(reopened.read(QStringLiteral("k"))), std::optional<QString>(value));

        runTask(storage.remove(QStringLiteral("k")));
        QCOMPARE(runTask(storage.read(QStringLiteral("k"))), std::nullopt);
    }

    void writingTheStoredValueAgainLeavesTheFileAlone() {
        const PersistentStorage storage(m_store);
        runTask(storage.write(QStringLiteral("k"), QStringLiteral("v")));
        const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-2);
        {
            QFile file(m_store->fileName());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        const PersistentStorage reopened(PersistentStorage::openPreferencesStore(m_store->fileName()));
        runTask(reopened.write(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(QFileInfo(m_store->fileName()).lastModified().toUTC(), past);

        runTask(reopened.write(QStringLiteral("k"), QStringLiteral("w")));
        QVERIFY(QFileInfo(m_store->fileName()).lastModified().toUTC() > past);
        const PersistentStorage third(PersistentStorage::openPreferencesStore(m_store->fileName()));
        QCOMPARE(runTask(third.read(QStringLiteral("k"))), std::optional<QString>(QStringLiteral("w")));
    }

    void valueOfAnotherKindIsAStorageFailure() {
        m_store->setValue(QStringLiteral("k"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        const PersistentStorage storage(m_store);
        QVERIFY_THROWS_EXCEPTION(StorageException, runTask(storage.read(QStringLiteral("k"))));
    }

    void unwritableStoreIsAStorageFailure() {
        // The store's file name is a folder: nothing can be written there.
        const PersistentStorage storage(PersistentStorage::openPreferencesStore(m_dir->path()));
        QVERIFY_THROWS_EXCEPTION(StorageException, runTask(storage.write(QStringLiteral("k"), QStringLiteral("v"))));
    }

    // --- UserStorage ---

    void beforeFirstSignInEverythingIsEmpty() {
        const UserStorage storage{PersistentStorage(m_store)};
        QCOMPARE(runTask(storage.fetchBusinessID()), QString());
        QCOMPARE(runTask(storage.fetchUserId()), QString());
        QCOMPARE(runTask(storage.getCurrentUser()), std::nullopt);
        QCOMPARE(runTask(storage.fetchPermissions()), QStringList());
        QCOMPARE(runTask(storage.fetchCoreRoles()), QStringList());
        QCOMPARE(runTask(storage.fetchBranches()), QList<BranchModel>());
    }

    void sessionRoundTripAndClear() {
        const UserStorage storage{PersistentStorage(m_store)};
        UserModel user;
        user.id = QStringLiteral("u-1");
        user.username = QStringLiteral("ali");
        user.password = QStringLiteral("server-hash");
        user.role.permissions = {QStringLiteral("VIEW_TRADE")};
        user.branches = {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))};
        const QList<BranchModel> branches{branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                                          branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))};

        runTask(storage.setBusinessId(QStringLiteral("biz-7")));
        runTask(storage.setUserId(QStringLiteral("u-1")));
        runTask(storage.setUser(user));
        runTask(storage.setPermissions({QStringLiteral("TRADER"), QStringLiteral("VIEW_TRADE")}));
        runTask(storage.setBranches(branches));

        QCOMPARE(runTask(storage.fetchBusinessID()), QStringLiteral("biz-7"));
        QCOMPARE(runTask(storage.fetchUserId()), QStringLiteral("u-1"));
        UserModel expected = user;
        expected.password.clear();
        QCOMPARE(runTask(storage.getCurrentUser()), std::optional<UserModel>(expected));
        QVERIFY(!m_store->value(QLatin1String(UserStorage::kUserData)).toString().contains(u"server-hash"));
        QCOMPARE(runTask(storage.fetchPermissions()),
                 (QStringList{QStringLiteral("TRADER"), QStringLiteral("VIEW_TRADE")}));
        QCOMPARE(runTask(storage.fetchBranches()), branches);

        runTask(storage.clearOnLogout());
        QCOMPARE(m_store->value(QLatin1String(UserStorage::kPermissions)), QVariant(QStringLiteral("[]")));
        QCOMPARE(m_store->value(QLatin1String(UserStorage::kBranches)), QVariant(QStringLiteral("[]")));
        QCOMPARE(m_store->value(QLatin1String(UserStorage::kUserId)), QVariant(QString()));
        QCOMPARE(m_store->value(QLatin1String(UserStorage::kBusinessId)), QVariant(QString()));
        QCOMPARE(m_store->value(QLatin1String(UserStorage::kUserData)), QVariant(QString()));
        QCOMPARE(runTask(storage.fetchBusinessID()), QString());
        QCOMPARE(runTask(storage.getCurrentUser()), std::nullopt);
        QCOMPARE(runTask(storage.fetchPermissions()), QStringList());
        QCOMPARE(runTask(storage.fetchCoreRoles()), QStringList());
        QCOMPARE(runTask(storage.fetchBranches()), QList<BranchModel>());
    }

    void coreRoles_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("repeats dropped, order kept")
            << R"(["TRADER","VIEW_TRADE","TRADER","AGENT"])" << QStringList{"TRADER", "AGENT"};
        QTest::newRow("case-sensitive") << R"(["trader"])" << QStringList{};
        QTest::newRow("all five") << R"(["RORAVUZU","ISHLAB_CHIQARUVVCHI","TRADER","AGENT","DELIVERY"])"
                                  << QStringList{"RORAVUZU", "ISHLAB_CHIQARUVVCHI", "TRADER", "AGENT", "DELIVERY"};
        QTest::newRow("non-text entries skipped") << R"([1,null,"DELIVERY",{"a":1}])" << QStringList{"DELIVERY"};
        QTest::newRow("not a list") << R"({"TRADER":true})" << QStringList{};
        QTest::newRow("not JSON") << "TRADER," << QStringList{};
    }

    void coreRoles() {
        QFETCH(QString, stored);
        QFETCH(QStringList, roles);
        m_store->setValue(QLatin1String(UserStorage::kPermissions), stored);
        const UserStorage storage{PersistentStorage(m_store)};
        QCOMPARE(runTask(storage.fetchCoreRoles()), roles);
    }

    void permissionsTakeEachElementsText() {
        m_store->setValue(QLatin1String(UserStorage::kPermissions), QStringLiteral(R"(["A",12,true])"));
        const UserStorage storage{PersistentStorage(m_store)};
        QCOMPARE(runTask(storage.fetchPermissions()), (QStringList{"A", "12", "true"}));
        m_store->setValue(QLatin1String(UserStorage::kPermissions), QStringLiteral(R"({"A":1})"));
        QCOMPARE(runTask(storage.fetchPermissions()), QStringList());
    }

    void undecodableValuesReadAsEmpty_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("user not JSON") << UserStorage::kUserData << "{broken";
        QTest::newRow("user of another shape") << UserStorage::kUserData << R"({"id":5})";
        QTest::newRow("user a list") << UserStorage::kUserData << "[]";
        QTest::newRow("permissions not JSON") << UserStorage::kPermissions << "[\"TRADER\"";
        QTest::newRow("branches not JSON") << UserStorage::kBranches << "nope";
        QTest::newRow("branches not a list") << UserStorage::kBranches << R"({"id":"b"})";
        QTest::newRow("branch of another shape") << UserStorage::kBranches << R"([{"id":"b","name":7}])";
        QTest::newRow("branch null element") << UserStorage::kBranches << "[null]";
    }

    void undecodableValuesReadAsEmpty() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        m_store->setValue(key, stored);
        const UserStorage storage{PersistentStorage(m_store)};
        QCOMPARE(runTask(storage.getCurrentUser()), std::nullopt);
        QCOMPARE(runTask(storage.fetchPermissions()), QStringList());
        QCOMPARE(runTask(storage.fetchBranches()), QList<BranchModel>());
        // Nothing is repaired behind the user's back.
        QCOMPARE(m_store->value(key), QVariant(stored));
    }

    void storeFailurePassesThroughTheSessionStore() {
        m_store->setValue(QLatin1String(UserStorage::kUserId), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        const UserStorage storage{PersistentStorage(m_store)};
        QVERIFY_THROWS_EXCEPTION(StorageException, runTask(storage.fetchUserId()));
    }

    // --- CustomTokenStorage ---

    void tokenRoundTrip() {
        const CustomTokenStorage tokens(PersistentStorage(m_store), protector());
        QCOMPARE(runTask(tokens.read()), std::nullopt);
        AccessToken token;
        token.accessToken = QStringLiteral("eyJ.secret.token");
        token.tokenType = QStringLiteral("bearer");
        runTask(tokens.write(token));

        const QString stored = m_store->value(QLatin1String(CustomTokenStorage::kKey)).toString();
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(u"eyJ"));
        QVERIFY(!stored.contains(u"access_token"));
        // The JSON form under the protection, keys in order, nulls for what sign-in leaves out.
        QCOMPARE(protector().unprotectText(stored),
                 QStringLiteral(R"({"access_token":"eyJ.secret.token","refresh_token":null,"token_type":"bearer",)"
                                R"("expires_in":null,"scope":null})"));

        const std::optional<AccessToken> read = runTask(tokens.read());
        QVERIFY(read);
        QCOMPARE(read->accessToken, token.accessToken);
        QCOMPARE(read->tokenType, QStringLiteral("bearer"));
        QCOMPARE(read->refreshToken, std::optional<QString>(QString()));
        QCOMPARE(read->expiresIn, std::optional<qint64>(0));
        QCOMPARE(read->scope, std::optional<QString>(QString()));

        runTask(tokens.remove());
        QCOMPARE(runTask(tokens.read()), std::nullopt);
        QVERIFY(!m_store->contains(QLatin1String(CustomTokenStorage::kKey)));
    }

    void unreadableTokenIsNoTokenAndIsDeleted_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not protected") << R"({"access_token":"plain"})";
        QTest::newRow("not base64") << "***";
        QTest::newRow("protected, not JSON") << protector().protectText(QStringLiteral("eyJ"));
        QTest::newRow("protected, no access_token")
            << protector().protectText(QStringLiteral(R"({"token_type":"bearer"})"));
        QTest::newRow("protected, access_token a number")
            << protector().protectText(QStringLiteral(R"({"access_token":5})"));
        QTest::newRow("protected with another key")
            << toolkit::protect::DataProtector(m_keyDir.filePath(QStringLiteral("other.key")))
                   .protectText(QStringLiteral(R"({"access_token":"x"})"));
    }

    void unreadableTokenIsNoTokenAndIsDeleted() {
        QFETCH(QString, stored);
        m_store->setValue(QLatin1String(CustomTokenStorage::kKey), stored);
        const CustomTokenStorage tokens(PersistentStorage(m_store), protector());
        QCOMPARE(runTask(tokens.read()), std::nullopt);
        QVERIFY(!m_store->contains(QLatin1String(CustomTokenStorage::kKey)));
    }

private:
    toolkit::protect::DataProtector protector() const {
        return toolkit::protect::DataProtector(m_keyDir.filePath(QStringLiteral("protect.key")));
    }

    QTemporaryDir m_keyDir;
    std::optional<QTemporaryDir> m_dir;
    std::shared_ptr<QSettings> m_store;
};

KAVSAR_TEST_GUILESS_MAIN(TestSessionStorage)
#include "test_session_storage.moc"
