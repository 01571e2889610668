#pragma once

#include "core/page_fwd.h"
#include "kit/style/share_file.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QString>

#include <optional>

class QPainter;

namespace kavsar::social {

// The desktop's way of sharing a picture: a save choice for a copy of it, Documents proposed.
QCoro::Task<void> sharePictureFromDesktop(QWidget* context, QString path, QString text);

// The file name of a business's QR picture in the user's temporary folder.
QString businessQrFileName(const QString& businessId);

// The printed page: one A4 portrait page in points, 2 cm margins, the picture alone centred in
// a 300-point square and scaled to fit it, proportions kept.
inline constexpr double kA4WidthPoints = 595.28;
inline constexpr double kA4HeightPoints = 841.89;
inline constexpr double kPageMarginPoints = 56.69;
inline constexpr double kPictureBoxPoints = 300;
// Paints that page with `painter` set up in points.
void paintBusinessQrPage(QPainter& painter, const QImage& picture);
// The page as a PDF document.
QByteArray businessQrPdf(const QImage& picture);

// "Mijozlar uchun QR": the code of the business id on a white square, the id under it, and the
// actions close, share and print. Failures are reported at the bottom of `noticeContext`'s
// window (the page holding the button), and the dialog stays open.
class BusinessQrDialog : public AppDialog {
    Q_OBJECT

public:
    BusinessQrDialog(QString businessId, int qrSize, const Tr& tr, QWidget* noticeContext, FileSharer sharer,
                     QWidget* parent = nullptr);

    // The white square with the code as a PNG, rendered at twice the screen's pixel ratio;
    // none when the square is not on screen or cannot be drawn.
    std::optional<QByteArray> capture() const;
    // "Ulashish": the picture written to the user's temporary folder and handed to the sharer.
    QCoro::Task<void> share();
    // "Print": the page handed to the print dialog.
    void print();

private:
    void notice(const QString& text) const;

    QString m_businessId;
    const Tr& m_tr;
    QPointer<QWidget> m_noticeContext;
    FileSharer m_sharer;
    QLabel* m_area;
};

}  // namespace kavsar::social
