// A day at the counter: the whole program offscreen against the demo server (signed in as the
// owner through the real sign-in page, the receipt printer set to the demo's network printer on
// 127.0.0.1) sells through the counter's real widgets, in turn:
// - a product found by its name typed into the search box, paid in cash (the quick cash button);
// - a product by its scanned code (the code and Enter, as a hand scanner types it), cash;
// - a weighed product by its scale label (prefix 29, the weight in grams), cash;
// - a scanned product paid in dollars (the payments dialog, its row switched to USD, change given);
// - a typed and a weighed product paid part in som, the rest in dollars;
// every sale's receipt going to the printer. Then pages are opened by their route and their tabs
// closed, the same pages twice (growth per page is of the second time). Time per sale is from the first keystroke to
// the sale booked by the server and the counter empty again. Resident memory, live QObjects, the main thread's timers,
// open files and widgets are sampled every 100 sales and every 10 pages; the goal (reported, not asserted) is no growth
// per sale or per page: the figures are the least-squares growth per sale and per page, from the first sample after the
// first 100 sales on (or from the start for short runs).
//
//   scripts/bench bench_counter_day
// KAVSAR_COUNTER_DAY_SALES (300 by default; 2000 for a long day) and KAVSAR_COUNTER_DAY_PAGES
// (40) set the day's length.

#include "day_probes.h"
#include "event_loop_watch.h"
#include "quiet_gui_main.h"
#include "support/demo/demo_program.h"
#include "support/demo/page_walk.h"
#include "support/http/run_task.h"

#include "core/printer/printer_settings.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "features/counter/view/trade_window_page.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace kavsar;
using namespace std::chrono_literals;

namespace {

int fromEnvironment(const char* name, int fallback) {
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

// The program, started and signed in once per process: its REST client is set up once.
struct Day {
    demo::DemoProgram program;
    QList<ProductForTradeModel> pieces;   // sold by the piece, with a code
    QList<ProductForTradeModel> weighed;  // sold by the kilogram, with a five-digit code
    QString failure;

    Day() {
        if (!program.start()) {
            failure = QStringLiteral("the program did not start");
            return;
        }
        PrinterSettings printer;
        printer.connectionType = ConnectionType::network;
        printer.printerIp = QStringLiteral("127.0.0.1");
        printer.printerPort = program.server().printerPort();
        printer.printLogo = false;
        testing::runTask(savePrinterSettings(program.app().persistentStorage(), printer));
        demo::DemoCatalogue& shop = program.server().catalogue();
        // Shelves that a day of 2,000 sales does not empty.
        for (ProductForTradeModel& goods : shop.products[shop.branches.first().id]) {
            goods.amount = 1e7;
            if (goods.barcode.isEmpty() || goods.saleDollar)
                continue;
            if (goods.measurementName == u"dona")
                pieces << goods;
            else if (goods.measurementName == u"kg" && goods.barcode.size() == 5)
                weighed << goods;
        }
        if (pieces.size() < 2 || weighed.isEmpty()) {
            failure = QStringLiteral("the demo shop has too few goods with codes");
            return;
        }
        // The program's start asks for its request log; the figures want none of it.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        if (!program.signIn(QStringLiteral("owner"), QStringLiteral("owner123"))) {
            failure = QStringLiteral("the sign-in page did not show");
            return;
        }
        bench::runLikeTheEventLoop([this] { return program.router().currentLocation() == u"/a"; }, 10s);
        if (program.router().currentLocation() != u"/a")
            failure = QStringLiteral("the sign-in did not reach home");
    }
};

std::unique_ptr<Day> g_day;

Day& day() {
    if (!g_day) {
        bench::ObjectCensus::instance().install();
        g_day = std::make_unique<Day>();
        bench::endBeforeTheApplication([] { g_day.reset(); });
    }
    return *g_day;
}

// The label of a weighing scale: the prefix, the product's five-digit code, the weight in
// grams and a check digit.
QString weightLabel(const QString& prefix, const QString& code, int grams) {
    return prefix + code + QStringLiteral("%1").arg(grams, 5, 10, QLatin1Char('0')) + QLatin1Char('0');
}

void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds limit = 10s) {
    bench::runLikeTheEventLoop(done, limit);
    return done();
}

