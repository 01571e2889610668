#include "kit/widgets/count_words.h"

#include "core/translation/tr.h"

namespace kavsar {

QString pluralForm(const QString& language, qint64 count) {
    const qint64 number = count < 0 ? -count : count;
    if (language == u"ru") {
        const qint64 last = number % 10;
        const qint64 lastTwo = number % 100;
        if (last == 1 && lastTwo != 11)
            return QStringLiteral("one");
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
            return QStringLiteral("few");
        return QStringLiteral("many");
    }
    // Uzbek keeps the noun singular after a number; its files hold the same text in every form.
    return number == 1 ? QStringLiteral("one") : QStringLiteral("many");
}

QString countWords(const Tr& tr, qint64 count, const QString& key) {
    return tr.text(key + u'.' + pluralForm(tr.language(), count)).arg(count);
}

}  // namespace kavsar
