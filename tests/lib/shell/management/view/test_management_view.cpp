#include "shell/management/menu/management_menu.h"
#include "shell/management/view/management_page.h"
#include "shell/management/view/menu_category_card.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

using namespace kavsar;
using namespace kavsar;

namespace {

MenuCategory actionLeaf(const QString& title, kavsar::MenuAction action = std::monostate{}) {
    MenuCategory entry;
    entry.title = title;
    entry.onTap = std::move(action);
    return entry;
}

MenuCategory groupOf(const QString& title, QList<MenuCategory> subMenu) {
    MenuCategory entry = actionLeaf(title);
    entry.subMenu = std::move(subMenu);
    return entry;
}

QList<QFrame*> rowsOf(QWidget* widget, const QString& name) {
    QList<QFrame*> rows = widget->findChildren<QFrame*>(name);
    std::sort(rows.begin(), rows.end(),
              [](QFrame* a, QFrame* b) { return a->property("index").toInt() < b->property("index").toInt(); });
    return rows;
}

void tap(QWidget* row) {
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, row->height() / 2));
}

SubMenuPanel* openPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<SubMenuPanel*>(widget); panel && panel->isVisible()) {
            return panel;
        }
    }
    return nullptr;
}

QString titleOf(QFrame* row) {
    return row->findChild<QLabel*>(QStringLiteral("rowTitle"))->text();
}

QString noticeOf(QWidget* window) {
    auto* notice = window->findChild<QLabel*>(QStringLiteral("appNotice"));
    return notice ? notice->text() : QString();
}

}  // namespace

