#pragma once

// The business's QR code for its customers: an icon button that opens a dialog with the code
// of the business id, which the user can share as a picture or print on one A4 page.

#include "core/page_fwd.h"
#include "kit/style/share_file.h"

#include <QPointer>
#include <QString>
#include <QToolButton>

namespace kavsar::social {

class BusinessQrDialog;

class BusinessQrButton : public QToolButton {
    Q_OBJECT

public:
    // `qrSize` is the side of the drawn code in logical units (the online-market settings
    // page passes 280); `tr` must outlive the button.
    BusinessQrButton(QString businessId, int qrSize, const Tr& tr, QWidget* parent = nullptr);

    const QString& businessId() const { return m_businessId; }
    // Where "Ulashish" hands the picture; the desktop's save choice unless replaced.
    void setFileSharer(FileSharer sharer) { m_sharer = std::move(sharer); }
    // The dialog while it is open.
    BusinessQrDialog* dialog() const { return m_dialog; }

private:
    void openDialog();

    QString m_businessId;
    int m_qrSize;
    const Tr& m_tr;
    FileSharer m_sharer;
    QPointer<BusinessQrDialog> m_dialog;
};

}  // namespace kavsar::social
