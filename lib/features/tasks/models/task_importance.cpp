#include "features/tasks/models/task_importance.h"

#include "core/translation/tr.h"

namespace kavsar::tasks {

namespace {

struct Importance {
    const char* code;
    const char* key;
};

constexpr Importance kImportances[] = {
    {"LOW", "task.importance_low"},
    {"MEDIUM", "task.importance_medium"},
    {"HIGH", "task.importance_high"},
};

}  // namespace

QStringList importanceCodes() {
    QStringList codes;
    for (const Importance& importance : kImportances)
        codes.append(QString::fromLatin1(importance.code));
    return codes;
}

QString importanceKey(const QString& code) {
    for (const Importance& importance : kImportances) {
        if (code == QLatin1String(importance.code))
            return QString::fromLatin1(importance.key);
    }
    return {};
}

QString importanceName(const Tr& tr, const QString& code) {
    const QString key = importanceKey(code);
    return key.isEmpty() ? code : tr.text(key);
}

}  // namespace kavsar::tasks
