#pragma once

// Reading a product's name from a photo of its package: the photo's text is recognised, its
// lines are offered with a checkbox each, and the lines ticked go into the name in the order
// they were ticked.

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class QListWidget;

namespace kavsar {
class Tr;
}

namespace kavsar::product_editor {

class EditProductBloc;

// The non-blank lines of recognised text, each as it was read.
QStringList recognisedTextLines(const QString& text);

// The Latin text in a picture file, read on a worker thread; throws when the picture cannot be
// read or the recogniser cannot start.
QCoro::Task<QString> recogniseLatinText(QString file);

struct TextScanSources {
    // A photo from the camera as a file, or none.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> takePhoto;
    std::function<QCoro::Task<QString>(QString file)> recognise;
};
// This build's sources: with no camera here, the photo of the package is chosen among the
// computer's pictures; the recogniser is the on-device one above.
TextScanSources desktopTextScanSources();

class TextScanDialog : public AppDialog {
    Q_OBJECT

public:
    TextScanDialog(const QStringList& lines, const Tr& tr, QWidget* parent = nullptr);

    // The ticked lines joined by ", " in the order they were ticked.
    QString chosenText() const { return m_chosen.join(QStringLiteral(", ")); }

private:
    QListWidget* m_lines;
    QStringList m_chosen;
};

// Takes a photo, recognises its text and lets the user choose lines for the name; "Tanlash"
// writes them into `nameField` and sends the name. A failing camera or recogniser ends the run
// with the name unchanged.
QCoro::Task<void> showTextScanDialog(QWidget* context, QLineEdit* nameField, EditProductBloc& bloc, const Tr& tr,
                                     TextScanSources sources);

}  // namespace kavsar::product_editor
