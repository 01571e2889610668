// Pictures for reviewing the look: the whole program offscreen against the demo server on
// 127.0.0.1, signed in through the real sign-in page. The owner's main flows first, then every
// built page as the owner, then each role's home as its own account. scripts/screenshots runs it.
//
//   kavsar_screenshots <folder> [width height]

#include "demo_program.h"
#include "page_walk.h"

#include "core/formats/number_format.h"
#include "features/assistant/chat/ai_chat_page.h"
#include "features/assistant/topics/topics.h"
#include "features/assistant/topics/topics_grid_page.h"
#include "features/assistant/widgets/chat_input_field.h"
#include "features/assistant/widgets/more_options_button.h"
#include "kit/widgets/multi_line_input.h"
#include "features/attendance/card/user_attendance_card.h"
#include "features/attendance/lateness/hr_lateness_settings_page.h"
#include "features/attendance/month/attendance_page.h"
#include "features/attendance/widgets/day_views.h"
#include "features/audit/chat/audit_chat.h"
#include "features/audit/chat/audit_chat_page.h"
#include "features/courses/cached_image_url.h"
#include "features/product_editor/widgets/web_category_dropdown.h"
#include "features/courses/course_card_widget.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/view/trade_window_page.h"
#include "features/courses/course_page.h"
#include "features/services/service_category_page.h"
#include "features/services/service_list_page.h"
#include "features/chat/faq/faq.h"
#include "features/chat/room/chat_room_screen.h"
#include "features/chat/rooms/chat_rooms.h"
#include "features/leads/page/lids_page.h"
#include "features/leads/page/lids_page_state.h"
#include "features/learning/adaptation/adaptation_tasks_page.h"
#include "features/learning/lessons/hr_lms_page.h"
#include "features/learning/lessons/lesson_list_tab.h"
#include "features/learning/tests/test_list_tab.h"
#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/agent/asosiy_section.h"
#include "features/orders/agent/oylik_section.h"
#include "features/messenger_chat/chat/tg_telegram_chat_page.h"
#include "features/messenger_chat/comments/post_comments_page.h"
#include "features/messenger_chat/customers/tg_telegram_customers_page.h"
#include "features/org_structure/chat/org_generator_chat_page.h"
#include "features/org_structure/editor/role_edit_sheet.h"
#include "features/org_structure/live/org_structure_page.h"
#include "features/org_structure/preview/edit_role_sheet.h"
#include "features/org_structure/preview/org_chart_screen.h"
#include "features/recruiting/board/hr_recruiting_applications_page.h"
#include "features/recruiting/bot_settings/hr_recruiting_settings_page.h"
#include "features/recruiting/card/recruiting_application_card.h"
#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "features/recruiting/vacancies/hr_recruiting_vacancy_list_page.h"
#include "support/http/run_task.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_create_dialog.h"
#include "features/bot_posts/campaigns/campaign_details_page.h"
#include "features/bot_posts/campaigns/campaign_funnels.h"
#include "features/bot_posts/cards/tg_post_card.h"
#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/composer/chat_post_page.h"
#include "features/bot_posts/editing/edit_post_dialog.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"
#include "features/reports/analytics/view/dured_uz_screen.h"
#include "features/reports/planning/widgets/plan_fact_sections.h"
#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"
#include "features/reports/planning/widgets/timeline_screen.h"
#include "features/reports/planning/wizard/sales_plan_chat_screen.h"
#include "features/role_dashboards/page/role_dashboard_page.h"
#include "features/salaries/cash_desk/cashbox_history_page.h"
#include "features/salaries/history/salary_history.h"
#include "features/salaries/list/salary_list_page.h"
#include "features/sales_scripts/pages/sales_script_detail_page.h"
#include "features/sales_scripts/pages/sales_scripts_page.h"
#include "features/sales_scripts/widgets/sales_script_ai_assist_panel.h"
#include "features/self_assessment/diagnostic/business_diagnostic_page.h"
#include "features/self_assessment/diagnostic/diagnostic_dashboard_page.h"
#include "features/self_assessment/mission/hr_mission_values_page.h"
#include "features/self_assessment/vision/business_vision_page.h"
#include "features/social/chat/view/social_chat_page.h"
#include "features/social/connection/view/meta_sales_dialog.h"
#include "features/social/hub/view/social_hub_cards.h"
#include "features/social/posts/view/social_posts_page.h"
#include "features/social/posts/widgets/social_comments_dialog.h"
#include "features/social/report/view/social_chat_report_screen.h"
#include "features/social/stories/view/social_stories_page.h"
#include "features/staff/details/staff_details_page.h"
#include "features/staff/form/add_staff_screen.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/home/roravuzu_screen.h"
#include "features/staff/list/staff_list_widget.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/roles/role_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "features/standards/scores/hr_user_score_history_page.h"
#include "features/standards/scores/hr_user_score_page.h"
#include "features/standards/standards/hr_standards_page.h"
#include "features/standards/standards/standard_detail_page.h"
#include "features/statistics/cards/report_widget_card.h"
#include "features/leads/toolbar/lids_toolbar.h"
#include "core/config/deployment_config.h"
#include "features/messenger_bot/links/view/map_selection_page.h"
#include "features/messenger_bot/settings/view/telegram_settings_dialog.h"
#include "features/messenger_bot/settings/view/telegram_settings_page.h"
#include "features/tasks/board/task_management_page.h"
#include "features/tasks/chat/task_chat_page.h"
#include "features/usage_health/view/business_usage_health_page.h"
#include "features/tasks/create/task_add_page.h"
#include "features/tasks/duties/additional_task_page.h"
#include "features/tasks/duties/task_assignment_page.h"
#include "features/online_market/delivery_areas/market_delivery_area_editor.h"
#include "features/online_market/settings/web_settings_page.h"
#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_inbox_page.h"
#include "kit/widgets/multi_line_input.h"
#include "features/website/view/website_builder_page.h"
#include "features/website/view/website_forms_page.h"
#include "features/website/view/website_preview.h"
#include "features/referral/view/referral_summary_page.h"
#include "features/referral/view/withdraw_dialog.h"
#include "features/referral/view/withdraw_requests_page.h"
#include "features/tasks/statuses/task_settings_pages.h"
#include "ui_testing.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_form_dialog.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_page.h"
#include "features/ai_sales/appointments/view/appointment_booking_page.h"
#include "features/ai_sales/appointments/view/appointment_schedule_page.h"
#include "features/ai_sales/beauty_ai/view/beauty_ai_page.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/view/workflow_config_screen.h"
#include "kit/style/app_style.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "shell/menus/service/menu_service.h"
#include "shell/root/app.h"
#include "shell/root/app_view.h"
#include "shell/router/app_router.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kavsar;

// How many windows a window was opened over: a dialog asked from a dialog lies above it, a
// list dropped from a box above the box's window.
int windowDepth(const QWidget* top) {
    int depth = 0;
    for (const QWidget* over = top->parentWidget(); over; over = over->window()->parentWidget())
        ++depth;
    return depth;
}

// The window with the dialogs shown over it, as a person sees them.
QImage picture(QWidget& window) {
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    QList<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible() && top->windowType() != Qt::ToolTip)
            shown.append(top);
    }
    // The windows are painted from the lowest up, so the one opened last is not hidden under
    // the one it was opened from: dialogs by depth, then the pop-ups, the one open last on top.
    const auto rank = [](const QWidget* top) {
        if (top == QApplication::activePopupWidget())
            return 2;
        return top->windowType() == Qt::Popup ? 1 : 0;
    };
    std::stable_sort(shown.begin(), shown.end(), [&rank](const QWidget* a, const QWidget* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return windowDepth(a) < windowDepth(b);
    });
    for (QWidget* top : shown)
        painter.drawPixmap(top->geometry().topLeft() - window.geometry().topLeft(), top->grab());
    return image;
}

bool save(QWidget& window, const QDir& folder, const QString& name) {
    // Late answers come in and layouts settle.
    QTest::qWait(1500);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!picture(window).save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(QWidget& window, const QDir& folder, const char* name) {
    return save(window, folder, QString::fromLatin1(name));
}

// "/fetchPurchasesPage" → "page_fetchPurchasesPage", "/a/b-c" → "page_a_b_c".
QString pictureName(const QString& path) {
    QString name = QStringLiteral("page");
    for (const QChar c : path)
        name += c.isLetterOrNumber() ? c : u'_';
    while (name.contains(QLatin1String("__")))
        name.replace(QLatin1String("__"), QLatin1String("_"));
    if (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

template <typename T>
T* waitForChild(QWidget& root, const char* name) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = root.findChild<T*>(QString::fromLatin1(name))) != nullptr; }, 10000))
        std::fprintf(stderr, "screenshots: %s did not appear\n", name);
    return found;
}

// The shown one: an earlier tab of the same page keeps its widgets of the same names.
template <typename T>
T* visibleChild(QWidget& root, const char* name) {
    T* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (T* child : root.findChildren<T*>(QString::fromLatin1(name))) {
                if (child->isVisible() && child->isEnabled())
                    found = child;
            }
            return found != nullptr;
        },
        10000);
    if (!shown)
        std::fprintf(stderr, "screenshots: %s did not appear\n", name);
    return found;
}

QAbstractButton* visibleButton(QWidget& root, const char* name) {
    return visibleChild<QAbstractButton>(root, name);
}

bool addToCart(demo::DemoProgram& program, int product) {
    auto* search = visibleChild<QLineEdit>(program.app(), "productSearchField");
    if (!search)
        return false;
    // The counter reads its branch and products as it opens; a code typed before finds nothing.
    demo::walk::waitUntilQuiet(program.server());
    const bool ready = QTest::qWaitFor(
        [&program] {
            auto* counter = program.app().findChild<counter::TradeWindowPage*>();
            return counter && counter->bloc().state().branch.has_value();
        },
        10000);
    if (!ready)
        std::fprintf(stderr, "screenshots: the counter did not get its branch\n");
    const demo::DemoCatalogue& shop = program.server().catalogue();
    search->setFocus();
    QTest::keyClicks(search, shop.products.value(shop.branches.first().id).at(product).barcode);
    QTest::keyClick(search, Qt::Key_Return);
    demo::walk::waitUntilQuiet(program.server());
    return true;
}

bool countStock(demo::DemoProgram& program) {
    App& app = program.app();
    auto* add = visibleButton(app, "reviziyaAdd");
    if (!add)
        return false;
    demo::walk::waitUntilQuiet(program.server());
    add->click();
    auto* search = waitForChild<QLineEdit>(app, "newCountSearch");
    auto* lines = waitForChild<QTableWidget>(app, "newCountLines");
    if (!search || !lines)
        return false;
    const demo::DemoCatalogue& shop = program.server().catalogue();
    const QList<ProductForTradeModel> shelf = shop.products.value(shop.branches.first().id);
    for (int i = 0; i < 2; ++i) {
        search->setFocus();
        QTest::keyClicks(search, shelf.at(i).barcode);
        QTest::keyClick(search, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return lines->rowCount() == i + 1; }, 10000)) {
            std::fprintf(stderr, "screenshots: the stock count did not take its line\n");
            return false;
        }
    }
    lines->item(0, 2)->setText(QStringLiteral("7,5"));
    lines->item(1, 2)->setText(QString::number(shelf.at(1).amount + 3));
    auto* save = visibleButton(app, "newCountSave");
    if (!save)
        return false;
    save->click();
    return QTest::qWaitFor([&] { return !app.findChild<QWidget*>(QStringLiteral("newCountSearch")); }, 10000);
}

