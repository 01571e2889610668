// The main pages hold their texts from the smallest window the program allows to a full-HD
// one: offscreen against the demo server, every shown label's text fits its label (nothing
// cut) and no label lies over a shown sibling. Every icon the pages name draws.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

namespace {

struct LayoutCheck {
    QStringList faults;
    int labels = 0;  // labels with text that were looked at
};

// A button whose text is wider than the button shows it cut.
void checkButtons(QWidget& root, LayoutCheck& check) {
    for (QPushButton* button : root.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty() || button->width() <= 0)
            continue;
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int advance = button->fontMetrics().horizontalAdvance(button->text()) + iconRoom;
        if (advance > button->contentsRect().width() + 1) {
            const QString name = button->objectName().isEmpty() ? button->text().left(30) : button->objectName();
            check.faults << QStringLiteral("%1: button text %2 px wide in %3 px")
                                .arg(name)
                                .arg(advance)
                                .arg(button->contentsRect().width());
        }
    }
}

// The faults found in the labels under `root`, one line each.
LayoutCheck labelFaults(QWidget& root) {
    LayoutCheck check;
    QStringList& faults = check.faults;
    checkButtons(root, check);
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty() || label->width() <= 0)
            continue;
        ++check.labels;
        const QString name = label->objectName().isEmpty() ? label->text().left(30) : label->objectName();
        const QRect inside = label->contentsRect();
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                faults << QStringLiteral("%1: wrapped text taller than its label").arg(name);
        } else if (!rich) {
            int advance = 0;
            for (const QString& line : label->text().split(u'\n'))
                advance = std::max(advance, label->fontMetrics().horizontalAdvance(line));
            if (advance > inside.width() + 1)
                faults << QStringLiteral("%1: text %2 px wide in %3 px").arg(name).arg(advance).arg(inside.width());
        }
        // Siblings that are laid out beside it: an overlap means one covers the other.
        QWidget* parent = label->parentWidget();
        if (!parent || qobject_cast<QAbstractScrollArea*>(parent))
            continue;
        for (QObject* child : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling == label || sibling->isWindow() || !sibling->isVisibleTo(&root))
                continue;
            // Widgets placed by hand (badges over a button, overlays) are not laid out.
            if (!parent->layout() || parent->layout()->indexOf(sibling) < 0 || parent->layout()->indexOf(label) < 0)
                continue;
            const QRect overlap = label->geometry().intersected(sibling->geometry());
            if (overlap.width() > 1 && overlap.height() > 1)
                faults << QStringLiteral("%1: overlaps %2").arg(name, sibling->objectName());
        }
    }
    return check;
}

}  // namespace

class TestDemoLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
        qInstallMessageHandler(recordMissingIcons);
        QVERIFY(m_program.start());
    }

    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void signInPage_data() { sizes(); }
    void signInPage() {
        QFETCH(QSize, size);
        QTRY_VERIFY(m_program.app().findChild<QLineEdit*>(QStringLiteral("loginField")));
        checkAt(size);
    }

    void homeScreen_data() { sizes(); }
    void homeScreen() {
        QFETCH(QSize, size);
        signInAs(QStringLiteral("owner"), QStringLiteral("owner123"));
        router().go(QStringLiteral("/a"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<QWidget*>(QStringLiteral("homeContent")), 10000);
        // The cash desk's figures are in.
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<QLabel*>(QStringLiteral("balanceAmount")), 10000);
        checkAt(size);
    }

    void counter_data() { sizes(); }
    void counter() {
        QFETCH(QSize, size);
        signInAs(QStringLiteral("owner"), QStringLiteral("owner123"));
        router().go(QStringLiteral("/trade-window"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<QWidget*>(QStringLiteral("quickPay_pm-cash")), 10000);
        checkAt(size);
    }

    void sellerDashboard_data() { sizes(); }
    void sellerDashboard() {
        QFETCH(QSize, size);
        signInAs(QStringLiteral("trader"), QStringLiteral("trader123"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<QWidget*>(QStringLiteral("traderHomeView")), 10000);
        checkAt(size);
    }

    void noIconWasMissing() { QCOMPARE(s_missing, QStringList()); }

    // The check itself finds a cut label, a cut button and two labels laid over each other.
    void checkFindsCutAndOverlappingTexts() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* cut = new QLabel(QStringLiteral("Mahsulot narxi chegaradan past bo'lishi mumkin emas"), &window);
        cut->setObjectName(QStringLiteral("cut"));
        cut->setMinimumWidth(0);
        cut->setFixedWidth(60);
        column->addWidget(cut);
        auto* button = new QPushButton(QStringLiteral("Ro'yxatdan o'tishni yakunlash"), &window);
        button->setObjectName(QStringLiteral("cutButton"));
        button->setFixedWidth(50);
        column->addWidget(button);
        auto* fits = new QLabel(QStringLiteral("Kassa"), &window);
        fits->setObjectName(QStringLiteral("fits"));
        column->addWidget(fits);
        auto* over = new QLabel(QStringLiteral("Legend"), &window);
        over->setObjectName(QStringLiteral("over"));
        column->addWidget(over);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        over->setGeometry(fits->geometry().translated(4, 2));
        const LayoutCheck check = labelFaults(window);
        QCOMPARE(check.labels, 3);
        const QString all = check.faults.join(u'\n');
        QVERIFY2(all.contains(QStringLiteral("cut: text")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("cutButton: button text")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("fits: overlaps over")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("fits: text")), qPrintable(all));
    }

private:
    static void sizes() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void signInAs(const QString& login, const QString& password) {
        if (m_signedInAs == login)
            return;
        if (!m_signedInAs.isEmpty()) {
            router().go(QStringLiteral("/login"));
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, password));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation() != u"/login", 10000);
        m_signedInAs = login;
    }

    void checkAt(const QSize& size) {
        m_program.app().resize(size);
        // Layouts settle and late answers come in.
        QTest::qWait(600);
        QApplication::processEvents();
        const LayoutCheck check = labelFaults(m_program.app());
        // The page is there: its texts were looked at.
        QVERIFY2(check.labels >= 3, qPrintable(QString::number(check.labels)));
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(u'\n')));
    }

    static void recordMissingIcons(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QStringLiteral("Icon missing")))
            s_missing.append(message);
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
        Q_UNUSED(context);
    }

    toolkit::router::Router& router() { return m_program.router(); }

    static inline QStringList s_missing;
    demo::DemoProgram m_program;
    QString m_signedInAs;
};

KAVSAR_TEST_MAIN(TestDemoLayout)
#include "test_demo_layout.moc"
