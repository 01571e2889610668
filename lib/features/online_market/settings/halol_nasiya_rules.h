#pragma once

// The instalment plans of the market settings as the user edits them: a down-payment percent,
// a term in months and what an item priced 100 000 som costs on the plan, from which the
// markup is worked out.

#include "features/online_market/settings/web_settings_service.h"

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <variant>

namespace kavsar::online_market {

struct WebHalolNasiyaRuleDraft {
    QString percent;
    QString term;
    QString price;

    // 0, 12 and 100 000.
    static WebHalolNasiyaRuleDraft initial();
    // Unreadable or missing values load as 0.0, 12 and 100 000.
    static WebHalolNasiyaRuleDraft fromJson(const boost::json::object& rule);
    // A stored value as a number: a number as it is, anything else by its text; 0 when unreadable.
    static double _number(const boost::json::value* value);

    bool operator==(const WebHalolNasiyaRuleDraft&) const = default;
};

// The three figures of a card, already written: "50%", "30 000 so‘m", "10 000 so‘m" (the
// units are added by the card).
struct NasiyaFigures {
    QString markup;
    QString downPayment;
    QString monthly;
};
NasiyaFigures nasiyaFigures(const WebHalolNasiyaRuleDraft& draft);

// The rules for the update, or the message that refuses the save.
struct RuleRefusal {
    QString message;
};
std::variant<QList<HalolNasiyaRule>, RuleRefusal> serializeHalolNasiyaRules(const QList<WebHalolNasiyaRuleDraft>& drafts);

}  // namespace kavsar::online_market
