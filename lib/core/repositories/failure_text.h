#pragma once

// How a failure is put to a user: the phrase of what failed, with the server's reason.

#include <QString>

#include <exception>
#include <optional>

namespace kavsar {

// What a user may be told of why a request failed: the server's own message, else the
// answer's status ("500"), else nothing (a time-out, a lost connection, no Internet, an
// answer the client could not read). Type names, JSON paths and reader texts are never part of it.
// A repository's failure is looked through to the failure it caught.
std::optional<QString> failureReason(const std::exception& error);
std::optional<QString> failureReason(std::exception_ptr error);

// `phrase`, then ": " and the reason when there is one. The failure in full goes to the log.
QString failureText(const QString& phrase, std::exception_ptr error);

// The error model's words for a failure of the server or of the connection: `phrase` with the
// reason, or "Malumot mavjud emas" with it when there is no Internet; none for any other
// failure, which its caller words as its own.
std::optional<QString> connectionFailureText(std::exception_ptr error,
                                             const QString& phrase = QStringLiteral("Xatolik yuz berdi"));

// For a text that ends with the reason ("Faylni yuklab olishda xatolik: " + ...): the reason
// as above; for no Internet "Malumot mavjud emas", for a server out of reach "Server bilan
// aloqa yo‘q"; for another failure of the client or of a reader (type names, JSON paths)
// "Nomaʼlum xatolik"; anything else is the program's own text (a printer's, a file's) and
// stays. The failure in full goes to the log.
QString shownReason(const std::exception& error);
QString shownReason(std::exception_ptr error);

// For pages whose own refusals read "Exception: " and their message: such a refusal as it
// reads, anything else as shownReason.
QString ownOrShownReason(const std::exception& error);

// Writes the failure in full to the log, where its technical text belongs.
void logFailure(const QString& phrase, const std::exception& error);
void logFailure(const QString& phrase, std::exception_ptr error);

}  // namespace kavsar
