#include "features/settings/branches/branch_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/settings/hub/upload_file_part.h"
#include "kit/map/qt_position_provider.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QPointer>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcBranches, "kavsar.settings.branches")

constexpr std::chrono::milliseconds kBranchNoticeTime{3000};
constexpr std::chrono::seconds kPositionLimit{5};
const QColor kSuccessBackground = QColor::fromRgb(0xC8, 0xE6, 0xC9);

QByteArray flag(bool value) {
    return value ? "true" : "false";
}

QByteArray decimalText(double value) {
    return QByteArray::fromStdString(toolkit::json::toText(boost::json::value(value)));
}

MultipartField textPart(const char* name, const QByteArray& value) {
    return {name, QString(), QByteArray(), value};
}

}  // namespace

BranchService::BranchService(ApiClient& client, Tr& tr, std::shared_ptr<PositionProvider> position)
    : m_client(client),
      m_tr(tr),
      m_position(position ? std::move(position)
                          : std::make_shared<QtPositionProvider>(QtPositionProvider::SourceFactory{}, kPositionLimit)) {
}

void BranchService::showError(QWidget* screen, const QString& message) const {
    kavsar::NoticeBar::show(screen, QString(), message, kavsar::NoticeBar::kRed, kavsar::NoticeBar::Edge::Top,
                            kBranchNoticeTime, QStringLiteral("branchNotice"));
}

void BranchService::showSuccess(QWidget* screen, const QString& message) const {
    kavsar::NoticeBar::show(screen, QString(), message, kSuccessBackground, kavsar::NoticeBar::Edge::Top,
                            kBranchNoticeTime, QStringLiteral("branchNotice"));
}

QCoro::Task<QList<Branch>> BranchService::fetchBranches(QWidget* screen) {
    QPointer<QWidget> shown(screen);
    try {
        QCoro::Task<ServerAnswer> sending =
            sendRequest(m_client, ServerRequest::get(QStringLiteral("branch/get-all-by-business-id/") + kBusinessIdSlot,
                                                     {}, Accepts::successTrue()));
        const ServerAnswer answer = co_await sending;
        QList<Branch> branches =
            answer.read([&answer] { return toolkit::json::readList<Branch>(answer.requiredObject(), "object"); });
        co_return branches;
    } catch (const ServerRefusal& refused) {
        qCWarning(lcBranches).noquote() << "fetchBranches:" << refused.what();
        if (refused.statusCode() != 200) {
            showError(shown, m_tr.text(QStringLiteral("Failed to load branches. Please try again later.")));
            co_return {};
        }
        // A 200 whose "success" is not true is told in the server's words, when it gave any.
        if (refused.serverMessage()) {
            showError(shown, *refused.serverMessage());
            co_return {};
        }
    } catch (const std::exception& error) {
        qCWarning(lcBranches).noquote() << "fetchBranches:" << error.what();
    }
    showError(shown, m_tr.text(QStringLiteral("An error occurred while fetching branches.")));
    co_return {};
}

QCoro::Task<void> BranchService::addBranch(QWidget* screen, BranchDto dto) {
    QPointer<QWidget> shown(screen);
    ServerRequest request =
        ServerRequest::post(QStringLiteral("branch"), boost::json::value(dto.toJson()), Accepts::successTrue());
    request.refused = [](const ServerRefusal& refused) {
        throw BackendFailure(refused.serverMessage().value_or(QStringLiteral("Failed to add branch.")));
    };
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        co_await sending;
    } catch (const BackendFailure&) {
        throw;
    } catch (const std::exception&) {
        // The failed answer's message, else its status, else a plain word: never the client's
        // own English.
        throw BackendFailure(shownReason(std::current_exception(), m_tr));
    }
    showSuccess(shown, m_tr.text(QStringLiteral("Branch successfully added.")));
}