// A page shown in a window of its own, as it is drawn.
bool saveAlone(QWidget& page, const QDir& folder, const char* name) {
    QTest::qWait(1500);
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!page.grab().save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Report cards of the kinds the demo answers, as a widget panel lays them out, for the last
// month of all branches.
bool reportCardsLook(demo::DemoProgram& program, const QDir& folder) {
    App& app = program.app();
    QWidget panel;
    panel.setObjectName(QStringLiteral("reportCardsSample"));
    panel.resize(app.width(), 900);
    auto* grid = new QGridLayout(&panel);
    grid->setSpacing(14);
    const QDateTime end = QDateTime::currentDateTime();
    const char* const kinds[] = {"products_unsold", "warehouse_sale_value", "warehouse_margin",
                                 "growth_gauge",    "products_top_profit",  "expense_categories"};
    QList<statistics::ReportWidgetCard*> cards;
    for (int i = 0; i < 6; ++i) {
        statistics::ReportWidgetCard* card =
            statistics::buildReportWidget(QString::fromLatin1(kinds[i]), app.apiClient(), app.tr(), std::nullopt,
                                          std::nullopt, end.addDays(-30), end, &panel);
        card->setFixedHeight(i < 3 ? 380 : 430);
        grid->addWidget(card, i / 3, i % 3);
        cards.append(card);
    }
    panel.show();
    const auto loaded = [&cards] {
        return std::none_of(cards.begin(), cards.end(),
                            [](const statistics::ReportWidgetCard* card) { return card->loading(); });
    };
    if (!QTest::qWaitFor(loaded, 10000))
        std::fprintf(stderr, "screenshots: the report cards did not load\n");
    return saveAlone(panel, folder, "report_cards");
}

// The sales analytics page as the reports dashboard opens it, its AI chat with an answer that
// proposes a change, and the plan cards of a plan page over a sample record.
bool analyticsLooks(demo::DemoProgram& program, const QDir& folder) {
    App& app = program.app();
    std::unique_ptr<QWidget> opened = app.view()->appRouter().embeddedPage(QStringLiteral("DuredUzScreen"));
    auto* page = qobject_cast<reports::DuredUzScreen*>(opened.get());
    if (!page)
        return false;
    page->resize(app.size());
    page->show();
    if (!QTest::qWaitFor([page] { return !page->loading(); }, 30000))
        std::fprintf(stderr, "screenshots: the analytics page did not load\n");
    if (!saveAlone(*page, folder, "analytics_page"))
        return false;
    if (auto* robot = page->findChild<QToolButton*>(QStringLiteral("duredUzAiChat")))
        robot->click();
    auto* chat = waitForChild<reports::DuredUzAiChatScreen>(*page, "duredUzAiChatScreen");
    if (!chat || !QTest::qWaitFor([chat] { return chat->restored(); }, 10000))
        return false;
    if (!saveAlone(*page, folder, "analytics_ai_chat_empty"))
        return false;
    QPushButton* stock = nullptr;
    for (QPushButton* chip : chat->findChildren<QPushButton*>(QStringLiteral("aiChatExample"))) {
        if (chip->text() == app.tr().text(QStringLiteral("Omborda minimal qoldiqdagi mahsulotlar qaysi?")))
            stock = chip;
    }
    if (!stock)
        return false;
    stock->click();
    if (!QTest::qWaitFor([chat] { return chat->pendingConfirmationId().has_value(); }, 10000))
        return false;
    if (!saveAlone(*page, folder, "analytics_ai_chat_confirmation"))
        return false;
    opened.reset();

    QWidget plan;
    plan.setObjectName(QStringLiteral("planFactSample"));
    plan.resize(app.width(), 1400);
    auto* layout = new QVBoxLayout(&plan);
    const boost::json::value record = toolkit::json::parse(
        std::string_view("{\"planningSalesSum\":50000000,\"salesSumFakt\":38500000,\"planningSalesCount\":400,"
                         "\"salesCountFakt\":310,\"planningAverageCheck\":125000,\"expenseCategoryDetails\":["
                         "{\"title\":\"Ijara\",\"plannedSum\":6000000,\"faktSum\":6000000},"
                         "{\"title\":\"Reklama\",\"plannedSum\":2000000,\"faktSum\":2600000}]}"));
    reports::addPlanFactSections(*layout, record.as_object(), app.numberFormatStore(), app.tr(), &plan);
    plan.show();
    QTest::qWait(2500);
    return saveAlone(plan, folder, "plan_cards");
}

bool counterLooks(demo::DemoProgram& program, const QDir& folder) {
    App& app = program.app();
    if (!addToCart(program, 1))
        return false;
    if (auto* hold = visibleButton(app, "holdButton")) {
        hold->click();
        demo::walk::waitUntilQuiet(program.server());
    }
    if (!addToCart(program, 0))
        return false;
    if (auto* quantity = visibleChild<QLineEdit>(app, "quantityField")) {
        // Typed as a person types: into the focused field of the active window.
        app.activateWindow();
        if (!QTest::qWaitForWindowActive(&app))
            std::fprintf(stderr, "screenshots: the window did not become active\n");
        QTest::mouseClick(quantity, Qt::LeftButton);
        QTest::keyClicks(quantity, QStringLiteral("0.25"));
        QTest::keyClick(quantity, Qt::Key_Return);
    }
    if (!save(app, folder, "counter_weight_and_held"))
        return false;
    auto* settings = visibleButton(app, "settingsButton");
    if (!settings)
        return false;
    settings->click();
    // The menu opens under the button and would hang over the window's right edge in the picture.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            menu->move(app.geometry().right() - menu->width() - 8, menu->y());
    }
    auto* branches = waitForChild<QComboBox>(*app.window(), "branchDropDown");
    if (!branches || !save(app, folder, "counter_settings"))
        return false;
    branches->showPopup();
    if (!save(app, folder, "counter_branches"))
        return false;
    branches->hidePopup();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            menu->close();
    }
    return true;
}

// The places whose look went wrong once, opened as a person opens them.
bool looks(demo::DemoProgram& program, const QDir& folder) {
    App& app = program.app();
    program.router().go(QStringLiteral("/c"));
    if (auto* add = waitForChild<QPushButton>(app, "panelAddCustomerButton")) {
        add->click();
        if (!waitForChild<QDialog>(app, "customerDialog") || !save(app, folder, "customer_add"))
            return false;
        demo::walk::rejectOpenDialogs();
    }

    // A new purchase: the suppliers with their debts, then the product suggestions.
    program.router().go(QStringLiteral("/fetchPurchasesPage/editPurchasePage"));
    if (auto* supplier = waitForChild<QLineEdit>(app, "purchaseSupplierBox")) {
        demo::walk::waitUntilQuiet(program.server());
        QTest::mouseClick(supplier, Qt::LeftButton);
        if (!save(app, folder, "purchase_suppliers"))
            return false;
        QTest::keyClick(supplier, Qt::Key_Down);
        QTest::keyClick(supplier, Qt::Key_Return);
        // While its list is open the keys go to the list, as the application delivers them.
        if (QWidget* entries = QApplication::activePopupWidget()) {
            QTest::keyClick(entries, Qt::Key_Down);
            QTest::keyClick(entries, Qt::Key_Return);
        }
        demo::walk::waitUntilQuiet(program.server());
        if (!save(app, folder, "purchase_supplier_chosen"))
            return false;
    }
    if (auto* search = waitForChild<QLineEdit>(app, "purchaseProductSearch")) {
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("a"));
        demo::walk::waitUntilQuiet(program.server());
        if (!save(app, folder, "purchase_suggestions"))
            return false;
        search->clear();
    }

    // The product grid's column chooser.
    program.router().go(QStringLiteral("/products"));
    if (auto* header = waitForChild<QHeaderView>(app, "productGridHeader")) {
        demo::walk::waitUntilQuiet(program.server());
        Q_EMIT header->customContextMenuRequested(QPoint(20, 10));
        if (auto* menu = waitForChild<QMenu>(app, "gridColumnMenu")) {
            for (QAction* action : menu->actions()) {
                if (action->objectName() == u"gridSetColumns")
                    action->trigger();
            }
            menu->close();
        }
        if (!waitForChild<QDialog>(app, "gridColumnsDialog") || !save(app, folder, "product_grid_columns"))
            return false;
        demo::walk::rejectOpenDialogs();
    }

    // A stock count of two products, then its detail in a narrow window, where its lines are cards.
    program.router().go(QStringLiteral("/revision"));
    if (!countStock(program))
        return false;
    const QRect whole = app.geometry();
    app.setGeometry(QRect(whole.topLeft(), QSize(560, whole.height())));
    if (auto* history = waitForChild<QListWidget>(app, "reviziyaHistory")) {
        if (!QTest::qWaitFor([&] { return history->count() > 0; }, 10000)) {
            std::fprintf(stderr, "screenshots: the stock count did not reach the history\n");
            return false;
        }
        Q_EMIT history->itemClicked(history->item(0));
        if (!waitForChild<QWidget>(app, "reviziyaDetailCard") || !save(app, folder, "stock_count_detail_narrow"))
            return false;
    }
    app.setGeometry(whole);

    // The counter: a line sold by weight, a held sale, the settings menu and its branch list.
    program.router().go(QStringLiteral("/trade-window"));
    if (!counterLooks(program, folder))
        return false;
    return true;
}

// The staff chat: the users, a private room with the seller, the group rooms with the shop's
// room open, the creation form, and the FAQ's list and form.
bool chatPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/chat"));
    auto* users = waitForChild<chat::UserListScreen>(app, "userListScreen");
    if (!users || !QTest::qWaitFor([users] { return !users->isLoading(); }, 10000) || users->users().isEmpty() ||
        !save(app, folder, "chat_users"))
        return false;
    Q_EMIT users->list()->itemActivated(users->list()->item(int(users->users().size()) - 1));
    auto* room = waitForChild<chat::ChatScreen>(app, "chatScreen");
    if (!room || !QTest::qWaitFor([room] { return !room->isLoading(); }, 10000) || !save(app, folder, "chat_room"))
        return false;
    program.router().go(QStringLiteral("/group-chats"));
    auto* groups = waitForChild<chat::HrGroupChatRoomsPage>(app, "hrGroupChatRoomsPage");
    if (!groups || !QTest::qWaitFor([groups] { return !groups->isLoading(); }, 10000) ||
        !save(app, folder, "chat_groups"))
        return false;
    groups->openRoomAt(0);
    chat::ChatGroupScreen* shopRoom = groups->openRoom();
    if (!shopRoom || !QTest::qWaitFor([shopRoom] { return !shopRoom->isLoading(); }, 10000) ||
        !save(app, folder, "chat_group_room"))
        return false;
    groups->backToList();
    groups->_openCreatePage();
    chat::ChatGroupCreatePage* create = groups->createPage();
    if (!create || !QTest::qWaitFor([create] { return !create->isLoading(); }, 10000) ||
        !save(app, folder, "chat_group_create"))
        return false;
    program.router().go(QStringLiteral("/faq-list"));
    auto* faq = waitForChild<chat::FaqListPage>(app, "faqListPage");
    if (!faq || !QTest::qWaitFor([faq] { return !faq->isLoading(); }, 10000) || !save(app, folder, "faq_list"))
        return false;
    program.router().go(QStringLiteral("/faq-add"));
    return waitForChild<chat::FaqAddPage>(app, "faqAddPage") && save(app, folder, "faq_add");
}

// The messenger bot's customers with their unread counts, one customer's chat, and the
// threaded comments of one of the bot's posts (opened with its post, as the posts page does).
bool messengerChatPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/tgchat"));
    auto* customers = waitForChild<messenger_chat::TgTelegramCustomersPage>(app, "tgTelegramCustomersPage");
    if (!customers || !QTest::qWaitFor([customers] { return !customers->isLoading(); }, 10000) ||
        customers->rows().isEmpty() || !save(app, folder, "messenger_customers"))
        return false;
    customers->openChat(0);
    messenger_chat::TgTelegramChatPage* chat = customers->chat();
    if (!chat || !QTest::qWaitFor([chat] { return !chat->isLoading(); }, 10000) ||
        !save(app, folder, "messenger_chat"))
        return false;
    customers->closeChat();
    messenger_chat::PostCommentsPage comments(program.app().apiClient(), program.app().tr(),
                                              QStringLiteral("demo-post-1"));
    comments.resize(app.size());
    comments.show();
    if (!QTest::qWaitFor([&comments] { return !comments.cards().isEmpty(); }, 10000))
        return false;
    return saveAlone(comments, folder, "messenger_post_comments");
}

// The social selling hub: the dashboard, the connection dialog, the inbox with its open
// conversation, the posts with a post's comments, the stories and the AI chat report.
bool socialPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/socialdash"));
    if (!waitForChild<social::SocialHubCards>(app, "socialHubCards") || !save(app, folder, "social_dashboard"))
        return false;
    auto* dialog = new social::MetaSalesDialog(program.app().apiClient(), program.server().catalogue().businessId,
                                               program.app().tr(), program.app().channels(), {}, &app);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    if (!QTest::qWaitFor([dialog] { return dialog->findChild<QWidget*>(QStringLiteral("metaConnectButton")); },
                         10000) ||
        !save(app, folder, "social_connection"))
        return false;
    dialog->close();
    program.router().go(QStringLiteral("/socialchat?platform=INSTAGRAM"));
    auto* inbox = waitForChild<social::SocialChatPage>(app, "socialChatPage");
    if (!inbox || !QTest::qWaitFor([inbox] { return inbox->selected() && !inbox->messages().isEmpty(); }, 10000) ||
        !save(app, folder, "social_inbox"))
        return false;
    program.router().go(QStringLiteral("/socialpostspage?platform=INSTAGRAM"));
    auto* posts = waitForChild<social::SocialPostsPage>(app, "socialPostsPage");
    if (!posts || !QTest::qWaitFor([posts] { return !posts->loading() && !posts->posts().isEmpty(); }, 10000) ||
        !save(app, folder, "social_posts"))
        return false;
    social::SocialCommentsDialog* comments = posts->openComments(QStringLiteral("post-1"));
    if (!QTest::qWaitFor([comments] { return !comments->comments().isEmpty(); }, 10000) ||
        !save(app, folder, "social_comments"))
        return false;
    comments->reject();
    program.router().go(QStringLiteral("/social-stories"));
    auto* stories = waitForChild<social::SocialStoriesPage>(app, "socialStoriesPage");
    if (!stories || !QTest::qWaitFor([stories] { return !stories->loading(); }, 10000) ||
        !save(app, folder, "social_stories"))
        return false;
    program.router().go(QStringLiteral("/social-ai-reports"));
    auto* report = waitForChild<social::SocialChatReportScreen>(app, "socialChatReportScreen");
    return report && QTest::qWaitFor([report] { return report->report().has_value(); }, 10000) &&
           save(app, folder, "social_report");
}

// Each built page as the owner sees it, with the dialogs it opens by itself.
bool everyPage(demo::DemoProgram& program, const QDir& folder) {
    for (const QString& path : demo::walk::signedInPaths(program)) {
        program.router().go(path);
        demo::walk::waitUntilQuiet(program.server());
        // A page only for the signed-out sends the owner home: that would be a picture of home
        // under the page's name.
        if (QUrl(program.router().currentLocation()).path() != QUrl(path).path()) {
            std::printf("screenshots: %s leads a signed-in owner elsewhere, not pictured\n", qPrintable(path));
            continue;
        }
        if (!save(program.app(), folder, pictureName(path)))
            return false;
        demo::walk::rejectOpenDialogs();
    }
    return true;
}

// The home each role lands on, signed in as that role's account.
bool roleHomes(demo::DemoProgram& program, const QDir& folder) {
    for (const demo::DemoAccount& account : program.server().catalogue().accounts) {
        if (account.login == u"owner")
            continue;
        program.app().authenticationBloc().add(LoggedOut{});
        if (!QTest::qWaitFor([&] { return program.router().currentLocation() == u"/login"; }, 10000) ||
            !program.signIn(account.login, account.password) ||
            !QTest::qWaitFor([&] { return program.router().currentLocation() != u"/login"; }, 10000)) {
            std::fprintf(stderr, "screenshots: %s did not sign in\n", qPrintable(account.login));
            return false;
        }
        demo::walk::waitUntilQuiet(program.server());
        if (!save(program.app(), folder, QStringLiteral("home_") + account.login))
            return false;
    }
    return true;
}

