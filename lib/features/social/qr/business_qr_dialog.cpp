#include "features/social/qr/business_qr_dialog.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_words.h"
#include "core/storage/user_temp_file.h"
#include "core/translation/tr.h"
#include "kit/images/qr/qr_code.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::social {

namespace {

Q_LOGGING_CATEGORY(lcBusinessQr, "kavsar.social.qr")

constexpr std::chrono::milliseconds kNoticeTime{4000};
constexpr int kAreaMargin = 10;

QPushButton* actionButton(const Tr& tr, const QString& text, const QString& icon, const QString& name,
                          QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(AppStyle::icon(icon, QColor(0x11, 0x18, 0x27), 18));
    bindText(*button, tr, text);
    return button;
}

}  // namespace

QCoro::Task<void> sharePictureFromDesktop(QWidget* context, QString path, QString text) {
    QFile picture(path);
    if (!picture.open(QIODevice::ReadOnly))
        throw PlainException(picture.errorString());
    const QByteArray bytes = picture.readAll();
    auto saving = saveBytesAs(context, text, QFileInfo(path).fileName(), QStringLiteral("PNG (*.png)"), bytes,
                              QStringLiteral("shareFileDialog"));
    co_await std::move(saving);
}

QString businessQrFileName(const QString& businessId) {
    return QStringLiteral("business_") + businessId + QStringLiteral("_qr.png");
}

void paintBusinessQrPage(QPainter& painter, const QImage& picture) {
    const QRectF content(kPageMarginPoints, kPageMarginPoints, kA4WidthPoints - 2 * kPageMarginPoints,
                         kA4HeightPoints - 2 * kPageMarginPoints);
    QRectF box(0, 0, kPictureBoxPoints, kPictureBoxPoints);
    box.moveCenter(content.center());
    if (picture.isNull())
        return;
    const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

QByteArray businessQrPdf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(72);
        writer.setTitle(QStringLiteral("Document"));
        QPainter painter(&writer);
        // Points to the writer's units, whatever page rounding it applied.
        const QRect page = writer.pageLayout().fullRectPixels(writer.resolution());
        painter.scale(page.width() / kA4WidthPoints, page.height() / kA4HeightPoints);
        paintBusinessQrPage(painter, picture);
    }
    return bytes;
}

