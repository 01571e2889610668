#pragma once

#include "shell/cash_desk/service/balance_models.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
class AppNumberFormatter;
class Tr;

// Money a form is about to pay out of one cash desk of its branch: the pay method's name (its
// "type"), the desk's currency and the sum in that currency.
struct DeskOutflow {
    QString payMethodName;
    bool dollar = false;
    double amount = 0.0;
};

// The warning for the desks of `desks` that hold less than the outflows take out of them
// (outflows of one desk are summed); empty when every desk holds enough. A desk the balance
// answer does not list holds nothing. The warning does not stop the payment: the money may
// come from elsewhere.
// Sums are written in `money`, the number format the user chose.
QString deskShortageWarning(const Tr& tr, const AppNumberFormatter& money, const QList<BalanceItem>& desks,
                            const QList<DeskOutflow>& outflows);

// The cash desks of the branch a form pays from, read with the branch balance request and read
// again when the branch changes; only the answer for the latest branch is kept.
class BranchDesks : public QObject {
    Q_OBJECT

public:
    BranchDesks(ApiClient& client, QObject* parent = nullptr);

    // Reads the desks of `branchId` unless they are those already read or being read; an empty
    // id forgets them.
    void follow(const QString& branchId);
    // The desks of the branch followed; none while they are read or when they could not be.
    const std::optional<QList<BalanceItem>>& desks() const { return m_desks; }
    // `deskShortageWarning` over the desks read; empty while none are.
    QString warning(const Tr& tr, const AppNumberFormatter& money, const QList<DeskOutflow>& outflows) const;

Q_SIGNALS:
    void desksChanged();

private:
    QCoro::Task<void> load(QString branchId, quint64 generation);

    ApiClient& m_client;
    QString m_branchId;
    quint64 m_generation = 0;
    std::optional<QList<BalanceItem>> m_desks;
};

}  // namespace kavsar