// The sales agent's home: its main tab with the work zone read, then its salary tab.
bool agentHomeTabs(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.app().authenticationBloc().add(LoggedOut{});
    if (!QTest::qWaitFor([&] { return program.router().currentLocation() == u"/login"; }, 10000) ||
        !program.signIn(QStringLiteral("agent"), QStringLiteral("agent123")))
        return false;
    auto* home = waitForChild<orders::AgentDashboardPage>(app, "agentDashboardPage");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    auto* menu = waitForChild<orders::DashboardGridMenu>(app, "dashboardGridMenu");
    if (!menu || !QTest::qWaitFor([menu] { return menu->isLoaded(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "agent_home_main"))
        return false;
    home->selectTab(1);
    auto* salary = waitForChild<orders::OylikSection>(app, "oylikSection");
    if (!salary || !QTest::qWaitFor([salary] { return !salary->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    return save(app, folder, "agent_home_salary");
}

// The agent's composed start page: its cards, a card's page in a tab, and the tutorial video
// beside it.
bool roleDashboards(demo::DemoProgram& program, const QDir& folder) {
    program.server().composeRoleDashboards();
    program.app().authenticationBloc().add(LoggedOut{});
    if (!QTest::qWaitFor([&] { return program.router().currentLocation() == u"/login"; }, 10000) ||
        !program.signIn(QStringLiteral("agent"), QStringLiteral("agent123")))
        return false;
    QWidget& app = program.app();
    auto* page = dynamic_cast<role_dashboards::RoleDashboardPage*>(waitForChild<QWidget>(app, "roleDashboardPage"));
    if (!page || !QTest::qWaitFor([page] { return !page->loading(); }, 10000) ||
        !save(app, folder, "role_dashboard_agent"))
        return false;
    page->open(QStringLiteral("video_tutorial"), QStringLiteral("Video darslik"), page->items().last());
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "role_dashboard_video"))
        return false;
    page->open(QStringLiteral("trades"), QStringLiteral("Savdolar"), page->items().first());
    demo::walk::waitUntilQuiet(program.server());
    return save(app, folder, "role_dashboard_tabs");
}

// The HR pages: the staff list with its action menu, an employee's details, the roles and
// the role editor, the new employee form and the dismissed staff.
bool staffPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.staff_list")));
    auto* list = waitForChild<staff::StaffScreen>(app, "staffScreen");
    if (!list || !QTest::qWaitFor([list] { return !list->loading() && !list->entries().isEmpty(); }, 10000) ||
        !save(app, folder, "staff_list"))
        return false;
    if (QMenu* menu = list->listWidget()->menuOf(0)) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == u"staffView")
                action->trigger();
        }
        if (!waitForChild<staff::StaffDetailsPage>(app, "staffDetailsPage") || !save(app, folder, "staff_details"))
            return false;
        home->stack()->close(home->stack()->top());
    }
    list->findChild<QPushButton*>(QStringLiteral("addStaffButton"))->click();
    auto* form = waitForChild<staff::AddStaffScreen>(app, "addStaffScreen");
    if (!form || !QTest::qWaitFor([form] { return !form->busy(); }, 10000) || !save(app, folder, "staff_add"))
        return false;
    home->stack()->close(form);
    home->stack()->close(list);
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.roles")));
    auto* roles = waitForChild<staff::RoleScreen>(app, "roleScreen");
    if (!roles || !QTest::qWaitFor([roles] { return !roles->loading(); }, 10000) || !save(app, folder, "roles"))
        return false;
    roles->findChild<QPushButton*>(QStringLiteral("addRoleButton"))->click();
    auto* editor = waitForChild<staff::AddRolePage>(app, "addRolePage");
    if (!editor || !QTest::qWaitFor([editor] { return !editor->loading(); }, 10000))
        return false;
    if (QAbstractButton* position = editor->switchOf(QStringLiteral("TRADER")))
        position->click();
    if (!save(app, folder, "role_editor"))
        return false;
    program.router().go(QStringLiteral("/warehouse"));
    return waitForChild<staff::RoravuzuScreen>(app, "roravuzuScreen") && save(app, folder, "warehouse_home");
}

// Recruiting: the vacancies and a vacancy's editor, the funnel statuses, the applications board
// and a candidate's AI resume analysis.
bool recruitingPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    const auto open = [&program, &app](const char* key) {
        program.router().go(QStringLiteral("/hr-manager"));
        auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
        if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
            return false;
        home->openModule(program.app().tr().text(QString::fromLatin1(key)));
        return true;
    };
    if (!open("hr_manager.recruiting_vacancies"))
        return false;
    auto* vacancies = waitForChild<recruiting::HrRecruitingVacancyListPage>(app, "vacancyListPage");
    if (!vacancies || !QTest::qWaitFor([vacancies] { return !vacancies->vacancies().isEmpty(); }, 10000) ||
        !save(app, folder, "recruiting_vacancies"))
        return false;
    vacancies->openEdit(vacancies->vacancies().first());
    if (!waitForChild<QWidget>(app, "vacancyEditPage") || !save(app, folder, "recruiting_vacancy_editor"))
        return false;
    if (!open("hr_manager.recruiting_statuses"))
        return false;
    auto* statuses = waitForChild<recruiting::HrRecruitingStatusPage>(app, "recruitingStatusPage");
    if (!statuses || !QTest::qWaitFor([statuses] { return !statuses->statuses().isEmpty(); }, 10000) ||
        !save(app, folder, "recruiting_statuses"))
        return false;
    if (!open("hr_manager.recruiting_applications"))
        return false;
    auto* board = waitForChild<recruiting::HrRecruitingApplicationsPage>(app, "recruitingApplicationsPage");
    if (!board || !QTest::qWaitFor([board] { return !board->loading() && !board->applications().isEmpty(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "recruiting_board"))
        return false;
    auto* card = board->findChild<recruiting::RecruitingApplicationCard*>();
    if (!card)
        return false;
    card->findChild<QToolButton*>(QStringLiteral("cardAnalysisButton"))->click();
    auto* analysis = waitForChild<QDialog>(app, "aiAnalysisDialog");
    if (!analysis || !save(app, folder, "recruiting_ai_analysis"))
        return false;
    analysis->close();
    return true;
}

// The sales-planning wizard at its first question, at the shop's price statistics and at the
// summary of the accepted plan; then the plan against the facts, its top, middle and end.
bool planningPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/planning-add"));
    auto* wizard = waitForChild<reports::SalesPlanChatScreen>(app, "salesPlanChatScreen");
    if (!wizard || !QTest::qWaitFor([wizard] { return !wizard->messageTexts().isEmpty(); }, 10000) ||
        !save(app, folder, "planning_wizard_start"))
        return false;
    reports::ChatMessageHandler& answers = wizard->handler();
    answers.handleDurationSelection(QStringLiteral("1 yillik"));
    answers.handleLowSeasonSelection(QStringLiteral("Kuz"));
    answers.handleSalesTypeSelection(QStringLiteral("Chakana"));
    answers.handleBusinessTypeSelection(QStringLiteral("Do‘kon"));
    answers.handleLocationSelection(QStringLiteral("Shahar"));
    answers.handleUserInput(QStringLiteral("250000"));
    answers.handleUserInput(QStringLiteral("6"));
    if (!waitForChild<QPushButton>(app, "planningStatsNo") || !save(app, folder, "planning_wizard_statistics"))
        return false;
    answers.handleBackendDataChoice(false);
    if (wizard->expenseCategories().size() < 2)
        return false;
    answers.handleExpenseCategorySelection(wizard->expenseCategories()[0]);
    answers.handleUserInput(QStringLiteral("24000000"));
    answers.handleAddMoreExpensesChoice(true);
    if (!save(app, folder, "planning_wizard_expenses"))
        return false;
    answers.handleExpenseCategorySelection(wizard->expenseCategories()[1]);
    answers.handleUserInput(QStringLiteral("6000000"));
    answers.handleAddMoreExpensesChoice(false);
    for (const char* number : {"120", "8", "2", "400", "700000"})
        answers.handleUserInput(QString::fromLatin1(number));
    if (!QTest::qWaitFor([wizard] { return wizard->submission() == reports::PlanSubmission::accepted; }, 10000) ||
        !save(app, folder, "planning_wizard_summary"))
        return false;
    auto* page = waitForChild<reports::BranchAndSalesDetailsPage>(app, "branchAndSalesDetailsPage");
    if (!page || !QTest::qWaitFor([page] { return page->hasDetails() && !page->loading(); }, 15000) ||
        !save(app, folder, "planning_plan_fact"))
        return false;
    auto* list = waitForChild<QScrollArea>(app, "planFactList");
    if (!list)
        return false;
    // The advice's first sentence is written out a letter at a time: its picture waits for it whole.
    auto* advice = page->findChild<reports::TimelineScreen*>();
    if (advice && !QTest::qWaitFor([advice] { return advice->shownSentence(0) == advice->sentence(0); }, 15000))
        qWarning("planning_plan_fact: the advice was still being written when pictured");
    QScrollBar* bar = list->verticalScrollBar();
    for (int part = 1; part <= 2; ++part) {
        bar->setValue(bar->maximum() * part / 2);
        if (!save(app, folder, QStringLiteral("planning_plan_fact_%1").arg(part)))
            return false;
    }
    return true;
}

// The messenger bot's post composer, sent-post cards and their edit dialog, and the campaigns'
// analytics, each in a window of its own as the bot's pages host them.
bool botPostPages(demo::DemoProgram& program, const QDir& folder, QSize size) {
    App& app = program.app();
    const QString business = program.server().catalogue().businessId;
    QTemporaryDir scratch;
    const QString photo = scratch.filePath(QStringLiteral("bot_post_photo.jpg"));
    QImage picture(1600, 900, QImage::Format_RGB32);
    QPainter paint(&picture);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor(0x64, 0xB5, 0xF6));
    sky.setColorAt(1, QColor(0x2E, 0x7D, 0x32));
    paint.fillRect(picture.rect(), sky);
    paint.end();
    if (!picture.save(photo, "JPEG"))
        return false;
    bot_posts::ImagePickSources sources;
    sources.gallery = [photo](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return photo; };
    sources.camera = sources.gallery;
    bot_posts::BotBroadcastService service(app.apiClient());
    {
        bot_posts::ChatPostPage composer(service, business, app.tr(), nullptr, sources);
        composer.resize(size);
        composer.show();
        bot_posts::ChatPostFlow& flow = composer.flow();
        if (!saveAlone(composer, folder, "bot_post_composer_start"))
            return false;
        flow.choose(QStringLiteral("PHOTO"));
        flow.submitText(QStringLiteral("Bahorgi kolleksiya keldi! Hafta oxirigacha 15% chegirma."));
        flow.pickImage();
        auto* sheet = waitForChild<QDialog>(composer, "imagePickerSheet");
        if (!sheet)
            return false;
        // The composer with its sheet over it (the program's own window stays out of the picture).
        QTest::qWait(1500);
        QImage shot = composer.grab().toImage();
        {
            QPainter over(&shot);
            over.drawPixmap(sheet->geometry().topLeft() - composer.geometry().topLeft(), sheet->grab());
        }
        if (!shot.save(folder.filePath(QStringLiteral("bot_post_picture_sheet.png"))))
            return false;
        sheet->findChild<QPushButton*>(QStringLiteral("pickGallery"))->click();
        if (!QTest::qWaitFor([&] { return flow.phase() == bot_posts::ChatPhase::pickDestinations; }, 10000) ||
            !saveAlone(composer, folder, "bot_post_composer_destinations"))
            return false;
        flow.setToChannel(true);
        flow.destinationsContinue();
        flow.choose(QStringLiteral("Tugma qo‘shish"));
        flow.submitText(QStringLiteral("Katalog"));
        flow.submitText(QStringLiteral("https://shop.example"));
        flow.choose(QStringLiteral("Tayyor"));
        if (!saveAlone(composer, folder, "bot_post_composer_confirm"))
            return false;
    }
    const boost::json::object page = testing::runTask(service.listTgPosts(business, 0));
    QWidget cards;
    cards.resize(size);
    auto* column = new QVBoxLayout(&cards);
    for (const boost::json::value& post : page.at("content").as_array()) {
        const boost::json::value* prompt = post.as_object().if_contains("postPrompt");
        const bool hasPrompt = prompt && prompt->is_string() && !prompt->as_string().empty();
        column->addWidget(new bot_posts::TgPostCard(post.as_object(), QStringLiteral("2026-03-12 09:30"), hasPrompt,
                                                    app.tr(), &cards));
    }
    column->addStretch(1);
    cards.show();
    if (!saveAlone(cards, folder, "bot_post_cards"))
        return false;
    {
        bot_posts::EditPostDialog edit(service, page.at("content").as_array().at(1).as_object(), app.tr());
        edit.show();
        if (!saveAlone(edit, folder, "bot_post_edit_dialog"))
            return false;
    }
    bot_posts::CampaignApiService campaigns(app.apiClient());
    const boost::json::object summary = testing::runTask(campaigns.summary(business));
    const QList<boost::json::object> list = testing::runTask(campaigns.list(business));
    QScrollArea links;
    links.resize(size.width(), std::max(size.height(), 1800));
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(bot_posts::primaryStatsFunnelCone6FromSummary(summary, app.tr(), body));
    rows->addWidget(new bot_posts::SummaryCards(summary, QStringLiteral("UZS"), app.numberFormatStore(),
                                                app.tr(), body));
    for (const boost::json::object& campaign : list)
        rows->addWidget(new bot_posts::CampaignCardCompact(campaign, app.tr(), body));
    links.setWidget(body);
    links.setWidgetResizable(true);
    links.show();
    if (!saveAlone(links, folder, "campaigns"))
        return false;
    for (const int width : {size.width(), 760}) {
        bot_posts::CampaignDetailsPage details(list.first(), app.tr());
        details.resize(width, std::max(size.height(), 1500));
        details.show();
        if (!saveAlone(details, folder, width == 760 ? "campaign_details_narrow" : "campaign_details"))
            return false;
    }
    boost::json::object binding{{"allowedChannelId", -1001234567}, {"allowedGroupId", -1007654321}};
    boost::json::object settings{{"botUsername", "@kavsar_demo_bot"}};
    QWidget host;
    host.resize(size);
    host.show();
    QCoro::Task<std::optional<boost::json::object>> creating = bot_posts::showCampaignCreateDialog(
        &host, binding, business, settings, app.tr(),
        [](boost::json::object) -> QCoro::Task<std::optional<QString>> { co_return QString(); });
    auto* dialog = waitForChild<QDialog>(host, "campaignCreateDialog");
    if (!dialog || !saveAlone(*dialog, folder, "campaign_create_dialog"))
        return false;
    dialog->reject();
    testing::runTask(std::move(creating));
    return true;
}