class TestManagementView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        while (SubMenuPanel* panel = openPanel()) {
            panel->close();
            QTest::qWait(5);
        }
        m_window.reset();
        m_ran.clear();
        m_contexts.clear();
    }

    void pageShowsTheWholeManagementMenu() {
        ManagementPageOptions options;
        options.translate = [](const QString& key) { return QStringLiteral("tr:") + key; };
        int toggles = 0;
        options.checkInToggle = [&toggles](QWidget* parent) {
            ++toggles;
            auto* toggle = new QLabel(QStringLiteral("check-in"), parent);
            toggle->setObjectName(QStringLiteral("checkIn"));
            return toggle;
        };
        auto page = std::make_unique<ManagementPage>(std::move(options));
        page->resize(800, 900);
        page->show();
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("managementTitle"))->text(), QStringLiteral("tr:Management"));
        const QList<MenuCategory> menu = ManagementMenuServices::getManagementMenu();
        QCOMPARE(page->menu().size(), menu.size());
        QList<QFrame*> rows = rowsOf(page.get(), QStringLiteral("menuCardRow"));
        QCOMPARE(rows.size(), menu.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(titleOf(rows.at(i)), QStringLiteral("tr:") + menu.at(i).title);
        }
        QCOMPARE(toggles, 1);
        // The switch comes above the card.
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("checkIn"))->y() <
                page->findChild<QWidget*>(QStringLiteral("menuCategoryCard"))->y());
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("managementLoading")));
    }

    void rowsCycleTheirColoursAndPreferPictures() {
        QList<MenuCategory> entries;
        for (int i = 0; i < 12; ++i) {
            entries.append(actionLeaf(QStringLiteral("e%1").arg(i)));
        }
        entries[1].imagePath = QStringLiteral("assets/images/hrmanager.png");
        entries[1].icon = QStringLiteral("home");
        MenuCategoryCard* card = makeCard(entries);
        const QList<QFrame*> rows = rowsOf(card, QStringLiteral("menuCardRow"));
        QCOMPARE(rows.size(), 12);
        const QList<QColor>& colors = ManagementPage::rowColors();
        QCOMPARE(colors.size(), 11);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(rows.at(i)->property("background").value<QColor>(), colors.at(i % 11));
        }
        QCOMPARE(rows.at(11)->property("background").value<QColor>(), colors.at(0));
        QCOMPARE(rows.at(1)->findChild<QLabel*>(QStringLiteral("rowPicture"))->property("imagePath").toString(),
                 entries[1].imagePath);
        QVERIFY(!rows.at(1)->findChild<QLabel*>(QStringLiteral("rowIcon")));
        QCOMPARE(rows.at(0)->findChild<QLabel*>(QStringLiteral("rowIcon"))->property("icon").toString(),
                 QStringLiteral("apps"));
        // The white icon stands out from its tile on every row colour (contrast of at least 3 : 1).
        const auto luminance = [](const QColor& colour) {
            const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        for (int i = 0; i < 12; ++i) {
            if (i == 1)
                continue;
            const auto tile = rows.at(i)->findChild<QLabel*>(QStringLiteral("rowIcon"))->property("tile").value<QColor>();
            QVERIFY2(1.05 / (luminance(tile) + 0.05) >= 3.0, qPrintable(tile.name()));
        }
    }

    // A row whose picture the program lacks shows the icon of a row without one, and every
    // row's title starts at the same place.
    void rowsWithoutTheirPictureLineUp() {
        QList<MenuCategory> entries;
        for (int i = 0; i < 3; ++i) {
            entries.append(actionLeaf(QStringLiteral("e%1").arg(i)));
        }
        entries[0].imagePath = QStringLiteral("assets/images/not-in-the-program.png");
        entries[1].imagePath = QStringLiteral("assets/images/noimage.png");
        MenuCategoryCard* card = makeCard(entries);
        card->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(card->window()));
        const QList<QFrame*> rows = rowsOf(card, QStringLiteral("menuCardRow"));
        QCOMPARE(rows.size(), 3);
        auto* missing = rows.at(0)->findChild<QLabel*>(QStringLiteral("rowPicture"));
        QVERIFY(missing && !missing->pixmap().isNull());
        QVERIFY(!rows.at(1)->findChild<QLabel*>(QStringLiteral("rowPicture"))->pixmap().isNull());
        QTRY_VERIFY(rows.at(2)->findChild<QLabel*>(QStringLiteral("rowTitle"))->x() > 0);
        const int titleAt = rows.at(2)->findChild<QLabel*>(QStringLiteral("rowTitle"))->x();
        for (QFrame* row : rows)
            QCOMPARE(row->findChild<QLabel*>(QStringLiteral("rowTitle"))->x(), titleAt);
    }

    void tapsOnRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("panel");
        QTest::newRow("an action") << 0 << QStringList{"nav"} << "" << false;
        QTest::newRow("no action") << 1 << QStringList{} << "Sahifa mavjud emas" << false;
        QTest::newRow("an empty sub-menu counts as none") << 2 << QStringList{} << "Sahifa mavjud emas" << false;
        QTest::newRow("a group opens its panel") << 3 << QStringList{} << "" << true;
    }

    void tapsOnRows() {
        QFETCH(int, row);
        QFETCH(QStringList, ran);
        QFETCH(QString, notice);
        QFETCH(bool, panel);
        MenuCategoryCard* card = makeCard(sampleMenu());
        tap(rowsOf(card, QStringLiteral("menuCardRow")).at(row));
        QTest::qWait(20);
        QCOMPARE(m_ran, ran);
        QCOMPARE(noticeOf(card->window()), notice);
        QCOMPARE(openPanel() != nullptr, panel);
        for (QWidget* context : m_contexts) {
            QCOMPARE(context, card);
        }
    }

    void panelsNestAndRunActionsWithTheCardAsContext() {
        MenuCategoryCard* card = makeCard(sampleMenu());
        tap(rowsOf(card, QStringLiteral("menuCardRow")).at(3));
        QTRY_VERIFY(openPanel());
        SubMenuPanel* first = openPanel();
        QList<QFrame*> rows = rowsOf(first, QStringLiteral("subMenuRow"));
        QCOMPARE(rows.size(), 3);
        // In the panel the icon wins over the picture.
        QCOMPARE(rows.at(0)->findChild<QLabel*>(QStringLiteral("rowIcon"))->property("icon").toString(),
                 QStringLiteral("home"));
        QCOMPARE(rows.at(1)->findChild<QLabel*>(QStringLiteral("rowPicture"))->property("imagePath").toString(),
                 QStringLiteral("assets/images/default.png"));
        QVERIFY(first->width() <= qRound(card->window()->width() * 0.65) + 1);

        const QPointer<SubMenuPanel> firstAlive(first);
        tap(rows.at(2));
        QTRY_VERIFY(!firstAlive || !firstAlive->isVisible());
        QTRY_VERIFY(openPanel());
        SubMenuPanel* second = openPanel();
        QVERIFY(second != first);
        QList<QFrame*> deeper = rowsOf(second, QStringLiteral("subMenuRow"));
        QCOMPARE(titleOf(deeper.at(0)), QStringLiteral("deep"));
        tap(deeper.at(0));
        QTRY_VERIFY(!openPanel());
        QCOMPARE(m_ran, QStringList{"deep"});
        QCOMPARE(m_contexts, QList<QWidget*>{card});
    }

    void aPanelLeafWithoutActionClosesAndSaysSo() {
        MenuCategoryCard* card = makeCard(sampleMenu());
        tap(rowsOf(card, QStringLiteral("menuCardRow")).at(3));
        QTRY_VERIFY(openPanel());
        tap(rowsOf(openPanel(), QStringLiteral("subMenuRow")).at(1));
        QTRY_VERIFY(!openPanel());
        QCOMPARE(noticeOf(card->window()), QStringLiteral("Sahifa mavjud emas"));
        QVERIFY(m_ran.isEmpty());
    }

    void rowsRiseIntoPlace() {
        MenuCategoryCard* card = makeCard(sampleMenu());
        QWidget* holder = rowsOf(card, QStringLiteral("menuCardRow")).first()->parentWidget();
        card->setProgress(0);
        QCOMPARE(holder->layout()->contentsMargins().top(), 50);
        card->setProgress(0.5);
        QCOMPARE(holder->layout()->contentsMargins().top(), 25);
        // An overshooting curve passes 1: the row stays in place and opaque.
        card->setProgress(1.08);
        QCOMPARE(holder->layout()->contentsMargins().top(), 0);
    }

