// The settings pages offscreen against the fake server on 127.0.0.1: the business switches on
// the session's business, the hub's and the general page's layouts by width, the dollar rate
// button and its dialog, the edit days card, the branch dialogs and list, the number format
// card, the language switch re-translating a shown page, the business categories and the
// supplier bot card.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/demo/ui_testing.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/settings/branches/branch_dialogs.h"
#include "features/settings/branches/branch_list_widget.h"
#include "features/settings/branches/branch_service.h"
#include "features/settings/business/business_category_page.h"
#include "features/settings/business/business_switches.h"
#include "features/settings/currency/currency_selector_widget.h"
#include "features/settings/currency/currency_service.h"
#include "features/settings/edit_days/edit_days_card.h"
#include "features/settings/edit_days/edit_days_service.h"
#include "features/settings/general/general_settings_page.h"
#include "features/settings/general/number_format_selector_card.h"
#include "features/settings/hub/settings_page.h"
#include "features/settings/hub/settings_stack.h"
#include "features/settings/supplier_bot/supplier_bot_widget.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/toggle_switch.h"
#include "shell/language/language_selector.h"
#include "toolkit/channels/channel_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace kavsar;
using namespace kavsar::testing;
using kavsar::settings::Branch;
using kavsar::settings::BusinessSwitchCard;

namespace {

class PagesPositionOff : public PositionProvider {
public:
    QCoro::Task<bool> isServiceEnabled() override { co_return false; }
    QCoro::Task<Permission> checkPermission() override { co_return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return std::nullopt; }
};

QString pagesNoticeText(QWidget& inside, const QString& name) {
    const auto* text = inside.window()->findChild<QLabel*>(name + QStringLiteral("Text"));
    return text ? text->text() : QString();
}

QByteArray pagesLine(const RecordedRequest& request) {
    return request.method + ' ' + request.target;
}

}  // namespace

class TestSettingsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
    }
    void init() {
        m_tr->setLanguage(QStringLiteral("uz"));
        runTask(m_formats->setOption(NumberFormatOption::spaceDot2));
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("b-1")));
        ApiClient::preferences()->setValue(QStringLiteral("__user_id__"), QStringLiteral("u-1"));
        std::optional<AccessToken> token;
        token.emplace();
        token->accessToken = QStringLiteral("tok-1");
        token->tokenType = QStringLiteral("bearer");
        runTask(m_client->tokenStep().setToken(token));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 700);
        m_window->show();
    }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top))
                top->deleteLater();
        }
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void switches_data();
    void switches();
    void switchesOfAFailedAnswer_data();
    void switchesOfAFailedAnswer();
    void hubColumns_data();
    void hubColumns();
    void hubCardsOfOtherAreasOpenTheirPages_data();
    void hubCardsOfOtherAreasOpenTheirPages();
    void generalColumns_data();
    void generalColumns();
    void currencyButton();
    void editDaysCard();
    void addBranchDialog();
    void editBranchDialog_data();
    void editBranchDialog();
    void aSavedBranchRefreshesTheList_data();
    void aSavedBranchRefreshesTheList();
    void refusedDeleteStillRefreshes();
    void numberFormatCard();
    void numbersStayWhole_data();
    void numbersStayWhole();
    void languageSwitchRetranslatesShownPage();
    void businessCategories();
    void categoriesOfAFailedAnswerAreNone_data();
    void categoriesOfAFailedAnswerAreNone();
    void aCategoryNotSavedSaysWhy_data();
    void aCategoryNotSavedSaysWhy();
    void supplierBotCard();

private:
    settings::SettingsContext context() {
        return settings::SettingsContext{*m_client,  *m_tr,
                                         *m_formats, *m_storage,
                                         m_channels, m_fixture.server().url(QStringLiteral("/tiles/")),
                                         {},         std::make_shared<PagesPositionOff>()};
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<PersistentStorage> m_storage = std::make_unique<PersistentStorage>(ApiClient::preferences());
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<QWidget> m_window;
};

void TestSettingsPages::switches_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("readPath");
    QTest::addColumn<QByteArray>("readAnswer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("changeStatus");
    QTest::addColumn<QByteArray>("changeLine");  // empty: nothing is sent
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("after");
    using Kind = BusinessSwitchCard::Kind;
    const QByteArray two =
        R"({"object":[{"id":"b-0","hideSell":false,"cheapSellingPrice":false},{"id":"b-1","hideSell":true,"cheapSellingPrice":true}]})";
    QTest::newRow("hide sale of the session's business")
        << int(Kind::hideSell) << QByteArray("/api/business/myAllBusiness") << two << true << 200
        << QByteArray("PUT /api/business/changeHideSell/b-1?checked=false") << "Sotuvni yashirish holati yangilandi!"
        << false;
    QTest::newRow("cheap selling refused")
        << int(Kind::cheapSellingPrice) << QByteArray("/api/business/myAllBusiness") << two << true << 404
        << QByteArray("PUT /api/business/cheapSellingPrice/b-1?checked=false") << "Holatni yangilashda xatolik: 404"
        << true;
    QTest::newRow("no business found") << int(Kind::hideSell) << QByteArray("/api/business/myAllBusiness")
                                       << QByteArray(R"({"object":[]})") << false << 200 << QByteArray()
                                       << "Biznes ID aniqlanmadi!" << false;
    QTest::newRow("snake case hide is not read by the card")
        << int(Kind::hideSell) << QByteArray("/api/business/myAllBusiness")
        << QByteArray(R"({"object":[{"id":"b-1","hide_sell":true}]})") << false << 200
        << QByteArray("PUT /api/business/changeHideSell/b-1?checked=true") << "Sotuvni yashirish holati yangilandi!"
        << true;
    QTest::newRow("sale below zero without the flag")
        << int(Kind::saleMinus) << QByteArray("/api/business/b-1") << QByteArray(R"({"object":{"id":"b-1"}})") << false
        << 200 << QByteArray("PUT /api/business/sale-minus/b-1") << "Status muvaffaqiyatli yangilandi!" << true;
    QTest::newRow("return confirmation refused")
        << int(Kind::returnConfirmation) << QByteArray("/api/business/b-1")
        << QByteArray(R"({"object":{"returnProductByConfirmation":true}})") << true << 404
        << QByteArray("PUT /api/business/return-confirmation/b-1?checked=false") << "Exception: Server xatosi: 404"
        << true;
}

