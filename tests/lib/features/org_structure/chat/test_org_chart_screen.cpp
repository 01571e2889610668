// The variant chart: which roles it draws and how large, the colours titles give, folding,
// zooming, and the sheet that adds and edits roles in the variant the chat holds.

#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/org_structure/preview/edit_role_sheet.h"
#include "features/org_structure/preview/org_chart_layout.h"
#include "features/org_structure/preview/org_chart_screen.h"
#include "features/org_structure/preview/role_card_item.h"

#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <memory>

using namespace kavsar;
using namespace kavsar::org_structure;

namespace {

// "id<superior×count", the head without "<".
StructureVariant chartVariant(const QStringList& roles) {
    StructureVariant variant{QStringLiteral("variant1 – Boshlang'ich (Minimal)"), QStringLiteral("5-20"), {}};
    for (const QString& line : roles) {
        const QStringList countSplit = line.split(u'×');
        const QStringList idSplit = countSplit.first().split(u'<');
        RoleModel role;
        role.roleId = idSplit.first();
        role.title = QStringLiteral("Role ") + role.roleId;
        if (idSplit.size() > 1)
            role.reportsTo = idSplit.at(1);
        role.count = countSplit.value(1, QStringLiteral("1")).toLongLong();
        variant.roles.push_back(role);
    }
    return variant;
}

// "title@WxH" of every card in drawing order.
QStringList chartCards(const VariantChartLayout& layout) {
    QStringList cards;
    for (const PlacedCard& card : layout.cards)
        cards.append(QStringLiteral("%1@%2x%3").arg(card.shownTitle).arg(card.rect.width()).arg(card.rect.height()));
    return cards;
}

}  // namespace

