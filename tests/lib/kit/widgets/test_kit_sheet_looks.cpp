// The kit's pieces as the application's sheet draws them: the phone field, the notice bar, a
// dialog's coloured heading and a form's error line take their inks, weights and grounds from
// assets/style by their names and roles, the ground a caller gives from that caller.
#include "kit/fields/phone_text_field.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/notice_bar.h"
#include "support/main/test_main.h"

#include <QCoroTask>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace kavsar;

namespace {

const QColor kHeadingGround = QColor::fromRgba(0xFF1565C0);

// Builds the named piece in `window` and answers the widget that holds it.
QWidget* build(const QString& piece, QWidget& window) {
    if (piece == u"phone") {
        auto* field = new PhoneTextField(QStringLiteral("Telefon"), {}, &window);
        field->setErrorText(QStringLiteral("Raqam noto'g'ri"));
        window.layout()->addWidget(field);
        field->show();
        return field;
    }
    if (piece == u"notice")
        return NoticeBar::show(&window, QStringLiteral("Saqlandi"), QStringLiteral("Mahsulot saqlandi"),
                               NoticeBar::kGreen, NoticeBar::Edge::Top, std::chrono::seconds(30));
    auto* dialog = new AppDialog(QStringLiteral("Filial"), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (piece == u"heading") {
        dialog->setHeadingColor(kHeadingGround);
        dialog->show();
        return dialog;
    }
    auto* save = new QPushButton(QStringLiteral("Saqlash"), dialog);
    dialog->content()->addWidget(save);
    dialog->show();
    // A refused form shows its error line.
    const bool sent = QCoro::waitFor(submitForm(
        *dialog, *save, []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("Saqlanmadi"); }));
    return sent ? nullptr : dialog;
}

QWidget* part(QWidget* piece, const QString& name) {
    if (!piece)
        return nullptr;
    if (piece->objectName() == name)
        return piece;
    return piece->findChild<QWidget*>(name);
}

}  // namespace

class TestKitSheetLooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_sheet = qApp->styleSheet();
        AppStyle::apply(*qApp);
    }
    void cleanupTestCase() { qApp->setStyleSheet(m_sheet); }
    void init() {
        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_window->resize(700, 500);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void inksComeFromTheSheet_data() {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("ink");
        const int label = QPalette::WindowText;
        QTest::newRow("phone error") << "phone"
                                     << "phoneError" << label << QColor(Qt::red);
        QTest::newRow("phone country") << "phone"
                                       << "phoneCountryPicker" << int(QPalette::ButtonText)
                                       << QColor::fromRgba(0xFF337AFF);
        QTest::newRow("notice title") << "notice"
                                      << "noticeBarTitle" << label << QColor(Qt::white);
        QTest::newRow("notice text") << "notice"
                                     << "noticeBarText" << label << QColor(Qt::white);
        QTest::newRow("coloured heading's title") << "heading"
                                                  << "appDialogTitle" << label << QColor(Qt::white);
        QTest::newRow("form error") << "form"
                                    << "formError" << label << QColor::fromRgba(0xFFFF3A44);
    }
    void inksComeFromTheSheet() {
        QFETCH(QString, piece);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QColor, ink);
        QWidget* shown = part(build(piece, *m_window), name);
        QVERIFY2(shown, qPrintable(name));
        shown->ensurePolished();
        QCOMPARE(shown->palette().color(QPalette::ColorRole(role)), ink);
    }

    void titlesAreBold_data() {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("weight");
        QTest::newRow("notice title") << "notice"
                                      << "noticeBarTitle" << int(QFont::DemiBold);
        QTest::newRow("coloured heading's title") << "heading"
                                                  << "appDialogTitle" << int(QFont::Bold);
    }
    void titlesAreBold() {
        QFETCH(QString, piece);
        QFETCH(QString, name);
        QFETCH(int, weight);
        QWidget* shown = part(build(piece, *m_window), name);
        QVERIFY2(shown, qPrintable(name));
        shown->ensurePolished();
        QCOMPARE(int(shown->font().weight()), weight);
    }

    // The ground under the words, where no child covers it and no corner is rounded.
    void groundsAreDrawn_data() {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("phone field") << "phone"
                                     << "phoneTextField" << QColor(Qt::white);
        QTest::newRow("notice bar") << "notice"
                                    << "noticeBar" << NoticeBar::kGreen;
        QTest::newRow("coloured heading") << "heading"
                                          << "appDialogHeading" << kHeadingGround;
    }
    void groundsAreDrawn() {
        QFETCH(QString, piece);
        QFETCH(QString, name);
        QFETCH(QColor, ground);
        QWidget* shown = part(build(piece, *m_window), name);
        QVERIFY2(shown, qPrintable(name));
        const QImage image = shown->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() - 2).rgb(), ground.rgb());
    }

private:
    QString m_sheet;
    std::unique_ptr<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestKitSheetLooks)
#include "test_kit_sheet_looks.moc"