void TestSettingsPages::switches() {
    QFETCH(int, kind);
    QFETCH(QByteArray, readPath);
    QFETCH(QByteArray, readAnswer);
    QFETCH(bool, shown);
    QFETCH(int, changeStatus);
    QFETCH(QByteArray, changeLine);
    QFETCH(QString, notice);
    QFETCH(bool, after);
    m_fixture.server().on("GET", QString::fromUtf8(readPath), FakeResponse::json(200, readAnswer));
    m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/business/"),
                             FakeResponse::json(changeStatus, QByteArray(R"({"success":true})")));
    const auto type = BusinessSwitchCard::Kind(kind);
    const bool byUser =
        type == BusinessSwitchCard::Kind::hideSell || type == BusinessSwitchCard::Kind::cheapSellingPrice;
    auto* card = new BusinessSwitchCard(type, byUser ? QStringLiteral("u-1") : QStringLiteral("b-1"),
                                        QStringLiteral("b-1"), *m_client, *m_tr, m_window.get());
    QSignalSpy loaded(card, &BusinessSwitchCard::loaded);
    card->show();
    QVERIFY(loaded.wait(5000));
    auto* toggle = card->findChild<ToggleSwitch*>(QStringLiteral("switchToggle"));
    QCOMPARE(toggle->isChecked(), shown);
    m_fixture.server().clearRequests();

    QSignalSpy changed(card, &BusinessSwitchCard::changeFinished);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The switch waits for the server.
    QCOMPARE(toggle->isChecked(), shown);
    QVERIFY(changed.count() || changed.wait(5000));
    QCOMPARE(toggle->isChecked(), after);
    QCOMPARE(card->loading(), false);
    QCOMPARE(pagesNoticeText(*card, QStringLiteral("businessSwitchNotice")), notice);
    if (changeLine.isEmpty()) {
        QCOMPARE(m_fixture.server().requestCount(), 0);
        return;
    }
    QCOMPARE(pagesLine(m_fixture.server().lastRequest()), changeLine);
    if (type == BusinessSwitchCard::Kind::saleMinus)
        QCOMPARE(m_fixture.server().lastRequest().body, QByteArray(R"({"saleMinus":true})"));
}

// A refusal's body is no setting however much it reads like one, and a proxy's page sent with
// 200 is neither a setting nor a change.
void TestSettingsPages::switchesOfAFailedAnswer_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<QByteArray>("readBody");
    QTest::addColumn<QByteArray>("readType");
    QTest::addColumn<QByteArray>("changeBody");
    QTest::addColumn<QByteArray>("changeType");
    QTest::addColumn<QString>("notice");
    using Kind = BusinessSwitchCard::Kind;
    const QByteArray json = "application/json";
    const QByteArray html = "text/html";
    const QByteArray page = "<html><body>502 Bad Gateway</body></html>";
    const QByteArray stored = R"({"success":true})";
    const QByteArray confirmation = R"({"object":{"returnProductByConfirmation":true}})";
    QTest::newRow("return confirmation refused with the real answer's body")
        << int(Kind::returnConfirmation) << 403 << confirmation << json << stored << json
        << "Qaytarish tasdiqlash sozlamasi yangilandi";
    QTest::newRow("return confirmation changed by a proxy's page")
        << int(Kind::returnConfirmation) << 200 << QByteArray(R"({"object":{}})") << json << page << html
        << "Exception: Server bilan aloqa yo‘q";
    QTest::newRow("sale below zero read as a proxy's page")
        << int(Kind::saleMinus) << 200 << page << html << stored << json << "Status muvaffaqiyatli yangilandi!";
    QTest::newRow("hide sale changed by a proxy's page")
        << int(Kind::hideSell) << 200 << QByteArray(R"({"object":[{"id":"b-1","hideSell":false}]})") << json << page
        << html << "Xatolik: Server bilan aloqa yo‘q";
}

