// The program against the demo server, driven through its real pages offscreen: the seller
// checks in late at the counter (the demo's clock stands at 10:20, the first branch's sellers
// are late after ten minutes); the owner opens the staff month from the management menu and
// sees that day amber with its lateness in the day detail, opens the seller's calendar from
// the staff list, the ranking, the lateness rules (adds one) and the check-in QR codes.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "support/position/fixed_position_provider.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/attendance/calendar/attendance_calendar.h"
#include "features/attendance/calendar/attendance_detail_dialog.h"
#include "features/attendance/card/user_attendance_card.h"
#include "features/attendance/lateness/hr_lateness_settings_page.h"
#include "features/attendance/month/attendance_page.h"
#include "features/attendance/qr/qr_screen.h"
#include "features/attendance/ranking/attendance_ranking_page.h"
#include "features/attendance/widgets/day_views.h"
#include "features/seller_dashboard/service/check_in_procedure.h"
#include "features/seller_dashboard/view/trader_dashboard_page.h"
#include "features/staff/home/hr_manager_home.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/management/view/menu_category_card.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "toolkit/router/router.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

class TypedCodeScanner : public seller_dashboard::AttendanceQrScanner {
public:
    explicit TypedCodeScanner(QString code) : m_code(std::move(code)) {}
    QCoro::Task<QString> scan(QWidget*) override { co_return QString(m_code); }

private:
    QString m_code;
};

// The seller's answers: the reason of the late arrival, and every dialog closed at once.
class LateSellerPrompts : public seller_dashboard::CheckInPrompts {
public:
    QStringList notices;
    void showNoticeBar(QWidget*, const QString& message) override { notices << message; }
    QCoro::Task<void> showOutOfRange(QWidget*) override { co_return; }
    QCoro::Task<std::optional<QString>> askReason(QWidget*, seller_dashboard::AttendanceReason, QDateTime) override {
        co_return QStringLiteral("Tirbandlik");
    }
    QCoro::Task<void> showSuccess(QWidget*, bool) override { co_return; }
};

QWidget* attendanceMenuRow(const QWidget& root, const QString& rowName, const QString& title) {
    for (QWidget* row : root.findChildren<QWidget*>(rowName)) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("rowTitle"));
        if (row->isVisible() && label && label->text() == title)
            return row;
    }
    return nullptr;
}

SubMenuPanel* attendanceOpenPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<SubMenuPanel*>(widget); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

