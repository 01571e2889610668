#pragma once

#include <QLocale>

namespace kavsar {

// The locale that writes dates, day and month names and numbers as the interface language
// `language` ("uz", "ru", "en") does; any other language is English.
QLocale languageLocale(const QString& language);

}  // namespace kavsar