void TestSettingsPages::switchesOfAFailedAnswer() {
    QFETCH(int, kind);
    QFETCH(int, readStatus);
    QFETCH(QByteArray, readBody);
    QFETCH(QByteArray, readType);
    QFETCH(QByteArray, changeBody);
    QFETCH(QByteArray, changeType);
    QFETCH(QString, notice);
    const auto type = BusinessSwitchCard::Kind(kind);
    const bool byUser = type == BusinessSwitchCard::Kind::hideSell;
    m_fixture.server().on("GET",
                          byUser ? QStringLiteral("/api/business/myAllBusiness") : QStringLiteral("/api/business/b-1"),
                          FakeResponse::text(readStatus, readBody, readType));
    m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/business/"),
                             FakeResponse::text(200, changeBody, changeType));
    auto* card = new BusinessSwitchCard(type, byUser ? QStringLiteral("u-1") : QStringLiteral("b-1"),
                                        QStringLiteral("b-1"), *m_client, *m_tr, m_window.get());
    QSignalSpy loaded(card, &BusinessSwitchCard::loaded);
    card->show();
    QVERIFY(loaded.wait(5000));
    auto* toggle = card->findChild<ToggleSwitch*>(QStringLiteral("switchToggle"));
    QVERIFY(!toggle->isChecked());
    QSignalSpy changed(card, &BusinessSwitchCard::changeFinished);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(changed.count() || changed.wait(5000));
    QCOMPARE(pagesNoticeText(*card, QStringLiteral("businessSwitchNotice")), notice);
    // A change answered by a proxy's page is not taken for one.
    QCOMPARE(toggle->isChecked(), changeType != QByteArray("text/html"));
}

void TestSettingsPages::hubColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("narrow") << 759 << 1;
    QTest::newRow("wide") << 760 << 2;
    QTest::newRow("full window") << 1280 << 2;
}

void TestSettingsPages::hubColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    // No user id stored reads as empty text: the cards still show.
    ApiClient::preferences()->remove(QStringLiteral("__user_id__"));
    m_fixture.server().on("GET", "/api/branch/get-all-by-business-id/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
    auto* hub = new settings::SettingsPage(context(), QStringLiteral("b-1"), m_window.get());
    QSignalSpy loaded(hub, &settings::SettingsPage::settingsLoaded);
    hub->resize(width, 600);
    hub->show();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(hub->userId(), std::optional<QString>(QString()));
    QCOMPARE(hub->columnCount(), columns);
    QVERIFY(hub->findChild<QWidget*>(QStringLiteral("settingsHubCard_8"))->isVisible());
    QVERIFY(!hub->findChild<QWidget*>(QStringLiteral("settingsNoUser"))->isVisible());
    // The cards of a row are alike, as wide as their height asks: 1.8 times with two columns,
    // 1.5 with one.
    const auto* first = hub->findChild<QWidget*>(QStringLiteral("settingsHubCard_1"));
    const auto* second = hub->findChild<QWidget*>(QStringLiteral("settingsHubCard_2"));
    QTRY_COMPARE(first->width(), second->width());
    const double ratio = columns == 2 ? 1.8 : 1.5;
    QVERIFY2(std::abs(first->width() / ratio - first->height()) <= 16 || first->height() == 150,
             qPrintable(QStringLiteral("%1 x %2").arg(first->width()).arg(first->height())));
}

void TestSettingsPages::hubCardsOfOtherAreasOpenTheirPages_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("title");
    QTest::newRow("3") << 3 << "RoleDashboardSettingsPage"
                       << "Role dashboard";
    QTest::newRow("4") << 4 << "MarketReviewsPage"
                       << "Velqora Market kommentlari";
    QTest::newRow("5") << 5 << "MarketSupportInboxPage"
                       << "Velqora Market support";
    QTest::newRow("6") << 6 << "MarketCustomerVerificationsPage"
                       << "Mijozlarni tasdiqlash";
    QTest::newRow("7") << 7 << "WidgetPanelBuilderPage"
                       << "Widgetli panellar";
    QTest::newRow("8") << 8 << "WebsiteBuilderPage"
                       << "Mening saytim";
}

void TestSettingsPages::hubCardsOfOtherAreasOpenTheirPages() {
    QFETCH(int, card);
    QFETCH(QString, pageName);
    QFETCH(QString, title);
    m_fixture.server().on("GET", "/api/branch/get-all-by-business-id/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
    QStringList asked;
    settings::SettingsContext withPages = context();
    withPages.openPage = [&asked](const QString& name, const QString& businessId) {
        asked << name + u'@' + businessId;
        auto page = std::make_unique<QWidget>();
        page->setObjectName(QStringLiteral("openedAreaPage"));
        return page;
    };
    auto* hub = new settings::SettingsPage(withPages, QStringLiteral("b-1"), m_window.get());
    QSignalSpy loaded(hub, &settings::SettingsPage::settingsLoaded);
    hub->resize(1280, 700);
    hub->show();
    QVERIFY(loaded.wait(5000));
    auto* tile = hub->findChild<QWidget*>(QStringLiteral("settingsHubCard_%1").arg(card));
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QCOMPARE(asked, QStringList{pageName + QStringLiteral("@b-1")});
    auto* stack = hub->findChild<settings::SettingsStack*>();
    QCOMPARE(stack->topPage()->objectName(), QStringLiteral("openedAreaPage"));
    QCOMPARE(hub->findChild<QLabel*>(QStringLiteral("settingsPushedTitle"))->text(), m_tr->text(title));
}

void TestSettingsPages::generalColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QStringList>>("columns");
    QTest::newRow("819 units") << 819
                               << QList<QStringList>{{"languagePanel", "numberFormatPanel", "currencyPanel",
                                                      "editDaysPanel", "saleMinusPanel", "cheapSellingPricePanel",
                                                      "hideSellPanel", "returnConfirmationPanel"}};
    QTest::newRow("820 units") << 820
                               << QList<QStringList>{{"languagePanel", "currencyPanel", "saleMinusPanel",
                                                      "hideSellPanel", "returnConfirmationPanel"},
                                                     {"numberFormatPanel", "editDaysPanel", "cheapSellingPricePanel"}};
}

