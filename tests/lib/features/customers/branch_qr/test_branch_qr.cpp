// The branch QR codes: the payload of each branch, the symbol read back, and the dialog
// with one code per branch.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/branch_qr/branch_qr_dialog.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QPushButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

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

BusinessModel businessOf(const char* name, const char* description) {
    BusinessModel business;
    business.name = QString::fromUtf8(name);
    business.description = QString::fromUtf8(description);
    return business;
}

}  // namespace

class TestBranchQr : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void payloads_data() {
        QTest::addColumn<QString>("traderId");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("full") << QStringLiteral("u1") << QByteArray("+998901112233")
                              << QByteArray("{\"branchId\":\"b1\",\"businessName\":\"Oʻrik savdo\",\"phoneNumber\":"
                                            "\"+998901112233\",\"address\":\"Filial joylashuvi\",\"traderId\":\"u1\"}");
        QTest::newRow("no user, no description")
            << QString() << QByteArray()
            << QByteArray("{\"branchId\":\"b1\",\"businessName\":\"Oʻrik savdo\",\"phoneNumber\":\"\","
                          "\"address\":\"Filial joylashuvi\",\"traderId\":\"\"}");
    }
    void payloads() {
        QFETCH(QString, traderId);
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, payload);
        const QByteArray built =
            branchQrPayload(customerBranch("b1", "Markaz"), businessOf("Oʻrik savdo", description.constData()), traderId);
        QCOMPARE(built, payload);
        QCOMPARE(readBack(qrImage(built, 160, 10)), payload);
    }

    void theDialogShowsACodePerBranch() {
        runTask(m_fixture.storage().setUserId(QStringLiteral("u7")));
        auto* dialog = new BranchQrDialog({customerBranch("b1", "Markaz"), customerBranch("b2", "Bozor")},
                                          businessOf("Savdo", "+998"), m_fixture.storage(), trOf(), m_fixture.window());
        dialog->show();
        QTRY_VERIFY(dialog->isReady());
        QCOMPARE(dialog->traderId(), QStringLiteral("u7"));
        for (const char* id : {"b1", "b2"}) {
            auto* card = dialog->findChild<QWidget*>(QStringLiteral("branchQrCard_") + QString::fromLatin1(id));
            QVERIFY(card);
            const QPixmap code = card->findChild<QLabel*>(QStringLiteral("branchQrCode"))->pixmap();
            QCOMPARE(code.size(), QSize(160, 160));
            const boost::json::value encoded = toolkit::json::parse(readBack(code.toImage()));
            const toolkit::json::Reader read(encoded);
            QCOMPARE(read.text("branchId"), QString::fromLatin1(id));
            QCOMPARE(read.text("traderId"), QStringLiteral("u7"));
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("closeBranchQr")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

private:
    Tr& trOf() { return m_fixture.services().tr; }

    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestBranchQr)
#include "test_branch_qr.moc"

// UTF-8 text from ZXing is this file's choice, not that of the test files compiled after it.
#undef ZX_USE_UTF8