template <typename T>
T* attendanceShown(QWidget& root) {
    for (T* page : root.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

}  // namespace

class TestDemoAttendanceEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        m_lateMorning = QDateTime(QDate::currentDate(), QTime(10, 20));
        m_program.server().setAttendanceClock([this] { return m_lateMorning; });
        m_program.server().startDayAway(QStringLiteral("trader"));
    }

    void sellerChecksInLateAndTheOwnerSeesIt() {
        const demo::DemoAccount trader = account(QStringLiteral("trader"));
        const BranchModel& branch = m_program.server().catalogue().branches.first();

        signInAs(QStringLiteral("trader"));
        seller_dashboard::TraderDashboardPage* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = attendanceShown<seller_dashboard::TraderDashboardPage>(m_program.app())),
                                 10000);
        seller_dashboard::CheckInEnvironment environment;
        environment.devices.scanner = std::make_shared<TypedCodeScanner>(
            branch.id + QStringLiteral("|check-in|") +
            QStringLiteral("%1,%2").arg(branch.latitude, 0, 'f', 6).arg(branch.longitude, 0, 'f', 6));
        environment.devices.location =
            std::make_shared<FixedPositionProvider>(GeoPoint{branch.latitude, branch.longitude});
        auto prompts = std::make_shared<LateSellerPrompts>();
        environment.prompts = prompts;
        environment.now = [this] { return m_lateMorning; };
        const bool recorded = runTask(seller_dashboard::handleCheckInOrOut(
            QPointer<QWidget>(dashboard), m_program.app().apiClient(), true, environment));
        QVERIFY2(recorded, qPrintable(prompts->notices.join(u'\n')));

        signInAs(QStringLiteral("owner"));
        openFromManagementMenu("Ish tabeli");
        AttendancePageCheck check = staffMonth();
        QVERIFY(check.card);
        const QDate today = QDate::currentDate();
        const attendance::WorkTimeResponse* merged = check.card->findAttendanceForDay(today);
        QVERIFY(merged);
        QCOMPARE(merged->lateMinutes, qint64(80));
        QCOMPARE(merged->description.value_or(QString()), QStringLiteral("Tirbandlik"));
        // The day's tile is amber, and its detail tells the lateness.
        attendance::DayStrip* strip = check.card->strip();
        attendance::DayGrid* grid = check.card->grid();
        QWidget* days = check.card->showsStrip() ? static_cast<QWidget*>(strip) : static_cast<QWidget*>(grid);
        const int index = today.day() - 1;
        const QColor fill = check.card->showsStrip() ? strip->tiles()[index].fill : grid->tiles()[index].fill;
        QCOMPARE(fill.rgb(), QColor::fromRgb(0xFFFBC02D).rgb());
        const QRect tile = check.card->showsStrip() ? strip->tileRect(index) : grid->cellRect(index);
        if (check.card->showsStrip())
            check.card->findChild<QScrollArea*>()->ensureVisible(tile.center().x(), tile.center().y());
        QTest::mouseClick(days, Qt::LeftButton, {}, tile.center());
        attendance::AttendanceDetailDialog* detail = nullptr;
        QTRY_VERIFY((detail = findShown<attendance::AttendanceDetailDialog>()));
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("attendanceDetailLateValue"))->text(),
                 QStringLiteral("1 soat 20 daqiqa"));
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("attendanceDetailStatus"))->text(),
                 QStringLiteral("Ogohlantirish bilan"));
        QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("attendanceDetailClose")), Qt::LeftButton);
        QTRY_VERIFY(!findShown<attendance::AttendanceDetailDialog>());

        // The seller's own calendar on the staff details page shows the same day late.
        router().go(QStringLiteral("/staff-list"));
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = staffCard(trader.user.firstName)), 10000);
        auto* menu = card->findChild<QMenu*>(QStringLiteral("staffMenu"));
        QVERIFY(menu);
        menu->findChild<QAction*>(QStringLiteral("staffView"))->trigger();
        attendance::AttendanceCalendar* calendar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((calendar = attendanceShown<attendance::AttendanceCalendar>(m_program.app())), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(calendar->loaded(), 10000);
        QCOMPARE(calendar->states().value(today), attendance::DayState::warning);
        QVERIFY(QMetaObject::invokeMethod(calendar->strip(), "dayClicked", Q_ARG(QDate, today)));
        attendance::CalendarDayDialog* day = nullptr;
        QTRY_VERIFY((day = findShown<attendance::CalendarDayDialog>()));
        QCOMPARE(day->findChild<QLabel*>(QStringLiteral("calendarDayLateValue"))->text(), QStringLiteral("1s 20d"));
        QCOMPARE(day->findChild<QLabel*>(QStringLiteral("calendarDayArrivalValue"))->text(), QStringLiteral("10:20"));
        day->accept();
    }

    // No camera and no position service of the platform: the code is typed and the position
    // comes from the receiver the deployment names, the demo's own feed on 127.0.0.1.
    void sellerChecksOutWithTheDeploymentsPosition() {
        const BranchModel& branch = m_program.server().catalogue().branches.first();
        signInAs(QStringLiteral("trader"));
        seller_dashboard::TraderDashboardPage* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = attendanceShown<seller_dashboard::TraderDashboardPage>(m_program.app())),
                                 10000);
        seller_dashboard::CheckInEnvironment environment;
        environment.devices.scanner = std::make_shared<TypedCodeScanner>(
            branch.id + QStringLiteral("|check-out|") +
            QStringLiteral("%1,%2").arg(branch.latitude, 0, 'f', 6).arg(branch.longitude, 0, 'f', 6));
        auto prompts = std::make_shared<LateSellerPrompts>();
        environment.prompts = prompts;
        environment.now = [this] { return m_lateMorning.addSecs(7 * 3600); };
        const bool recorded = runTask(seller_dashboard::handleCheckInOrOut(
            QPointer<QWidget>(dashboard), m_program.app().apiClient(), false, environment));
        QVERIFY2(recorded, qPrintable(prompts->notices.join(u'\n')));
    }

    void ownerOpensTheRankingTheRulesAndTheCodes() {
        signInAs(QStringLiteral("owner"));
        openFromManagementMenu("Kech qolgan va namunaliklar");
        attendance::AttendanceRankingPage* ranking = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ranking = attendanceShown<attendance::AttendanceRankingPage>(m_program.app())),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!ranking->isLoading() && ranking->ranking(), 10000);
        QVERIFY(!ranking->ranking()->mostOnTime.isEmpty());
        QVERIFY(!ranking->findChildren<QWidget*>(QStringLiteral("rankingCard")).isEmpty());

        openFromManagementMenu("Kelish-ketish QR");
        attendance::QRScreen* codes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((codes = attendanceShown<attendance::QRScreen>(m_program.app())), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!codes->isLoading(), 10000);
        QCOMPARE(codes->codes().size(), m_program.server().catalogue().branches.size());
        QVERIFY(!codes->findChild<QLabel*>(QStringLiteral("qrCheckInPicture"))->pixmap().isNull());

        // The lateness rules open from the HR home's tile.
        router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = attendanceShown<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        MenuGridCard* tile = nullptr;
        const QString tileTitle = m_program.app().tr().text(QStringLiteral("Kechikish ballari"));
        for (MenuGridCard* card : home->findChildren<MenuGridCard*>()) {
            if (card->entry().title == tileTitle)
                tile = card;
        }
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        attendance::HrLatenessSettingsPage* rules = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((rules = attendanceShown<attendance::HrLatenessSettingsPage>(m_program.app())), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!rules->isLoading(), 10000);
        const qsizetype before = rules->rules().size();
        QVERIFY(!rules->branches().isEmpty() && !rules->roles().isEmpty());
        rules->showAddDialog();
        attendance::AddLatenessRuleDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<attendance::AddLatenessRuleDialog>()));
        activateIndex(dialog->findChild<QComboBox*>(QStringLiteral("latenessBranch")), 1);
        activateIndex(dialog->findChild<QComboBox*>(QStringLiteral("latenessRole")), 1);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("latenessName")), QStringLiteral("Ertalab"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("latenessMinute")), QStringLiteral("30"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("latenessScore")), QStringLiteral("2,5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("latenessSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rules->rules().size(), before + 1, 10000);
        const boost::json::object& added = rules->rules().last();
        QCOMPARE(added.at("minute").as_int64(), 30);
        QCOMPARE(added.at("score").as_double(), 2.5);
    }

