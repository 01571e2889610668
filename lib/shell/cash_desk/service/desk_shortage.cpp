#include "shell/cash_desk/service/desk_shortage.h"

#include "core/translation/tr.h"
#include "kit/style/money_formatter.h"
#include "shell/cash_desk/service/cash_desk_requests.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDeskShortage, "kavsar.cashdesk.shortage")

namespace kavsar {

namespace {

QString deskMoney(const Tr& tr, const AppNumberFormatter& money, double amount, bool dollar) {
    return dollar ? MoneyFormatterX::formatToDollar(money, amount) : MoneyFormatterX::formatToSum(money, amount, tr);
}

}  // namespace

QString deskShortageWarning(const Tr& tr, const AppNumberFormatter& money, const QList<BalanceItem>& desks,
                            const QList<DeskOutflow>& outflows) {
    // Outflows summed per desk, in the order the form lists them.
    QList<DeskOutflow> perDesk;
    for (const DeskOutflow& outflow : outflows) {
        if (outflow.payMethodName.isEmpty() || !(outflow.amount > 0))
            continue;
        auto same = std::find_if(perDesk.begin(), perDesk.end(), [&outflow](const DeskOutflow& desk) {
            return desk.payMethodName == outflow.payMethodName && desk.dollar == outflow.dollar;
        });
        if (same == perDesk.end())
            perDesk.append(outflow);
        else
            same->amount += outflow.amount;
    }
    QStringList lines;
    for (const DeskOutflow& paid : perDesk) {
        const QString currency = paid.dollar ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
        double holds = 0.0;
        for (const BalanceItem& desk : desks) {
            if (desk.payMethodName == paid.payMethodName && desk.currency == currency)
                holds = desk.balanceSumma;
        }
        holds = roundMoney(holds);
        const double amount = roundMoney(paid.amount);
        if (amount <= holds)
            continue;
        // A pay method the translations do not name is shown as the business named it.
        const QString key = QStringLiteral("payment_method.") + paid.payMethodName.toLower();
        const QString named = tr.text(key);
        lines << tr.text(QStringLiteral("cash_desk.short_warning"))
                     .arg(named == key ? paid.payMethodName : named, deskMoney(tr, money, holds, paid.dollar),
                          deskMoney(tr, money, amount, paid.dollar));
    }
    return lines.join(u'\n');
}

BranchDesks::BranchDesks(ApiClient& client, QObject* parent) : QObject(parent), m_client(client) {}

void BranchDesks::follow(const QString& branchId) {
    if (branchId == m_branchId)
        return;
    m_branchId = branchId;
    const quint64 generation = ++m_generation;
    const bool had = m_desks.has_value();
    m_desks.reset();
    if (had)
        Q_EMIT desksChanged();
    if (!branchId.isEmpty())
        load(branchId, generation);
}

QString BranchDesks::warning(const Tr& tr, const AppNumberFormatter& money, const QList<DeskOutflow>& outflows) const {
    return m_desks ? deskShortageWarning(tr, money, *m_desks, outflows) : QString();
}

QCoro::Task<void> BranchDesks::load(QString branchId, quint64 generation) {
    QPointer<BranchDesks> self(this);
    std::optional<QList<BalanceItem>> desks;
    try {
        auto fetchCall = fetchBranchBalance(m_client, branchId);
        desks = co_await fetchCall;
    } catch (const std::exception& error) {
        // Without the desks the form warns of nothing; it never stops a payment.
        qCInfo(lcDeskShortage) << "desks of" << branchId << "not read:" << error.what();
    }
    if (!self || generation != m_generation || !desks)
        co_return;
    m_desks = std::move(desks);
    Q_EMIT desksChanged();
}

}  // namespace kavsar