// Work standards: the list, one standard's rules, the award form and the score history.
bool standardsPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    const auto open = [&program, &app](const char* key) {
        program.router().go(QStringLiteral("/hr-manager"));
        auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
        if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
            return false;
        home->openModule(program.app().tr().text(QString::fromLatin1(key)));
        return true;
    };
    if (!open("hr_manager.standards"))
        return false;
    auto* list = waitForChild<standards::HrStandardsPage>(app, "hrStandardsPage");
    if (!list || !QTest::qWaitFor([list] { return !list->isLoading() && !list->standards().isEmpty(); }, 10000) ||
        !save(app, folder, "standards"))
        return false;
    list->viewStandard(list->standards().first());
    auto* detail = waitForChild<standards::StandardDetailPage>(app, "standardDetailPage");
    if (!detail || !save(app, folder, "standard_detail"))
        return false;
    if (!open("hr_manager.user_scores"))
        return false;
    auto* award = waitForChild<standards::HrUserScorePage>(app, "hrUserScorePage");
    if (!award || !save(app, folder, "standards_award_score"))
        return false;
    if (!open("hr_manager.user_scores_history"))
        return false;
    auto* history = waitForChild<standards::HrUserScoreHistoryPage>(app, "hrUserScoreHistoryPage");
    if (!history || !QTest::qWaitFor([history] { return !history->isLoading() && !history->items().isEmpty(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    return save(app, folder, "standards_score_history");
}

// The AI website builder: the create view of a shop without a site, the workspace with the
// generator's greeting, the shop site it builds in the web view, the preview dialog with its
// code, and the forms page with its two tabs.
bool websitePages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/website-builder"));
    auto* page = waitForChild<website::WebsiteBuilderPage>(app, "websiteBuilderPage");
    using Screen = website::WebsiteBuilderPage::Screen;
    if (!page || !QTest::qWaitFor([page] { return page->screen() == Screen::create; }, 10000) ||
        !save(app, folder, "website_create"))
        return false;
    page->findChild<QLineEdit*>(QStringLiteral("websiteNameField"))->setText(QStringLiteral("Olma do‘koni"));
    page->findChild<QPushButton*>(QStringLiteral("websiteStart"))->click();
    if (!QTest::qWaitFor([page] { return page->screen() == Screen::workspace && !page->busy(); }, 10000) ||
        !save(app, folder, "website_workspace"))
        return false;
    const auto send = [page](const QString& prompt) {
        page->findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"))->setPlainText(prompt);
        page->findChild<QPushButton*>(QStringLiteral("websiteSend"))->click();
        return QTest::qWaitFor([page] { return !page->busy(); }, 20000);
    };
    if (!send(QStringLiteral("Mahsulotlarimni sotadigan zamonaviy sayt yarat")) || !page->preview()->htmlPreview())
        return false;
    website::_WebsiteHtmlPreview* shown = page->preview()->htmlPreview();
    if (!QTest::qWaitFor([shown] { return !shown->title().isEmpty(); }, 30000) ||
        !save(app, folder, "website_generated"))
        return false;
    page->findChild<QPushButton*>(QStringLiteral("websitePublish"))->click();
    if (!QTest::qWaitFor([page] { return !page->busy(); }, 10000) || !save(app, folder, "website_published"))
        return false;
    page->_showPreviewDialog();
    auto* dialog = waitForChild<QDialog>(app, "websitePreviewDialog");
    if (!dialog || !save(app, folder, "website_preview_dialog"))
        return false;
    if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("websitePreviewTabs")))
        tabs->setCurrentIndex(1);
    if (!save(app, folder, "website_preview_html"))
        return false;
    dialog->reject();
    page->findChild<QToolButton*>(QStringLiteral("websiteFormsButton"))->click();
    auto* forms = waitForChild<website::WebsiteFormsPage>(app, "websiteFormsPage");
    if (!forms || !QTest::qWaitFor([forms] { return !forms->loading(); }, 10000) ||
        !save(app, folder, "website_forms"))
        return false;
    forms->findChild<QTabWidget*>(QStringLiteral("websiteFormsTabs"))->setCurrentIndex(1);
    if (!save(app, folder, "website_data"))
        return false;
    forms->findChild<QToolButton*>(QStringLiteral("websiteFormsBack"))->click();
    return true;
}

// The referral programme: the promo card on the home screen, the summary page from its top to
// the referred businesses, the withdrawal form with a too small amount, the history of the
// shop's requests, and the operator's requests with a confirmation's question.
bool referralPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/a"));
    if (auto* card = visibleChild<QWidget>(app, "referralPromoCard")) {
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card, 0, 40);
                break;
            }
        }
        if (!save(app, folder, "home_referral_promo"))
            return false;
    }
    program.router().go(QStringLiteral("/referral"));
    auto* page = waitForChild<referral::ReferralSummaryPage>(app, "referralSummaryPage");
    if (!page || !QTest::qWaitFor([page] { return !page->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "referral_summary"))
        return false;
    auto* scroll = waitForChild<QScrollArea>(app, "referralSummaryScroll");
    if (!scroll)
        return false;
    QScrollBar* bar = scroll->verticalScrollBar();
    if (auto* tiers = waitForChild<QWidget>(app, "tierProgressCard")) {
        scroll->ensureWidgetVisible(tiers, 0, 120);
        if (!save(app, folder, "referral_summary_tiers"))
            return false;
    }
    bar->setValue(bar->maximum());
    if (!save(app, folder, "referral_summary_end"))
        return false;
    page->openWithdrawDialog();
    auto* dialog = waitForChild<referral::WithdrawDialog>(app, "withdrawDialog");
    if (!dialog || !QTest::qWaitFor([dialog] { return !dialog->loading(); }, 10000))
        return false;
    dialog->findChild<QLineEdit*>(QStringLiteral("withdrawFullName"))->setText(QStringLiteral("Akmal Karimov"));
    dialog->findChild<QLineEdit*>(QStringLiteral("withdrawAmount"))->setText(QStringLiteral("1000"));
    if (!save(app, folder, "referral_withdraw_dialog"))
        return false;
    dialog->reject();
    bar->setValue(0);
    if (auto* history = visibleButton(app, "myWithdrawalsHistory")) {
        history->click();
        auto* shown = waitForChild<QDialog>(app, "withdrawHistoryDialog");
        if (!shown || !save(app, folder, "referral_withdraw_history"))
            return false;
        shown->reject();
    }
    program.router().go(QStringLiteral("/referral-request"));
    auto* requests = waitForChild<referral::WithdrawRequestsPage>(app, "withdrawRequestsPage");
    if (!requests || !QTest::qWaitFor([requests] { return !requests->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "referral_requests"))
        return false;
    if (auto* confirm = visibleButton(app, "withdrawConfirm")) {
        confirm->click();
        auto* question = waitForChild<QDialog>(app, "confirmDialog");
        if (!question || !save(app, folder, "referral_confirm"))
            return false;
        question->reject();
    }
    return true;
}

// The online market's customer care: the reviews with a card's answer open, the identity
// checks with a request's details and the rejection's question, and the push campaigns with
// the weekly plan's choices.
bool marketCarePages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/market-reviews"));
    if (!waitForChild<QWidget>(app, "marketReviewCard"))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "market_reviews"))
        return false;
    // The first card's answer, at the top of the list.
    if (auto* open = app.findChild<QAbstractButton*>(QStringLiteral("reviewOpenEditor"))) {
        open->click();
        if (!save(app, folder, "market_reviews_answer"))
            return false;
    }
    program.router().go(QStringLiteral("/market-customer-verifications"));
    auto* card = waitForChild<QWidget>(app, "verificationCard");
    if (!card)
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "market_verifications"))
        return false;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    auto* details = waitForChild<QDialog>(app, "verificationDetailsDialog");
    if (!details)
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "market_verification_details"))
        return false;
    if (auto* reject = visibleButton(app, "verificationReject")) {
        reject->click();
        auto* reason = waitForChild<QDialog>(app, "verificationRejectDialog");
        if (!reason)
            return false;
        // The reason dialog stands over the details dialog: drawn last, or the details hide it.
        QTest::qWait(1500);
        QImage shot = picture(app);
        QPainter over(&shot);
        over.drawPixmap(reason->geometry().topLeft() - app.geometry().topLeft(), reason->grab());
        over.end();
        const QString shotPath = folder.filePath(QStringLiteral("market_verification_reject.png"));
        if (!shot.save(shotPath))
            return false;
        std::printf("%s\n", qPrintable(shotPath));
        reason->reject();
    }
    details->reject();
    program.router().go(QStringLiteral("/market-customer-campaigns"));
    if (!waitForChild<QWidget>(app, "campaignHistoryCard"))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "market_campaigns"))
        return false;
    if (auto* weekly = visibleButton(app, "campaignChip_WEEKLY"))
        weekly->click();
    if (auto* product = visibleButton(app, "campaignChip_PRODUCT"))
        product->click();
    if (auto* scroll = waitForChild<QScrollArea>(app, "marketCampaignScroll"))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    if (!save(app, folder, "market_campaigns_weekly"))
        return false;
    if (auto* scroll = waitForChild<QScrollArea>(app, "marketCampaignScroll"))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    return save(app, folder, "market_campaigns_history");
}

// The online market set-up: the settings page from its top to its end, a branch's delivery
// area drawn on the map, a slide's dialog, and the market categories with a category's dialog.
bool onlineMarketPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/web-settings"));
    auto* page = waitForChild<online_market::WebSettingsPage>(app, "webSettingsPage");
    if (!page || !QTest::qWaitFor([page] { return !page->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "web_settings"))
        return false;
    auto* scroll = waitForChild<QScrollArea>(app, "webSettingsScroll");
    if (!scroll)
        return false;
    QScrollBar* bar = scroll->verticalScrollBar();
    for (int part = 1; part <= 4; ++part) {
        bar->setValue(bar->maximum() * part / 4);
        if (!save(app, folder, QStringLiteral("web_settings_%1").arg(part)))
            return false;
    }
    if (auto* area = visibleButton(app, "branchDeliveryArea")) {
        area->click();
        auto* editor = waitForChild<online_market::MarketDeliveryAreaEditor>(app, "marketDeliveryAreaEditor");
        if (!editor || !QTest::qWaitFor([editor] { return editor->isVisible(); }, 10000))
            return false;
        const online_market::DeliveryAreaMap& map = *editor->map();
        const QPointF centre = QRectF(map.rect()).center();
        for (const QPointF offset : {QPointF(-160, -90), QPointF(150, -120), QPointF(190, 100), QPointF(-120, 130)})
            editor->_addPoint(map.pointAt(centre + offset));
        editor->_finishPolygon();
        for (const QPointF offset : {QPointF(-300, 40), QPointF(-220, 10), QPointF(-240, 110)})
            editor->_addPoint(map.pointAt(centre + offset));
        if (!save(app, folder, "web_settings_delivery_area"))
            return false;
        editor->back();
    }
    bar->setValue(bar->maximum() * 3 / 4);
    if (auto* add = visibleButton(app, "sliderAdd")) {
        add->click();
        auto* dialog = waitForChild<QDialog>(app, "sliderEditorDialog");
        if (!dialog || !save(app, folder, "web_settings_slider_dialog"))
            return false;
        dialog->reject();
    }
    program.router().go(QStringLiteral("/web-categories"));
    if (!waitForChild<QWidget>(app, "webCategoryCard"))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "web_categories"))
        return false;
    if (auto* add = visibleButton(app, "webCategoriesAdd")) {
        add->click();
        auto* dialog = waitForChild<QDialog>(app, "webCategoryDialog");
        if (!dialog || !save(app, folder, "web_category_dialog"))
            return false;
        dialog->reject();
    }
    return true;
}