void TestSettingsPages::generalColumns() {
    QFETCH(int, width);
    QFETCH(QList<QStringList>, columns);
    m_fixture.answerAll(200, R"({"success":true,"object":[]})");
    const settings::SettingsContext settingsContext = context();
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    settings::CurrencyService currency(*m_client);
    auto* page = new settings::GeneralSettingsPage(settingsContext, branches, currency, QStringLiteral("b-1"),
                                                   QStringLiteral("u-1"), {}, {}, m_window.get());
    page->resize(width, 700);
    page->show();
    QCOMPARE(page->panelColumns(), columns);
    delete page;
}

void TestSettingsPages::currencyButton() {
    m_fixture.server().on("GET", "/api/currency/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"course":12650}})")));
    m_fixture.server().on("PUT", "/api/currency/b-1", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    settings::CurrencyService currency(*m_client);
    auto* widget =
        new settings::CurrencySelectorWidget(currency, QStringLiteral("b-1"), *m_tr, *m_formats, m_window.get());
    QSignalSpy shown(widget, &settings::CurrencySelectorWidget::rateShown);
    widget->show();
    QVERIFY(shown.wait(5000));
    auto* button = widget->findChild<QPushButton*>(QStringLiteral("currencyButton"));
    QCOMPARE(button->text(), m_tr->text(QStringLiteral("edit_currency")) + QStringLiteral(": 12 650.00 UZS"));

    QTest::mouseClick(button, Qt::LeftButton);
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("currencyDialog"))));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("currencyField"));
    QCOMPARE(field->text(), QStringLiteral("12650.0"));
    m_fixture.server().clearRequests();
    // A rate of 0, or letters, keeps the dialog open and sends nothing.
    for (const char* refused : {"0", "-5", "abc"}) {
        field->setText(QString::fromLatin1(refused));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("currencySave")), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("currencyProblem"))->isVisible());
    }
    QCOMPARE(m_fixture.server().requestCount(), 0);
    // A rate the server refuses keeps the dialog with what was typed, a usable button and why.
    m_fixture.server().on("PUT", "/api/currency/b-1", FakeResponse::json(500, QByteArray(R"({"success":false})")));
    field->setText(QStringLiteral("12 700.5"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("currencySave"));
    QTest::mouseClick(save, Qt::LeftButton);
    QLabel* formError = nullptr;
    QTRY_VERIFY((formError = dialog->findChild<QLabel*>(QStringLiteral("formError"))) && formError->isVisible());
    QCOMPARE(formError->text(), m_tr->text(QStringLiteral("currency_update_failed")));
    QVERIFY(dialog->isVisible());
    QVERIFY(save->isEnabled());
    QCOMPARE(field->text(), QStringLiteral("12 700.5"));
    QCOMPARE(button->text(), m_tr->text(QStringLiteral("edit_currency")) + QStringLiteral(": 12 650.00 UZS"));
    m_fixture.server().on("PUT", "/api/currency/b-1", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(button->text(), m_tr->text(QStringLiteral("edit_currency")) + QStringLiteral(": 12 700.50 UZS"));
    QCOMPARE(m_fixture.server().lastRequest().body, QByteArray(R"({"course":12700.5})"));
    QCOMPARE(pagesNoticeText(*widget, QStringLiteral("currencyNotice")),
             m_tr->text(QStringLiteral("currency_updated")));
    // The rate is written anew in a number format chosen while it is shown.
    runTask(m_formats->setOption(NumberFormatOption::dotComma2));
    QCOMPARE(button->text(), m_tr->text(QStringLiteral("edit_currency")) + QStringLiteral(": 12.700,50 UZS"));
    runTask(m_formats->setOption(NumberFormatOption::space0));
    QCOMPARE(button->text(), m_tr->text(QStringLiteral("edit_currency")) + QStringLiteral(": 12 701 UZS"));
}

void TestSettingsPages::editDaysCard() {
    m_fixture.server().on("GET", "/api/business/b-1/edit-days", FakeResponse::json(200, QByteArray("7")));
    m_fixture.server().on("PUT", "/api/business/b-1/edit-days",
                          FakeResponse::json(200, QByteArray(R"({"success":true})")));
    settings::EditDaysService service(*m_client);
    auto* card = new settings::EditDaysCard(service, *m_tr, m_window.get());
    card->show();
    auto* subtitle = card->findChild<QLabel*>(QStringLiteral("editDaysSubtitle"));
    const QString current = m_tr->text(QStringLiteral("current_day")) + QStringLiteral(": ");
    QTRY_COMPARE(subtitle->text(), current + QStringLiteral("7"));
    const auto save = [card](const QString& typed) {
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("editDaysEdit")), Qt::LeftButton);
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("editDaysDialog"))));
        dialog->findChild<QLineEdit*>(QStringLiteral("editDaysField"))->setText(typed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("editDaysSave")), Qt::LeftButton);
    };
    m_fixture.server().clearRequests();
    save(QStringLiteral("abc"));
    QTest::qWait(50);
    QCOMPARE(m_fixture.server().requestCount(), 0);
    // Days the server refuses keep the form with what was typed, a usable button and why.
    m_fixture.server().on("PUT", "/api/business/b-1/edit-days",
                          FakeResponse::json(500, QByteArray(R"({"success":false})")));
    save(QStringLiteral("10"));
    QPointer<AppDialog> dialog = findShown<AppDialog>(QStringLiteral("editDaysDialog"));
    QVERIFY(dialog);
    QLabel* formError = nullptr;
    QTRY_VERIFY((formError = dialog->findChild<QLabel*>(QStringLiteral("formError"))) && formError->isVisible());
    QCOMPARE(formError->text(), m_tr->text(QStringLiteral("edit_days_error")));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("editDaysField"))->text(), QStringLiteral("10"));
    auto* again = dialog->findChild<QPushButton*>(QStringLiteral("editDaysSave"));
    QVERIFY(again->isEnabled());
    QCOMPARE(subtitle->text(), current + QStringLiteral("7"));
    m_fixture.server().on("PUT", "/api/business/b-1/edit-days",
                          FakeResponse::json(200, QByteArray(R"({"success":true})")));
    m_fixture.server().clearRequests();
    QTest::mouseClick(again, Qt::LeftButton);
    QTRY_COMPARE(subtitle->text(), current + QStringLiteral("10"));
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(m_fixture.server().requestCount(), 1);
    QCOMPARE(m_fixture.server().lastRequest().body, QByteArray("10"));
}

