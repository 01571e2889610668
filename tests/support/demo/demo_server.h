#pragma once

#include "core/records/business/business_model.h"
#include "core/records/customer/add_customer_model.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/products/product_edit.h"
#include "core/records/trade/trade_info_model.h"
#include "demo_catalogue.h"
#include "demo_position.h"
#include "features/settings/scales/scale_repository.h"
#include "support/http/fake_http_server.h"
#include "support/printer/fake_printer.h"
#include "support/scale/fake_scale.h"
#include "tests/support/stomp/fake_stomp_server.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kavsar {
namespace ai_sales {
struct AiCatalogItem;
struct AppointmentSchedule;
}  // namespace ai_sales
struct OutlayModel;
struct PurchaseModel;
struct SupplierModel;
}  // namespace kavsar

namespace kavsar::demo {

struct DemoRecruitingBook;

// The server of the demo shop, in memory: answers what the program asks, the way the real
// server shapes its answers, and keeps what the program writes (sales, customers, orders)
// for as long as it runs. Only for trying the program and for tests.
class DemoServer : public QObject {
    Q_OBJECT

public:
    explicit DemoServer(DemoCatalogue catalogue = makeDemoCatalogue(), QObject* parent = nullptr);

    // On 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>/api/"
    QUrl apiBase() const { return m_http.url(QStringLiteral("/api/")); }
    // The place search of the location picker: "http://127.0.0.1:<port>/"
    QUrl searchBase() const { return m_http.url(); }
    // The map tiles the demo draws: "http://127.0.0.1:<port>/tiles/"
    QUrl tilesBase() const { return m_http.url(QStringLiteral("/tiles/")); }
    // The fake chat-completion service and its key (demo_reports_analytics.cpp).
    QUrl chatCompletionBase() const { return m_http.url(QStringLiteral("/v1/")); }
    static constexpr char kChatCompletionKey[] = "demo-chat-key";
    // The ids of the AI chat's proposed actions that the user confirmed, in that order.
    QStringList performedAiActions() const;
    // The STOMP endpoint of the notifications: it accepts subscriptions and sends nothing.
    QUrl webSocketEndpoint() const { return m_stomp.url(); }
    // The program's deployment settings for this server, "NAME=value": every address of
    // DeploymentConfig's list at this server's stand-ins, or at a closed loopback port where the
    // demo plays no such service, and the ids its stand-ins answer to.
    QStringList deploymentSettings() const;
    // The frames it received, for a test that waits until a page has subscribed.
    QList<toolkit::stomp::StompFrame> stompFrames(const QString& command) const { return m_stomp.frames(command); }
    // The staff chat's support account, which no one signs in as (demo_chat.cpp).
    static QString supportAccountId() { return QStringLiteral("demo-support"); }
    // The messages of a chat room as the server keeps them, oldest first (demo_chat.cpp).
    QList<boost::json::object> chatMessages(const QString& roomId) const;
    // The messenger bot's conversations (demo_messenger_chat.cpp): one customer's messages as
    // the server keeps them, oldest first, and a customer writing to the bot, announced on the
    // chat and unread topics as the server does.
    QList<boost::json::object> messengerMessages(const QString& customerId) const;
    void pushMessengerCustomerMessage(const QString& customerId, const QString& text);
    // A customer's new message in a social conversation, kept and sent live on the inbox's
    // topic (demo_social.cpp); whether the Meta sign-in has run; the replies to post comments.
    void pushSocialChatMessage(const QString& conversationId, const QString& text);
    bool socialConnected() const;
    QStringList socialReplies() const;
    // The market stall's support chat (demo_market_support.cpp): a shopper writes to the shop
    // (a new conversation when the id is new), and a conversation's messages as kept, oldest first.
    void pushMarketSupportShopperMessage(const QString& conversationId, const QString& text);
    QList<boost::json::object> marketSupportMessages(const QString& conversationId) const;