enum class Payment { cash, dollars, mixed };

class Counter {
public:
    explicit Counter(Day& d) : m_day(d) {}

    // Opens the counter page afresh; false when it did not come up.
    bool open() {
        m_day.program.router().go(QStringLiteral("/trade-window"));
        const bool shown = waitFor([this] {
            m_page = qobject_cast<counter::TradeWindowPage*>(m_day.program.router().currentPage());
            if (!m_page)
                m_page = m_day.program.router().currentPage()
                             ? m_day.program.router().currentPage()->findChild<counter::TradeWindowPage*>()
                             : nullptr;
            return m_page && search() && button(QStringLiteral("quickPay_pm-cash"));
        });
        demo::walk::waitUntilQuiet(m_day.program.server());
        return shown;
    }

    // One sale; the failure, or an empty text.
    QString sell(int number) {
        const QList<ProductForTradeModel>& pieces = m_day.pieces;
        const QList<ProductForTradeModel>& weighed = m_day.weighed;
        const ProductForTradeModel& piece = pieces.at(number % pieces.size());
        const ProductForTradeModel& other = pieces.at((number + 1) % pieces.size());
        const ProductForTradeModel& heavy = weighed.at(number % weighed.size());
        const int grams = 250 + (number * 37) % 2000;
        QString failure;
        switch (number % 5) {
        case 0:
            failure = addByName(piece);
            return failure.isEmpty() ? pay(Payment::cash) : failure;
        case 1:
            failure = addByCode(piece.barcode, 1);
            return failure.isEmpty() ? pay(Payment::cash) : failure;
        case 2:
            failure = addByCode(weightLabel(m_day.program.server().catalogue().scalePrefix, heavy.barcode, grams), 1);
            return failure.isEmpty() ? pay(Payment::cash) : failure;
        case 3:
            failure = addByCode(piece.barcode, 1);
            return failure.isEmpty() ? pay(Payment::dollars) : failure;
        default:
            failure = addByName(other);
            if (failure.isEmpty())
                failure =
                    addByCode(weightLabel(m_day.program.server().catalogue().scalePrefix, heavy.barcode, grams), 2);
            return failure.isEmpty() ? pay(Payment::mixed) : failure;
        }
    }

    static const char* kindOf(int number) {
        static const char* const kinds[] = {"typed name, cash", "scanned code, cash", "weighed label, cash",
                                            "scanned code, dollars", "typed name and weighed label, som and dollars"};
        return kinds[number % 5];
    }

private:
    QLineEdit* search() const {
        return m_page ? m_page->findChild<QLineEdit*>(QStringLiteral("productSearchField")) : nullptr;
    }
    QPushButton* button(const QString& name) const {
        // The bottom bar makes its buttons anew with every state: looked up each time.
        for (QPushButton* found : m_page ? m_page->findChildren<QPushButton*>(name) : QList<QPushButton*>{}) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    qsizetype lines() const { return m_page->bloc().state().selectedProducts.size(); }

    QString addByCode(const QString& code, qsizetype linesAfter) {
        QLineEdit* field = search();
        field->setFocus();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        if (!waitFor([&] { return lines() == linesAfter; }))
            return QStringLiteral("the code %1 did not reach the cart").arg(code);
        return {};
    }

    // Types the name and, unless it is the search's only answer (which goes in by itself),
    // clicks its row among the answers.
    QString addByName(const ProductForTradeModel& goods) {
        const qsizetype before = lines();
        QLineEdit* field = search();
        typeInto(field, goods.name);
        auto* results = m_page->findChild<QListWidget*>(QStringLiteral("searchResults"));
        const QString rowStart = goods.name + QStringLiteral(" [") + goods.barcode + u']';
        QListWidgetItem* row = nullptr;
        waitFor([&] {
            if (lines() > before)
                return true;
            row = nullptr;
            for (int i = 0; results && results->isVisible() && i < results->count(); ++i) {
                if (results->item(i)->text().startsWith(rowStart))
                    row = results->item(i);
            }
            return row != nullptr;
        });
        if (lines() == before && row)
            QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(row).center());
        if (!waitFor([&] { return lines() == before + 1; }))
            return QStringLiteral("the name \"%1\" did not reach the cart").arg(goods.name);
        return {};
    }

