#pragma once

// Scanning a barcode into a product's barcode box. This build has no camera: the picture of
// the code is chosen among the computer's pictures and its code is read from it.

#include <QString>

#include <QCoroTask>

#include <functional>

class QImage;
class QWidget;

namespace kavsar::product_editor {

// The text of the first barcode found in the picture; empty when it holds none.
QString readBarcodeInPicture(const QImage& picture);

// Answers the scanned code, or an empty text when the user gave up; throws when no code
// could be read.
using BarcodeScanner = std::function<QCoro::Task<QString>(QWidget* context)>;
BarcodeScanner desktopBarcodeScanner();

// Runs one scan for `context`: a code that is not empty goes to `take` while the context is
// still shown; giving up changes nothing, and a failing scan only writes "Error scanning
// barcode: " and the error to the console.
QCoro::Task<void> scanBarcodeInto(QWidget* context, BarcodeScanner scanner, std::function<void(QString)> take);

}  // namespace kavsar::product_editor