private:
    QList<MenuCategory> sampleMenu() {
        MenuCategory withIcon = actionLeaf(QStringLiteral("with icon"), kavsar::NavigateAction{QStringLiteral("/x")});
        withIcon.icon = QStringLiteral("home");
        withIcon.imagePath = QStringLiteral("assets/images/hrmanager.png");
        return {
            actionLeaf(QStringLiteral("nav"), kavsar::NavigateAction{QStringLiteral("/aigrid")}),
            actionLeaf(QStringLiteral("none")),
            groupOf(QStringLiteral("empty group"), {}),
            groupOf(QStringLiteral("group"),
                    {withIcon, actionLeaf(QStringLiteral("missing")),
                     groupOf(QStringLiteral("inner"),
                             {actionLeaf(QStringLiteral("deep"), kavsar::PushAction{QStringLiteral("/deep")})})}),
        };
    }

    MenuCategoryCard* makeCard(QList<MenuCategory> entries) {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        auto* card = new MenuCategoryCard(
            std::move(entries), ManagementPage::rowColors(),
            [this](QWidget* context, const MenuCategory& entry) {
                m_ran.append(entry.title);
                m_contexts.append(context);
            },
            m_window.get());
        card->resize(600, 700);
        card->setProgress(1);
        m_window->show();
        return card;
    }

    std::unique_ptr<QWidget> m_window;
    QStringList m_ran;
    QList<QWidget*> m_contexts;
};

KAVSAR_TEST_MAIN(TestManagementView)
#include "test_management_view.moc"