QCoro::Task<std::optional<QString>> BranchService::editBranch(QWidget* screen, QString branchId, BranchDto dto,
                                                              std::optional<QString> branchImage,
                                                              std::optional<QString> logo) {
    QPointer<QWidget> shown(screen);
    try {
        MultipartForm form{
            textPart("businessId", dto.businessId.toUtf8()),
            textPart("latitude", decimalText(dto.latitude)),
            textPart("longitude", decimalText(dto.longitude)),
            textPart("name", dto.name.toUtf8()),
            textPart("secondPhoneNumber", dto.secondPhoneNumber.value_or(QString()).toUtf8()),
            textPart("websiteUrl", dto.websiteUrl.value_or(QString()).toUtf8()),
            textPart("activeDiscount", flag(dto.activeDiscount)),
            textPart("maxDiscountPercent", decimalText(dto.maxDiscountPercent)),
            textPart("showOrder", flag(dto.showOrder)),
            textPart("showHold", flag(dto.showHold)),
            textPart("showMixedPayment", flag(dto.showMixedPayment)),
            textPart("showFastPayment", flag(dto.showFastPayment)),
            textPart("showCloseCashbox", flag(dto.showCloseCashbox)),
        };
        if (branchImage)
            form.append(uploadFilePart("branchImage", *branchImage));
        if (logo)
            form.append(uploadFilePart("logoImage", *logo));
        // A refusal (or a proxy's page) is not a success: it fails with the server's reason where
        // it gave one, else its status.
        ServerRequest request = ServerRequest::put(QStringLiteral("branch/") + pathSegment(branchId), std::move(form),
                                                   Accepts::statusOnly());
        request.headers = {{"Content-Type", "multipart/form-data"}};
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        co_await sending;
        showSuccess(shown, m_tr.text(QStringLiteral("Filial va sozlamalar tahrirlandi!")));
    } catch (const std::exception&) {
        co_return m_tr.text(QStringLiteral("Xatolik: ")) + shownReason(std::current_exception(), m_tr);
    }
    co_return std::nullopt;
}

QCoro::Task<void> BranchService::deleteBranch(QWidget* screen, QString branchId) {
    QPointer<QWidget> shown(screen);
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(
            m_client,
            ServerRequest::remove(QStringLiteral("branch/") + pathSegment(branchId), {}, Accepts::statusOnly()));
        co_await sending;
    } catch (const ServerRefusal&) {
        showError(shown, m_tr.text(QStringLiteral("Failed to delete branch. Please try again later.")));
    } catch (const ServerFault& fault) {
        // A proxy's page sent with a success status deleted nothing either.
        showError(shown,
                  m_tr.text(fault.statusCode() ? QStringLiteral("An error occurred while deleting the branch.")
                                               : QStringLiteral("Failed to delete branch. Please try again later.")));
    } catch (const std::exception&) {
        showError(shown, m_tr.text(QStringLiteral("An error occurred while deleting the branch.")));
    }
}

QCoro::Task<std::optional<GeoPoint>> BranchService::determineCurrentPosition() {
    try {
        const bool enabled = co_await m_position->isServiceEnabled();
        if (!enabled)
            co_return std::nullopt;
        PositionProvider::Permission permission = co_await m_position->checkPermission();
        if (permission == PositionProvider::Permission::denied)
            permission = co_await m_position->requestPermission();
        if (permission != PositionProvider::Permission::granted)
            co_return std::nullopt;
        const std::optional<GeoPoint> position = co_await m_position->currentPosition();
        if (!position)
            qCInfo(lcBranches).noquote() << "Geolokatsiya aniqlanmadi: no position within the time limit";
        co_return position;
    } catch (const std::exception& error) {
        qCInfo(lcBranches).noquote() << "Geolokatsiya aniqlanmadi: " + QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

QCoro::Task<QString> BranchService::getBusinessId() {
    const QString id = co_await m_client.userStorage().fetchBusinessID();
    co_return id;
}

}  // namespace kavsar::settings