private:
    struct AttendancePageCheck {
        attendance::AttendancePage* page = nullptr;
        attendance::UserAttendanceCard* card = nullptr;
    };

    AttendancePageCheck staffMonth() {
        AttendancePageCheck check;
        const bool shown = QTest::qWaitFor(
            [&] {
                check.page = attendanceShown<attendance::AttendancePage>(m_program.app());
                return check.page && !check.page->isLoading() && !check.page->rows().isEmpty();
            },
            10000);
        if (!shown)
            return check;
        const demo::DemoAccount trader = account(QStringLiteral("trader"));
        for (attendance::UserAttendanceCard* card : check.page->findChildren<attendance::UserAttendanceCard*>()) {
            const auto* name = card->findChild<QLabel*>(QStringLiteral("attendanceCardName"));
            if (name && name->text() == trader.user.firstName + u' ' + trader.user.lastName)
                check.card = card;
        }
        return check;
    }

    void openFromManagementMenu(const char* entry) {
        const Tr& tr = m_program.app().tr();
        router().go(QStringLiteral("/managment-home"));
        QWidget* hr = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hr = attendanceMenuRow(m_program.app(), QStringLiteral("menuCardRow"),
                                                         tr.text(QStringLiteral("Hr bo'limi")))),
                                 10000);
        QTest::mouseClick(hr, Qt::LeftButton, {}, QPoint(5, hr->height() / 2));
        SubMenuPanel* panel = nullptr;
        QTRY_VERIFY((panel = attendanceOpenPanel()));
        QWidget* group = attendanceMenuRow(*panel, QStringLiteral("subMenuRow"), tr.text(QStringLiteral("Davomad")));
        QVERIFY(group);
        QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(5, group->height() / 2));
        QWidget* row = nullptr;
        QTRY_VERIFY((panel = attendanceOpenPanel()) &&
                    (row = attendanceMenuRow(*panel, QStringLiteral("subMenuRow"), tr.text(QString::fromUtf8(entry)))));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, row->height() / 2));
    }

    QWidget* staffCard(const QString& firstName) {
        for (QWidget* card : m_program.app().findChildren<QWidget*>(QStringLiteral("staffCard"))) {
            if (!card->isVisible())
                continue;
            for (const QLabel* label : card->findChildren<QLabel*>()) {
                if (label->text().startsWith(firstName))
                    return card;
            }
        }
        return nullptr;
    }

    demo::DemoAccount account(const QString& login) {
        for (const demo::DemoAccount& known : m_program.server().catalogue().accounts) {
            if (known.login == login)
                return known;
        }
        return {};
    }

    void signInAs(const QString& login) {
        if (router().currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation() != u"/login", 10000);
    }

    toolkit::router::Router& router() { return m_program.router(); }

    QDateTime m_lateMorning;
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAttendanceEndToEnd)
#include "test_demo_attendance_end_to_end.moc"
