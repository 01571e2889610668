#pragma once

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

class QWidget;

namespace kavsar {
class Tr;
}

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

// Collects a new campaign and gives the body of its creation request, or none when cancelled;
// it sends nothing itself.
QCoro::Task<std::optional<boost::json::object>> showCampaignCreateDialog(QWidget* context, boost::json::object binding,
                                                                         QString businessId,
                                                                         boost::json::object settings, const Tr& tr);

}  // namespace kavsar::bot_posts
