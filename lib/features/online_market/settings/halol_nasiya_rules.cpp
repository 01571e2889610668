#include "features/online_market/settings/halol_nasiya_rules.h"

#include "features/online_market/widgets/market_common.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QSet>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::online_market {

namespace {

constexpr double kExamplePrice = 100000.0;
constexpr qsizetype kMaxRules = 50;

// Written with six decimals and read back, as the server's other clients send it.
double roundedTo6(double value) {
    return QString::number(value, 'f', 6).toDouble();
}

}  // namespace

WebHalolNasiyaRuleDraft WebHalolNasiyaRuleDraft::initial() {
    return {QStringLiteral("0"), QStringLiteral("12"), formatAmount(kExamplePrice)};
}

double WebHalolNasiyaRuleDraft::_number(const boost::json::value* value) {
    if (!value || value->is_null())
        return 0;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        if (std::isfinite(number))
            return number;
    }
    QString text = value->is_string() ? toolkit::json::toQString(value->get_string())
                                      : QString::fromStdString(boost::json::serialize(*value));
    text.replace(u',', u'.');
    return toolkit::numbers::read(text.trimmed()).value_or(0);
}

WebHalolNasiyaRuleDraft WebHalolNasiyaRuleDraft::fromJson(const boost::json::object& rule) {
    WebHalolNasiyaRuleDraft draft;
    draft.percent = shortestDecimal(_number(rule.if_contains("downPaymentPercent")));
    const boost::json::value* term = rule.if_contains("termMonths");
    draft.term = term && !term->is_null() ? toolkit::json::anyAsText(*term, "termMonths") : QStringLiteral("12");
    const boost::json::value* markup = rule.if_contains("markupPercent");
    const double m = markup && !markup->is_null() ? _number(markup) : 0;
    draft.price = formatAmount((m / 100.0 + 1.0) * kExamplePrice);
    return draft;
}

NasiyaFigures nasiyaFigures(const WebHalolNasiyaRuleDraft& draft) {
    const double p = readTypedNumber(draft.percent).value_or(0);
    const qint64 t = readWholeNumber(draft.term).value_or(0);
    const double price = readTypedNumber(draft.price).value_or(kExamplePrice);
    const double down = p * price / 100.0;
    NasiyaFigures figures;
    figures.markup = formatAmount((price / kExamplePrice - 1.0) * 100.0) + u'%';
    figures.downPayment = formatAmount(down);
    figures.monthly = t < 1 ? QStringLiteral("0") : formatAmount((price - down) / static_cast<double>(t));
    return figures;
}

std::variant<QList<HalolNasiyaRule>, RuleRefusal> serializeHalolNasiyaRules(
    const QList<WebHalolNasiyaRuleDraft>& drafts) {
    if (drafts.size() > kMaxRules)
        return RuleRefusal{QStringLiteral("Halol nasiya qoidalari 50 tadan ko‘p bo‘lishi mumkin emas")};
    QList<HalolNasiyaRule> rules;
    QSet<QString> seen;
    for (const WebHalolNasiyaRuleDraft& draft : drafts) {
        const std::optional<double> percent = readTypedNumber(draft.percent);
        if (!percent || *percent < 0 || *percent > 100)
            return RuleRefusal{QStringLiteral("Bosh to‘lovi foizi 0–100 oralig‘ida bo‘lishi kerak")};
        const std::optional<qint64> term = readWholeNumber(draft.term);
        if (!term || *term < 1 || *term > 360)
            return RuleRefusal{QStringLiteral("Nasiya muddati 1 oydan 360 oygacha bo‘lishi kerak")};
        const std::optional<double> price = readTypedNumber(draft.price);
        if (!price || *price < kExamplePrice)
            return RuleRefusal{QStringLiteral("100 000 so‘mlik misol uchun nasiya narxi kam bo‘lmasin")};
        const QString key = QString::number(*percent, 'f', 6) + u':' + QString::number(*term);
        if (seen.contains(key))
            return RuleRefusal{QStringLiteral("Bir xil bosh to‘lovi va muddatli qoida takrorlangan")};
        seen.insert(key);
        rules.append({*percent, *term, roundedTo6((*price / kExamplePrice - 1.0) * 100.0)});
    }
    return rules;
}

}  // namespace kavsar::online_market