// The market stall's support: the inbox, a shopper's picture and its enlarged view, and a
// conversation with an answer being typed.
bool marketSupportPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/market-support"));
    auto* inbox = waitForChild<market_care::MarketSupportInboxPage>(app, "marketSupportInboxPage");
    if (!inbox || !QTest::qWaitFor([inbox] { return !inbox->isLoading() && !inbox->conversations().isEmpty(); }, 10000))
        return false;
    if (!save(app, folder, "market_support_inbox"))
        return false;
    const auto open = [inbox](const QString& id) -> market_care::MarketSupportConversationPage* {
        for (const market_care::MarketSupportConversation& conversation : inbox->conversations()) {
            if (conversation.conversationId == id)
                inbox->_open(conversation);
        }
        market_care::MarketSupportConversationPage* page = inbox->conversationPage();
        if (!page || !QTest::qWaitFor([page] { return !page->isLoading(); }, 10000))
            return nullptr;
        return page;
    };
    auto* pictured = open(QStringLiteral("ms-2"));
    if (!pictured)
        return false;
    demo::walk::waitUntilQuiet(program.server());
    QTest::qWait(300);
    if (!save(app, folder, "market_support_picture_message"))
        return false;
    if (auto* picture = waitForChild<QWidget>(*pictured, "supportPicture")) {
        QTest::mouseClick(picture, Qt::LeftButton);
        auto* dialog = waitForChild<QDialog>(app, "supportPictureDialog");
        QTest::qWait(300);
        if (!dialog || !save(app, folder, "market_support_picture"))
            return false;
        dialog->reject();
    }
    inbox->closeConversation();
    auto* chat = open(QStringLiteral("ms-3"));
    if (!chat)
        return false;
    chat->textField()->setPlainText(QStringLiteral("Yana biror narsa kerak bo‘lsa, yozing!"));
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "market_support_conversation"))
        return false;
    inbox->closeConversation();
    return true;
}

// The services for sale and the courses: the service categories with a category's form, the
// services with a service's form, the course page with its dialog, and the home screen's
// course strip with a course's dialog.
bool servicesCoursesPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    const auto picturesShown = [](QWidget& root) {
        return QTest::qWaitFor(
            [&root] {
                for (const courses::CachedImageUrl* picture : root.findChildren<courses::CachedImageUrl*>()) {
                    if (picture->state() == courses::CachedImageUrl::State::loading)
                        return false;
                }
                return true;
            },
            10000);
    };
    program.router().go(QStringLiteral("/service-categories"));
    auto* categories = waitForChild<services::ServiceCategoryPage>(app, "serviceCategoryPage");
    if (!categories || !QTest::qWaitFor([categories] { return !categories->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "service_categories"))
        return false;
    QDialog* form = categories->_showForm(categories->categories().at(0).as_object());
    if (!save(app, folder, "service_category_form"))
        return false;
    form->reject();
    program.router().go(QStringLiteral("/services"));
    auto* list = waitForChild<services::ServiceListPage>(app, "serviceListPage");
    if (!list || !QTest::qWaitFor([list] { return !list->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "services"))
        return false;
    form = list->_showServiceForm(list->servicesList().at(0).as_object());
    if (!save(app, folder, "service_form"))
        return false;
    form->reject();
    program.router().go(QStringLiteral("/sourse"));
    auto* coursePage = waitForChild<courses::CoursePage>(app, "coursePage");
    if (!coursePage || !QTest::qWaitFor([coursePage] { return !coursePage->loading(); }, 10000) ||
        !picturesShown(*coursePage) || !save(app, folder, "courses"))
        return false;
    form = coursePage->openDialog(coursePage->courses().at(0));
    if (!picturesShown(*form) || !save(app, folder, "course_dialog"))
        return false;
    form->reject();
    program.router().go(QStringLiteral("/a"));
    // The home screen makes its strip anew when it switches to two columns: the one shown is
    // looked up each time.
    const auto shownStrip = [&app] {
        for (courses::CourseCardWidget* strip : app.findChildren<courses::CourseCardWidget*>()) {
            if (strip->isVisible() && !strip->loading())
                return strip;
        }
        return static_cast<courses::CourseCardWidget*>(nullptr);
    };
    if (!QTest::qWaitFor([&shownStrip] { return shownStrip() != nullptr; }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    courses::CourseCardWidget* strip = shownStrip();
    if (!strip || !picturesShown(*strip))
        return false;
    // The strip sits under the figures of the left column.
    if (auto* dashboard = waitForChild<QScrollArea>(app, "dashboardScroll"))
        dashboard->ensureWidgetVisible(strip, 0, 16);
    if (!save(app, folder, "home_course_strip"))
        return false;
    form = strip->openCourse(strip->courses().at(0));
    if (!picturesShown(*form) || !save(app, folder, "course_card_dialog"))
        return false;
    form->reject();
    // The product form's web-catalogue picker on its own, as the form holds it (it brings its
    // own heading), its category list open.
    auto* pickerDialog = new QDialog(&app);
    pickerDialog->setObjectName(QStringLiteral("webCategoryPickerHost"));
    pickerDialog->setAttribute(Qt::WA_DeleteOnClose);
    pickerDialog->setMinimumWidth(460);
    auto* picker = new product_editor::WebCategoryDropdown(program.app().webCategoryRepository(), program.app().tr(),
                                                          QStringLiteral("wc-1"), QStringLiteral("wsc-1"), {}, pickerDialog);
    (new QVBoxLayout(pickerDialog))->addWidget(picker);
    pickerDialog->open();
    auto* categoryBox = waitForChild<QComboBox>(*pickerDialog, "webCategoryBox");
    if (!categoryBox || !QTest::qWaitFor([categoryBox] { return categoryBox->isVisible() && categoryBox->count() > 0; }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "web_category_picker"))
        return false;
    categoryBox->showPopup();
    QTest::qWait(300);
    const bool opened = save(app, folder, "web_category_picker_list");
    categoryBox->hidePopup();
    pickerDialog->reject();
    return opened;
}

// The issued salaries, one employee's salary history and monthly report, and the cash-desk
// history with one shift's report.
bool salaryPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.salaries")));
    auto* issued = waitForChild<salaries::SalaryListPage>(app, "salaryListPage");
    if (!issued || !QTest::qWaitFor([issued] { return !issued->loading(); }, 10000) ||
        !save(app, folder, "salary_list"))
        return false;
    if (QWidget* card = waitForChild<QWidget>(*issued, "salaryListCard")) {
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(4, 4));
        auto* history = waitForChild<salaries::SalaryHistoryPage>(app, "salaryHistoryPage");
        if (!history || !QTest::qWaitFor([history] { return !history->loading(); }, 10000) ||
            !save(app, folder, "salary_history"))
            return false;
        if (auto* report = history->findChild<QPushButton*>(QStringLiteral("salaryHistoryReport"))) {
            report->click();
            auto* dialog = waitForChild<QDialog>(app, "salaryPeriodReportDialog");
            if (!dialog || !waitForChild<QPushButton>(*dialog, "salaryReportPdf") ||
                !save(app, folder, "salary_report"))
                return false;
            dialog->accept();
        }
    }
    home->stack()->close(home->stack()->top());
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.cashbox_history")));
    auto* shifts = waitForChild<salaries::CashboxHistoryPage>(app, "cashboxHistoryPage");
    if (!shifts || !QTest::qWaitFor([shifts] { return !shifts->loading() && shifts->shiftCount() > 0; }, 10000) ||
        !save(app, folder, "cashbox_history"))
        return false;
    QWidget* row = waitForChild<QWidget>(*shifts, "cashboxHistoryRow");
    if (!row)
        return false;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
    auto* details = waitForChild<QDialog>(app, "cashboxDetailsDialog");
    if (!details || !save(app, folder, "cashbox_details"))
        return false;
    details->accept();
    home->stack()->close(home->stack()->top());
    return true;
}

// The learning pages: the lessons and their questions, the adaptation plan and the recruiting
// bot's settings.
bool learningPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    const auto open = [&](const char* key) { home->openModule(program.app().tr().text(QString::fromLatin1(key))); };
    open("hr_manager.lms");
    auto* lms = waitForChild<learning::HrLmsPage>(app, "hrLmsPage");
    if (!lms || !QTest::qWaitFor([lms] { return lms->lessonsTab()->lessons().size() >= 2; }, 10000) ||
        !save(app, folder, "learning_lessons"))
        return false;
    lms->findChild<QTabWidget*>(QStringLiteral("hrLmsTabs"))->setCurrentIndex(1);
    if (!QTest::qWaitFor([lms] { return !lms->questionsTab()->questions().isEmpty(); }, 10000) ||
        !save(app, folder, "learning_questions"))
        return false;
    home->stack()->close(home->stack()->top());
    open("hr_manager.adaptation_tasks");
    auto* plan = waitForChild<learning::AdaptationTasksPage>(app, "adaptationTasksPage");
    if (!plan || !QTest::qWaitFor([plan] { return !plan->tasks().isEmpty(); }, 10000) ||
        !save(app, folder, "learning_adaptation"))
        return false;
    home->stack()->close(home->stack()->top());
    open("hr_manager.recruiting_settings");
    auto* bot = waitForChild<recruiting::HrRecruitingSettingsPage>(app, "hrRecruitingSettingsPage");
    if (!bot || !QTest::qWaitFor([bot] { return !bot->cameras().isEmpty(); }, 10000) ||
        !save(app, folder, "recruiting_bot_settings"))
        return false;
    home->stack()->close(home->stack()->top());
    return true;
}

// The structure generator: the chat with the proposed variants for a shop of 25, variant 2 as
// a chart, and the sheet that adds a role to it.
bool orgGeneratorPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.org_generator")));
    auto* chat = waitForChild<org_structure::OrgGeneratorChatPage>(app, "orgGeneratorChatPage");
    if (!chat || !QTest::qWaitFor([chat] { return chat->step() == org_structure::ChatStep::selectCategory; }, 5000) ||
        !save(app, folder, "org_generator_start"))
        return false;
    chat->findChild<QPushButton*>(QStringLiteral("categoryChip1"))->click();
    auto* field = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    field->setText(QStringLiteral("25"));
    chat->findChild<QToolButton*>(QStringLiteral("chatSend"))->click();
    chat->findChild<QPushButton*>(QStringLiteral("automaticChoice"))->click();
    if (!save(app, folder, "org_generator_chat"))
        return false;
    const QList<QPushButton*> views = chat->findChildren<QPushButton*>(QStringLiteral("viewVariant"));
    if (views.size() < 2)
        return false;
    views.at(1)->click();
    org_structure::OrgChartScreen* chart = chat->preview();
    if (!chart || !save(app, folder, "org_chart_preview"))
        return false;
    chart->onAddRole(QStringLiteral("200"));
    if (!QTest::qWaitFor([chart] { return chart->sheet() != nullptr; }, 5000) ||
        !save(app, folder, "org_chart_role_sheet"))
        return false;
    chart->sheet()->reject();
    return true;
}

// The leads page in a narrow window: the compact toolbar, its filter sheet and its settings
// sheet; the window gets its width back afterwards.
bool compactLeadToolbar(QWidget& app, const QDir& folder) {
    const QSize wide = app.size();
    // Just wide enough for the desktop toolbar (the page's margins take 32), then narrower.
    app.resize(leads::LidsToolbar::kDesktopWidth + 32, wide.height());
    if (!save(app, folder, "lids_narrowest_desktop"))
        return false;
    app.resize(leads::LidsToolbar::kDesktopWidth + 31, wide.height());
    const auto pressShown = [&](const char* name) {
        for (QAbstractButton* button : app.findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
            if (button->isVisible()) {
                button->click();
                return true;
            }
        }
        return false;
    };
    const auto closeSheet = [&] {
        for (ModalSheet* sheet : app.findChildren<ModalSheet*>())
            sheet->dismiss();
    };
    bool saved = QTest::qWaitFor(
                     [&] {
                         auto* compact = app.findChild<QWidget*>(QStringLiteral("lidsCompactToolbar"));
                         return compact && compact->isVisible();
                     },
                     5000) &&
                 save(app, folder, "lids_compact");
    saved = saved && pressShown("lidsMobileFilters") && save(app, folder, "lids_filter_sheet");
    // A source chosen and applied shows as a pill and in the button's count; then cleared.
    if (saved) {
        auto* source = app.findChild<QComboBox*>(QStringLiteral("lidsSheetSourceFilter"));
        if (source && source->count() > 1) {
            source->setCurrentIndex(1);
            Q_EMIT source->activated(1);
        }
        saved = pressShown("lidsSheetApply") && save(app, folder, "lids_compact_filtered") &&
                pressShown("lidsMobileFilters") && pressShown("lidsSheetClear") && pressShown("lidsSheetApply");
    }
    closeSheet();
    saved = saved && pressShown("lidsMobileSettings") && save(app, folder, "lids_settings_sheet");
    closeSheet();
    app.resize(wide);
    return saved;
}

// The leads board with its columns, and a lead's action menu open over it.
bool leadPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/lids"));
    auto* page = waitForChild<leads::LidsPage>(app, "lidsPage");
    if (!page || !QTest::qWaitFor([page] { return !page->state().loading && page->state().page; }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "lids_board"))
        return false;
    auto* menu = page->findChild<QToolButton*>(QStringLiteral("lidCardMenu"));
    if (!menu)
        return false;
    menu->click();
    const bool saved = save(app, folder, "lids_card_menu");
    if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        open->close();
    return saved && compactLeadToolbar(app, folder);
}

// The bot settings page at its top and at its menu buttons, its dialog twin from the profile,
// and the map the location is picked on.
bool messengerBotPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/botsettings"));
    auto* page = waitForChild<messenger_bot::TelegramSettingsPage>(app, "telegramSettingsPage");
    if (!page || !QTest::qWaitFor([page] { return !page->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "bot_settings"))
        return false;
    auto* scroll = page->findChild<QScrollArea*>();
    scroll->ensureWidgetVisible(page->findChild<QWidget*>(QStringLiteral("groupSettingsCard")), 0, 0);
    if (!save(app, folder, "bot_settings_binding"))
        return false;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    if (!save(app, folder, "bot_settings_buttons"))
        return false;
    QCoro::Task<std::optional<GeoPoint>> picking =
        messenger_bot::MapSelectionPage::pick(page, program.app().tr(), DeploymentConfig::current().mapTilesBase,
                                              41.311081, 69.240562);
    auto* map = waitForChild<messenger_bot::MapSelectionPage>(app, "mapSelectionPage");
    demo::walk::waitUntilQuiet(program.server());
    QTest::qWait(300);
    if (!map || !save(app, folder, "bot_map_selection"))
        return false;
    map->reject();
    // The dialog is the profile's way to these settings: it is pictured over another page, not
    // over the settings page it repeats.
    const QString businessId = page->businessId();
    program.router().go(QStringLiteral("/tgchat"));
    demo::walk::waitUntilQuiet(program.server());
    QCoro::Task<bool> asked = messenger_bot::TelegramSettingsDialog::ask(&app, businessId,
                                                                          program.app().apiClient(), program.app().tr());
    auto* dialog = waitForChild<messenger_bot::TelegramSettingsDialog>(app, "telegramSettingsDialog");
    if (!dialog || !QTest::qWaitFor([dialog] { return !dialog->loading(); }, 10000))
        return false;
    demo::walk::waitUntilQuiet(program.server());
    const bool saved = save(app, folder, "bot_settings_dialog");
    dialog->reject();
    return saved;
}