    counter::ManyPaymentsDialog* openPayments() {
        QPushButton* various = nullptr;
        if (!waitFor(
                [&] { return (various = button(QStringLiteral("variousPaymentButton"))) && various->isEnabled(); }))
            return nullptr;
        QTest::mouseClick(various, Qt::LeftButton);
        counter::ManyPaymentsDialog* payments = nullptr;
        waitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* found = top->findChild<counter::ManyPaymentsDialog*>(QStringLiteral("manyPaymentsDialog"));
                if (!found)
                    found = qobject_cast<counter::ManyPaymentsDialog*>(top);
                if (found && found->isVisible() && found->rows().size() == 1)
                    payments = found;
            }
            return payments != nullptr;
        });
        return payments;
    }

    void switchToDollars(counter::ManyPaymentRow* row) {
        auto* currency = row->findChild<QPushButton*>(QStringLiteral("paymentCurrency"));
        if (currency && !currency->isChecked())
            QTest::mouseClick(currency, Qt::LeftButton);
    }

    QString pay(Payment payment) {
        const qsizetype booked = m_day.program.server().trades().size();
        if (payment == Payment::cash) {
            QPushButton* cash = nullptr;
            if (!waitFor([&] { return (cash = button(QStringLiteral("quickPay_pm-cash"))) && cash->isEnabled(); }))
                return QStringLiteral("the cash button stayed off");
            QTest::mouseClick(cash, Qt::LeftButton);
        } else {
            const double due = m_page->bloc().state().amountDue();
            const double rate = m_day.program.server().catalogue().dollarRate;
            counter::ManyPaymentsDialog* payments = openPayments();
            if (!payments)
                return QStringLiteral("the payments dialog did not open");
            double inDollars = due;
            if (payment == Payment::mixed) {
                const double som = std::floor(due / 2);
                typeInto(payments->rows().first()->amountBox(), QString::number(som, 'f', 0));
                QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsAdd")), Qt::LeftButton);
                if (!waitFor([&] { return payments->rows().size() == 2; }))
                    return QStringLiteral("the second payment row did not come");
                inDollars = due - som;
            }
            counter::ManyPaymentRow* row = payments->rows().last();
            switchToDollars(row);
            row = payments->rows().last();
            typeInto(row->amountBox(), QString::number(std::ceil(inDollars / rate), 'f', 0));
            payments->findChild<QCheckBox*>(QStringLiteral("paymentsChangeGiven"))->setChecked(true);
            QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        }
        if (!waitFor([&] { return m_day.program.server().trades().size() == booked + 1; }))
            return QStringLiteral("the server booked no sale");
        const bool ready = waitFor([&] {
            const counter::TradeWindowState& state = m_page->bloc().state();
            if (!state.selectedProducts.isEmpty() || state.status == counter::TradeStatus::loading)
                return false;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = top->findChild<counter::ManyPaymentsDialog*>(QStringLiteral("manyPaymentsDialog"));
                if ((dialog && dialog->isVisible()) ||
                    (qobject_cast<counter::ManyPaymentsDialog*>(top) && top->isVisible()))
                    return false;
            }
            return true;
        });
        return ready ? QString() : QStringLiteral("the counter did not empty after the sale");
    }

    Day& m_day;
    QPointer<counter::TradeWindowPage> m_page;
};

struct Samples {
    std::vector<double> at;  // sales or pages so far
    std::vector<bench::ProcessSample> taken;

