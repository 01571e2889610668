// Pictures of the main pages for reviewing the look: the whole program offscreen against the
// demo server on 127.0.0.1, signed in through the real sign-in page. scripts/screenshots runs it.
//
//   kavsar_screenshots <folder> [width height]

#include "demo_program.h"

#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

using namespace kavsar;

// The window with the dialogs shown over it, as a person sees them.
QImage picture(QWidget& window) {
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible() || top->windowType() == Qt::ToolTip)
            continue;
        painter.drawPixmap(top->geometry().topLeft() - window.geometry().topLeft(), top->grab());
    }
    return image;
}

bool save(QWidget& window, const QDir& folder, const char* name) {
    // Late answers come in and layouts settle.
    QTest::qWait(1500);
    const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!picture(window).save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

template <typename T>
T* waitForChild(QWidget& root, const char* name) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = root.findChild<T*>(QString::fromLatin1(name))) != nullptr; }, 10000))
        std::fprintf(stderr, "screenshots: %s did not appear\n", name);
    return found;
}

int run(const QDir& folder, QSize size) {
    demo::DemoProgram program;
    if (!program.start()) {
        std::fprintf(stderr, "screenshots: the program did not come up\n");
        return 1;
    }
    App& app = program.app();
    app.setGeometry(QRect(QPoint(0, 0), size));
    if (!waitForChild<QLineEdit>(app, "loginField") || !save(app, folder, "sign_in"))
        return 1;
    if (!program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")) ||
        !waitForChild<QLabel>(app, "balanceAmount") || !save(app, folder, "home"))
        return 1;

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
                        if (top->isVisible() && top->windowTitle() == u"Balans tarixi")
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
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    AppStyle::apply(application);
    DialogFrame::install(application);
    return run(folder, size);
}
