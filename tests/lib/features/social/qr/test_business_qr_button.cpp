// The business QR button and its dialog offscreen.

#include "core/storage/user_temp_file.h"
#include "core/translation/tr.h"
#include "features/social/qr/business_qr_button.h"
#include "features/social/qr/business_qr_dialog.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::social;
using kavsar::testing::runTask;

namespace {

QByteArray readBack(const QImage& image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    if (!result.isValid())
        return {};
    const ZXing::ByteArray& bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

struct Shared {
    QStringList paths;
    QStringList texts;
    QString failure;
};

FileSharer recordingSharer(std::shared_ptr<Shared> shared) {
    return [shared](QWidget*, QString path, QString text) -> QCoro::Task<void> {
        shared->paths << path;
        shared->texts << text;
        if (!shared->failure.isEmpty())
            throw std::runtime_error(shared->failure.toStdString());
        co_return;
    };
}

QString shownNotice(QWidget* window) {
    const QList<QLabel*> notices = window->findChildren<QLabel*>(QStringLiteral("appNotice"));
    return notices.isEmpty() ? QString() : notices.last()->text();
}

}  // namespace

class TestBusinessQrButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        m_settings = std::make_unique<QSettings>(m_temp.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz"));
    }

    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 700);
        m_shared = std::make_shared<Shared>();
    }
    void cleanup() { m_window.reset(); }

    void theButtonOpensTheCodeOfTheIdAlone() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b-42"));
        QCOMPARE(m_window->findChild<BusinessQrButton*>()->toolTip(), QStringLiteral("Mijozlar uchun QR"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("businessQrId"))->text(),
                 QStringLiteral("Business ID: b-42"));
        const std::optional<QByteArray> png = dialog->capture();
        QVERIFY(png);
        const QImage picture = QImage::fromData(*png, "PNG");
        // The 300-unit square at twice the screen's ratio.
        QCOMPARE(picture.size(), QSize(600, 600));
        QCOMPARE(readBack(picture), QByteArray("b-42"));
    }

    void sharingTwiceWritesOneFileInTheUsersOwnFolder() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b-42"));
        runTask(dialog->share());
        runTask(dialog->share());
        const QString expected = QDir(userTempFolder()).filePath(QStringLiteral("business_b-42_qr.png"));
        QCOMPARE(m_shared->paths, QStringList({expected, expected}));
        QCOMPARE(m_shared->texts.value(0), QStringLiteral("Biznes QR: b-42"));
        QCOMPARE(readBack(QImage(expected)), QByteArray("b-42"));
        // The folder is inside the temporary folder and closed to other accounts.
        const QFileInfo folder(userTempFolder());
        QCOMPARE(folder.absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());
        QCOMPARE(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
        QVERIFY(shownNotice(m_window.get()).isEmpty());
    }

    void anIdThatWouldLeadTheFileElsewhereWritesNothing_data() {
        QTest::addColumn<QString>("businessId");
        QTest::newRow("parent folder") << QStringLiteral("../../x");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("line break") << QStringLiteral("a\nb");
    }
    void anIdThatWouldLeadTheFileElsewhereWritesNothing() {
        QFETCH(QString, businessId);
        BusinessQrDialog* dialog = openDialog(businessId);
        runTask(dialog->share());
        QVERIFY(m_shared->paths.isEmpty());
        QCOMPARE(shownNotice(m_window.get()), QStringLiteral("Fayl yaratib bo‘lmadi."));
        QVERIFY(QDir(m_temp.path()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
        QVERIFY(QDir(userTempFolder()).entryList({QStringLiteral("*x_qr.png"), QStringLiteral("*b_qr.png")}).isEmpty());
    }

    void aFailedShareIsReported() {
        m_shared->failure = QStringLiteral("disk full");
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b1"));
        runTask(dialog->share());
        QCOMPARE(shownNotice(m_window.get()), QStringLiteral("Ulashishda xatolik: disk full"));
        QVERIFY(dialog->isVisible());
    }

    void aCodeNotOnScreenIsNotCaptured() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b1"));
        dialog->hide();
        QVERIFY(!dialog->capture());
        runTask(dialog->share());
        QCOMPARE(shownNotice(m_window.get()), QStringLiteral("QR rasmini olish muvaffaqiyatsiz."));
        QVERIFY(m_shared->paths.isEmpty());
        qDeleteAll(m_window->findChildren<QLabel*>(QStringLiteral("appNotice")));
        dialog->print();
        QCOMPARE(shownNotice(m_window.get()), QStringLiteral("QR rasmini olish muvaffaqiyatsiz."));
        QVERIFY(!m_window->findChild<QPrintDialog*>());
    }

    void printingOpensThePrintDialogOnA4() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b1"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("businessQrPrint")), Qt::LeftButton);
        auto* print = dialog->findChild<QPrintDialog*>(QStringLiteral("businessQrPrintDialog"));
        QVERIFY(print);
        QCOMPARE(print->printer()->docName(), QStringLiteral("Document"));
        QCOMPARE(print->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        print->reject();
        QVERIFY(dialog->isVisible());
    }

    void thePrintedPageHoldsThePictureAlone() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b1"));
        const QImage picture = QImage::fromData(*dialog->capture(), "PNG");
        const QByteArray pdf = businessQrPdf(picture);
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        QVERIFY(pdf.contains("/Subtype /Image"));
        // The picture in its box, centred on the page within the margins.
        QImage page(qRound(kA4WidthPoints), qRound(kA4HeightPoints), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            paintBusinessQrPage(painter, picture);
        }
        QCOMPARE(readBack(page), QByteArray("b1"));
        // Nothing but the picture: the page is white outside the 300-point box.
        QRect box(0, 0, int(kPictureBoxPoints), int(kPictureBoxPoints));
        box.moveCenter(QPoint(int(kA4WidthPoints / 2), int(kA4HeightPoints / 2)));
        int marked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (!box.adjusted(-2, -2, 2, 2).contains(x, y) && page.pixel(x, y) != qRgb(255, 255, 255))
                    ++marked;
        QCOMPARE(marked, 0);
    }

    void theCloseButtonClosesTheDialog() {
        BusinessQrDialog* dialog = openDialog(QStringLiteral("b1"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("businessQrClose")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

private:
    BusinessQrDialog* openDialog(const QString& businessId) {
        auto* button = new BusinessQrButton(businessId, 280, *m_tr, m_window.get());
        button->setFileSharer(recordingSharer(m_shared));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        button->click();
        BusinessQrDialog* dialog = button->dialog();
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }

    QTemporaryDir m_temp;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_window;
    std::shared_ptr<Shared> m_shared;
};

KAVSAR_TEST_MAIN(TestBusinessQrButton)
#include "test_business_qr_button.moc"

#undef ZX_USE_UTF8
