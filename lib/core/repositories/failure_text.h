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

// Writes the failure in full to the log, where its technical text belongs.
void logFailure(const QString& phrase, const std::exception& error);

}  // namespace kavsar