// The task creation form with a goal and a bonus block, and the task chat under way.
bool taskCreationPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().push(QStringLiteral("/task/add"));
    auto* form = waitForChild<tasks::TaskAddPage>(app, "TaskAddPage");
    if (!form ||
        !QTest::qWaitFor(
            [form] { return !form->loading() && form->findChild<QComboBox*>(QStringLiteral("taskType"))->count() > 0; },
            10000))
        return false;
    form->findChild<QPushButton*>(QStringLiteral("goalRoleAgent"))->click();
    form->findChild<QPushButton*>(QStringLiteral("taskPriceAddBlock"))->click();
    demo::walk::waitUntilQuiet(program.server());
    if (!save(app, folder, "task_add"))
        return false;
    program.router().pop();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.staff_list")));
    auto* list = waitForChild<staff::StaffScreen>(app, "staffScreen");
    if (!list || !QTest::qWaitFor([list] { return !list->loading() && !list->entries().isEmpty(); }, 10000))
        return false;
    if (QMenu* menu = list->listWidget()->menuOf(0)) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == u"staffTaskChat")
                action->trigger();
        }
    }
    auto* chat = waitForChild<tasks::TaskChatPage>(app, "TaskChatPage");
    if (!chat)
        return false;
    demo::walk::waitUntilQuiet(program.server());
    chat->handleInput(QStringLiteral("Ha"));
    chat->handleInput(QStringLiteral("Vitrinani yangilash"));
    demo::walk::waitUntilQuiet(program.server());
    return save(app, folder, "task_chat");
}

// The attendance pages: the staff month with a day's detail over it, and the lateness rules
// with their add dialog (the ranking and the check-in codes are among every page).
bool attendancePages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/attendance"));
    auto* month = waitForChild<attendance::AttendancePage>(app, "AttendancePage");
    if (!month || !QTest::qWaitFor([month] { return !month->isLoading() && !month->rows().isEmpty(); }, 10000) ||
        !save(app, folder, "attendance_month"))
        return false;
    for (attendance::UserAttendanceCard* card : month->findChildren<attendance::UserAttendanceCard*>()) {
        if (card->summary().days.isEmpty())
            continue;
        const QDate day = card->summary().days.first();
        QMetaObject::invokeMethod(card->strip(), "dayClicked", Q_ARG(QDate, day));
        if (!save(app, folder, "attendance_day_detail"))
            return false;
        demo::walk::rejectOpenDialogs();
        break;
    }
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("Kechikish ballari")));
    auto* rules = waitForChild<attendance::HrLatenessSettingsPage>(app, "HrLatenessSettingsPage");
    if (!rules || !QTest::qWaitFor([rules] { return !rules->isLoading(); }, 10000) ||
        !save(app, folder, "lateness_rules"))
        return false;
    rules->showAddDialog();
    const bool saved = save(app, folder, "lateness_add");
    demo::walk::rejectOpenDialogs();
    return saved;
}

// The HR pages: the staff list with its action menu, an employee's details, the roles and
// the role editor, the new employee form and the dismissed staff.
// The task board of the first branch, a task's detail over it, the status and type pages
// from the HR home, and the additional duties with their responsible persons.
bool taskPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    const Tr& tr = program.app().tr();
    home->openModule(tr.text(QStringLiteral("hr_manager.tasks")));
    auto* board = waitForChild<tasks::TaskManagementPage>(app, "taskManagementPage");
    if (!board || !QTest::qWaitFor([board] { return !board->loading() && !board->tasks().isEmpty(); }, 10000) ||
        !save(app, folder, "task_board"))
        return false;
    // The sales plan's detail: it has an employee's picture, a voice note and a file.
    QToolButton* view = visibleChild<QToolButton>(*board, "taskCardView");
    for (QLabel* name : board->findChildren<QLabel*>(QStringLiteral("taskCardName"))) {
        if (name->isVisible() && name->text() == u"Oylik savdo rejasi" && name->parentWidget())
            view = name->parentWidget()->findChild<QToolButton*>(QStringLiteral("taskCardView"));
    }
    if (view) {
        view->click();
        auto* detail = waitForChild<QDialog>(app, "taskDetailDialog");
        // The employees' pictures come from the server: give them a moment.
        QTest::qWait(500);
        if (!detail || !save(app, folder, "task_detail"))
            return false;
        detail->reject();
    }
    home->stack()->close(board);
    home->openModule(tr.text(QStringLiteral("hr_manager.task_statuses")));
    auto* statuses = waitForChild<tasks::TaskSettingsPage>(app, "taskStatusPage");
    if (!statuses || !QTest::qWaitFor([statuses] { return !statuses->statuses().isEmpty(); }, 10000) ||
        !save(app, folder, "task_statuses"))
        return false;
    home->stack()->close(statuses);
    home->openModule(tr.text(QStringLiteral("hr_manager.task_type")));
    auto* types = waitForChild<tasks::TaskSettingsPage>(app, "taskTypePage");
    if (!types || !QTest::qWaitFor([types] { return !types->types().isEmpty(); }, 10000) ||
        !save(app, folder, "task_types"))
        return false;
    home->stack()->close(types);
    auto duties = std::make_unique<tasks::AdditionalTaskPage>(program.app().apiClient(), tr);
    tasks::AdditionalTaskPage* shownDuties = duties.get();
    home->stack()->push(std::move(duties), QStringLiteral("Qo‘shimcha vazifalar"));
    if (!QTest::qWaitFor([shownDuties] { return !shownDuties->tasks().isEmpty() && !shownDuties->loading(); }, 10000) ||
        !save(app, folder, "additional_duties"))
        return false;
    home->stack()->close(shownDuties);
    auto assignments = std::make_unique<tasks::TaskAssignmentPage>(program.app().apiClient(), tr);
    tasks::TaskAssignmentPage* shownAssignments = assignments.get();
    home->stack()->push(std::move(assignments), QStringLiteral("Ma'sul shaxslar"));
    if (!QTest::qWaitFor([shownAssignments] { return !shownAssignments->loading(); }, 10000) ||
        !save(app, folder, "responsible_persons"))
        return false;
    shownAssignments->openAssignmentSheet(shownAssignments->tasks().value(0));
    auto* sheet = waitForChild<tasks::AssignmentSheet>(app, "assignmentSheet");
    if (!sheet || !QTest::qWaitFor([sheet] { return !sheet->loading(); }, 10000) ||
        !save(app, folder, "responsible_persons_sheet"))
        return false;
    sheet->reject();
    home->stack()->close(shownAssignments);
    return true;
}

// The organisation chart of the demo's roles, its options drawer and a role's editor sheet.
bool orgStructurePages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    home->openModule(program.app().tr().text(QStringLiteral("hr_manager.org_structure")));
    auto* page = waitForChild<org_structure::OrgStructurePage>(app, "orgStructurePage");
    if (!page || !QTest::qWaitFor([page] { return page->isLoaded(); }, 10000) || !save(app, folder, "org_structure"))
        return false;
    page->toggleDrawer();
    if (!save(app, folder, "org_structure_options"))
        return false;
    page->toggleDrawer();
    page->handleOptionSelect(page->controller()->items().first(), QStringLiteral("edit"));
    org_structure::RoleEditSheet* sheet = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<org_structure::RoleEditSheet*>(top); shown && shown->isVisible())
                    sheet = shown;
            }
            return sheet && sheet->loaded().has_value();
        },
        10000);
    if (!loaded || !save(app, folder, "org_structure_editor"))
        return false;
    sheet->reject();
    return true;
}

// The assistant's chat: empty, then an answer with its buttons and phone chip, then a
// location card.
bool assistantPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/aichat"));
    auto* page = waitForChild<assistant::AIChatPage>(app, "aiChatPage");
    if (!page || !QTest::qWaitFor([page] { return !page->chat().customAnswers().responses().isEmpty(); }, 10000))
        return false;
    page->chat().clear();
    if (!save(app, folder, "assistant_empty"))
        return false;
    page->sendText(QStringLiteral("Dastur qanday ishlaydi?"));
    if (!QTest::qWaitFor([page] { return page->chat().messages().size() == 2; }, 10000) ||
        !save(app, folder, "assistant_answer"))
        return false;
    page->sendText(QStringLiteral("Do'kon manzili"));
    if (!QTest::qWaitFor([page] { return page->chat().messages().size() == 4; }, 10000) ||
        !save(app, folder, "assistant_location"))
        return false;
    page->sendText(QStringLiteral("@Choy narxi"));
    if (!QTest::qWaitFor([page] { return page->chat().messages().size() == 6; }, 10000))
        return false;
    QTest::keyClicks(page->input(), QStringLiteral("@Cho"));
    if (!QTest::qWaitFor([page] { return page->findChild<QPushButton*>(QStringLiteral("aiChatSuggestion")); }, 10000) ||
        !save(app, folder, "assistant_product"))
        return false;
    page->input()->clear();
    page->inputField()->setSuggestions({});
    // The plus button's menu, then its list of actions.
    assistant::MoreOptionsButton* more = page->inputField()->moreOptions();
    QTest::mouseClick(more, Qt::LeftButton);
    if (!more->menu() || !save(app, folder, "assistant_menu"))
        return false;
    QTest::mouseClick(more->menu()->findChild<QPushButton*>(QStringLiteral("assistantMenuActions")), Qt::LeftButton);
    auto* rows = waitForChild<QListWidget>(app, "assistantAnswerPopupRows");
    if (!rows || !save(app, folder, "assistant_actions"))
        return false;
    const QList<QListWidgetItem*> supplier = rows->findItems(QStringLiteral("Yangi ta'minotchi"), Qt::MatchExactly);
    if (supplier.isEmpty())
        return false;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(supplier.first()).center());
    auto* form = waitForChild<QDialog>(app, "addSupplierDialog");
    if (!form || !save(app, folder, "assistant_supplier_dialog"))
        return false;
    form->reject();
    page->inputField()->setShowEmojiPicker(true);
    if (!save(app, folder, "assistant_emoji_picker"))
        return false;
    page->inputField()->setShowEmojiPicker(false);
    // A topic chat with a question of three lines in its box.
    program.router().go(QStringLiteral("/aigrid"));
    auto* grid = waitForChild<assistant::TopicsGridPage>(app, "topicsGridPage");
    if (!grid)
        return false;
    assistant::TopicChatPage* topic = grid->openTopic(assistant::topics().first());
    topic->input()->setText(QStringLiteral("Do'konimda uchta sotuvchi bor.\nKassa bitta.\nQanday tizimlashtiray?"));
    return save(app, folder, "topic_chat_multiline");
}

// The self-assessment: the mission and values, the saved vision, the diagnostic's areas, an
// area's chat half answered, and the result of the area the demo shop has done.
bool selfAssessmentPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/hr-manager"));
    auto* home = waitForChild<staff::HrManagerHome>(app, "hrManagerHome");
    if (!home || !QTest::qWaitFor([home] { return !home->loading(); }, 10000))
        return false;
    const auto open = [&](const char* key) { home->openModule(program.app().tr().text(QString::fromLatin1(key))); };
    open("hr_manager.mission_values");
    auto* mission = waitForChild<self_assessment::HrMissionValuesPage>(app, "hrMissionValuesPage");
    if (!mission || !QTest::qWaitFor([mission] { return !mission->loading(); }, 10000) ||
        !save(app, folder, "mission_values"))
        return false;
    mission->toggleEditing();
    if (!save(app, folder, "mission_values_edit"))
        return false;
    home->stack()->close(home->stack()->top());
    open("hr_manager.business_vision");
    auto* vision = waitForChild<self_assessment::BusinessVisionPage>(app, "businessVisionPage");
    if (!vision || !QTest::qWaitFor([vision] { return !vision->loading(); }, 10000) ||
        !save(app, folder, "business_vision"))
        return false;
    home->stack()->close(home->stack()->top());
    open("hr_manager.business_diagnostic");
    auto* dashboard = waitForChild<self_assessment::DiagnosticDashboardPage>(app, "diagnosticDashboardPage");
    if (!dashboard || !QTest::qWaitFor([dashboard] { return !dashboard->loading(); }, 10000) ||
        dashboard->sections().size() < 2 || !save(app, folder, "diagnostic_dashboard"))
        return false;
    dashboard->openArea(1);
    self_assessment::BusinessDiagnosticPage* area = dashboard->areaPage();
    if (!area)
        return false;
    area->chat()->input()->setText(QStringLiteral("Ha, har kuni kassir kuzatadi"));
    Q_EMIT area->chat()->sendRequested();
    if (!save(app, folder, "diagnostic_chat"))
        return false;
    dashboard->closeArea();
    if (!QTest::qWaitFor([dashboard] { return !dashboard->loading(); }, 10000))
        return false;
    dashboard->openArea(0);
    if (!dashboard->areaPage() || !dashboard->areaPage()->result() || !save(app, folder, "diagnostic_result"))
        return false;
    dashboard->closeArea();
    home->stack()->close(home->stack()->top());
    return true;
}

