#include "core/translation/language_locale.h"

namespace kavsar {

QLocale languageLocale(const QString& language) {
    if (language == u"uz")
        return QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan);
    if (language == u"ru")
        return QLocale(QLocale::Russian, QLocale::Russia);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace kavsar
