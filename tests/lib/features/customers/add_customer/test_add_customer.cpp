// The customer form against the fake server: what it loads, when it may save, the bodies it
// sends for a new and an edited customer, refusals, groups made in the form, and the phone
// field's countries and mask.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/steps/token_step.h"
#include "core/storage/session_drafts.h"

#include "features/customers/add_customer/bloc/add_customer_bloc.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/add_customer/widgets/phone_text_field.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

boost::json::array groupList() {
    return boost::json::array{
        boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5.0}, {"businessId", "biz1"}},
        boost::json::object{{"id", "g2"}, {"name", "Ulgurji"}, {"percent", 10.0}, {"businessId", "biz1"}}};
}

boost::json::object storedCustomer(const char* groupId) {
    return boost::json::object{{"id", "c7"},
                               {"name", "Ali"},
                               {"phoneNumber", "+998901234567"},
                               {"telegram", "ali_t"},
                               {"customerGroupId", groupId},
                               {"description", "eski mijoz"},
                               {"branches", boost::json::array{"b2", "b9"}},
                               {"debt", 25000.0},
                               {"latitude", 41.3},
                               {"longitude", 69.2},
                               {"address", "Toshkent"},
                               {"birthday", 0},
                               {"contactDate", 0},
                               {"toliqism", ""},
                               {"familya", ""},
                               {"sex", true},
                               {"traderId", "u5"},
                               {"branchNames", boost::json::object{{"b2", "Bozor"}}}};
}

QByteArray keysOf(const boost::json::value& body) {
    QByteArray keys;
    for (const auto& entry : body.as_object())
        keys += QByteArray(entry.key().data(), qsizetype(entry.key().size())) + ',';
    return keys;
}

}  // namespace