class TestOrgChartScreen : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;

    std::unique_ptr<OrgChartScreen> openChart(const std::shared_ptr<StructureVariant>& variant) {
        auto screen = std::make_unique<OrgChartScreen>(*m_tr, variant, false, nullptr);
        screen->resize(1000, 700);
        screen->show();
        return screen;
    }

    // The scale of the whole chart in the window, as the fit computes it.
    static double wholeChartScale(const OrgChartScreen& screen) {
        const QSizeF content = screen.chartLayout().size;
        const QSizeF area = screen.view()->viewport()->size();
        return 0.9 * std::min(area.width() / content.width(), area.height() / content.height());
    }

    static RoleCardItem* cardOf(const OrgChartScreen& screen, const QString& shownTitle) {
        for (RoleCardItem* card : screen.cards()) {
            if (card->card().shownTitle == shownTitle)
                return card;
        }
        return nullptr;
    }

    static void clickCard(const OrgChartScreen& screen, RoleCardItem* card, std::optional<RoleCardItem::Action> action) {
        const QRectF area = action ? card->actionRect(*action) : QRectF(QPointF(0, 0), card->card().rect.size());
        const QPointF inCard = action ? area.center() : QPointF(area.center().x(), 10);
        const QPoint at = screen.view()->mapFromScene(card->mapToScene(inCard));
        QTest::mouseClick(screen.view()->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void initTestCase() {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("chart.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    void cleanupTestCase() {
        m_tr.reset();
        m_settings.reset();
    }

    void layout_data() {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<double>("rootWidth");

        QTest::newRow("three subordinates")
            << QStringList{"1", "a<1", "b<1", "c<1"}
            << QStringList{"Role 1@220x100", "Role a@180x80", "Role b@180x80", "Role c@180x80"} << 700.0;
        QTest::newRow("one subordinate")
            << QStringList{"1", "a<1"} << QStringList{"Role 1@220x100", "Role a@220x100"} << 260.0;
        QTest::newRow("three holders are numbered")
            << QStringList{"1", "a<1×3"}
            << QStringList{"Role 1@220x100", "Role a (1)@220x100", "Role a (2)@220x100", "Role a (3)@220x100"}
            << 780.0;
        QTest::newRow("no holders or fewer give one card")
            << QStringList{"1×0", "a<1×-2"} << QStringList{"Role 1@220x100", "Role a@220x100"} << 260.0;
        QTest::newRow("only the first head is drawn")
            << QStringList{"1", "2", "a<2", "b<1"} << QStringList{"Role 1@220x100", "Role b@220x100"} << 260.0;
        QTest::newRow("a role under no drawn role is left out")
            << QStringList{"1", "a<missing", "b<a", "c<1"} << QStringList{"Role 1@220x100", "Role c@220x100"} << 260.0;
        QTest::newRow("five subordinates")
            << QStringList{"1", "a<1", "b<1", "c<1", "d<1", "e<1"}
            << QStringList{"Role 1@220x100", "Role a@140x70", "Role b@140x70", "Role c@140x70", "Role d@140x70",
                           "Role e@140x70"}
            << 5 * 140.0 + 4 * 40 + 80;
        QTest::newRow("a role reporting to itself below the head is drawn once")
            << QStringList{"1", "1<1"} << QStringList{"Role 1@220x100"} << 220.0;
        QTest::newRow("a crowd of holders stops at twenty cards")
            << QStringList{"1", "a<1×500"}
            << [] {
                   QStringList cards{"Role 1@220x100"};
                   for (int i = 1; i < 20; ++i)
                       cards.append(QStringLiteral("Role a (%1)@220x100").arg(i));
                   cards.append(QStringLiteral("Role a (20–500)@220x100"));
                   return cards;
               }()
            << 20 * 220.0 + 19 * 40 + 40;
    }

    void layout() {
        QFETCH(QStringList, roles);
        QFETCH(QStringList, cards);
        QFETCH(double, rootWidth);
        const StructureVariant variant = chartVariant(roles);
        const ChartStructure structure = computeStructure(variant);
        const VariantChartLayout laidOut = layOutChart(variant, structure);
        QCOMPARE(chartCards(laidOut), cards);
        QCOMPARE(laidOut.treeWidths.value(QStringLiteral("1")), rootWidth);
    }

    // Eleven subordinates get the smallest cards; the row of three is centred in its box.
    void cardSizesAndCentring() {
        QStringList eleven{"1"};
        for (int i = 0; i < 11; ++i)
            eleven.append(QStringLiteral("c%1<1").arg(i));
        const StructureVariant crowd = chartVariant(eleven);
        const VariantChartLayout crowded = layOutChart(crowd, computeStructure(crowd));
        QCOMPARE(crowded.cards.back().rect.size(), QSizeF(100, 60));

        const StructureVariant three = chartVariant({"1", "a<1", "b<1", "c<1"});
        const VariantChartLayout laidOut = layOutChart(three, computeStructure(three));
        QCOMPARE(laidOut.cards.at(0).rect.left(), (700.0 - 220) / 2);
        QCOMPARE(laidOut.cards.at(1).rect.left(), 20.0 + 20);
        QCOMPARE(laidOut.cards.at(3).rect.right(), 700.0 - 20 - 20);
        QCOMPARE(laidOut.cards.at(1).rect.top(), 100.0 + 30 + 2 + 30);
    }

    void roleColours_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("colour");
        QTest::newRow("chief") << "Bosh Direktor (CEO)" << "#e53935";
        QTest::newRow("finance chief") << "Bosh Moliyaviy Direktor (CFO)" << "#43a047";
        QTest::newRow("hr") << "HR Menejeri" << "#00897b";
        QTest::newRow("uzbek manager") << "Marketing Menejeri" << "#546e7a";
        QTest::newRow("english manager") << "Office Manager" << "#3949ab";
        QTest::newRow("head") << "Head of sales" << "#3949ab";
        QTest::newRow("director before hr") << "HR Director" << "#e53935";
    }

    void roleColours() {
        QFETCH(QString, title);
        QFETCH(QString, colour);
        QCOMPARE(getRoleColor(title).name(), colour);
    }

    void incompleteVariant_data() {
        QTest::addColumn<QStringList>("roles");
        QTest::newRow("no roles") << QStringList{};
        QTest::newRow("every role has a superior") << QStringList{"a<b", "b<a"};
    }

    void incompleteVariant() {
        QFETCH(QStringList, roles);
        auto screen = openChart(std::make_shared<StructureVariant>(chartVariant(roles)));
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("orgChartIncomplete"))->isVisible());
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("orgChartTitle"))->text(), QStringLiteral("Org Chart - Yuklanmoqda..."));
        QVERIFY(screen->cards().isEmpty());
    }

    // Zoom steps by 1.2 between half the scale that shows the whole chart and 3.0.
    void zoomIsBounded() {
        auto screen = openChart(std::make_shared<StructureVariant>(chartVariant({"1", "a<1", "b<1", "c<1", "d<1×6"})));
        QTRY_VERIFY(screen->minimumScale() != 0.2);
        const double fitted = screen->scale();
        QCOMPARE(screen->minimumScale(), wholeChartScale(*screen) * 0.5);
        screen->zoomIn();
        QVERIFY(qFuzzyCompare(screen->scale(), fitted * 1.2));
        for (int i = 0; i < 30; ++i)
            screen->zoomIn();
        QVERIFY(qFuzzyCompare(screen->scale(), 3.0));
        for (int i = 0; i < 60; ++i)
            screen->zoomOut();
        QVERIFY(qFuzzyCompare(screen->scale(), screen->minimumScale()));
        screen->resetZoom();
        QVERIFY(qFuzzyCompare(screen->scale(), fitted));
    }

    // The first view draws every card's title at a readable size: a chart that fits the window
    // at such a size is shown whole, a larger one at the least readable scale with its head in
    // view; either way the root card's title is painted, not left a bare box.
    void theFirstViewIsReadable_data() {
        QTest::addColumn<QStringList>("roles");
        QTest::addColumn<bool>("whole");
        QTest::newRow("small chart, shown whole") << QStringList{"1", "a<1", "b<1"} << true;
        QStringList crowd{"1", "m<1", "s<1"};
        for (int i = 0; i < 12; ++i)
            crowd.append(QStringLiteral("w%1<m").arg(i));
        for (int i = 0; i < 6; ++i)
            crowd.append(QStringLiteral("c%1<s×3").arg(i));
        QTest::newRow("wide chart, smallest cards") << crowd << false;
        QTest::newRow("many holders of one role") << QStringList{"1", "a<1×20", "b<a×4"} << false;
    }
    void theFirstViewIsReadable() {
        QFETCH(QStringList, roles);
        QFETCH(bool, whole);
        auto screen = openChart(std::make_shared<StructureVariant>(chartVariant(roles)));
        QTRY_VERIFY(screen->minimumScale() != 0.2);
        const double shown = screen->scale();
        const double readable = OrgChartScreen::readableScale(screen->chartLayout());
        QVERIFY2(shown >= readable * 0.999, qPrintable(QStringLiteral("%1 < %2").arg(shown).arg(readable)));
        for (RoleCardItem* card : screen->cards()) {
            const double pixels = RoleCardItem::titlePixelSize(card->card().rect.width()) * shown;
            QVERIFY2(pixels >= 9, qPrintable(card->card().shownTitle + u' ' + QString::number(pixels)));
        }
        QCOMPARE(qFuzzyCompare(shown, wholeChartScale(*screen)), whole);
        QVERIFY(screen->minimumScale() <= shown * 0.5);

        RoleCardItem* root = cardOf(*screen, QStringLiteral("Role 1"));
        QVERIFY(root);
        const QRect rootInView = screen->view()->mapFromScene(root->sceneBoundingRect()).boundingRect();
        QVERIFY(screen->view()->viewport()->rect().contains(rootInView));
        // The title's white text inside the card, above its row of buttons.
        const QImage picture = screen->view()->viewport()->grab().toImage();
        const QSizeF size = root->card().rect.size();
        const QRect title =
            screen->view()->mapFromScene(root->mapToScene(QRectF(10, 4, size.width() - 20, size.height() - 36)))
                .boundingRect();
        int white = 0;
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.red() > 235 && pixel.green() > 235 && pixel.blue() > 235)
                    ++white;
            }
        }
        QVERIFY2(white > 20, qPrintable(QString::number(white)));
    }

    // A chart far smaller than the window fits above 3.0; the first zoom in brings it to 3.0.
    void tinyChartZoomsToTheMaximum() {
        auto screen = openChart(std::make_shared<StructureVariant>(chartVariant({"1"})));
        QTRY_VERIFY(screen->scale() > 3.0);
        screen->zoomIn();
        QVERIFY(qFuzzyCompare(screen->scale(), 3.0));
    }

    // The fold button hides the branch and turns its arrow; adding a role unfolds it again.
    void foldingAndAddingUnfolds() {
        auto variant = std::make_shared<StructureVariant>(chartVariant({"1", "a<1", "b<a", "c<a"}));
        auto screen = openChart(variant);
        QTRY_VERIFY(screen->minimumScale() != 0.2);
        RoleCardItem* branch = cardOf(*screen, QStringLiteral("Role a"));
        QVERIFY(branch);
        clickCard(*screen, branch, RoleCardItem::Action::fold);
        QTRY_VERIFY(screen->structure().isCollapsed.value(QStringLiteral("a")));
        QVERIFY(!cardOf(*screen, QStringLiteral("Role b")));
        branch = cardOf(*screen, QStringLiteral("Role a"));
        QVERIFY(branch->card().folded);

        clickCard(*screen, cardOf(*screen, QStringLiteral("Role 1")), RoleCardItem::Action::add);
        QTRY_VERIFY(screen->sheet());
        EditRoleBottomSheet* sheet = screen->sheet();
        QCOMPARE(sheet->title(), QStringLiteral("Lavozimni Qo'shish"));
        QVERIFY(sheet->titleField().text().isEmpty());
        QCOMPARE(sheet->titleField().placeholderText(), QStringLiteral("Yangi Lavozim"));
        QVERIFY(sheet->purposeField().toPlainText().isEmpty());
        sheet->titleField().setText(QStringLiteral("Yurist"));
        sheet->purposeField().setPlainText(QStringLiteral("Shartnomalar"));
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY(!screen->sheet());

        const RoleModel& added = variant->roles.back();
        QCOMPARE(added.title, QStringLiteral("Yurist"));
        QCOMPARE(added.jobPurpose, QStringLiteral("Shartnomalar"));
        QCOMPARE(added.reportsTo, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(added.count, qint64(1));
        QCOMPARE(added.responsibilities, QStringList{QStringLiteral("Mas'uliyat")});
        QCOMPARE(QUuid::fromString(added.roleId).version(), QUuid::Random);
        QVERIFY(cardOf(*screen, QStringLiteral("Role b")));
        QCOMPARE(screen->structure().parentToChildren.value(QStringLiteral("1")).last(), added.roleId);
    }

    // The title names the variant by its whole type, the generator's numbering kept and the name
    // in the chosen language, and follows a change of language while shown.
    void titleNamesTheVariant_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("uz") << "uz" << QStringLiteral("Org Chart — variant1 – Boshlang'ich (Minimal)");
        QTest::newRow("ru") << "ru" << QStringLiteral("Оргсхема — variant1 – Начальная (минимальная)");
        QTest::newRow("en") << "en" << QStringLiteral("Org chart — variant1 – Starter (minimal)");
    }
    void titleNamesTheVariant() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        auto screen = openChart(std::make_shared<StructureVariant>(chartVariant({"1", "a<1"})));
        QVERIFY(m_tr->setLanguage(language));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("orgChartTitle"))->text(), title);
    }

    // A new role saved untouched is named in the chosen language, with no hint kept as its purpose.
    void anUntouchedNewRoleIsNamedInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("uz") << "uz" << QStringLiteral("Yangi Lavozim");
        QTest::newRow("ru") << "ru" << QStringLiteral("Новая должность");
        QTest::newRow("en") << "en" << QStringLiteral("New position");
    }
    void anUntouchedNewRoleIsNamedInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QVERIFY(m_tr->setLanguage(language));
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        auto variant = std::make_shared<StructureVariant>(chartVariant({"1"}));
        auto screen = openChart(variant);
        screen->onAddRole(QStringLiteral("1"));
        QTRY_VERIFY(screen->sheet());
        QCOMPARE(screen->sheet()->titleField().placeholderText(), title);
        QTest::mouseClick(screen->sheet()->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY(!screen->sheet());
        QCOMPARE(variant->roles.back().title, title);
        QVERIFY(variant->roles.back().jobPurpose.isEmpty());
    }

    // Editing keeps the role's place and superior; an empty title is taken; a dismissed sheet
    // changes nothing.
    void editingReplacesInPlace() {
        auto variant = std::make_shared<StructureVariant>(chartVariant({"1", "a<1×2", "b<1"}));
        auto screen = openChart(variant);
        QTRY_VERIFY(screen->minimumScale() != 0.2);

        clickCard(*screen, cardOf(*screen, QStringLiteral("Role b")), std::nullopt);
        QTRY_VERIFY(screen->sheet());
        QCOMPARE(screen->sheet()->title(), QStringLiteral("Lavozimni Tahrirlash"));
        screen->sheet()->reject();
        QTRY_VERIFY(!screen->sheet());
        QCOMPARE(variant->roles.at(2).title, QStringLiteral("Role b"));

        clickCard(*screen, cardOf(*screen, QStringLiteral("Role a (2)")), RoleCardItem::Action::edit);
        QTRY_VERIFY(screen->sheet());
        QCOMPARE(screen->sheet()->titleField().text(), QStringLiteral("Role a"));
        screen->sheet()->titleField().clear();
        QTest::mouseClick(screen->sheet()->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY(!screen->sheet());
        QCOMPARE(variant->roles.size(), std::size_t(3));
        QCOMPARE(variant->roles.at(1).roleId, QStringLiteral("a"));
        QCOMPARE(variant->roles.at(1).title, QString());
        QCOMPARE(variant->roles.at(1).reportsTo, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(variant->roles.at(1).count, qint64(2));
        QVERIFY(cardOf(*screen, QStringLiteral(" (1)")));
    }

    // The analysis result's cards shared with the compared variant are outlined.
    void analysisHighlightsSharedRoles() {
        auto variant = std::make_shared<StructureVariant>(chartVariant({"1", "a<1", "b<1"}));
        auto compare = std::make_shared<StructureVariant>(chartVariant({"1", "b<1"}));
        OrgChartScreen screen(*m_tr, variant, true, compare);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("orgChartTitle"))->text(), QStringLiteral("Analiz Natijasi (Tavsiya bilan)"));
        QStringList outlined;
        for (RoleCardItem* card : screen.cards()) {
            if (card->highlighted())
                outlined.append(card->card().role.roleId);
        }
        outlined.sort();
        QCOMPARE(outlined, (QStringList{QStringLiteral("1"), QStringLiteral("b")}));
    }
};

KAVSAR_TEST_MAIN(TestOrgChartScreen)
#include "test_org_chart_screen.moc"