// The demo shop's sales scripts, one of them on its canvas beside its step panel, and its AI
// assist.
bool salesScriptPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/sales-scripts"));
    auto* list = waitForChild<sales_scripts::SalesScriptsPage>(app, "salesScriptsPage");
    if (!list || !QTest::qWaitFor([list] { return !list->isLoading(); }, 10000) || !save(app, folder, "sales_scripts"))
        return false;
    program.router().go(QStringLiteral("/sales-scripts/sc-1"));
    auto* page = waitForChild<sales_scripts::SalesScriptDetailPage>(app, "salesScriptDetailPage");
    if (!page || !QTest::qWaitFor([page] { return !page->isLoading() && page->script(); }, 10000) ||
        !save(app, folder, "sales_script_detail"))
        return false;
    auto* assist = page->findChild<QPushButton*>(QStringLiteral("salesScriptAssist"));
    if (!assist)
        return false;
    assist->click();
    sales_scripts::SalesScriptAiAssistPanel* panel = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<sales_scripts::SalesScriptAiAssistPanel*>(top);
                    shown && shown->isVisible())
                    panel = shown;
            }
            return panel != nullptr;
        },
        10000);
    if (!opened || !save(app, folder, "sales_script_ai_assist"))
        return false;
    panel->reject();
    return true;
}

// The AI sales tools: the catalogue and its item form, the beauty AI with its instruments, the
// appointment schedules with a slot opened for editing, and the bookings.
bool aiSalesPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/ai-catalog"));
    auto* catalogue = waitForChild<ai_sales::AiCatalogPage>(app, "aiCatalogPage");
    if (!catalogue || !QTest::qWaitFor([catalogue] { return !catalogue->isLoading(); }, 10000))
        return false;
    QTest::qWait(300);
    if (!save(app, folder, "ai_catalog"))
        return false;
    auto* edit = catalogue->findChild<QToolButton*>(QStringLiteral("aiCatalogCardEdit"));
    if (!edit)
        return false;
    edit->click();
    ai_sales::AiCatalogFormDialog* form = nullptr;
    if (!QTest::qWaitFor([&form] { return (form = testing::findShown<ai_sales::AiCatalogFormDialog>()) != nullptr; },
                         10000))
        return false;
    QTest::qWait(300);
    if (!save(app, folder, "ai_catalog_form"))
        return false;
    form->reject();
    program.router().go(QStringLiteral("/beauty-ai"));
    auto* beauty = waitForChild<ai_sales::BeautyAiPage>(app, "beautyAiPage");
    if (!beauty || !QTest::qWaitFor([beauty] { return !beauty->isLoading(); }, 10000))
        return false;
    QTest::qWait(300);
    if (!save(app, folder, "beauty_ai"))
        return false;
    program.router().go(QStringLiteral("/appointment-schedules"));
    auto* schedules = waitForChild<ai_sales::AppointmentSchedulePage>(app, "appointmentSchedulePage");
    if (!schedules || !QTest::qWaitFor([schedules] { return !schedules->isLoading(); }, 10000) ||
        !save(app, folder, "appointment_schedules"))
        return false;
    if (schedules->schedules().isEmpty())
        return false;
    schedules->edit(schedules->schedules().front());
    if (!save(app, folder, "appointment_schedule_edit"))
        return false;
    program.router().go(QStringLiteral("/appointment-bookings"));
    auto* bookings = waitForChild<ai_sales::AppointmentBookingPage>(app, "appointmentBookingPage");
    return bookings && QTest::qWaitFor([bookings] { return !bookings->isLoading(); }, 10000) &&
           save(app, folder, "appointment_bookings");
}

// The free audit before sign-in: the chat after a first answer, then its result sheet.
bool auditChatPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    auto* start = waitForChild<QPushButton>(app, "freeAuditButton");
    if (!start)
        return false;
    start->click();
    auto* category = waitForChild<QWidget>(app, "categoryRow");
    if (!category)
        return false;
    QTest::mouseClick(category, Qt::LeftButton);
    auto* page = waitForChild<audit::AuditChatPage>(app, "auditChatPage");
    if (!page)
        return false;
    audit::AuditChat& chat = page->chat();
    const auto answer = [&chat](const QString& text) {
        return QTest::qWaitFor([&chat] { return !chat.busy(); }, 20000) && chat.send(text);
    };
    if (!answer(QStringLiteral("Salom")) || !answer(QStringLiteral("Ha, har kuni")) ||
        !QTest::qWaitFor([&chat] { return chat.currentQuestionIndex() == 1 && !chat.busy(); }, 20000) ||
        !save(app, folder, "audit_chat"))
        return false;
    if (!answer(QStringLiteral("Yo'q")) || !answer(QStringLiteral("Bilmadim")) ||
        !QTest::qWaitFor([&chat] { return chat.awaitingIncome() && !chat.busy(); }, 30000) ||
        !answer(QStringLiteral("10 000 000")))
        return false;
    auto* sheet = waitForChild<QWidget>(app, "auditResultSheet");
    QTest::qWait(1500);
    const bool saved = sheet && save(app, folder, "audit_result_sheet");
    demo::walk::rejectOpenDialogs();
    program.router().go(QStringLiteral("/login"));
    return saved;
}

// The owner's audit questions with a category chosen, and the question form.
bool auditQuestionPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    program.router().go(QStringLiteral("/manage-questions"));
    auto* choose = waitForChild<QPushButton>(app, "chooseCategoriesButton");
    if (!choose)
        return false;
    choose->click();
    auto* food = waitForChild<QCheckBox>(app, "category_cat-food");
    if (!food)
        return false;
    food->setChecked(true);
    waitForChild<QPushButton>(app, "categoryChooseButton")->click();
    if (!waitForChild<QWidget>(app, "questionCard") || !save(app, folder, "audit_questions"))
        return false;
    waitForChild<QToolButton>(app, "editQuestionButton")->click();
    const bool saved =
        waitForChild<QWidget>(app, "addOrEditQuestionDialog") && save(app, folder, "audit_question_form");
    demo::walk::rejectOpenDialogs();
    return saved;
}

// The usage health on the home screen's second tab: the shop without a plan from its top to
// its end, then with a plan, today's figures against it.
bool usageHealthPages(demo::DemoProgram& program, const QDir& folder) {
    QWidget& app = program.app();
    const auto openTab = [&]() -> usage_health::BusinessUsageHealthPage* {
        program.router().go(QStringLiteral("/a"));
        QAbstractButton* tab = nullptr;
        if (!QTest::qWaitFor([&] { return (tab = visibleButton(app, "tab_holat")) != nullptr; }, 10000))
            return nullptr;
        tab->click();
        usage_health::BusinessUsageHealthPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                page = testing::findShown<usage_health::BusinessUsageHealthPage>();
                return page && page->stage() == usage_health::BusinessUsageHealthPage::Stage::shown;
            },
            10000);
        return shown ? page : nullptr;
    };
    usage_health::BusinessUsageHealthPage* page = openTab();
    if (!page || !save(app, folder, "usage_health"))
        return false;
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("usageList"));
    if (!scroll)
        return false;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    if (!save(app, folder, "usage_health_tiles"))
        return false;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    if (!save(app, folder, "usage_health_end"))
        return false;
    // The page stays as it was loaded until it is pulled down again.
    program.server().presetSalesPlan();
    page->reload();
    if (!QTest::qWaitFor([page] { return page->stage() == usage_health::BusinessUsageHealthPage::Stage::shown; },
                         10000))
        return false;
    if (!save(app, folder, "usage_health_plan"))
        return false;
    scroll = page->findChild<QScrollArea*>(QStringLiteral("usageList"));
    scroll->verticalScrollBar()->setValue(420);
    if (!save(app, folder, "usage_health_score"))
        return false;
    // The home screen is left on its first tab, as the later pictures expect it.
    QAbstractButton* home = visibleButton(app, "tab_home_label");
    if (!home)
        return false;
    home->click();
    return true;
}