namespace {

// A branch dialog's send that the server always takes.
settings::SendBranch takenBranch() {
    return [](settings::BranchDto) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
}

}  // namespace

void TestSettingsPages::addBranchDialog() {
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    std::optional<settings::BranchDto> result;
    bool finished = false;
    auto asking = settings::BranchDialogHelper::showAddBranchDialog(
        m_window.get(), {branches, *m_formats, m_fixture.server().url(QStringLiteral("/tiles/"))}, takenBranch());
    asking.then([&](std::optional<settings::BranchDto> dto) {
        result = std::move(dto);
        finished = true;
    });
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("addBranchDialog"))));
    auto* add = dialog->findChild<QPushButton*>(QStringLiteral("addBranchAdd"));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // A name of blanks counts.
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("branchNameField")), QStringLiteral("  "));
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY(finished);
    QVERIFY(result);
    QCOMPARE(result->name, QStringLiteral("  "));
    QCOMPARE(result->businessId, QStringLiteral("b-1"));
    QCOMPARE(result->latitude, 41.2995);
    QCOMPARE(result->longitude, 69.2401);
    QVERIFY(!result->activeDiscount && result->showOrder && result->showHold && result->showMixedPayment &&
            result->showFastPayment && result->showCloseCashbox);
}

void TestSettingsPages::editBranchDialog_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("sent");
    QTest::newRow("as stored") << 0 << "15.0"
                               << "" << true << 15.0;
    QTest::newRow("decimal comma") << 1 << "15,0"
                                   << "12,5" << true << 12.5;
    QTest::newRow("letters count as 0") << 0 << "15.0"
                                        << "abc" << true << 0.0;
    QTest::newRow("above 100 refused") << 0 << "15.0"
                                       << "150" << false << 0.0;
    QTest::newRow("below 0 refused") << 0 << "15.0"
                                     << "-1" << false << 0.0;
}

void TestSettingsPages::editBranchDialog() {
    QFETCH(int, option);
    QFETCH(QString, startText);
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(double, sent);
    runTask(m_formats->setOption(NumberFormatOption(option)));
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    const boost::json::value stored = toolkit::json::parse(QByteArray(
        R"({"id":"br-1","name":"Markaz","latitude":40.5,"tradeSetting":{"activeDiscount":false,"maxDiscountPercent":15}})"));
    std::optional<settings::BranchDto> result;
    bool finished = false;
    auto asking = settings::BranchDialogHelper::showEditBranchDialog(
        m_window.get(), Branch::fromJson(stored),
        {branches, *m_formats, m_fixture.server().url(QStringLiteral("/tiles/"))}, takenBranch());
    asking.then([&](std::optional<settings::BranchDto> dto) {
        result = std::move(dto);
        finished = true;
    });
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("editBranchDialog"))));
    auto* discount = dialog->findChild<QLineEdit*>(QStringLiteral("branchMaxDiscount"));
    // Hidden while discounts are off, with the stored share in it.
    QVERIFY(!discount->isVisible());
    QCOMPARE(discount->text(), startText);
    QTest::mouseClick(dialog->findChild<ToggleSwitch*>(QStringLiteral("branchActiveDiscount")), Qt::LeftButton);
    QVERIFY(discount->isVisible());
    if (!typed.isEmpty())
        discount->setText(typed);
    QTest::mouseClick(dialog->findChild<ToggleSwitch*>(QStringLiteral("branchShowHold")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("editBranchSave")), Qt::LeftButton);
    if (!saved) {
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("branchProblem"))->isVisible());
        QVERIFY(!finished);
        dialog->reject();
        QTRY_VERIFY(finished);
        QVERIFY(!result);
        return;
    }
    QTRY_VERIFY(finished);
    QVERIFY(result);
    QCOMPARE(result->maxDiscountPercent, sent);
    QVERIFY(result->activeDiscount);
    QVERIFY(!result->showHold);
    // The stored latitude, and the fixed longitude when neither the branch nor the device has one.
    QCOMPARE(result->latitude, 40.5);
    QCOMPARE(result->longitude, 69.2401);
    QCOMPARE(result->secondPhoneNumber, std::optional<QString>(QString()));
    QVERIFY(!result->logo && !result->branchImage);
}

