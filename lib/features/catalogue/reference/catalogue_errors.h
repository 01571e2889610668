#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace kavsar::catalogue {

// The catalogue's error step: the failure text a state container keeps for a failed load or
// save. A refused or failed answer gives "Xatolik yuz berdi" with the server's message or the
// status (the client's own name for the status goes to the log); a NoInternetConnection gives
// "Malumot mavjud emas", with the status or message of an answer that stood for it; anything
// else leaves `previous` as it was.
QString catalogueErrorText(std::exception_ptr error, const QString& previous);

// What an answer the server refused leaves in the state, so the form or list never stays
// waiting on it.
inline const QString kCatalogueRefused = QStringLiteral("Xatolik yuz berdi");

// An error toast with the state's text, or "Xatolik yuz berdi" when it holds none.
void showCatalogueError(QWidget* context, const QString& errorText);

}  // namespace kavsar::catalogue
