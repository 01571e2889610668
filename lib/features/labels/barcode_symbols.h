#pragma once

// What a product's code becomes on a label: an EAN symbol when it is a valid EAN-13 or
// EAN-8, otherwise Code 128; and how many modules wide that symbol is, so that a job can size
// it to its label or paper before anything is sent.

#include <QString>

#include <optional>

namespace kavsar::labels {

enum class LabelSymbology { ean13, ean8, code128 };

// EAN-13 or EAN-8 for 13 or 8 digits whose last one is the check digit of the others;
// Code 128 for anything else.
LabelSymbology labelSymbologyOf(const QString& code);

// The light margin a scanner needs on each side of the bars, in modules.
int quietModulesOf(LabelSymbology symbology);

// The symbol's width in modules, bars only (Code 128 in its shortest form of code sets B and
// C, with start, check and stop); none when the symbology cannot carry the data (Code 128
// takes printable ASCII only).
std::optional<int> symbolModules(const QString& code, LabelSymbology symbology);

// The refusal of barcode data that is not printable ASCII, in the interface language.
[[noreturn]] void refuseNonAsciiBarcode();

// The refusal of a barcode wider than its medium: `needed` dots at the narrowest bars the
// printer takes, `available` dots there are.
[[noreturn]] void refuseBarcodeTooWide(int needed, int available);

}  // namespace kavsar::labels