void TestSettingsPages::aSavedBranchRefreshesTheList_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("save");
    QTest::newRow("added") << false << true;
    QTest::newRow("adding cancelled") << false << false;
    QTest::newRow("edited") << true << true;
    QTest::newRow("editing cancelled") << true << false;
}

// A branch added or edited from the list and taken by the server tells that the action ended
// and refreshes the list once; a dialog closed without saving does neither.
void TestSettingsPages::aSavedBranchRefreshesTheList() {
    QFETCH(bool, edit);
    QFETCH(bool, save);
    m_fixture.server().on("POST", "/api/branch", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    m_fixture.server().on("PUT", "/api/branch/br-1", FakeResponse::json(200, QByteArray(R"({"success":true})")));
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    const boost::json::value stored = toolkit::json::parse(QByteArray(R"({"id":"br-1","name":"Markaz"})"));
    int refreshed = 0;
    auto* list = new settings::BranchListWidget(
        {Branch::fromJson(stored)}, {branches, *m_formats, m_fixture.server().url(QStringLiteral("/tiles/"))},
        [&refreshed]() -> QCoro::Task<void> {
            ++refreshed;
            co_return;
        },
        m_window.get());
    QSignalSpy finished(list, &settings::BranchListWidget::actionFinished);
    list->show();
    if (edit)
        QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("branchEdit")), Qt::LeftButton);
    else
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("branchAdd")), Qt::LeftButton);
    const QString dialogName = edit ? QStringLiteral("editBranchDialog") : QStringLiteral("addBranchDialog");
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(dialogName)));
    if (!save) {
        dialog->reject();
        QTest::qWait(100);
        QCOMPARE(refreshed, 0);
        QCOMPARE(finished.count(), 0);
        return;
    }
    if (!edit)
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("branchNameField")), QStringLiteral("Yangi"));
    QTest::mouseClick(
        dialog->findChild<QPushButton*>(edit ? QStringLiteral("editBranchSave") : QStringLiteral("addBranchAdd")),
        Qt::LeftButton);
    QTRY_COMPARE(refreshed, 1);
    QCOMPARE(finished.count(), 1);
    const QByteArray sent = edit ? QByteArray("PUT /api/branch/br-1") : QByteArray("POST /api/branch");
    const QList<RecordedRequest> requests = m_fixture.server().requests();
    QVERIFY(std::any_of(requests.begin(), requests.end(),
                        [&sent](const RecordedRequest& request) { return pagesLine(request) == sent; }));
}

void TestSettingsPages::refusedDeleteStillRefreshes() {
    m_fixture.server().on("DELETE", "/api/branch/br-1", FakeResponse::json(404, QByteArray("{}")));
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    const boost::json::value stored = toolkit::json::parse(QByteArray(R"({"id":"br-1","name":"Markaz"})"));
    int refreshed = 0;
    auto* list = new settings::BranchListWidget(
        {Branch::fromJson(stored)}, {branches, *m_formats, m_fixture.server().url(QStringLiteral("/tiles/"))},
        [&refreshed]() -> QCoro::Task<void> {
            ++refreshed;
            co_return;
        },
        m_window.get());
    list->show();
    QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("branchDelete")), Qt::LeftButton);
    AppDialog* confirm = nullptr;
    QTRY_VERIFY((confirm = findShown<AppDialog>(QStringLiteral("deleteBranchDialog"))));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
    QTRY_COMPARE(refreshed, 1);
    QCOMPARE(pagesLine(m_fixture.server().lastRequest()), QByteArray("DELETE /api/branch/br-1"));
    QCOMPARE(pagesNoticeText(*list, QStringLiteral("branchNotice")),
             m_tr->text(QStringLiteral("Failed to delete branch. Please try again later.")));
}

void TestSettingsPages::numberFormatCard() {
    auto* card = new settings::NumberFormatSelectorCard(*m_formats, *m_tr, m_window.get());
    card->show();
    const AppNumberFormatter& held = m_formats->formatter();
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("numberFormatPreview_1"))->text(),
             QStringLiteral("1.000.000,00   •   95.000,00   •   1.500,00   •   500,00"));
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("numberFormatPreview_3"))->text(),
             QStringLiteral("1 000 000   •   95 000   •   1 500   •   500"));
    QSignalSpy changed(m_formats.get(), &NumberFormatStore::changed);
    QTest::mouseClick(card->findChild<QRadioButton*>(QStringLiteral("numberFormatOption_1")), Qt::LeftButton);
    QVERIFY(changed.count() || changed.wait(2000));
    // An amount already shown with the store's formatter writes in the new format.
    QCOMPARE(held.format(95000.5), QStringLiteral("95.000,50"));
    QCOMPARE(ApiClient::preferences()->value(QStringLiteral("number_format_option")).toString(), QStringLiteral("1"));
    QVERIFY(card->findChild<QRadioButton*>(QStringLiteral("numberFormatOption_1"))->isChecked());
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("numberFormatCurrent"))->text(),
             m_tr->text(QStringLiteral("Joriy: ")) + QStringLiteral("1.000.000,00"));
    QCOMPARE(pagesNoticeText(*card, QStringLiteral("numberFormatNotice")),
             m_tr->text(QStringLiteral("Raqam formati saqlandi")));
    const QString hint = card->findChild<QLabel*>(QStringLiteral("numberFormatHint"))->text();
    QVERIFY(hint.contains(QStringLiteral("1\u00A0000\u00A0000 → 95\u00A0000")));
}