int run(const QDir& folder, QSize size, const QString& language) {
    demo::DemoProgram program;
    if (!program.start()) {
        std::fprintf(stderr, "screenshots: the program did not come up\n");
        return 1;
    }
    App& app = program.app();
    // Chosen before the sign-in page is pictured, so the frame and every page are made in it.
    if (!app.tr().setLanguage(language)) {
        std::fprintf(stderr, "screenshots: no interface language %s\n", qPrintable(language));
        return 2;
    }
    app.setGeometry(QRect(QPoint(0, 0), size));
    if (!waitForChild<QLineEdit>(app, "loginField") || !save(app, folder, "sign_in"))
        return 1;
    if (!auditChatPages(program, folder) || !waitForChild<QLineEdit>(app, "loginField"))
        return 1;
    if (!program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")) ||
        !waitForChild<QLabel>(app, "balanceAmount") || !save(app, folder, "home"))
        return 1;
    // The test of the command itself stops here: the whole set takes minutes.
    if (qEnvironmentVariable("KAVSAR_SCREENSHOTS_FIRST_ONLY") == u"1")
        return 0;

    // The cash desk: its actions, then its history.
    if (auto* edit = waitForChild<QToolButton>(app, "balanceEditButton")) {
        edit->click();
        if (auto* history = waitForChild<QPushButton>(*app.window(), "historyButton")) {
            if (!save(app, folder, "cash_desk_actions"))
                return 1;
            history->click();
            QWidget* page = nullptr;
            const bool shown = QTest::qWaitFor(
                [&] {
                    for (QWidget* top : QApplication::topLevelWidgets()) {
                        if (top->isVisible() && top->windowTitle() == app.tr().text(QStringLiteral("balance_history.title")))
                            page = top;
                    }
                    return page != nullptr;
                },
                10000);
            if (!shown || !save(app, folder, "cash_desk"))
                return 1;
            page->close();
        }
    }

    program.router().go(QStringLiteral("/trade-window"));
    if (!waitForChild<QWidget>(app, "quickPay_pm-cash") || !save(app, folder, "counter"))
        return 1;

    // One sale paid in cash, then the sales history and the home's figures that show it.
    if (auto* search = waitForChild<QLineEdit>(app, "productSearchField")) {
        const demo::DemoCatalogue& shop = program.server().catalogue();
        search->setFocus();
        QTest::keyClicks(search, shop.products.value(shop.branches.first().id).first().barcode);
        QTest::keyClick(search, Qt::Key_Return);
        const auto cash = [&app] { return app.findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash")); };
        if (QTest::qWaitFor([&] { return cash() && cash()->isEnabled(); }, 10000))
            cash()->click();
        if (!QTest::qWaitFor([&] { return !program.server().trades().isEmpty(); }, 10000))
            std::fprintf(stderr, "screenshots: the sale was not booked\n");
    }
    program.router().go(QStringLiteral("/trades"));
    if (!waitForChild<QWidget>(app, "FetchTradesPage") || !save(app, folder, "sales_history"))
        return 1;
    program.router().go(QStringLiteral("/a"));
    if (!waitForChild<QLabel>(app, "balanceAmount") || !save(app, folder, "home_after_sale"))
        return 1;

    // The purchases: the list, one purchase's detail over it, and the purchased-products report.
    program.router().go(QStringLiteral("/fetchPurchasesPage"));
    auto* view = waitForChild<QPushButton>(app, "purchaseView");
    if (!view || !save(app, folder, "purchases"))
        return 1;
    view->click();
    auto* detail = waitForChild<QDialog>(app, "purchaseInfoDialog");
    if (!detail || !waitForChild<QTableWidget>(*detail, "purchaseInfoLines") || !save(app, folder, "purchase_detail"))
        return 1;
    detail->reject();
    if (auto* report = waitForChild<QPushButton>(app, "purchasesReport")) {
        report->click();
        if (!waitForChild<QTableWidget>(app, "purchasedProductsTable") || !save(app, folder, "purchased_products"))
            return 1;
    }

    // The first branch's order workflow in the designer, its second status chosen.
    const demo::DemoCatalogue& shop = program.server().catalogue();
    program.router().go(workflowRoute(shop.branches.first().id, shop.businessId));
    auto* designer = waitForChild<workflow::WorkflowConfigScreen>(app, "workflowConfigScreen");
    if (!designer || !QTest::qWaitFor([designer] { return designer->loaded(); }, 10000))
        return 1;
    designer->provider().onElementPressed(QStringLiteral("status-delivered"));
    if (!save(app, folder, "workflow_designer"))
        return 1;

    // The delivery regions with the first region open, and the boundary editor over them.
    program.router().go(QStringLiteral("/regions"));
    if (auto* expand = waitForChild<QToolButton>(app, "regionExpand")) {
        expand->click();
        if (!save(app, folder, "regions"))
            return 1;
        if (auto* add = waitForChild<QPushButton>(app, "addSubRegion")) {
            add->click();
            auto* editor = waitForChild<QDialog>(app, "subRegionPage");
            if (!editor || !save(app, folder, "sub_region_editor"))
                return 1;
            editor->reject();
        }
    }

    // The delivery cars, and the dialog of a new one over them.
    program.router().go(QStringLiteral("/cars"));
    if (!waitForChild<QFrame>(app, "carRow") || !save(app, folder, "cars"))
        return 1;
    if (auto* add = waitForChild<QPushButton>(app, "carsAddButton")) {
        add->click();
        auto* dialog = waitForChild<QDialog>(app, "addCarDialog");
        if (!dialog || !save(app, folder, "add_car"))
            return 1;
        dialog->reject();
    }
    // The first car's day (the Damas, with a picture): the top of its page, its route of
    // numbered pictures further down, and the expense dialog.
    auto* firstCar = app.findChild<QFrame*>(QStringLiteral("carRow"));
    if (auto* view = firstCar ? firstCar->findChild<QPushButton*>(QStringLiteral("carView")) : nullptr) {
        view->click();
        auto* body = waitForChild<QScrollArea>(app, "carDetailsBody");
        if (!body || !waitForChild<QWidget>(app, "mapView") || !save(app, folder, "car_details"))
            return 1;
        body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
        if (!save(app, folder, "car_details_route"))
            return 1;
        if (auto* expense = app.findChild<QAction*>(QStringLiteral("carCoverMenu_add_expense")))
            expense->trigger();
        auto* dialog = waitForChild<QDialog>(app, "addExpenseDialog");
        if (!dialog || !save(app, folder, "add_expense"))
            return 1;
        dialog->reject();
        if (auto* back = visibleButton(app, "carDetailsBack"))
            back->click();
    }

    // The delivery recommendations, and one customer's recommended products over them.
    program.router().go(QStringLiteral("/delivery-recommendations?tab=0"));
    if (auto* customer = waitForChild<QFrame>(app, "deliveryCustomerCard")) {
        if (!save(app, folder, "delivery_recommendations"))
            return 1;
        QTest::mouseClick(customer, Qt::LeftButton);
        auto* dialog = waitForChild<QDialog>(app, "productSuggestionDialog");
        if (!dialog || !waitForChild<QLabel>(*dialog, "productSuggestionName") ||
            !save(app, folder, "product_suggestions"))
            return 1;
        dialog->reject();
    }
    // The orders page as a board of the workflow's statuses, an order's details opened from
    // its card, and the same page as a list.
    program.router().go(QStringLiteral("/waitingDetail"));
    if (!waitForChild<QWidget>(app, "kanbanCard") || !save(app, folder, "orders_board"))
        return 1;
    if (auto* card = visibleChild<QWidget>(app, "kanbanCard")) {
        const QPoint at = card->rect().center();
        QTest::mousePress(card, Qt::LeftButton, {}, at);
        QTest::mouseRelease(card, Qt::LeftButton, {}, at);
        auto* details = waitForChild<QDialog>(app, "kanbanOrderDetailsDialog");
        if (!details || !save(app, folder, "orders_board_details"))
            return 1;
        details->reject();
    }
    if (auto* list = waitForChild<QPushButton>(app, "waitingListView")) {
        list->click();
        if (!save(app, folder, "orders_list"))
            return 1;
    }
    // The reports dashboard, and the reports its tiles open (the day's sale among the best
    // sellers), then the customers and suppliers reports of their own routes.
    program.router().go(QStringLiteral("/reports"));
    if (!waitForChild<QWidget>(app, "reportTile_products") || !save(app, folder, "reports_dashboard"))
        return 1;
    for (const auto& [tile, shown, name] :
         {std::tuple{"reportTile_products", "topSellingRow", "report_products"},
          std::tuple{"reportTile_warehouse", "warehouseGauge", "report_warehouse"},
          std::tuple{"reportTile_deleted_sales", "deletedCard", "report_deleted_items"},
          std::tuple{"reportTile_growth_forecast", "overallGrowthGauge", "report_growth_forecast"},
          std::tuple{"reportTile_branch_overall_balance", "branchBalanceCard", "branch_balances"}}) {
        auto* open = waitForChild<QAbstractButton>(app, tile);
        if (!open)
            return 1;
        open->click();
        if (!waitForChild<QWidget>(app, shown) || !save(app, folder, name))
            return 1;
        if (auto* back = visibleButton(app, "reportPageBack"))
            back->click();
    }
    // The period statistics the dashboard opens, once their figures are in.
    for (const auto& [tile, shown, name] :
         {std::tuple{"reportTile_sales_report", "salesLineChart", "statistics_trade"},
          std::tuple{"reportTile_purchases_report", "purchaseLineChart", "statistics_purchases"},
          std::tuple{"reportTile_expenses_report", "outlayPieCurrent", "statistics_outlays"},
          std::tuple{"reportTile_profit_loss", "profitLineChart", "statistics_profit"}}) {
        auto* open = waitForChild<QAbstractButton>(app, tile);
        if (!open)
            return 1;
        open->click();
        demo::walk::waitUntilQuiet(program.server());
        auto* chart = visibleChild<QWidget>(app, shown);
        if (!chart || !save(app, folder, name))
            return 1;
        // And scrolled down to its last chart.
        for (QWidget* up = chart->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up); area && area->objectName().endsWith(u"ScreenContent")) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                if (!save(app, folder, QString::fromLatin1(name) + QStringLiteral("_charts")))
                    return 1;
                break;
            }
        }
        if (auto* back = visibleButton(app, "reportPageBack"))
            back->click();
    }
    program.router().go(QStringLiteral("/customer-report"));
    if (!waitForChild<QWidget>(app, "customerCounters") || !save(app, folder, "report_customers"))
        return 1;
    program.router().go(QStringLiteral("/suppliers-report"));
    if (!waitForChild<QWidget>(app, "analyticsTotal") || !save(app, folder, "report_suppliers"))
        return 1;
    if (!analyticsLooks(program, folder))
        return 1;
    // The stock pages: the goods running low as cards in a narrow window, and an unsold
    // product opened with its advice written out.
    program.router().go(QStringLiteral("/low-stock"));
    {
        const QRect whole = app.geometry();
        app.setGeometry(QRect(whole.topLeft(), QSize(700, whole.height())));
        if (!waitForChild<QWidget>(app, "lowStockProductCard") || !save(app, folder, "low_stock_cards"))
            return 1;
        app.setGeometry(whole);
    }
    program.router().go(QStringLiteral("/unsoldproducts"));
    demo::walk::waitUntilQuiet(program.server());
    // The first card's button: the list's later cards stand below the picture.
    QAbstractButton* open = nullptr;
    if (waitForChild<QWidget>(app, "lossAndProfitCard")) {
        for (QAbstractButton* button : app.findChildren<QAbstractButton*>(QStringLiteral("unsoldProductToggle"))) {
            if (!open && button->isVisible())
                open = button;
        }
    }
    if (open) {
        open->click();
        if (auto* typing = waitForChild<QWidget>(app, "typingWithRobot")) {
            QTest::mouseClick(typing, Qt::LeftButton);
            QTest::qWait(2500);
        }
        if (!save(app, folder, "unsold_product_advice"))
            return 1;
    }
    if (!reportCardsLook(program, folder))
        return 1;
    // The production report and one product's details with its run charts.
    program.router().go(QStringLiteral("/pr-report"));
    if (auto* view = visibleButton(app, "productionViewDetails")) {
        if (!save(app, folder, "production_report"))
            return 1;
        view->click();
        auto* details = waitForChild<QDialog>(app, "productionDetailsDialog");
        demo::walk::waitUntilQuiet(program.server());
        if (!details || !save(app, folder, "production_details"))
            return 1;
        if (auto* body = details->findChild<QScrollArea*>(QStringLiteral("productionDetailsScroll"))) {
            body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
            if (!save(app, folder, "production_details_costs"))
                return 1;
        }
        details->reject();
    }
    // The balance report: a preview under its first tabs and the money flow, then saved and
    // opened from the history.
    program.router().go(QStringLiteral("/reports"));
    if (auto* balance = waitForChild<QAbstractButton>(app, "reportTile_total_report_balance")) {
        balance->click();
        auto* start = waitForChild<QAbstractButton>(app, "balanceStartButton");
        demo::walk::waitUntilQuiet(program.server());
        if (!start || !save(app, folder, "balance_report"))
            return 1;
        start->click();
        demo::walk::waitUntilQuiet(program.server());
        if (!waitForChild<QWidget>(app, "balanceTabScroll") || !save(app, folder, "balance_overview"))
            return 1;
        auto* flowTab = waitForChild<QAbstractButton>(app, "balanceTab_4");
        if (!flowTab)
            return 1;
        flowTab->click();
        if (!waitForChild<QWidget>(app, "TotalBalanceFlowWidget") || !save(app, folder, "balance_flow"))
            return 1;
        // Saved, then computed again: the period tab compares the two.
        if (auto* keep = visibleButton(app, "balanceSaveButton"))
            keep->click();
        demo::walk::waitUntilQuiet(program.server());
        start->click();
        demo::walk::waitUntilQuiet(program.server());
        if (auto* period = waitForChild<QAbstractButton>(app, "balanceTab_3"))
            period->click();
        if (!waitForChild<QWidget>(app, "balanceComparison") || !save(app, folder, "balance_period"))
            return 1;
        if (auto* keep = visibleButton(app, "balanceSaveButton"))
            keep->click();
        demo::walk::waitUntilQuiet(program.server());
        if (auto* history = waitForChild<QAbstractButton>(app, "balanceTab_5"))
            history->click();
        auto* card = waitForChild<QWidget>(app, "balanceHistoryCard_0");
        if (!card || !save(app, folder, "balance_history"))
            return 1;
        QTest::mouseClick(card, Qt::LeftButton);
        auto* detail = waitForChild<QDialog>(app, "SnapshotDetailDialog");
        demo::walk::waitUntilQuiet(program.server());
        if (!detail || !save(app, folder, "balance_snapshot_detail"))
            return 1;
        detail->reject();
    }
    // The settings hub, its general page with a branch's edit dialog, and the integrations.
    program.router().go(QStringLiteral("/settings"));
    if (auto* card = waitForChild<QWidget>(app, "settingsHubCard_1")) {
        demo::walk::waitUntilQuiet(program.server());
        if (!save(app, folder, "settings_hub"))
            return 1;
        QTest::mouseClick(card, Qt::LeftButton);
        if (auto* edit = waitForChild<QToolButton>(app, "branchEdit")) {
            demo::walk::waitUntilQuiet(program.server());
            if (!save(app, folder, "settings_general"))
                return 1;
            edit->click();
            auto* dialog = waitForChild<QDialog>(app, "editBranchDialog");
            if (!dialog || !save(app, folder, "settings_edit_branch"))
                return 1;
            dialog->reject();
        }
    }
    // The widget panel builder with the demo's panel open, the role dashboard editor and its
    // item dialog, from the settings hub opened afresh (the general page stands on it now).
    program.router().go(QStringLiteral("/a"));
    program.router().go(QStringLiteral("/settings"));
    if (auto* card = visibleChild<QWidget>(app, "settingsHubCard_7")) {
        QTest::mouseClick(card, Qt::LeftButton);
        if (auto* panel = visibleChild<QWidget>(app, "widgetPanelSavedTile")) {
            QTest::mouseClick(panel, Qt::LeftButton);
            demo::walk::waitUntilQuiet(program.server());
            if (!save(app, folder, "widget_panel_builder"))
                return 1;
        }
        if (auto* back = visibleChild<QToolButton>(app, "settingsBack"))
            back->click();
    }
    if (auto* card = visibleChild<QWidget>(app, "settingsHubCard_3")) {
        QTest::mouseClick(card, Qt::LeftButton);
        if (visibleChild<QWidget>(app, "roleDashboardBody")) {
            demo::walk::waitUntilQuiet(program.server());
            if (!save(app, folder, "role_dashboard_editor"))
                return 1;
        }
        // The first role may have no cards yet: the catalogue's first page is tapped onto it.
        if (auto* page = app.findChild<QWidget*>(QStringLiteral("catalogueTile_video_tutorial")))
            QTest::mouseClick(page, Qt::LeftButton);
        if (auto* edit = visibleChild<QToolButton>(app, "roleDashboardCardEdit")) {
            edit->click();
            auto* dialog = waitForChild<QDialog>(app, "dashboardItemDialog");
            if (!dialog || !save(app, folder, "dashboard_item_dialog"))
                return 1;
            dialog->reject();
        }
    }
    program.router().go(QStringLiteral("/business-category"));
    if (!waitForChild<QWidget>(app, "categoryRow") || !save(app, folder, "business_categories"))
        return 1;
    if (!staffPages(program, folder) || !recruitingPages(program, folder) || !standardsPages(program, folder) ||
        !onlineMarketPages(program, folder) || !marketSupportPages(program, folder) || !websitePages(program, folder) ||
        !marketCarePages(program, folder) || !referralPages(program, folder) || !servicesCoursesPages(program, folder) ||
        !planningPages(program, folder) ||
        !orgStructurePages(program, folder) || !selfAssessmentPages(program, folder) ||
        !salesScriptPages(program, folder) || !aiSalesPages(program, folder) || !assistantPages(program, folder) || !salaryPages(program, folder) ||
        !learningPages(program, folder) || !orgGeneratorPages(program, folder) || !taskCreationPages(program, folder) ||
        !attendancePages(program, folder) || !taskPages(program, folder) || !auditQuestionPages(program, folder) ||
        !leadPages(program, folder) || !messengerBotPages(program, folder) || !looks(program, folder) ||
        !chatPages(program, folder) || !messengerChatPages(program, folder) || !socialPages(program, folder) ||
        !botPostPages(program, folder, size) ||
        !usageHealthPages(program, folder) ||
        !everyPage(program, folder))
        return 1;
    return roleHomes(program, folder) && agentHomeTabs(program, folder) && roleDashboards(program, folder) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: kavsar_screenshots <folder> [width height]\n");
        return 2;
    }
    QSize size(1280, 720);
    if (arguments.size() == 4)
        size = QSize(arguments[2].toInt(), arguments[3].toInt());
    if (size.width() < 320 || size.height() < 240) {
        std::fprintf(stderr, "screenshots: a size of at least 320 x 240 is needed\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "screenshots: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    const QString language = qEnvironmentVariable("KAVSAR_SCREENSHOT_LANGUAGE", QStringLiteral("uz"));
    if (!Tr::supportedLanguages().contains(language)) {
        std::fprintf(stderr, "screenshots: KAVSAR_SCREENSHOT_LANGUAGE must be one of %s\n",
                     qPrintable(Tr::supportedLanguages().join(u'|')));
        return 2;
    }
    AppStyle::apply(application);
    DialogFrame::install(application);
    return run(folder, size, language);
}