    const DemoCatalogue& catalogue() const { return m_shop; }
    DemoCatalogue& catalogue() { return m_shop; }
    // Gives the shop market settings from the start (JSON text); without it the server has
    // none until the owner saves them (demo_online_market.cpp).
    void presetOnlineMarketSettings(const QByteArray& json);
    // The free audit's questions as the server keeps them (demo_audit.cpp).
    const QList<boost::json::object>& auditQuestions() const { return m_auditQuestions; }
    // What the server keeps of lessons, progress and tests (demo_learning.cpp).
    const struct DemoLearning& learning() const;
    // Lets an account see its own tasks on the board, as a shop gives its sellers (demo_task_create.cpp).
    void grantOwnTasks(const QString& login);
    // Every request received so far, in arrival order.
    QList<testing::RecordedRequest> requests() const { return m_http.requests(); }
    // The tutorial videos' embed pages: "http://127.0.0.1:<port>/video/" (demo_role_dashboards.cpp).
    QUrl videoPlayerBase() const { return m_http.url(QStringLiteral("/video/")); }
    // Gives every single-role account's role a dashboard configuration (demo_role_dashboards.cpp);
    // without it those accounts land on their fixed start pages.
    void composeRoleDashboards();
    // The HTTP server underneath, for a test that holds its answers back.
    testing::FakeHttpServer& http() { return m_http; }
    // The sales posted so far, oldest first.
    const QList<TradeInfoModel>& trades() const { return m_trades; }
    // A new sale is booked at once and answered this much later, as by a server that is slow
    // to answer after it stored the write (a proxy in front may give up first); 0: at once.
    void setTradeAnswerDelay(std::chrono::milliseconds delay) { m_tradeAnswerDelay = delay; }
    // The orders taken so far, oldest first.
    const QList<boost::json::object>& orders() const { return m_orders; }
    // The statuses of a branch's order workflow as the server keeps them (demo_workflow.cpp).
    boost::json::array workflowStatuses(const QString& branchId) const;
    // The demo's label scale, a UDP peer on 127.0.0.1 (port 1111 when free), and what the
    // server keeps of the scales, their products and the branches' receipt headers.
    testing::FakeScale& fakeScale() { return m_fakeScale; }
    const QList<settings::ScaleModel>& scales() const { return m_scales; }
    const QList<settings::ScaleProductRecord>& scaleProducts() const { return m_scaleProducts; }
    const QHash<QString, boost::json::object>& receiptHeaders() const { return m_receiptHeaders; }
    // The shop's network printer for labels and price tags, on 127.0.0.1 (demo_labels.cpp).
    quint16 printerPort() const { return m_printer.port(); }
    const testing::FakePrinter& printer() const { return m_printer; }
    // A product the program created or changed, as the server keeps it (demo_product_editor.cpp).
    const ProductEdit* editedProduct(const QString& id) const;
    // Appends the bytes of every job the printer receives to `path` (demo_receipts.cpp), so a
    // receipt printed in scripts/run can be looked at.
    void savePrintedJobsTo(const QString& path);
    // The sub-regions' names and boundary texts as the server keeps them (demo_regions.cpp).
    QList<std::pair<QString, QString>> subRegionBoundaries() const;
    // An instalment sale as the server keeps it, with the payments booked so far (demo_nasiya.cpp).
    const TradeInfoModel* nasiyaSale(const QString& tradeId) const;
    // The sales of a branch (empty: all) over the days, as the statistics count them: the
    // shop's earlier days, then the sales made while the demo runs (demo_statistics.cpp).
    struct DaySales {
        qint64 count = 0;
        double sum = 0;
        double profit = 0;
        double pieces = 0;  // the goods the earlier days' sales took away
    };
    DaySales statisticsSales(const QString& branchId, const QDate& from, const QDate& to) const;
    // Only the shop's earlier days (before today) of that count.
    DaySales earlierDaysSales(const QString& branchId, const QDate& from, const QDate& to) const;
    // The widget panels of a business as last saved (demo_widget_panels.cpp).
    boost::json::array widgetPanels(const QString& businessId) const;
    // The attendance (demo_attendance.cpp): the clock of check-ins and check-outs (the
    // machine's unless a test sets one), and an employee who has not come in yet today.
    void setAttendanceClock(std::function<QDateTime()> now);
    void startDayAway(const QString& login);
    // The AI sales tools (demo_ai_sales.cpp): a customer books the first free slot of an
    // employee through the messenger bot (the booking's id, empty when none is free), a
    // booking's status, and the catalogue and slots as the server keeps them.
    QString bookAppointment(const QString& employeeId, const QString& customerName, const QString& customerPhone);
    QString appointmentBookingStatus(const QString& bookingId) const;
    QList<ai_sales::AiCatalogItem> aiCatalogItems() const;
    QList<ai_sales::AppointmentSchedule> appointmentSchedules() const;
    // The messenger bot's posts and campaigns (demo_bot_posts.cpp): the bodies of broadcasts,
    // quiz chains, post edits and created campaigns as they arrived, oldest first.
    struct BotPostsBook {
        QList<boost::json::object> posts;
        QList<boost::json::object> campaigns;
        QList<QByteArray> broadcasts;
        QList<QByteArray> quizChains;
        QList<QByteArray> edits;
        QList<QByteArray> createdCampaigns;
    };
    const BotPostsBook& botPosts() const { return *m_botPosts; }
    // Gives the shop a sales plan as the usage health reads it (demo_usage_health.cpp): its
    // daily figures then set a target against the last days' sales. Without it there is none.
    void presetSalesPlan();

Q_SIGNALS:
    // A request no route serves, as its request line.
    void unknownRequest(const QString& requestLine);
    void tradePosted(const QString& tradeId);

private:
    // One request to a route: who sent it and the data segments of its path.
    struct Call {
        const testing::RecordedRequest& request;
        const UserModel& user;
        QStringList path;  // the groups of the route's pattern
    };
    using Handler = std::function<testing::FakeResponse(const Call&)>;