void TestSettingsPages::numbersStayWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");
    QTest::newRow("grouped numbers") << "Namuna: 1 000 000 → 95 000"
                                     << "Namuna: 1\u00A0000\u00A0000 → 95\u00A0000";
    QTest::newRow("words and a lone number") << "Har 2 kunda"
                                             << "Har 2 kunda";
    QTest::newRow("nothing") << ""
                             << "";
}

void TestSettingsPages::numbersStayWhole() {
    QFETCH(QString, text);
    QFETCH(QString, whole);
    QCOMPARE(settings::keepNumbersWhole(text), whole);
}

void TestSettingsPages::languageSwitchRetranslatesShownPage() {
    m_fixture.answerAll(200, R"({"success":true,"object":[]})");
    const settings::SettingsContext settingsContext = context();
    settings::BranchService branches(*m_client, *m_tr, std::make_shared<PagesPositionOff>());
    settings::CurrencyService currency(*m_client);
    auto* page = new settings::GeneralSettingsPage(settingsContext, branches, currency, QStringLiteral("b-1"),
                                                   QStringLiteral("u-1"), {}, {}, m_window.get());
    page->resize(900, 700);
    page->show();
    const auto titles = [page] {
        QStringList shown;
        for (const char* panel : {"languagePanel", "currencyPanel", "branchesPanel"})
            shown << page->findChild<QWidget*>(QString::fromLatin1(panel))->findChildren<QLabel*>().at(1)->text();
        return shown;
    };
    QCOMPARE(titles(), (QStringList{"Ilova tili", "Valyuta kursi", "Filiallar"}));
    auto* selector = page->findChild<LanguageSelector*>();
    QTest::mouseClick(selector->findChild<QPushButton*>(QStringLiteral("languageCurrent")), Qt::LeftButton);
    QPushButton* english = nullptr;
    QTRY_VERIFY((english = selector->findChild<QPushButton*>(QStringLiteral("languageChoice_en"))));
    QTest::mouseClick(english, Qt::LeftButton);
    QCOMPARE(titles(), (QStringList{"App language", "Exchange rate", "Branches"}));
    QCOMPARE(ApiClient::preferences()->value(QStringLiteral("locale")).toString(), QStringLiteral("en"));
    const auto* hideSell = page->findChild<QWidget*>(QStringLiteral("hideSellSwitch"));
    QCOMPARE(hideSell->findChild<QLabel*>(QStringLiteral("switchTitle"))->text(), QStringLiteral("Hide the sale"));
    delete page;
}

void TestSettingsPages::businessCategories() {
    m_fixture.server().on("GET", "/api/business-category",
                          FakeResponse::json(200, QByteArray(R"([{"id":"c-1","name":"Savdo","description":"Do'konlar",)"
                                                             R"("bannerImage":"ban-1","thumbnailImage":"th-1"},)"
                                                             R"({"id":"c-2","name":"Xizmat"}])")));
    m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/"),
                             FakeResponse::text(404, "none"));
    m_fixture.server().on("PUT", "/api/business-category/c-1",
                          FakeResponse::json(400, QByteArray(R"({"message":"Nom band"})")));
    auto* page = new settings::BusinessCategoryPage(*m_client, *m_tr, m_window.get());
    QSignalSpy shown(page, &settings::BusinessCategoryPage::categoriesShown);
    page->show();
    QVERIFY(shown.wait(5000));
    QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("categoryRow")).size(), qsizetype(2));
    // Only the first has a thumbnail.
    QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("categoryThumbnail")).size(), qsizetype(1));

    QTest::mouseClick(page->findChildren<QToolButton*>(QStringLiteral("categoryEdit")).first(), Qt::LeftButton);
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("categoryDialog"))));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField"));
    QCOMPARE(name->text(), QStringLiteral("Savdo"));
    name->clear();
    m_fixture.server().clearRequests();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("categorySave")), Qt::LeftButton);
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("categoryNameRequired"))->isVisible());
    QCOMPARE(m_fixture.server().requestCount(), 0);
    name->setText(QStringLiteral("Savdo va xizmat"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("categorySave")), Qt::LeftButton);
    QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("categoryProblem"))->isVisible());
    // The stored pictures travel unchanged; a refusal keeps the dialog open with what was typed.
    const QList<RecordedRequest> sent = m_fixture.server().requests();
    const auto put = std::find_if(sent.begin(), sent.end(), [](const RecordedRequest& r) { return r.method == "PUT"; });
    QVERIFY(put != sent.end());
    QCOMPARE(put->body, QByteArray(R"({"name":"Savdo va xizmat","description":"Do'konlar","bannerImageId":"ban-1",)"
                                   R"("thumbnailImageId":"th-1"})"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Savdo va xizmat"));
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("categorySave"))->isEnabled());
    dialog->reject();
}

