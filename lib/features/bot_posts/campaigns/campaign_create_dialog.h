#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>

namespace kavsar::bot_posts {

// The starting target: the bot when it has a user name, else a bound group, else a bound
// channel, else the bot.
QString decideDefaultCampaignType(const QString& botUsername, bool channelBound, bool groupBound);
// What the information line says of a target.
QString campaignTargetInfo(const QString& type, const boost::json::object& binding, const QString& botUsername);
// The budget field keeps the part of its text that "^\d*\.?\d{0,2}" matches at its start.
QString keepBudgetPrefix(const QString& text);

struct CampaignForm {
    QString name;
    QString type;
    bool approval = false;
    QString budget;
    QString currency = QStringLiteral("UZS");
    QString audience;
};
// The creation body, keys in the order the server reads them.
boost::json::object campaignCreateBody(const CampaignForm& form, const boost::json::object& binding,
                                       const QString& businessId, const QString& botUsername);
// The refusal of a target that is not configured; empty when it is.
QString campaignTargetRefusal(const QString& type, const boost::json::object& binding, const QString& botUsername);

// Sends a new campaign's creation request: the failure's text for the form, or none once the
// server took it.
using SendCampaign = std::function<QCoro::Task<std::optional<QString>>(boost::json::object body)>;

// Collects a new campaign and hands the body of its creation request to `send`; the form
// closes only once the server took it, and a failure leaves it with what was typed and says
// why. Gives the body that was taken, or none when cancelled.
QCoro::Task<std::optional<boost::json::object>> showCampaignCreateDialog(QWidget* context, boost::json::object binding,
                                                                         QString businessId,
                                                                         boost::json::object settings, const Tr& tr,
                                                                         SendCampaign send);

}  // namespace kavsar::bot_posts