    void take(int count) {
        at.push_back(count);
        taken.push_back(bench::ProcessSample::now());
    }
    // Growth per unit of `at`, from the second sample on when there are three or more: the
    // first sale or page fills caches once.
    double growth(double bench::ProcessSample::*field) const {
        return growthOf([field](auto& s) { return s.*field; });
    }
    double growth(qsizetype bench::ProcessSample::*field) const {
        return growthOf([field](auto& s) { return double(s.*field); });
    }
    template <typename Read>
    double growthOf(Read read) const {
        const std::size_t from = taken.size() >= 3 ? 1 : 0;
        std::vector<double> x(at.begin() + std::ptrdiff_t(from), at.end());
        std::vector<double> y;
        for (std::size_t i = from; i < taken.size(); ++i)
            y.push_back(read(taken[i]));
        return bench::slope(x, y);
    }
    void print(const char* unit) const {
        for (std::size_t i = 0; i < taken.size(); ++i) {
            const bench::ProcessSample& s = taken[i];
            std::printf(
                "    %6.0f %s: resident %.1f MB, heap %.1f MB, %lld QObjects, %lld timers, %lld open files, "
                "%lld widgets\n",
                at[i], unit, s.residentMb, s.heapMb, static_cast<long long>(s.objects),
                static_cast<long long>(s.timers), static_cast<long long>(s.openFiles),
                static_cast<long long>(s.widgets));
        }
    }
};

void setGrowthCounters(benchmark::State& state, const Samples& samples, const std::string& per) {
    state.counters["resident_kb_per_" + per] = samples.growth(&bench::ProcessSample::residentMb) * 1024.0;
    state.counters["heap_kb_per_" + per] = samples.growth(&bench::ProcessSample::heapMb) * 1024.0;
    state.counters["qobjects_per_" + per] = samples.growth(&bench::ProcessSample::objects);
    state.counters["timers_per_" + per] = samples.growth(&bench::ProcessSample::timers);
    state.counters["open_files_per_" + per] = samples.growth(&bench::ProcessSample::openFiles);
    state.counters["widgets_per_" + per] = samples.growth(&bench::ProcessSample::widgets);
}

qsizetype tabCount(QWidget& window) {
    return window.findChildren<QWidget*>(QStringLiteral("desktopTab")).size();
}

// Closes every tab but the active one with its chip's close button.
void closeOtherTabs(QWidget& window) {
    QList<QAbstractButton*> closes;
    for (QWidget* chip : window.findChildren<QWidget*>(QStringLiteral("desktopTab"))) {
        if (auto* close = chip->findChild<QAbstractButton*>(QStringLiteral("desktopTabClose"));
            close && !chip->property("active").toBool())
            closes << close;
    }
    const qsizetype before = tabCount(window);
    for (QAbstractButton* close : closes)
        close->click();
    bench::runLikeTheEventLoop([&] { return tabCount(window) <= before - closes.size(); }, 5s);
}