namespace {

const QByteArray kCategoriesAnswer = R"([{"id":"c-1","name":"Savdo","description":"Do'konlar"}])";
const QByteArray kProxyPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";
const QByteArray kStackTrace =
    R"({"status":500,"error":"Internal Server Error",)"
    R"j("trace":"java.lang.IllegalStateException\n\tat uz.Category.save(Category.java:9)"})j";

}  // namespace

// A refusal or a fault may carry a body that reads like the list: it is none.
void TestSettingsPages::categoriesOfAFailedAnswerAreNone_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    const QByteArray json = "application/json";
    QTest::newRow("403 with the real answer's body") << 403 << kCategoriesAnswer << json;
    QTest::newRow("404 with the real answer's body") << 404 << kCategoriesAnswer << json;
    QTest::newRow("500 with the real answer's body") << 500 << kCategoriesAnswer << json;
    QTest::newRow("a proxy's page with 200") << 200 << kProxyPage << QByteArray("text/html");
    QTest::newRow("a stack trace") << 400 << kStackTrace << json;
}

void TestSettingsPages::categoriesOfAFailedAnswerAreNone() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    m_fixture.server().on("GET", "/api/business-category", FakeResponse::text(status, body, contentType));
    auto* page = new settings::BusinessCategoryPage(*m_client, *m_tr, m_window.get());
    QSignalSpy shown(page, &settings::BusinessCategoryPage::categoriesShown);
    page->show();
    QVERIFY(m_fixture.server().waitForRequests(1));
    QTest::qWait(200);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(page->categoryCount(), qsizetype(0));
    QVERIFY(page->findChildren<QWidget*>(QStringLiteral("categoryRow")).isEmpty());
}

// The dialog stays with what was typed and says why in the server's words, the status or a
// plain word in the user's language; never with the body or the client's own names.
void TestSettingsPages::aCategoryNotSavedSaysWhy_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("shown");
    const QByteArray json = "application/json";
    QTest::newRow("the server's words") << "uz" << 400 << QByteArray(R"({"message":"Nom band"})") << json
                                        << "Saqlab bo'lmadi: Nom band";
    QTest::newRow("403 with the real answer's body")
        << "en" << 403 << kCategoriesAnswer << json << "Could not save: 403";
    QTest::newRow("a stack trace") << "ru" << 500 << kStackTrace << json << "Не удалось сохранить: 500";
    QTest::newRow("a proxy's page with 200 stored nothing")
        << "en" << 200 << kProxyPage << QByteArray("text/html") << "Could not save: No connection to the server";
    QTest::newRow("a dropped connection")
        << "uz" << -1 << QByteArray() << QByteArray() << "Saqlab bo'lmadi: Server bilan aloqa yo‘q";
}

void TestSettingsPages::aCategoryNotSavedSaysWhy() {
    QFETCH(QString, language);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, shown);
    QVERIFY(m_tr->setLanguage(language));
    m_fixture.server().on("GET", "/api/business-category", FakeResponse::json(200, kCategoriesAnswer));
    m_fixture.server().on("POST", "/api/business-category",
                          status < 0 ? FakeResponse::drop() : FakeResponse::text(status, body, contentType));
    auto* page = new settings::BusinessCategoryPage(*m_client, *m_tr, m_window.get());
    QSignalSpy loaded(page, &settings::BusinessCategoryPage::categoriesShown);
    page->show();
    QVERIFY(loaded.wait(5000));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("categoryAdd")), Qt::LeftButton);
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = findShown<AppDialog>(QStringLiteral("categoryDialog"))));
    dialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField"))->setText(QStringLiteral("Go'zallik"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("categorySave")), Qt::LeftButton);
    auto* problem = dialog->findChild<QLabel*>(QStringLiteral("categoryProblem"));
    QTRY_VERIFY(problem->isVisible());
    QCOMPARE(problem->text(), shown);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField"))->text(), QStringLiteral("Go'zallik"));
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("categorySave"))->isEnabled());
    dialog->reject();
}

void TestSettingsPages::supplierBotCard() {
    m_fixture.server().on("GET", "/api/supplier-bot-config/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":true,"object":"123:AB"})")));
    m_fixture.server().on("POST", "/api/supplier-bot-config/b-1",
                          FakeResponse::json(200, QByteArray(R"({"success":false})")));
    auto* card = new settings::SupplierBotWidget(QStringLiteral("b-1"), *m_client, *m_tr, m_window.get());
    QSignalSpy loaded(card, &settings::SupplierBotWidget::tokenLoaded);
    card->show();
    QVERIFY(loaded.wait(5000));
    auto* field = card->findChild<QLineEdit*>(QStringLiteral("supplierBotToken"));
    QCOMPARE(field->text(), QStringLiteral("123:AB"));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    field->setText(QStringLiteral("  987:ZX  "));
    auto* save = card->findChild<QPushButton*>(QStringLiteral("supplierBotSave"));
    QSignalSpy finished(card, &settings::SupplierBotWidget::saveFinished);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!save->isEnabled());
    QVERIFY(finished.wait(5000));
    QVERIFY(save->isEnabled());
    QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("botToken")), QStringLiteral("987:ZX"));
    QCOMPARE(pagesNoticeText(*card, QStringLiteral("supplierBotNotice")),
             m_tr->text(QStringLiteral("Xatolik yuz berdi!")));
    QCOMPARE(field->text(), QStringLiteral("  987:ZX  "));
}

KAVSAR_TEST_MAIN(TestSettingsPages)
#include "test_settings_pages.moc"
