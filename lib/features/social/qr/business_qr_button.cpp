#include "features/social/qr/business_qr_button.h"

#include "core/translation/tr.h"
#include "features/social/qr/business_qr_dialog.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

namespace kavsar::social {

BusinessQrButton::BusinessQrButton(QString businessId, int qrSize, const Tr& tr, QWidget* parent)
    : QToolButton(parent),
      m_businessId(std::move(businessId)),
      m_qrSize(qrSize),
      m_tr(tr),
      m_sharer(&sharePictureFromDesktop) {
    setObjectName(QStringLiteral("businessQrButton"));
    AppStyle::setIcon(*this, QStringLiteral("qr_code"), QColor(0x11, 0x18, 0x27), 24);
    bindToolTip(*this, tr, QStringLiteral("Mijozlar uchun QR"));
    connect(this, &QToolButton::clicked, this, &BusinessQrButton::openDialog);
}

void BusinessQrButton::openDialog() {
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new BusinessQrDialog(m_businessId, m_qrSize, m_tr, this, m_sharer, window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

}  // namespace kavsar::social
