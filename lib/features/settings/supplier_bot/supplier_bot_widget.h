#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>

namespace kavsar::settings {

class SupplierBotService;

// The card of the business's supplier bot: the token, hidden as it is typed, and a save
// button.
class SupplierBotWidget : public QWidget {
    Q_OBJECT

public:
    SupplierBotWidget(QString businessId, ApiClient& client, Tr& tr, QWidget* parent = nullptr);
    ~SupplierBotWidget() override;

    bool saving() const { return m_saving; }
    QCoro::Task<void> saveToken();

Q_SIGNALS:
    void tokenLoaded();
    void saveFinished(bool saved);

private:
    QCoro::Task<void> loadToken();
    void render();

    QString m_businessId;
    Tr& m_tr;
    std::unique_ptr<SupplierBotService> m_service;
    bool m_saving = false;
    QLineEdit* m_token;
    QPushButton* m_save;
};

}  // namespace kavsar::settings
