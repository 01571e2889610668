#pragma once

// The server's report on the AI that answers the customers' social messages: the date filters,
// the metrics grid, the saved-time banner and the eight list cards. Every date change or reset
// starts a load that replaces the pending one; the body shows the newest.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/social/chat/service/social_chat_service.h"
#include "features/social/report/models/social_chat_report.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

namespace kavsar::social {

// "dd.MM.yyyy", or the placeholder for no date.
QString reportDateText(const std::optional<QDate>& date, const QString& placeholder);

class SocialChatReportScreen : public QWidget {
    Q_OBJECT

public:
    SocialChatReportScreen(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    std::optional<SocialChatReport> report() const { return m_report; }
    bool loading() const { return m_loading; }
    void setRange(std::optional<QDate> from, std::optional<QDate> to);
    void reset();
    void refresh();

Q_SIGNALS:
    void loadFinished();

private:
    QCoro::Task<void> load();
    void render();
    void pickDate(bool start);

    SocialChatService m_service;
    const Tr& m_tr;
    QString m_businessId;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::optional<SocialChatReport> m_report;
    QString m_error;
    bool m_loading = false;
    LatestLoad m_loads;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
};

}  // namespace kavsar::social