    // `pattern` is matched against the whole decoded path after "/api/"; its groups are the
    // path's data segments. Every route but sign-in wants a token.
    void serve(const QByteArray& method, const QString& pattern, Handler handler);
    void installRoutes();
    const UserModel* userOf(const testing::RecordedRequest& request) const;

    testing::FakeResponse signIn(const testing::RecordedRequest& request);
    // The sign-up of a new business (demo_sign_up.cpp).
    void installSignUpRoutes();
    bool loginTaken(const QString& login) const;
    testing::FakeResponse createBusiness(const testing::RecordedRequest& request);
    testing::FakeResponse postTrade(const Call& call);
    // What a sale is booked from: the counter's sale and an order that becomes a sale.
    // Sums are in the sale's currency, before the discount.
    struct SaleLine {
        QString productId;
        QString productTypePriceId;
        QString name;
        QString type;
        double quantity = 0;
        double salePrice = 0;
        double buyPrice = 0;
        double total = 0;
    };
    struct SaleBooking {
        const BranchModel* branch = nullptr;
        const UserModel* trader = nullptr;
        QString customerId;
        QString dollar = QStringLiteral("SOM");
        QString gross = QStringLiteral("DONA");
        double totalSum = 0;
        double discountPercent = 0;
        double paidSum = 0;
        QList<PaymentUploadModel> payments;
        QList<SaleLine> lines;
    };
    // Books the sale: its lines leave the branch's stock and its payments go into the cash
    // desks. The sale as stored.
    TradeInfoModel bookTrade(const SaleBooking& booking);
    // A payment added to a booked sale: it clears the sale's debt and the customer's with it.
    testing::FakeResponse payTrade(const Call& call);
    testing::FakeResponse listTrades(const Call& call) const;
    testing::FakeResponse repayment(const Call& call);

    // The cash desks (demo_cash_desk.cpp).
    struct CashMovement {
        qint64 date = 0;
        QString branchId;
        QString payMethodId;
        bool dollar = false;
        double summa = 0;       // money in is positive
        double totalAfter = 0;  // the desk's balance once it was booked
        QString description;
        QString source;  // TRADE, OUTLAY, CUSTOMERDEBT, PURCHASE, SUPPLIERDEBT, MANUAL, TRANSFER
    };
    void installCashDeskRoutes();
    void book(CashMovement movement);
    void bookSale(const TradeInfoModel& sale);
    void bookChange(const TradeInfoModel& sale, const boost::json::value& body);
    double deskBalance(const QString& branchId, const QString& payMethodId, bool dollar) const;
    const PayMethodModel* payMethod(const QString& id) const;
    testing::FakeResponse postBooking(const Call& call);
    testing::FakeResponse postTransfer(const Call& call);
    testing::FakeResponse history(const Call& call) const;
    boost::json::array balances(const QString& branchId) const;
    boost::json::object report(const Call& call) const;

