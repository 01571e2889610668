#pragma once

// A failure worded for a user in the interface's language: the phrase of what failed, then
// what the server said, else its status, else a plain word ("Server bilan aloqa yo‘q").

#include <QString>

#include <exception>

namespace kavsar {

class Tr;

// shownReason (failure_text.h) with its plain words ("Server bilan aloqa yo‘q", "Malumot
// mavjud emas", "Nomaʼlum xatolik") in the user's language; what the server said stays as it
// said it.
QString shownReason(std::exception_ptr error, const Tr& tr);
// `phrase` (already in the user's language), then ": " and the reason above.
QString failureText(const QString& phrase, std::exception_ptr error, const Tr& tr);

}  // namespace kavsar