BusinessQrDialog::BusinessQrDialog(QString businessId, int qrSize, const Tr& tr, QWidget* noticeContext,
                                   FileSharer sharer, QWidget* parent)
    : AppDialog(QString(), parent),
      m_businessId(std::move(businessId)),
      m_tr(tr),
      m_noticeContext(noticeContext),
      m_sharer(std::move(sharer)) {
    setObjectName(QStringLiteral("businessQrDialog"));
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("Mijozlar uchun QR"))); });
    QVBoxLayout* column = content();
    auto* body = new QWidget(this);
    body->setFixedWidth(360);
    auto* bodyColumn = flushColumn(body, 8);

    // The white square is what share and print capture; the code is drawn at the screen's
    // pixel density so the capture at twice that stays sharp.
    const int side = qMax(qrSize, 40);
    m_area = new QLabel(body);
    m_area->setObjectName(QStringLiteral("businessQrArea"));
    m_area->setFixedSize(side + 2 * kAreaMargin, side + 2 * kAreaMargin);
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setAutoFillBackground(true);
    QPalette white = m_area->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_area->setPalette(white);
    const qreal ratio = 2 * qMax<qreal>(1, devicePixelRatioF());
    QImage code = qrImage(m_businessId.toUtf8(), int(side * ratio), 0);
    code.setDevicePixelRatio(ratio);
    m_area->setPixmap(QPixmap::fromImage(code));
    bodyColumn->addWidget(m_area, 0, Qt::AlignHCenter);

    QLabel* id = plainLabel(QString(), body, QStringLiteral("businessQrId"), LabelWrap::Words);
    id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    id->setAlignment(Qt::AlignCenter);
    id->setProperty("tone", QStringLiteral("muted"));
    followLanguage(*id, tr, [this, id] { id->setText(m_tr.text(QStringLiteral("Business ID: ")) + m_businessId); });
    bodyColumn->addWidget(id);
    column->addWidget(body);

    auto* actions = new QHBoxLayout();
    actions->addStretch();
    QPushButton* close =
        actionButton(tr, QStringLiteral("Yopish"), QStringLiteral("close"), QStringLiteral("businessQrClose"), this);
    QPushButton* shareButton =
        actionButton(tr, QStringLiteral("Ulashish"), QStringLiteral("share"), QStringLiteral("businessQrShare"), this);
    QPushButton* printButton =
        actionButton(tr, QStringLiteral("Print"), QStringLiteral("print"), QStringLiteral("businessQrPrint"), this);
    printButton->setIcon(AppStyle::icon(QStringLiteral("print"), Qt::white, 18));
    printButton->setProperty("role", QStringLiteral("primary"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(shareButton, &QPushButton::clicked, this, [this] { share(); });
    connect(printButton, &QPushButton::clicked, this, &BusinessQrDialog::print);
    actions->addWidget(close);
    actions->addWidget(shareButton);
    actions->addWidget(printButton);
    column->addLayout(actions);
}

void BusinessQrDialog::notice(const QString& text) const {
    QWidget* context = m_noticeContext ? m_noticeContext.data() : parentWidget();
    AppNotice::show(context, text, kNoticeTime);
}

std::optional<QByteArray> BusinessQrDialog::capture() const {
    if (!m_area->isVisible())
        return std::nullopt;
    const qreal ratio = 2 * qMax<qreal>(1, m_area->devicePixelRatioF());
    QImage image(m_area->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        qCWarning(lcBusinessQr).noquote() << QStringLiteral("QR capture error: the picture could not be allocated");
        return std::nullopt;
    }
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    m_area->render(&image);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        qCWarning(lcBusinessQr).noquote() << QStringLiteral("QR capture error: the picture could not be encoded");
        return std::nullopt;
    }
    return png;
}

QCoro::Task<void> BusinessQrDialog::share() {
    const std::optional<QByteArray> png = capture();
    if (!png) {
        notice(m_tr.text(QStringLiteral("QR rasmini olish muvaffaqiyatsiz.")));
        co_return;
    }
    QString path;
    try {
        path = writeUserTempFile(businessQrFileName(m_businessId), *png);
    } catch (const PlainException& error) {
        qCWarning(lcBusinessQr).noquote() << QStringLiteral("Write temp file error: ") + error.message();
        notice(m_tr.text(QStringLiteral("Fayl yaratib bo‘lmadi.")));
        co_return;
    }
    // The sharer and the notice's page outlive the dialog's share, which may close meanwhile.
    const FileSharer sharer = m_sharer;
    const QPointer<QWidget> context = m_noticeContext;
    const Tr& tr = m_tr;
    try {
        auto sharing = sharer(this, path, m_tr.text(QStringLiteral("Biznes QR: ")) + m_businessId);
        co_await std::move(sharing);
    } catch (const std::exception&) {
        if (context)
            AppNotice::show(context,
                            tr.text(QStringLiteral("Ulashishda xatolik: ")) + shownReason(std::current_exception(), tr),
                            kNoticeTime);
    }
}

void BusinessQrDialog::print() {
    const std::optional<QByteArray> png = capture();
    if (!png) {
        notice(m_tr.text(QStringLiteral("QR rasmini olish muvaffaqiyatsiz.")));
        return;
    }
    const QImage picture = QImage::fromData(*png, "PNG");
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Document"));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(true);
    auto* dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("businessQrPrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<BusinessQrDialog> self(this);
    connect(dialog, qOverload<>(&QDialog::accepted), dialog, [self, printer, picture] {
        QPainter painter;
        if (!painter.begin(printer.get())) {
            if (self)
                self->notice(self->m_tr.text(QStringLiteral("Printda xatolik: ")) +
                             self->m_tr.text(QStringLiteral("printer ishga tushmadi")));
            return;
        }
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        painter.scale(paper.width() / kA4WidthPoints, paper.height() / kA4HeightPoints);
        paintBusinessQrPage(painter, picture);
        painter.end();
    });
    dialog->open();
}

}  // namespace kavsar::social