    // The seller's routes (demo_trader.cpp): attendance, the seller's figures, order dialog
    // lists and notification marks.
    void installTraderRoutes();
    // The attendance records, month lists, ranking, check-in codes and lateness rules
    // (demo_attendance.cpp); a check-in or check-out at the counter joins the records.
    struct AttendanceBook;
    void installAttendanceRoutes();
    void installSocialRoutes();
    void recordCheckInOut(const UserModel& user, const QString& branchId, bool checkIn, qint64 now,
                          const std::optional<QString>& description);
    qint64 attendanceNow() const;
    std::shared_ptr<AttendanceBook> m_attendanceBook;
    // A user's orders by the statuses of a branch's workflow (demo_agent.cpp).
    boost::json::object waitingStatusCounts(const QString& userId, const QString& branchId) const;
    // A user's pay agreements and this month's salary, into the seller's figures (demo_agent_salary.cpp).
    void addSalaryFigures(boost::json::object& figures, const QString& userId) const;
    // The delivery recommendations' customers (demo_delivery.cpp).
    void installDeliveryRoutes();

    // The customers (demo_customers.cpp): the list, search, form, groups and a customer's
    // statistics, sales and payment events.
    void installCustomerRoutes();
    void applyGroup(CustomerTradeModel& customer) const;
    // The label scales and receipt headers (demo_scales.cpp).
    void installScaleRoutes();
    boost::json::object scaleJson(const settings::ScaleModel& scale) const;
    // The expenses (demo_outlays.cpp): general, kitchen and construction expenses, their
    // categories, and the cars with their bookings and pictures.
    struct OutlayBook;
    void installOutlayRoutes();
    // A car sent by the delivery cars page as a form with its photo.
    testing::FakeResponse addCarFromForm(const testing::RecordedRequest& request);
    QString carDriverName(const QString& driverId) const;
    // An expense takes its money out of its pay method's desk (direction -1), and a deleted or
    // replaced one puts it back (+1).
    void bookOutlay(const OutlayModel& outlay, int direction);
    // The expenses dated within the days, in som.
    double outlaySum(const QDate& from, const QDate& to, const QString& branchId) const;
    // An expense in som: a dollar one at the rate of the day it was booked.
    double outlaySom(const OutlayModel& outlay) const;
    // The expenses as the book keeps them, newest first.
    QList<OutlayModel> demoOutlays() const;
    std::shared_ptr<OutlayBook> m_outlays;
    // The delivery regions and their sub-regions (demo_regions.cpp).
    struct RegionBook;
    void installRegionRoutes();
    // The map tiles (demo_map_tiles.cpp).
    void installMapTileRoutes();
    std::shared_ptr<RegionBook> m_regions;

