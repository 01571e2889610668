#pragma once

#include "core/page_fwd.h"
#include "features/messenger_bot/buttons/models/bot_button_dto.h"

#include <QCoroTask>
#include <QList>

namespace kavsar::messenger_bot {

// The bot's menu buttons on the server.
class BotButtonsService {
public:
    explicit BotButtonsService(ApiClient& client) : m_client(client) {}

    // The buttons in the server's order; none stored yet (404, or 200 without a list) is the
    // empty list; another answer raises "Yaroqsiz javob: " + status, so the page never
    // rewrites a menu it could not read.
    QCoro::Task<QList<BotButtonDto>> fetch(QString businessId);
    // Raise "Create failed", "Update failed" or "Delete failed" with the status.
    QCoro::Task<BotButtonDto> create(BotButtonDto button);
    QCoro::Task<BotButtonDto> update(qint64 id, BotButtonDto button);
    QCoro::Task<void> remove(qint64 id);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::messenger_bot
