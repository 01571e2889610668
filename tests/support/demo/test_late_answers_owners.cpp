// Owners closed between two steps of one flow: the first answer arrives after the state
// container or dialog is gone, and the flow must stop there instead of taking its next step
// for the owner it no longer has. These open from places the page walks do not click.

#include "lib/features/expenses/outlay_fixture.h"
#include "lib/features/expenses/outlay_testing.h"
#include "support/main/test_main.h"

#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_bloc.h"
#include "shell/profile/view/personal_app_dialog.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"

#include <QCoroTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

OutlayModel lateAnswerKitchenOutlay() {
    OutlayModel outlay;
    outlay.id = QStringLiteral("o-3");
    outlay.description = QStringLiteral("Tushlik");
    outlay.branch = branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"));
    outlay.paymentMethod = {QStringLiteral("pm-1"), QStringLiteral("Naqd")};
    return outlay;
}

}  // namespace

class TestLateAnswersOwners : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kitchenEditorClosedWhileItsPayMethodsLoad() {
        OutlayFixture fixture;
        const QString payMethods = QStringLiteral("/api/paymethod/get-by-business/biz-1");
        const QString items = QStringLiteral("/api/outlay/type/info/o-3");
        fixture.server().on("GET", payMethods, FakeResponse::json(200, kPaymethods));
        fixture.server().on("GET", items, FakeResponse::json(200, QByteArray("{\"object\":[]}")));
        fixture.server().holdAnswers(true);

        auto* bloc =
            new EditKitchenOutlayBloc(lateAnswerKitchenOutlay(), *fixture.outlays, OutlayType::kitchen, *fixture.users);
        const QPointer<EditKitchenOutlayBloc> alive(bloc);
        bloc->add(edit_kitchen_outlay_event::DataLaoded{});
        QTRY_COMPARE(fixture.count("GET", payMethods), 1);
        delete bloc;
        QVERIFY(alive.isNull());

        fixture.server().holdAnswers(false);
        fixture.server().releaseHeldAnswers();
        QTest::qWait(200);
        QCOMPARE(fixture.server().heldAnswerCount(), 0);
        QCOMPARE(fixture.count("GET", items), 0);
    }

    void contactDialogClosedBeforeTheLauncherAnswers() {
        OutlayFixture fixture;
        toolkit::channels::ChannelRegistry channels;
        QStringList asked;
        channels.registerHandler(QString::fromLatin1(platform_channels::kUrlLauncher),
                                 [&asked](toolkit::channels::MethodCall call) -> QCoro::Task<QVariant> {
                                     asked.append(call.method);
                                     QCoro::Task<> thinking = QCoro::sleepFor(50ms);
                                     co_await std::move(thinking);
                                     co_return QVariant(true);
                                 });
        auto* dialog = new PersonalAppDialog(*fixture.shell.tr, channels, &fixture.window);
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("contactUsButton")), Qt::LeftButton);
        QTRY_COMPARE(asked, QStringList{QString::fromLatin1(platform_channels::url_launcher::kCanLaunch)});
        delete dialog;

        // The launcher said yes after the user had closed the dialog: nothing is opened.
        QTest::qWait(200);
        QCOMPARE(asked, QStringList{QString::fromLatin1(platform_channels::url_launcher::kCanLaunch)});
    }
};

KAVSAR_TEST_MAIN(TestLateAnswersOwners)
#include "test_late_answers_owners.moc"
