#pragma once

// The two QR codes of every branch of the signed-in user, scanned by employees to check in
// and to check out; each can be shared as a picture.

#include "core/page_fwd.h"
#include "features/attendance/service/attendance_requests.h"
#include "kit/style/share_file.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QImage>
#include <QWidget>

namespace kavsar::attendance {

// True when the text, or its part after the last comma, is base64.
bool isBase64(const QString& text);
// The picture a code shows: the server's picture when the code is a base64 image, otherwise
// (empty, not base64, or base64 of something that is not a picture) the QR of its text.
QImage codePicture(const QString& code, const QString& text, int size);
// `caption` made safe as a file name: no path separators, no dots at its ends, no controls.
QString pictureFileName(const QString& caption);

class QRScreen : public QWidget {
    Q_OBJECT

public:
    QRScreen(ApiClient& client, const Tr& tr, FileSharer share = shareFileFromDesktop, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<BranchQrCodes>& codes() const { return m_codes; }

    // Draws the code of `text` as a 300 × 300 PNG in the temporary folder, named after the
    // caption, and shares it.
    QCoro::Task<void> shareQRCodeAsImage(QString caption, std::optional<QString> text);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> fetchBranchQRCodes();
    void render();
    QWidget* codeItem(QWidget* parent, const QString& captionKey, const QString& code, const QString& text,
                      const QString& name);

    ApiClient& m_client;
    const Tr& m_tr;
    FileSharer m_share;
    bool m_loading = true;
    QList<BranchQrCodes> m_codes;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::attendance
