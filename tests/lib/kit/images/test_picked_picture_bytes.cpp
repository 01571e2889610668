#include "kit/images/picked_picture_bytes.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace kavsar;

class TestPickedPictureBytes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theChosenFileIsReadWholeUnderItsOwnName() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray bytes("\x89PNG\r\n\x1a\n not really a picture, read as it is");
        const QString path = folder.filePath(QStringLiteral("receipt photo.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        QWidget window;
        window.show();
        QCoro::Task<std::optional<PickedPicture>> task = pickPictureBytes(&window);
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("pickImageDialog"));
        QVERIFY(dialog);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
        const std::optional<PickedPicture> picked = QCoro::waitFor(task);
        QVERIFY(picked);
        QCOMPARE(picked->fileName, QStringLiteral("receipt photo.png"));
        QCOMPARE(picked->bytes, bytes);
    }

    void cancellingGivesNone() {
        QWidget window;
        window.show();
        QCoro::Task<std::optional<PickedPicture>> task = pickPictureBytes(&window);
        auto* dialog = window.findChild<QFileDialog*>(QStringLiteral("pickImageDialog"));
        QVERIFY(dialog);
        dialog->reject();
        QVERIFY(!QCoro::waitFor(task));
    }
};

KAVSAR_TEST_MAIN(TestPickedPictureBytes)
#include "test_picked_picture_bytes.moc"
