#pragma once

#include "core/page_fwd.h"
#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/service/recruiting_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace kavsar::recruiting {

// The recruiting bot of the business and its face-recognition cameras: the bot's name and
// token, whether it works and asks for a photo, its texts, the cameras, and the webhook
// token the server made with the address every camera must call.
class HrRecruitingSettingsPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingSettingsPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent = nullptr);

    QCoro::Task<void> load();
    QCoro::Task<void> save();
    void addCamera(const QString& name, const QString& macAddress);
    void copyWebhookToken();
    const QList<HikvisionDeviceDto>& cameras() const { return m_devices; }
    // The address a camera calls with the webhook token; empty without one.
    static QString cameraAddress(const QString& token);

private:
    void openCameraDialog();
    void renderCameras();
    void renderWebhook();
    void renderSaving();
    void showMessage(const QString& text);
    bool checkToken();

    const Tr& m_tr;
    QString m_businessId;
    RecruitingApiService m_service;
    std::optional<RecruitingBotSettingsDto> m_loaded;
    bool m_saving = false;
    QList<HikvisionDeviceDto> m_devices;

    QStackedWidget* m_body;
    QAbstractButton* m_enabled;
    QLineEdit* m_botUsername;
    QLineEdit* m_botToken;
    QLabel* m_tokenError;
    QAbstractButton* m_askPhoto;
    QPlainTextEdit* m_welcomeText;
    QPlainTextEdit* m_baseSystemPrompt;
    QVBoxLayout* m_cameraList;
    QLineEdit* m_webhookToken;
    QWidget* m_addressBox;
    QLabel* m_address;
    QPushButton* m_save;
};

}  // namespace kavsar::recruiting
