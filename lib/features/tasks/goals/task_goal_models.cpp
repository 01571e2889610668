#include "features/tasks/goals/task_goal_models.h"

#include "toolkit/numbers/money.h"

namespace kavsar::tasks {

double calculateTotalTaskPrice(const QList<TaskPriceItem>& blocks) {
    double total = 0;
    for (const TaskPriceItem& block : blocks)
        total += block.price * (block.each ? block.users.size() : 1);
    return toolkit::numbers::roundMoney(total);
}

std::optional<QString> firstTaskUser(const QList<TaskPriceItem>& blocks) {
    for (const TaskPriceItem& block : blocks) {
        if (!block.users.isEmpty())
            return block.users.first();
    }
    return std::nullopt;
}

QString taskUserLabel(const QString& firstName, const QString& lastName, const QString& username) {
    const QString name = (firstName + QLatin1Char(' ') + lastName).trimmed();
    if (!name.isEmpty())
        return name;
    if (!username.isEmpty())
        return username;
    return QStringLiteral("Nomaʼlum foydalanuvchi");
}

}  // namespace kavsar::tasks
