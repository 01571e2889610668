// The status choice grid: columns by the width it has, the strict colour reading beside the
// order card's lenient one, and which tiles report a choice.

#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/workflow/models/status_color.h"
#include "features/workflow/widgets/status_grid_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::workflow;

namespace {

StepStatusModel gridStatus(const QString& name, const QString& color = QStringLiteral("#2196F3")) {
    StepStatusModel s;
    s.id = name;
    s.name = name;
    s.color = color;
    return s;
}

}  // namespace

class TestStatusGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    void columns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        QTest::newRow("wide") << 900 << 4 << (900 - 30) / 4.0;
        QTest::newRow("just below wide") << 899 << 3 << (899 - 20) / 3.0;
        QTest::newRow("exactly 600") << 600 << 3 << (600 - 20) / 3.0;
        QTest::newRow("599") << 599 << 2 << (599 - 10) / 2.0;
        QTest::newRow("360") << 360 << 2 << 175.0;
        QTest::newRow("narrow") << 359 << 1 << 359.0;
    }
    void columns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, tileWidth);
        QCOMPARE(StatusGridWidget::columnsFor(width), columns);
        QCOMPARE(StatusGridWidget::tileWidthFor(width), tileWidth);
    }

    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("grid");
        QTest::addColumn<uint>("card");
        QTest::newRow("with hash") << "#1E88E5" << 0xFF1E88E5u << 0xFF1E88E5u;
        QTest::newRow("without hash") << "1E88E5" << 0xFF1E88E5u << 0xFF1E88E5u;
        QTest::newRow("with alpha") << "FF1E88E5" << 0xFF1E88E5u << 0xFF1E88E5u;
        QTest::newRow("half-transparent red") << "80FF0000" << 0x80FF0000u << 0x80FF0000u;
        QTest::newRow("not hexadecimal") << "#XYZ" << 0xFF2563EBu << 0xFF2563EBu;
        // The card reads any hexadecimal text; the grid only six or eight digits.
        QTest::newRow("three digits") << "#FFF" << 0xFF2563EBu << 0x00000FFFu;
        QTest::newRow("blank") << "" << 0xFF2563EBu << 0xFF2563EBu;
        QTest::newRow("second hash stays") << "##1E88E5" << 0xFF2563EBu << 0xFF2563EBu;
        QTest::newRow("sign inside") << "+1E88E5" << 0xFF2563EBu << 0xFF2563EBu;
    }
    void colours() {
        QFETCH(QString, text);
        QFETCH(uint, grid);
        QFETCH(uint, card);
        QCOMPARE(uint(statusGridColor(text)), grid);
        QCOMPARE(uint(workflowStatusColor(text)), card);
    }

    void presentTileIgnoresTaps() {
        QList<QString> chosen;
        StatusGridWidget grid(*m_tr, {gridStatus("Yangi"), gridStatus("Tayyor"), gridStatus("Yetkazildi")},
                              QStringLiteral("Tayyor"), [&chosen](const StepStatusModel& s) { chosen << s.id; });
        grid.resize(600, grid.heightForWidth(600));
        grid.show();
        QVERIFY(qAbs(grid.findChild<QAbstractButton*>("statusTile_1")->width() - (600 - 20) / 3.0) < 1);
        QVERIFY(grid.findChild<QAbstractButton*>("statusTile_1")->property("present").toBool());
        for (const char* name : {"statusTile_0", "statusTile_1", "statusTile_2"})
            QTest::mouseClick(grid.findChild<QAbstractButton*>(name), Qt::LeftButton);
        QCOMPARE(chosen, (QList<QString>{"Yangi", "Yetkazildi"}));
    }

    void withoutPresentEveryTileChooses() {
        int chosen = 0;
        StatusGridWidget grid(*m_tr, {gridStatus("Yangi"), gridStatus("Tayyor")}, QStringLiteral("yangi"),
                              [&chosen](const StepStatusModel&) { ++chosen; });
        grid.resize(300, grid.heightForWidth(300));
        grid.show();
        for (const char* name : {"statusTile_0", "statusTile_1"})
            QTest::mouseClick(grid.findChild<QAbstractButton*>(name), Qt::LeftButton);
        QCOMPARE(chosen, 2);
        QCOMPARE(grid.heightForWidth(300), 2 * StatusGridWidget::kTileHeight + StatusGridWidget::kSpacing);
    }

    void emptyListSaysSo() {
        StatusGridWidget grid(*m_tr, {}, QString(), {});
        QVERIFY(grid.findChildren<QAbstractButton*>().isEmpty());
        const QLabel* empty = grid.findChild<QLabel*>("statusGridEmpty");
        QVERIFY(empty);
        QCOMPARE(empty->text(), m_tr->text(QStringLiteral("status.no_available_status")));
        QVERIFY(!empty->text().contains(u'.'));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestStatusGrid)
#include "test_status_grid.moc"