    // Manufacturing (demo_manufacture.cpp): the cost types of each branch.
    struct ManufactureBook;
    void installManufactureRoutes();
    void installRecipeRoutes();
    void installRunRoutes();
    void installCostCorrectionRoutes(ManufactureBook* book, const DemoCatalogue* shop);
    void installWorkflowRoutes(ManufactureBook* book);
    void seedManufacture();
    std::shared_ptr<ManufactureBook> m_manufacture;
    // The production report (demo_reports_production.cpp), from the manufacturing's runs.
    void installProductionReportRoutes();
    // Every branch's overall cash balance, read from its cash desks, with its overwrite and
    // the transfer between branches (demo_branch_balances.cpp); the reasons by branch id.
    void installBranchBalanceRoutes();
    QHash<QString, QString> m_overallBalanceNotes;
    // The product catalogue (demo_products.cpp): the product list and its exports, the
    // product card, and the categories, brands, variant types and units.
    struct CatalogueLists;
    void installProductRoutes();
    std::shared_ptr<CatalogueLists> m_catalogueLists;
    // The product editor (demo_product_editor.cpp): creating, changing and reading back products.
    struct ProductEditorBook;
    void installProductEditorRoutes();
    std::shared_ptr<ProductEditorBook> m_productEditor;
    // Returns approval, stock-taking and write-offs (demo_stock.cpp).
    struct StockBook;
    void installStockRoutes();
    std::shared_ptr<StockBook> m_stock;
    // The stock report pages (demo_stock_pages.cpp): low stock with its shopping list, unsold
    // goods and the day's turnover, from the shop's own shelves and sales.
    struct StockPagesBook;
    void installStockPageRoutes();
    std::shared_ptr<StockPagesBook> m_stockPages;
    // The label and price-tag printer: logs each job it receives (demo_labels.cpp).
    void installLabelPrinter();
    // The receipt headers of the branches and the returns a sale receipt reads (demo_receipts.cpp).
    void installReceiptRoutes();
    // The purchases (demo_purchases.cpp): suppliers, goods statuses, purchase expense
    // categories, the purchases with their lines, and each supplier's history.
    struct PurchaseBook;
    void installPurchaseRoutes();
    // The suppliers' own requests (in demo_purchases.cpp, over the same book).
    void installSupplierRoutes();
    std::shared_ptr<PurchaseBook> m_purchases;
    // The sales history (demo_sales.cpp): deleting a sale, the sold lines and their returns.
    void installSalesRoutes();
    // Takes `quantity` of a sold line back: the goods return to the shelf and the sale's sums
    // shrink; the money first clears what the sale still owes, the rest is paid out of the
    // cash desk or, without it, put on the customer's balance. None when booked.
    struct Refusal {
        int status = 400;
        QString message;
    };
    std::optional<Refusal> bookReturn(const QString& lineId, double quantity, bool fromCashDesk);
    // A customer's positive repayment clears the open debts of their sales, oldest sale first;
    // what is left over stays on the customer's balance.
    void clearSaleDebts(const QString& customerId, double som);
    // A sale as it stands after its returns: each line less what came back, lines wholly
    // returned left out.
    TradeInfoModel standing(const TradeInfoModel& sale) const;
    // What a sold line brings in after its share of the sale's discount (a percent of the
    // whole sale, so every line carries the same part of it): what a return of the line pays
    // back.
    double afterDiscount(const TradeContent& trade, double listed) const;
    // The order workflow of each branch, designed and read (demo_workflow.cpp).
    struct WorkflowBook;
    void installStepStatusRoutes();
    std::shared_ptr<WorkflowBook> m_workflows;
    // Stock transfers between the branches (demo_transfers.cpp).
    struct TransferBook;
    void installTransferRoutes();
    std::shared_ptr<TransferBook> m_transfers;
    // The reports (demo_reports.cpp), computed from the sales, shelves, customers and
    // purchases; the purchases and suppliers as the purchases book keeps them (demo_purchases.cpp).
    void installReportRoutes();
    void installDeletedItemsLog();
    QList<PurchaseModel> demoPurchases() const;
    QList<SupplierModel> demoSuppliers() const;
    // What the shop owes a supplier in dollars (below 0: what the supplier owes it).
    double supplierDollarDebt(const QString& supplierId) const;
    // What the branches (empty: all) paid off suppliers' debts since the moment, in som.
    double supplierRepaid(const QString& branchId, qint64 since) const;
    // The growth forecast and the report cards' rankings (demo_forecast.cpp).
    void installForecastRoutes();
    // The balance snapshots (demo_balance.cpp): a preview computed from the books on every
    // request, and the stored ones, newest first.
    struct BalanceBook;
    void installBalanceRoutes();
    boost::json::object balanceSnapshot() const;
    // What the books moved between two moments, as a snapshot's period figures count it; each
    // book adds its own part (returns in demo_sales.cpp, returns to suppliers in
    // demo_purchases.cpp, salaries paid in demo_salaries.cpp, goods transfers in
    // demo_transfers.cpp, stock-takings in demo_stock.cpp, production in
    // demo_reports_production.cpp, money transfers here from the cash desks' ledger).
    struct PeriodMoves {
        double returnedQuantity = 0;
        double returnedSum = 0;
        double supplierReturnedQuantity = 0;
        double supplierReturnedSum = 0;
        double salaryPaidSum = 0;
        qint64 moneyTransferCount = 0;
        double moneyTransferSum = 0;
        double moneyTransferDollarSum = 0;
        qint64 goodsTransferCount = 0;
        double goodsTransferQuantity = 0;
        double goodsTransferSum = 0;
        qint64 lossCounts = 0;
        double lossQuantity = 0;
        double lossSum = 0;
        double producedQuantity = 0;
        double producedSum = 0;
    };
    void addReturnMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    void addSupplierReturnMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    void addSalaryMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    void addGoodsTransferMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    void addStockCountMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    void addProductionMoves(PeriodMoves& moves, qint64 from, qint64 to) const;
    // The monthly salaries the staff's agreements fix (demo_salaries.cpp), as the salaries list
    // shows them.
    double monthlySalaryFund() const;
    std::shared_ptr<BalanceBook> m_balance;
    // The spreadsheets (demo_import_export.cpp): the customers' export and the imports of
    // customers and products.
    void installImportExportRoutes();

public:
    // Instalment sales with their plans and payments (demo_nasiya.cpp).
    struct NasiyaBook;

private:
    void installNasiyaRoutes();
    // The vacancies, funnel statuses and applications (demo_recruiting.cpp, demo_recruiting.h).
    void installRecruitingRoutes();
    std::shared_ptr<DemoRecruitingBook> m_recruiting;
    // The work standards with their scored rules and the scores given under them
    // (demo_standards.cpp).
    struct StandardsBook;
    void installStandardsRoutes();
    std::shared_ptr<StandardsBook> m_standards;
    // The shop on the online market: its settings, slides, logo and categories
    // (demo_online_market.cpp).
    struct OnlineMarketBook;
    void installOnlineMarketRoutes();
    std::shared_ptr<OnlineMarketBook> m_onlineMarket;
    // The support conversations of the market stall (demo_market_support.cpp).
    struct MarketSupportBook;
    void installMarketSupportRoutes();
    std::shared_ptr<MarketSupportBook> m_marketSupport;
    // The shop's AI-built website: the site, its images, the generator's turns, publishing,
    // forms and collections (demo_website.cpp).
    struct WebsiteBook;
    void installWebsiteRoutes();
    std::shared_ptr<WebsiteBook> m_website;
    void installBotPostRoutes();
    std::shared_ptr<BotPostsBook> m_botPosts;
    // The usage health of the shop, read from its books (demo_usage_health.cpp).
    void installUsageHealthRoutes();
    boost::json::array usageDailyKpis() const;
    bool m_hasSalesPlan = false;
    // The service categories (paged), the services for sale and the tutorial courses with their
    // pictures, which want a token (demo_services_courses.cpp).
    struct ServicesCoursesBook;
    void installServicesCoursesRoutes();
    std::shared_ptr<ServicesCoursesBook> m_servicesCourses;
    // The shop's customer care on the online market: reviews, identity checks and push
    // campaigns (demo_market_care.cpp).
    struct MarketCareBook;
    void installMarketCareRoutes();
    std::shared_ptr<MarketCareBook> m_marketCare;
    // The tasks with their statuses, types and files, and the additional duties
    // (demo_tasks.h, demo_tasks.cpp); task creation adds to the same store.
    struct TaskBook;
    void installTaskRoutes();
    // New tasks and their uploaded files into the same store (demo_task_create.cpp).
    void installTaskCreateRoutes();
    std::shared_ptr<TaskBook> m_tasks;
    // The sales leads with their statuses, sources, reasons and fields (demo_leads.h,
    // demo_leads.cpp): the board's reads, moves and deletions.
    struct LeadBook;
    void installLeadRoutes();
    // The lead edits, manual creation, the four managers and the call recordings over the
    // same store (demo_lead_edits.cpp).
    void installLeadEditRoutes();
    std::shared_ptr<LeadBook> m_leads;
    // The roles, employees, warnings and dismissals (demo_staff.cpp).
    struct StaffBook;
    void installStaffRoutes();
    // The staff's roles as an organisation chart: a tree under the owner's role and each
    // role's structure.
    void installOrgStructureRoutes();
    // The business's sales scripts and the demo's own AI answers for them (demo_sales_scripts.cpp).
public:
    struct SalesScriptBook;

private:
    void installSalesScriptRoutes();
    std::shared_ptr<SalesScriptBook> m_salesScripts;
    // The assistant's custom answers and the answer templates of "#name" questions
    // (demo_assistant.cpp).
    void installAssistantRoutes();
    // What the demo's chat-completion service answers the assistant: the analyst's words, with
    // today's sales from the demo's own books and without markup the chat does not draw.
    QString assistantAnswer(const QString& question) const;
    // Salary agreements, salary records and payments, their reports, and the closed cash-desk
    // shifts (demo_salaries.cpp).
    void installSalaryRoutes();
    struct SalaryBook;
    std::shared_ptr<SalaryBook> m_salaries;
    std::shared_ptr<StaffBook> m_staff;
    std::shared_ptr<NasiyaBook> m_nasiya;
    // The instalment orders of a branch (all branches for the empty id), newest first.
    boost::json::array nasiyaOrders(const QString& branchId) const;
    // The customer orders of the first branch in its workflow's statuses, listed with the
    // instalment orders and read one by one (demo_orders.cpp).
    struct OrderBook;
    void installOrderRoutes();
    // The settings (demo_settings.cpp): the business switches, the dollar rate, the
    // branches, edit days, business categories and the supplier bot token.
    void installSettingsRoutes();
    void installBranchSettingsRoutes();
    boost::json::object settingsBusiness() const;
    std::shared_ptr<OrderBook> m_orderBook;
    // An order taken at the counter in order mode, put into the first status of its branch's
    // workflow and announced on the order topic (demo_orders.cpp).
    void bookTakenOrder(const boost::json::object& taken, const UserModel& taker);
    // The sale an order becomes in the status that creates it: its lines leave the stock, the
    // advance (with the payment of that move) is what was paid and the rest goes to the
    // customer's debt. The sale's id.
    QString saleFromOrder(const boost::json::object& order, const boost::json::object& change, const UserModel& mover);
    // The period statistics (demo_statistics.cpp): sales, purchases, expenses and profit of a
    // branch and range next to the period before it, from the shop's own books.
    void installStatisticsRoutes();
    // The sales plan: price statistics, the planning expense categories, the plan sent and the
    // plan against the facts of the sales and expense books (demo_planning.cpp).
    struct PlanningBook;
    void installPlanningRoutes();
    std::shared_ptr<PlanningBook> m_planning;
    // The analytics page, its figures and the AI chat (demo_reports_analytics.cpp).
    struct AnalyticsBook;
    void installAnalyticsRoutes();
    void installWidgetPanelRoutes();
    QHash<QString, boost::json::array> m_widgetPanels;
    // The roles' dashboard configurations, by role id (demo_role_dashboards.cpp).
    void installRoleDashboardRoutes();
    // Lessons, tests, progress, the adaptation plan and the recruiting bot (demo_learning.cpp).
    void installLearningRoutes();
    // The mission and values, the business vision and the diagnostic's stored results
    // (demo_self_assessment.cpp).
    struct SelfAssessmentBook {
        boost::json::object missionValues;
        boost::json::object vision;
        boost::json::array diagnostics;
    };
    void installSelfAssessmentRoutes();
    std::shared_ptr<SelfAssessmentBook> m_selfAssessment;
    // The referral programme: the summary, the shop's pay-out requests and the operator's list
    // of every business's requests (demo_referral.cpp).
    struct ReferralBook;
    void installReferralRoutes();
    std::shared_ptr<ReferralBook> m_referral;
    std::shared_ptr<struct DemoLearning> m_learning;
    // The staff chat's rooms and messages, and its live relay (demo_chat.cpp).
    void installChatRoutes();
    std::shared_ptr<struct DemoChat> m_chat;
    void installMessengerChatRoutes();
    std::shared_ptr<struct DemoMessenger> m_messenger;
    std::shared_ptr<struct DemoSocial> m_social;
    // The business's Telegram bot: settings, binding and menu buttons
    // (demo_messenger_bot.cpp).
    void installMessengerBotRoutes();
    std::shared_ptr<struct DemoMessengerBot> m_messengerBot;
    QHash<QString, boost::json::object> m_roleDashboards;
    std::shared_ptr<AnalyticsBook> m_analytics;
    QStringList m_aiActions;
    // The AI catalogue, the beauty AI and the appointments (demo_ai_sales.cpp).
    struct AiSalesBook;
    void installAiSalesRoutes();
    std::shared_ptr<AiSalesBook> m_aiSales;
    // Tells every account's order topic that an order arrived or moved.
    void announceOrder(const boost::json::object& order);

