#include "features/suppliers/view/partner_connection.h"

#include "core/repositories/repository_support.h"
#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/format_exception.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

#include <boost/json/parse.hpp>

#include <chrono>

Q_LOGGING_CATEGORY(lcPartnerConnection, "kavsar.purchase.suppliers.partner")

namespace kavsar::suppliers {

namespace {

using namespace std::chrono_literals;

bool partnerCodeHas(const boost::json::object& code, std::string_view key) {
    const boost::json::value* value = code.if_contains(key);
    return value && !value->is_null();
}

}  // namespace

std::optional<BusinessConnection> partnerFromCode(const QString& text) {
    boost::system::error_code failure;
    const QByteArray bytes = text.toUtf8();
    const boost::json::value value = boost::json::parse(std::string_view(bytes.constData(), bytes.size()), failure);
    if (failure || !value.is_object())
        throw FormatException("QR JSON emas");
    const boost::json::object& code = value.as_object();
    for (const std::string_view key : {"branchId", "businessName", "phoneNumber"}) {
        if (!partnerCodeHas(code, key))
            return std::nullopt;
    }
    const toolkit::json::Reader r(value, "partner code");
    BusinessConnection connection;
    connection.branchId = r.anyAsText("branchId");
    connection.businessName = r.anyAsText("businessName");
    connection.phoneNumber = r.anyAsText("phoneNumber");
    connection.address = r.anyAsText("address");
    if (partnerCodeHas(code, "traderId"))
        connection.traderId = r.anyAsText("traderId");
    return connection;
}

PartnerScanDialog::PartnerScanDialog(std::unique_ptr<counter::CameraScanner> camera, const Tr& tr, QWidget* parent)
    : CodeScanDialog(std::move(camera), QStringLiteral("partner"), parent) {
    setTitle(tr.text(QStringLiteral("QR skanerlash")));
    typedField()->setPlaceholderText(tr.text(QStringLiteral("QR kod matni")));
    cancelButton()->setText(tr.text(QStringLiteral("Bekor qilish")));
    useButton()->setText(tr.text(QStringLiteral("Ulash")));
}

QCoro::Task<void> showScanAndConnectDialog(ApiClient& client, const Tr& tr, QWidget* context,
                                           std::function<void()> onConnected, counter::CameraScannerFactory cameras) {
    const QPointer<QWidget> shown(context);
    auto tell = [shown](const QString& text, std::chrono::milliseconds duration) {
        if (shown && shown->isVisible())
            AppNotice::show(shown, text, duration);
    };
    std::unique_ptr<counter::CameraScanner> camera = cameras ? cameras() : counter::makeDefaultCameraScanner();
    QPointer<PartnerScanDialog> dialog =
        new PartnerScanDialog(std::move(camera), tr, context ? context->window() : nullptr);
    dialog->setModal(true);
    DialogResult closed{dialog.data()};
    dialog->open();
    co_await closed;
    const QString code = dialog ? dialog->code() : QString();
    if (dialog)
        dialog->deleteLater();
    qCInfo(lcPartnerConnection).noquote() << QStringLiteral("📥 QR natija: ") + code;
    if (code.isEmpty())
        co_return;
    try {
        const std::optional<BusinessConnection> partner = partnerFromCode(code);
        if (!partner) {
            tell(QStringLiteral("QR koddagi ma'lumotlar to‘liq emas!"), 4s);
            co_return;
        }
        QCoro::Task<bool> connecting = connectBusinesses(client, *partner);
        const bool connected = co_await connecting;
        tell(connected ? QStringLiteral("Taminotchi muvaffaqiyatli qo‘shildi!")
                       : QStringLiteral("Bog‘lanishda xatolik yuz berdi"),
             AppToast::kDisplayTime);
        if (connected && onConnected)
            onConnected();
    } catch (const std::exception& error) {
        qCWarning(lcPartnerConnection).noquote()
            << QStringLiteral("QR parsing yoki scan xatosi: ") + QString::fromUtf8(error.what());
        tell(QStringLiteral("QR kodni o‘qishda xatolik!"), 4s);
    }
}

QCoro::Task<void> connectPartnerFromMenu(ApiClient& client, Tr& tr, QWidget* context,
                                         std::function<void()> openSuppliers, counter::CameraScannerFactory cameras) {
    const QPointer<QWidget> shown(context);
    auto offer = [shown, &tr, openSuppliers = std::move(openSuppliers)] {
        if (!shown)
            return;
        const AppDialog::Confirmation question{tr.text(QStringLiteral("connection_completed_title")),
                                               tr.text(QStringLiteral("connection_success_message")),
                                               tr.text(QStringLiteral("suppliers_page_button")),
                                               tr.text(QStringLiteral("cancel_button"))};
        AppDialog::confirm(shown, question, [shown, openSuppliers] {
            if (shown && shown->isVisible() && openSuppliers)
                openSuppliers();
        });
    };
    QCoro::Task<void> flow = showScanAndConnectDialog(client, tr, context, std::move(offer), std::move(cameras));
    co_await flow;
}

}  // namespace kavsar::suppliers