void BM_CounterDay(benchmark::State& state) {
    Day& d = day();
    if (!d.failure.isEmpty()) {
        state.SkipWithError(qPrintable(d.failure));
        return;
    }
    const int sales = fromEnvironment("KAVSAR_COUNTER_DAY_SALES", 300);
    const int pageVisits = fromEnvironment("KAVSAR_COUNTER_DAY_PAGES", 40);
    const QStringList paths = demo::walk::signedInPaths(d.program);
    QWidget& window = *d.program.app().window();
    for (auto _ : state) {
        Counter counter(d);
        if (!counter.open()) {
            state.SkipWithError("the counter did not open");
            return;
        }
        const int printedBefore = d.program.server().printer().closedCount();
        Samples bySale;
        bySale.take(0);
        std::vector<double> times;
        std::vector<std::vector<double>> timesByKind(5);
        QElapsedTimer clock;
        for (int sale = 0; sale < sales; ++sale) {
            clock.start();
            const QString failure = counter.sell(sale);
            // The demo server keeps every request for tests to look at; a day of them is the
            // server's growth, not the program's.
            d.program.server().http().clearRequests();
            if (!failure.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("sale %1 (%2): %3")
                                                   .arg(sale + 1)
                                                   .arg(QString::fromUtf8(Counter::kindOf(sale)), failure)));
                return;
            }
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            times.push_back(ms);
            timesByKind[std::size_t(sale % 5)].push_back(ms);
            if ((sale + 1) % 100 == 0 || sale + 1 == sales)
                bySale.take(sale + 1);
        }
        // The printer's last receipts may still be on their way.
        waitFor([&] { return d.program.server().printer().closedCount() - printedBefore >= 2 * sales; }, 5s);
        const int printed = d.program.server().printer().closedCount() - printedBefore;

        // The pages are walked twice and sampled on the second walk: a page's first visit sets
        // up what the process keeps once (a shared picture loader with its connections and
        // thread, a cache), which is no growth per page; a page that keeps something on every
        // visit grows on the second walk as well.
        const auto visitPage = [&](int visit) {
            d.program.router().go(paths.at(visit % paths.size()));
            demo::walk::waitUntilQuiet(d.program.server());
            demo::walk::rejectOpenDialogs();
            demo::walk::clearNotices();
            closeOtherTabs(window);
        };
        Samples firstWalk;
        firstWalk.take(0);
        for (int visit = 0; visit < pageVisits && !paths.isEmpty(); ++visit)
            visitPage(visit);
        firstWalk.take(pageVisits);
        Samples byPage;
        byPage.take(0);
        for (int visit = 0; visit < pageVisits && !paths.isEmpty(); ++visit) {
            visitPage(visit);
            if ((visit + 1) % 10 == 0 || visit + 1 == pageVisits)
                byPage.take(visit + 1);
        }

        state.counters["sales"] = sales;
        state.counters["sale_p50_ms"] = bench::median(times);
        state.counters["sale_p95_ms"] = bench::percentile(times, 0.95);
        state.counters["printer_connections"] = printed;
        setGrowthCounters(state, bySale, "sale");
        setGrowthCounters(state, byPage, "page");
        std::printf(
            "\n%d sales: time per sale p50 %.1f ms, p95 %.1f ms, slowest %.1f ms; %d printer connections "
            "(the code page switch and the receipt each open one)\n",
            sales, bench::median(times), bench::percentile(times, 0.95), bench::percentile(times, 1.0), printed);
        for (int kind = 0; kind < 5; ++kind)
            std::printf("    %-48s p50 %7.1f ms  p95 %7.1f ms\n", Counter::kindOf(kind),
                        bench::median(timesByKind[std::size_t(kind)]),
                        bench::percentile(timesByKind[std::size_t(kind)], 0.95));
        bySale.print("sales");
        std::printf(
            "  growth per sale: resident %.2f kB, heap %.2f kB, %.3f QObjects, %.4f timers, %.4f open files, "
            "%.3f widgets\n",
            bySale.growth(&bench::ProcessSample::residentMb) * 1024.0,
            bySale.growth(&bench::ProcessSample::heapMb) * 1024.0, bySale.growth(&bench::ProcessSample::objects),
            bySale.growth(&bench::ProcessSample::timers), bySale.growth(&bench::ProcessSample::openFiles),
            bySale.growth(&bench::ProcessSample::widgets));
        std::printf("\n%d pages opened and their tabs closed, a first time\n", pageVisits);
        firstWalk.print("pages");
        std::printf("the same %d pages again\n", pageVisits);
        byPage.print("pages");
        std::printf(
            "  growth per page: resident %.2f kB, heap %.2f kB, %.3f QObjects, %.4f timers, %.4f open files, "
            "%.3f widgets\n",
            byPage.growth(&bench::ProcessSample::residentMb) * 1024.0,
            byPage.growth(&bench::ProcessSample::heapMb) * 1024.0, byPage.growth(&bench::ProcessSample::objects),
            byPage.growth(&bench::ProcessSample::timers), byPage.growth(&bench::ProcessSample::openFiles),
            byPage.growth(&bench::ProcessSample::widgets));
        std::fflush(stdout);
    }
}
BENCHMARK(BM_CounterDay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