    BusinessModel business() const;
    CustomerTradeModel* customer(const QString& id);
    const BranchModel* branch(const QString& id) const;
    // What is left unpaid decides a sale's or a purchase's pay status (sums in whole tiyin).
    PaymentStatusModel payStatusOf(double paid, double debt) const;
    QList<ProductForTradeModel> productsMatching(const QString& branchId, const QString& search) const;
    // The one place the demo's stock changes: sales, returns, purchases received, transfers,
    // production and write-offs all move it here. `productTypePriceId` names a variant's line
    // (`productId` may then be empty); empty moves the product's own. A product new to the
    // branch is put on its shelf, copied from another branch. False when no branch carries it.
    bool moveStock(const QString& branchId, const QString& productId, double delta,
                   const QString& productTypePriceId = {});

    testing::FakeHttpServer m_http;
    testsupport::FakeStompServer m_stomp;
    DemoPositionFeed m_position;
    DemoCatalogue m_shop;
    QHash<QString, QString> m_tokens;  // token to login
    QList<TradeInfoModel> m_trades;
    std::chrono::milliseconds m_tradeAnswerDelay{0};
    QList<boost::json::object> m_orders;
    QList<CashMovement> m_cashMovements;               // oldest first
    QHash<QString, boost::json::object> m_attendance;  // by user id: today's attendance
    int m_nextId = 1;
    QList<AddCustomerGroupModel> m_customerGroups;
    QHash<QString, QList<boost::json::object>> m_repayments;  // by customer id, newest first
    QHash<QString, double> m_backed;                          // returned quantity by sold line
    // The returns of sold goods as booked, oldest first.
    struct ReturnedGoods {
        qint64 date = 0;
        double quantity = 0;
        double sum = 0;  // in som, what the sale lost
    };
    QList<ReturnedGoods> m_returned;
    QHash<QString, double> m_saleDiscounts;  // discount percent by sale id
    testing::FakeScale m_fakeScale{nullptr, 1111};
    QList<settings::ScaleModel> m_scales;
    QList<settings::ScaleProductRecord> m_scaleProducts;
    QHash<QString, boost::json::object> m_receiptHeaders;  // by branch id
    QHash<QString, QByteArray> m_attachments;              // by id: logos, car pictures
    struct BusinessSwitches {
        bool saleMinus = true;
        bool hideSell = false;
        bool cheapSellingPrice = false;
        bool returnProductByConfirmation = false;
        qint64 editDays = 3;
        QString supplierBotToken;
    };
    BusinessSwitches m_switches;
    QHash<QString, boost::json::object> m_branchTradeSettings;  // by branch id
    QList<boost::json::object> m_businessCategories;
    // The free audit's questions (demo_audit.cpp).
    void installAuditRoutes();
    QList<boost::json::object> m_auditQuestions;
    testing::FakePrinter m_printer;
};

// A workbook of these customers, one row each under a header row (demo_import_export.cpp).
QByteArray customersWorkbook(const QList<CustomerTradeModel>& customers);

// A one-page PDF document holding one line of Latin-1 text (no parentheses or backslashes).
QByteArray onePagePdf(const QByteArray& line);

}  // namespace kavsar::demo
