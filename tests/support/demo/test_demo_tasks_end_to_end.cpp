// The program against the demo server, driven through its real pages offscreen: the owner
// creates a task with a goal, a bonus and a file for the seller, the seller finds it on the
// board and moves it on, and the owner gives the seller a second task through the task chat.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/list/staff_screen.h"
#include "features/tasks/board/task_card.h"
#include "features/tasks/board/task_management_page.h"
#include "features/tasks/chat/task_chat_page.h"
#include "features/tasks/create/task_add_page.h"
#include "features/tasks/detail/task_detail_dialog.h"
#include "features/tasks/detail/task_detail_views.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;

namespace {

const QString kFormTaskName = QStringLiteral("Haftalik savdo rejasi");
const QString kChatTaskName = QStringLiteral("Vitrinani yangilash");

template <typename T>
T* shownTaskPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

template <typename T>
T* shownTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible() && found->objectName() == name)
            return found;
        for (T* child : widget->findChildren<T*>(name)) {
            if (child->isVisible())
                return child;
        }
    }
    return nullptr;
}

QString taskName(const boost::json::object& task) {
    const boost::json::value* name = task.if_contains("name");
    return name && name->is_string() ? toolkit::json::toQString(name->get_string()) : QString();
}

QString taskId(const boost::json::object& task) {
    const boost::json::value* id = task.if_contains("id");
    return id ? toolkit::json::anyAsText(*id) : QString();
}

}  // namespace

class TestDemoTasksEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerCreatesATaskTheSellerMovesItAndTheChatGivesAnother() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        createTaskOnTheForm();
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);

        m_program.server().grantOwnTasks(QStringLiteral("trader"));
        QVERIFY(m_program.signIn(QStringLiteral("trader"), QStringLiteral("trader123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation() != u"/login", 10000);
        moveTheTaskOnTheBoard();
        viewTheSellersPictureAndVoiceNote();
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);

        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        giveATaskThroughTheChat();
        router().go(QStringLiteral("/taskManagement"));
        tasks::TaskManagementPage* board = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((board = shownTaskPage<tasks::TaskManagementPage>(m_program.app())) &&
                                     !board->loading() && findTask(*board, kChatTaskName),
                                 10000);
        m_program.app().authenticationBloc().add(LoggedOut{});
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }

    static const boost::json::object* findTask(const tasks::TaskManagementPage& board, const QString& name) {
        for (const boost::json::object& task : board.tasks()) {
            if (taskName(task) == name)
                return &task;
        }
        return nullptr;
    }

    void createTaskOnTheForm() {
        const QString file = m_files.filePath(QStringLiteral("reja.txt"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("Haftasiga 40 ta sotuv.\n");
        written.close();

        router().push(QStringLiteral("/task/add"));
        tasks::TaskAddPage* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownTaskPage<tasks::TaskAddPage>(m_program.app())) && !form->loading() &&
                                     form->findChild<QComboBox*>(QStringLiteral("taskType"))->count() > 0,
                                 10000);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("taskName")), kFormTaskName);
        auto* type = form->findChild<QComboBox*>(QStringLiteral("taskType"));
        type->setCurrentIndex(0);
        Q_EMIT type->activated(0);

        // The goal: a trader's sales count.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("goalRoleTrader")), Qt::LeftButton);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("goalSalesCount")), QStringLiteral("40"));

        // The bonus: one block for the seller, chosen from the single-user list a trader's task has.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("taskPriceAddBlock")), Qt::LeftButton);
        QComboBox* user = nullptr;
        QTRY_VERIFY((user = form->findChild<QComboBox*>(QStringLiteral("taskPriceUser"))) && user->count() > 1);
        const int seller = user->findText(QStringLiteral("Trader Demo"));
        QVERIFY(seller > 0);
        user->setCurrentIndex(seller);
        Q_EMIT user->activated(seller);
        QTRY_VERIFY(!form->priceBlocks().first().users.isEmpty());
        QLineEdit* price = nullptr;
        QTRY_VERIFY((price = form->findChild<QLineEdit*>(QStringLiteral("taskPricePrice"))));
        QTest::keyClicks(price, QStringLiteral("50000"));

        // The file, through the file dialog.
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("taskSelectFiles")), Qt::LeftButton);
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownTopLevel<QFileDialog>(QStringLiteral("taskFilesDialog"))));
        dialog->setDirectory(m_files.path());
        dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_COMPARE_WITH_TIMEOUT(form->uploadedFileIds().size(), 1, 10000);

        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("taskSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTaskPage<tasks::TaskAddPage>(m_program.app()), 10000);
        QVERIFY(router().currentLocation() != u"/task/add");
    }

    // The seller's own task shows the seller's picture from the server and its voice note as a
    // player in place, beside the plain file.
    void viewTheSellersPictureAndVoiceNote() {
        tasks::TaskManagementPage* board = shownTaskPage<tasks::TaskManagementPage>(m_program.app());
        QVERIFY(board);
        QTRY_VERIFY_WITH_TIMEOUT(findTask(*board, QStringLiteral("Oylik savdo rejasi")), 10000);
        const QString id = taskId(*findTask(*board, QStringLiteral("Oylik savdo rejasi")));
        tasks::TaskCard* card = nullptr;
        QTRY_VERIFY((card = board->findChild<tasks::TaskCard*>(QStringLiteral("taskCard_") + id)));
        card->findChild<QToolButton*>(QStringLiteral("taskCardView"))->click();
        tasks::TaskDetailDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownTopLevel<tasks::TaskDetailDialog>(QStringLiteral("taskDetailDialog"))),
                                 10000);
        QLabel* avatar = dialog->findChild<QLabel*>(QStringLiteral("taskSummaryAvatar"));
        QVERIFY(avatar);
        QCOMPARE(avatar->property("photoId").toString(), QStringLiteral("task-photo-trader"));
        // The demo's picture is a light blue ground: its corner shows once loaded.
        QTRY_VERIFY_WITH_TIMEOUT(avatar->pixmap().toImage().pixelColor(24, 4).blue() > 200 &&
                                     avatar->pixmap().toImage().pixelColor(24, 4).red() < 200,
                                 10000);
        auto* voice = dialog->findChild<tasks::AudioFilePlayerWidget*>();
        QVERIFY(voice);
        QCOMPARE(voice->findChild<QLabel*>(QStringLiteral("taskAudioName"))->text(), QStringLiteral("ovozli_xabar.wav"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("taskFileName"))->text(), QStringLiteral("reja.txt"));
        dialog->findChild<QPushButton*>(QStringLiteral("taskDetailClose"))->click();
        QTRY_VERIFY(!shownTopLevel<tasks::TaskDetailDialog>(QStringLiteral("taskDetailDialog")));
    }

    void moveTheTaskOnTheBoard() {
        router().go(QStringLiteral("/taskManagement"));
        tasks::TaskManagementPage* board = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((board = shownTaskPage<tasks::TaskManagementPage>(m_program.app())) &&
                                     !board->loading() && findTask(*board, kFormTaskName),
                                 10000);
        const boost::json::object task = *findTask(*board, kFormTaskName);
        const QString id = taskId(task);
        const std::optional<QString> before = board->statusIdOf(task);
        tasks::TaskCard* card = nullptr;
        QTRY_VERIFY((card = board->findChild<tasks::TaskCard*>(QStringLiteral("taskCard_") + id)));
        QString target;
        for (const auto& [statusId, name] : card->statusChoices()) {
            if (statusId != before.value_or(QString())) {
                target = statusId;
                break;
            }
        }
        QVERIFY(!target.isEmpty());
        card->findChild<QToolButton*>(QStringLiteral("taskCardStatusMenu"))->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = shownTopLevel<QMenu>(QStringLiteral("taskStatusMenu"))));
        for (QAction* action : menu->actions()) {
            if (action->data().toString() == target) {
                action->trigger();
                break;
            }
        }
        menu->close();
        QTRY_VERIFY_WITH_TIMEOUT(
            findTask(*board, kFormTaskName) && board->statusIdOf(*findTask(*board, kFormTaskName)) == target, 10000);
    }

    void giveATaskThroughTheChat() {
        router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownTaskPage<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        const QString title = m_program.app().tr().text(QStringLiteral("hr_manager.staff_list"));
        bool clicked = false;
        for (MenuGridCard* card : home->grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                clicked = true;
                break;
            }
        }
        QVERIFY(clicked);
        staff::StaffScreen* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shownTaskPage<staff::StaffScreen>(m_program.app())) && !list->loading() &&
                                     !list->entries().isEmpty(),
                                 10000);
        // The seller's card's menu entry.
        QAction* chat = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QMenu* menu : list->findChildren<QMenu*>(QStringLiteral("staffMenu"))) {
                    const QWidget* card = menu->parentWidget() ? menu->parentWidget()->parentWidget() : nullptr;
                    QString text;
                    for (const QLabel* label : card ? card->findChildren<QLabel*>() : QList<QLabel*>{})
                        text += label->text() + QLatin1Char(' ');
                    if (!text.contains(QStringLiteral("Trader")))
                        continue;
                    for (QAction* action : menu->actions()) {
                        if (action->objectName() == u"staffTaskChat")
                            chat = action;
                    }
                }
                return chat != nullptr;
            }(),
            10000);
        chat->trigger();
        tasks::TaskChatPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownTaskPage<tasks::TaskChatPage>(m_program.app())), 10000);
        QTest::qWait(300);
        auto* input = page->findChild<QLineEdit*>(QStringLiteral("taskChatInput"));
        // QTRY_VERIFY evaluates its condition once more at the end, so finding and tapping are apart.
        const auto choiceButton = [page](const QString& text) -> QPushButton* {
            for (QPushButton* choice : page->findChildren<QPushButton*>(QStringLiteral("taskChatChoice"))) {
                if (choice->isVisible() && choice->toolTip() == text)
                    return choice;
            }
            return nullptr;
        };
        const auto tapChoice = [&choiceButton](const QString& text) {
            QPushButton* button = nullptr;
            QTRY_VERIFY((button = choiceButton(text)));
            QTest::mouseClick(button, Qt::LeftButton);
        };
        const auto type = [input](const QString& text) {
            // Typed as a paste: key clicks carry only ASCII.
            input->setText(text);
            QTest::keyClick(input, Qt::Key_Return);
        };
        tapChoice(QStringLiteral("Ha"));
        QTRY_COMPARE(page->script().step(), tasks::TaskStep::title);
        QTRY_VERIFY(input->isVisible());
        type(kChatTaskName);
        type(QStringLiteral("Yangi tovarlarni oldinga qo‘ying"));
        QTRY_COMPARE(page->script().step(), tasks::TaskStep::branch);
        tapChoice(m_program.server().catalogue().branches.first().name);
        QTRY_COMPARE_WITH_TIMEOUT(page->script().step(), tasks::TaskStep::taskType, 10000);
        tapChoice(page->script().choices().value(0));
        tapChoice(QStringLiteral("O‘rta"));
        tapChoice(QStringLiteral("Bugun"));
        tapChoice(QStringLiteral("O‘tkazib yuborish"));
        QTRY_COMPARE(page->script().step(), tasks::TaskStep::price);
        QTRY_VERIFY(input->isVisible());
        type(QStringLiteral("20 000"));
        tapChoice(QStringLiteral("O‘tkazib yuborish"));
        tapChoice(QStringLiteral("Ha, yubor"));
        QTRY_COMPARE_WITH_TIMEOUT(page->script().step(), tasks::TaskStep::done, 10000);
        QVERIFY(page->script().messages().last().text.startsWith(QStringLiteral("✅ Vazifa yuklatildi!")));
    }

    demo::DemoProgram m_program;
    QTemporaryDir m_files;
};

KAVSAR_TEST_MAIN(TestDemoTasksEndToEnd)
#include "test_demo_tasks_end_to_end.moc"