class TestAddCustomer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), okObject(groupList()));
    }
    void cleanup() { m_fixture.cleanup(); }

    // The employees a customer may be given to: only a successful envelope with a list is read.
    void tradersOfTheBusiness_data() {
        QTest::addColumn<FakeResponse>("answer");
        // The names read, or none when the load fails.
        QTest::addColumn<std::optional<QStringList>>("names");
        const QByteArray listed = R"({"success":true,"object":[{"id":5,"firstName":"Ali"},7,{"id":"u6"}]})";
        const QByteArray refused = R"({"success":false,"object":[{"id":5,"firstName":"Ali"}]})";
        const QByteArray notAList = R"({"success":true,"object":{"id":5}})";
        QTest::newRow("listed") << FakeResponse::json(200, listed)
                                << std::optional<QStringList>(QStringList{"Ali", "Unknown"});
        QTest::newRow("success false") << FakeResponse::json(200, refused) << std::optional<QStringList>();
        QTest::newRow("object not a list") << FakeResponse::json(200, notAList) << std::optional<QStringList>();
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << std::optional<QStringList>();
    }
    void tradersOfTheBusiness() {
        QFETCH(FakeResponse, answer);
        QFETCH(std::optional<QStringList>, names);
        m_fixture.server().on("GET", QStringLiteral("/api/user/get-by-business/biz1"), answer);
        std::optional<QStringList> read;
        try {
            const QList<TraderChoice> traders = runTask(loadTraders(m_fixture.client()));
            read = QStringList();
            for (const TraderChoice& trader : traders)
                read->append(trader.firstName);
            if (!traders.isEmpty())
                QCOMPARE(traders.first().id, QStringLiteral("5"));
        } catch (const std::exception&) {
        }
        QCOMPARE(read, names);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("GET", QStringLiteral("/api/user/get-by-business/biz1"));
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(sent.first().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void validity_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("branch");
        QTest::addColumn<bool>("valid");
        QTest::newRow("twelve digits") << QStringLiteral("Ali") << QStringLiteral("+998901234567") << true << true;
        QTest::newRow("nine digits") << QStringLiteral("Ali") << QStringLiteral("+998123456") << true << true;
        QTest::newRow("eight digits") << QStringLiteral("Ali") << QStringLiteral("+99890123") << true << false;
        QTest::newRow("fifteen digits") << QStringLiteral("Ali") << QStringLiteral("+123456789012345") << true << true;
        QTest::newRow("sixteen digits") << QStringLiteral("Ali") << QStringLiteral("+1234567890123456") << true
                                        << false;
        QTest::newRow("a space is a name") << QStringLiteral(" ") << QStringLiteral("+998901234567") << true << true;
        QTest::newRow("no name") << QString() << QStringLiteral("+998901234567") << true << false;
        QTest::newRow("no branch") << QStringLiteral("Ali") << QStringLiteral("+998901234567") << false << false;
    }
    void validity() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, branch);
        QFETCH(bool, valid);
        AddCustomerState state;
        state.customerModel.name = name;
        state.customerModel.phoneNumber = phone;
        if (branch)
            state.customerModel.branches = {QStringLiteral("b1")};
        QCOMPARE(state.isValid(), valid);
        state.status = AddCustomerStatus::uploadSuccess;
        QVERIFY(!state.isValid());
    }

    void newCustomerLoadsAndSavesItsBody() {
        m_fixture.server().on("POST", QStringLiteral("/api/customer"), okObject(boost::json::object{{"id", "c1"}}));
        AddCustomerBloc bloc(std::nullopt, m_fixture.customers(), m_fixture.users());
        bloc.add(BranchLoaded{});
        QCOMPARE(bloc.state().status, AddCustomerStatus::loading);
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::success);
        QCOMPARE(bloc.state().branches.size(), 2);
        QCOMPARE(bloc.state().customerGroups.size(), 2);
        QVERIFY(bloc.state().selectedBranches.isEmpty());
        QVERIFY(!bloc.state().isValid());

        bloc.add(CustomerNameChanged{QStringLiteral("Vali")});
        bloc.add(CustomerPhoneNumberChanged{QStringLiteral("+998901112233")});
        bloc.add(CustomerBranchChanged{{customerBranch("b2", "Bozor")}});
        bloc.add(CustomerGroupChanged{AddCustomerGroupModel{std::nullopt, QStringLiteral("Yangi"), 0, QString()}});
        QCOMPARE(bloc.state().customerModel.customerGroupId, QString());
        bloc.add(CustomerGroupChanged{bloc.state().customerGroups.at(1)});
        QVERIFY(bloc.state().isValid());
        bloc.add(SubmitCustomer{41.5, 69.5});
        bloc.add(SubmitCustomer{41.5, 69.5});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::uploadSuccess);
        QVERIFY(!bloc.state().isValid());
        const QList<RecordedRequest> posts = m_fixture.requestsTo("POST", QStringLiteral("/api/customer"));
        QCOMPARE(posts.size(), 1);
        const boost::json::value body = posts.first().json();
        QCOMPARE(keysOf(body),
                 QByteArray("name,phoneNumber,telegram,customerGroupId,description,branches,debt,latitude,"
                            "longitude,address,birthday,contactDate,toliqism,familya,sex,traderId,"
                            "branchNames,"));
        QCOMPARE(
            QString::fromStdString(toolkit::json::toText(body)),
            QStringLiteral("{\"name\":\"Vali\",\"phoneNumber\":\"+998901112233\",\"telegram\":\"\","
                           "\"customerGroupId\":\"g2\",\"description\":\"\",\"branches\":[\"b2\"],\"debt\":0.0,"
                           "\"latitude\":41.5,\"longitude\":69.5,\"address\":\"\",\"birthday\":0,\"contactDate\":0,"
                           "\"toliqism\":\"\",\"familya\":\"\",\"sex\":null,\"traderId\":\"\",\"branchNames\":null}"));
        // The state keeps the record as it was; the point was only sent.
        QCOMPARE(bloc.state().customerModel.latitude, 0.0);
    }

    void editKeepsTheStoredRecordAndAMissingGroup() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/c7"), okObject(storedCustomer("g-gone")));
        m_fixture.server().on("PUT", QStringLiteral("/api/customer/c7"), okObject(true));
        AddCustomerBloc bloc(QStringLiteral("c7"), m_fixture.customers(), m_fixture.users());
        bloc.add(BranchLoaded{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::success);
        QVERIFY(!bloc.state().customerGroup.has_value());
        QCOMPARE(bloc.state().customerModel.name, QStringLiteral("Ali"));
        QCOMPARE(bloc.state().selectedBranches.size(), 1);
        QCOMPARE(bloc.state().selectedBranches.first().id, QStringLiteral("b2"));
        bloc.add(CustomerNameChanged{QStringLiteral("Ali aka")});
        bloc.add(SubmitCustomer{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::uploadSuccess);
        const QList<RecordedRequest> puts = m_fixture.requestsTo("PUT", QStringLiteral("/api/customer/c7"));
        QCOMPARE(puts.size(), 1);
        const boost::json::value sent = puts.first().json();
        const toolkit::json::Reader body(sent);
        QCOMPARE(body.text("name"), QStringLiteral("Ali aka"));
        QCOMPARE(body.text("customerGroupId"), QStringLiteral("g-gone"));
        QCOMPARE(body.text("description"), QStringLiteral("eski mijoz"));
        QCOMPARE(body.decimal("debt"), 25000.0);
        QCOMPARE(body.decimal("latitude"), 41.3);
        QVERIFY(!body.has("id"));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(body.object().at("branches"))),
                 QStringLiteral("[\"b2\",\"b9\"]"));
    }

    void anEditWhoseLoadFailedCannotSave() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/c7"), FakeResponse::json(500, QByteArray("{}")));
        AddCustomerBloc bloc(QStringLiteral("c7"), m_fixture.customers(), m_fixture.users());
        bloc.add(BranchLoaded{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::failure);
        // The status, not the client's own name for it.
        QCOMPARE(bloc.state().errorText, QStringLiteral("Xatolik yuz berdi: 500"));
        bloc.add(CustomerNameChanged{QStringLiteral("Ali")});
        bloc.add(CustomerPhoneNumberChanged{QStringLiteral("+998901234567")});
        bloc.add(CustomerBranchChanged{{customerBranch("b1", "Markaz")}});
        QVERIFY(!bloc.state().isValid());
        bloc.add(SubmitCustomer{});
        QTest::qWait(100);
        QCOMPARE(m_fixture.requestsTo("PUT", QStringLiteral("/api/customer/c7")).size(), 0);
    }

    void aRefusedSaveIsAFailureAndTheFormStaysUsable() {
        m_fixture.server().on("POST", QStringLiteral("/api/customer"), FakeResponse::json(400, QByteArray("{}")));
        AddCustomerBloc bloc(std::nullopt, m_fixture.customers(), m_fixture.users());
        bloc.add(BranchLoaded{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::success);
        bloc.add(CustomerNameChanged{QStringLiteral("Vali")});
        bloc.add(CustomerPhoneNumberChanged{QStringLiteral("+998901112233")});
        bloc.add(CustomerBranchChanged{{customerBranch("b1", "Markaz")}});
        bloc.add(SubmitCustomer{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::failure);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Mijoz saqlanmadi: 400"));
        QVERIFY(bloc.state().isValid());
    }

    void aGroupMadeInTheFormIsListed() {
        bool created = false;
        m_fixture.server().on("POST", QStringLiteral("/api/customerGroup"), [&created](const RecordedRequest&) {
            created = true;
            return okObject(true);
        });
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), [&created](const RecordedRequest&) {
            boost::json::array groups = groupList();
            if (created)
                groups.push_back(boost::json::object{{"id", "g3"}, {"name", "Yangi"}, {"percent", 0}});
            return okObject(groups);
        });
        AddCustomerBloc bloc(std::nullopt, m_fixture.customers(), m_fixture.users());
        bloc.add(BranchLoaded{});
        QTRY_COMPARE(bloc.state().status, AddCustomerStatus::success);
        QVERIFY(!bloc.state().isCustomerGroupValid());
        bloc.add(CustomerGroupNameChanged{QStringLiteral("Yangi")});
        QVERIFY(bloc.state().isCustomerGroupValid());
        bloc.add(CustomerGroupSubmitted{});
        QTRY_COMPARE(bloc.state().customerGroups.size(), 3);
        QCOMPARE(bloc.state().groupStatus, AddCustomerGroupStatus::initial);
        QCOMPARE(bloc.state().uploadCustomerGroup.name, QString());
        QCOMPARE(QString::fromStdString(toolkit::json::toText(
                     m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup")).first().json())),
                 QStringLiteral("{\"id\":null,\"name\":\"Yangi\",\"percent\":0.0,\"businessId\":\"biz1\"}"));
    }

    void storedNumbersOpenUnderTheirCountry_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uzbek") << QStringLiteral("+998901234567") << QStringLiteral("Uzbekistan")
                               << QStringLiteral("+998 (90) 123-45-67");
        QTest::newRow("kazakh") << QStringLiteral("+77011234567") << QStringLiteral("Kazakhstan")
                                << QStringLiteral("+7 (701) 123-45-67");
        QTest::newRow("russian") << QStringLiteral("+79161234567") << QStringLiteral("Russia")
                                 << QStringLiteral("+7 (916) 123-45-67");
        QTest::newRow("kyrgyz") << QStringLiteral("+996555123456") << QStringLiteral("Kyrgyzstan")
                                << QStringLiteral("+996 (555) 123-456");
        QTest::newRow("tajik") << QStringLiteral("+992931234567") << QStringLiteral("Tajikistan")
                               << QStringLiteral("+992 93 123 4567");
        QTest::newRow("unknown code") << QStringLiteral("+44201234567") << QStringLiteral("Uzbekistan") << QString();
        QTest::newRow("no plus") << QStringLiteral("998901234567") << QStringLiteral("Uzbekistan") << QString();
    }
    void storedNumbersOpenUnderTheirCountry() {
        QFETCH(QString, number);
        QFETCH(QString, country);
        QFETCH(QString, shown);
        QStringList sent;
        PhoneTextField field(QStringLiteral("Telefon"), [&sent](const QString& phone) { sent << phone; });
        field.showStoredNumber(number);
        QCOMPARE(field.selectedCountry().name, country);
        QCOMPARE(field.box()->text(), shown);
        QVERIFY(sent.isEmpty());
    }

    void typingTakesOnlyTheDigitsOfTheMask() {
        QStringList sent;
        PhoneTextField field(QStringLiteral("Telefon"), [&sent](const QString& phone) { sent << phone; });
        field.show();
        QTest::keyClicks(field.box(), QStringLiteral("90a12345678"));
        QCOMPARE(field.box()->text(), QStringLiteral("+998 (90) 123-45-67"));
        QCOMPARE(sent.last(), QStringLiteral("+998901234567"));
        QTest::keyClicks(field.box(), QStringLiteral("9"));
        QCOMPARE(sent.last(), QStringLiteral("+998901234567"));
        QTest::keyClick(field.box(), Qt::Key_Backspace);
        QTest::keyClicks(field.box(), QStringLiteral("0"));
        QCOMPARE(sent.last(), QStringLiteral("+998901234560"));
        field.selectCountry(3);
        QCOMPARE(field.box()->text(), QString());
    }

    void theDialogSavesANewCustomer() {
        m_fixture.server().on("POST", QStringLiteral("/api/customer"), okObject(boost::json::object{{"id", "c1"}}));
        bool saved = false;
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            auto dialog = showCustomerDialog(m_fixture.window(), m_fixture.services(), std::nullopt);
            saved = co_await dialog;
            done = true;
        };
        run();
        CustomerDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<CustomerDialog*>()));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveCustomer"));
        QTRY_COMPARE(dialog->bloc().state().status, AddCustomerStatus::success);
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("customerNameField")), QStringLiteral("Nodira"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("phoneField")), QStringLiteral("935556677"));
        auto* branches = dialog->findChild<QListWidget*>(QStringLiteral("customerBranches"));
        QCOMPARE(branches->count(), 2);
        // The dialog is as tall as its fields: no blank band under the last one, nor in the
        // branch list under its two rows.
        QCOMPARE(branches->height(),
                 2 * branches->frameWidth() + branches->sizeHintForRow(0) + branches->sizeHintForRow(1));
        auto* toggle = dialog->findChild<QPushButton*>(QStringLiteral("toggleExtraSection"));
        QWidget* viewport = toggle->parentWidget()->parentWidget();
        const auto below = [viewport, toggle] {
            return viewport->height() - toggle->mapTo(viewport, QPoint(0, toggle->height())).y();
        };
        QTRY_VERIFY(below() >= 0 && below() <= 24);
        branches->item(0)->setCheckState(Qt::Checked);
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(done);
        QVERIFY(saved);
        const boost::json::value sent = m_fixture.requestsTo("POST", QStringLiteral("/api/customer")).first().json();
        const toolkit::json::Reader body(sent);
        QCOMPARE(body.text("name"), QStringLiteral("Nodira"));
        QCOMPARE(body.text("phoneNumber"), QStringLiteral("+998935556677"));
        QCOMPARE(body.decimal("latitude"), 0.0);
    }

    // A new customer being entered when a refused token ends the session comes back, once, in
    // the next new customer form after the same user signs in again (its branch and group
    // chosen again), and never to another user.
    void aTypedCustomerOutlivesARefusedToken() {
        PersistentStorage& preferences = m_fixture.preferences();
        const QString draftKey = QString::fromLatin1(kCustomerDraftKey);
        runTask(preferences.remove(draftKey));
        runTask(m_fixture.storage().setUserId(QStringLiteral("u-1")));
        SessionDrafts drafts(preferences, m_fixture.storage());
        ApiClient& client = m_fixture.client();
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(client.tokenStep().setToken(token));
        QObject::connect(&client.tokenStep(), &TokenStep::tokenRefused, &client, [&drafts] { drafts.keepOpenWork(); });
        CustomerServices services = m_fixture.services();
        services.sessionDrafts = &drafts;
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            auto dialog = showCustomerDialog(m_fixture.window(), services, std::nullopt);
            co_await dialog;
            done = true;
        };
        const auto open = [&] {
            done = false;
            run();
            CustomerDialog* dialog = nullptr;
            (void)QTest::qWaitFor([&] { return (dialog = m_fixture.window()->findChild<CustomerDialog*>()); }, 5000);
            if (dialog)
                (void)QTest::qWaitFor([dialog] { return dialog->bloc().state().status == AddCustomerStatus::success; },
                                      5000);
            return dialog;
        };
        const auto close = [&](CustomerDialog* dialog) {
            dialog->reject();
            QTRY_VERIFY(done);
            QTRY_VERIFY(!m_fixture.window()->findChild<CustomerDialog*>());
        };
        const auto text = [](CustomerDialog* dialog, const char* name) {
            return dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };

        CustomerDialog* dialog = open();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("customerNameField")), QStringLiteral("Nodira"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("phoneField")), QStringLiteral("935556677"));
        dialog->findChild<QListWidget*>(QStringLiteral("customerBranches"))->item(1)->setCheckState(Qt::Checked);
        auto* groups = dialog->findChild<QComboBox*>(QStringLiteral("customerGroupCombo"));
        groups->setCurrentIndex(1);
        Q_EMIT groups->activated(1);
        QTRY_COMPARE(dialog->bloc().state().customerModel.customerGroupId, QStringLiteral("g2"));
        m_fixture.server().on("GET", QStringLiteral("/api/probe"), FakeResponse::json(401, QByteArray("{}")));
        try {
            runTask(client.http().get(QStringLiteral("probe")));
        } catch (const std::exception&) {
            // The refusal itself is the client's to report.
        }
        QTRY_VERIFY(runTask(preferences.read(SessionDrafts::slotKey(QStringLiteral("u-1")))).has_value());
        close(dialog);
        runTask(client.tokenStep().setToken(token));

        // Another user signs in: the customer stays kept for its own user, and the form is empty.
        runTask(m_fixture.storage().setUserId(QStringLiteral("u-2")));
        QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList());
        dialog = open();
        QVERIFY(dialog);
        QCOMPARE(text(dialog, "customerNameField"), QString());
        close(dialog);

        runTask(m_fixture.storage().setUserId(QStringLiteral("u-1")));
        QCOMPARE(runTask(drafts.restoreForSignedInUser()), QStringList({draftKey}));
        dialog = open();
        QVERIFY(dialog);
        QCOMPARE(text(dialog, "customerNameField"), QStringLiteral("Nodira"));
        QCOMPARE(dialog->bloc().state().customerModel.phoneNumber, QStringLiteral("+998935556677"));
        QCOMPARE(dialog->bloc().state().selectedBranches.size(), 1);
        QCOMPARE(dialog->bloc().state().selectedBranches.first().id, QStringLiteral("b2"));
        QCOMPARE(dialog->findChild<QListWidget*>(QStringLiteral("customerBranches"))->item(1)->checkState(),
                 Qt::Checked);
        QVERIFY(dialog->bloc().state().customerGroup);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("customerGroupCombo"))->currentText(),
                 QStringLiteral("Ulgurji"));
        QVERIFY(dialog->bloc().state().isValid());
        QVERIFY(!runTask(preferences.read(draftKey)).has_value());
        close(dialog);

        // Given back once: the next new form is empty.
        dialog = open();
        QVERIFY(dialog);
        QCOMPARE(text(dialog, "customerNameField"), QString());
        close(dialog);
    }

    // A group is made from the customer form in the frame every dialog shares, which closes
    // once the server took it.
    void aGroupIsMadeInTheSharedFrame() {
        m_fixture.server().on("POST", QStringLiteral("/api/customerGroup"), okObject(true));
        auto run = [this]() -> QCoro::Task<void> {
            auto dialog = showCustomerDialog(m_fixture.window(), m_fixture.services(), std::nullopt);
            co_await dialog;
        };
        QCoro::Task<void> running = run();
        CustomerDialog* form = nullptr;
        QTRY_VERIFY((form = m_fixture.window()->findChild<CustomerDialog*>()));
        QTRY_COMPARE(form->bloc().state().status, AddCustomerStatus::success);
        form->findChild<QToolButton*>(QStringLiteral("addGroupButton"))->click();
        AppDialog* group = nullptr;
        QTRY_VERIFY((group = form->findChild<AppDialog*>(QStringLiteral("addGroupDialog"))));
        QCOMPARE(group->title(), m_fixture.services().tr.text(QStringLiteral("add_group")));
        QTest::keyClicks(group->findChild<QLineEdit*>(QStringLiteral("groupNameField")), QStringLiteral("Yangi"));
        auto* add = group->findChild<QPushButton*>(QStringLiteral("addGroupSubmit"));
        QTRY_VERIFY(add->isEnabled());
        add->click();
        QTRY_VERIFY(!form->findChild<AppDialog*>(QStringLiteral("addGroupDialog")));
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup")).size(), 1);
        form->reject();
    }

    // The percent box takes digits only and reads them with the one number reader: digits
    // beyond the range of a double are sent as 0, as the groups page stores an unreadable
    // percent, instead of an infinity no request body can carry.
    void quickGroupPercentIsSentAsRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("sentPercent");
        QTest::newRow("digits") << "12" << QString() << "12.0";
        QTest::newRow("signs, letters and a comma are refused") << "-1,5%" << QString() << "15.0";
        QTest::newRow("digits beyond a double") << QString() << QString(310, u'9') << "0.0";
    }
    void quickGroupPercentIsSentAsRead() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, sentPercent);
        m_fixture.server().on("POST", QStringLiteral("/api/customerGroup"), okObject(true));
        auto run = [this]() -> QCoro::Task<void> {
            auto dialog = showCustomerDialog(m_fixture.window(), m_fixture.services(), std::nullopt);
            co_await dialog;
        };
        QCoro::Task<void> running = run();
        CustomerDialog* form = nullptr;
        QTRY_VERIFY((form = m_fixture.window()->findChild<CustomerDialog*>()));
        QTRY_COMPARE(form->bloc().state().status, AddCustomerStatus::success);
        form->findChild<QToolButton*>(QStringLiteral("addGroupButton"))->click();
        AppDialog* group = nullptr;
        QTRY_VERIFY((group = form->findChild<AppDialog*>(QStringLiteral("addGroupDialog"))));
        QTest::keyClicks(group->findChild<QLineEdit*>(QStringLiteral("groupNameField")), QStringLiteral("Yangi"));
        auto* percent = group->findChild<QLineEdit*>(QStringLiteral("groupPercentField"));
        QTest::keyClicks(percent, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            percent->setFocus();
            QTest::keyClick(percent, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(percent->text(), pasted);
        }
        group->findChild<QPushButton*>(QStringLiteral("addGroupSubmit"))->click();
        QTRY_COMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup")).size(), 1);
        QCOMPARE(
            QString::fromStdString(toolkit::json::toText(
                m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup")).first().json())),
            QStringLiteral("{\"id\":null,\"name\":\"Yangi\",\"percent\":%1,\"businessId\":\"biz1\"}").arg(sentPercent));
        form->reject();
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestAddCustomer)
#include "test_add_customer.moc"
