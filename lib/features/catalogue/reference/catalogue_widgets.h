#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kavsar::catalogue {

// The catalogue's icons (catalogue_icons.qrc).
namespace catalogue_icons {
inline const QString edit = QStringLiteral(":/catalogue/edit.svg");
inline const QString remove = QStringLiteral(":/catalogue/delete.svg");
inline const QString view = QStringLiteral(":/catalogue/visibility.svg");
inline const QString download = QStringLiteral(":/catalogue/download.svg");
inline const QString filter = QStringLiteral(":/catalogue/filter.svg");
inline const QString filterOutline = QStringLiteral(":/catalogue/filter_outline.svg");
inline const QString online = QStringLiteral(":/catalogue/wifi.svg");
inline const QString cloudUpload = QStringLiteral(":/catalogue/cloud_upload.svg");
inline const QString store = QStringLiteral(":/catalogue/store.svg");
inline const QString check = QStringLiteral(":/catalogue/check.svg");
inline const QString error = QStringLiteral(":/catalogue/error.svg");
inline const QString refresh = QStringLiteral(":/catalogue/refresh.svg");
inline const QString add = QStringLiteral(":/catalogue/add.svg");
inline const QString search = QStringLiteral(":/catalogue/search.svg");
inline const QString box = QStringLiteral(":/catalogue/inventory_box.svg");
// Every name above, for the test that loads them.
inline QStringList all() {
    return {edit,  remove, view,  download, filter, filterOutline, online, cloudUpload,
            store, check,  error, refresh,  add,    search,        box};
}
}  // namespace catalogue_icons

// A confirmation over the context's window: the title, the lines of text and two buttons
// ("confirmCancel", "confirmOk"); true only when the second was pressed.
QCoro::Task<bool> confirmDialog(QWidget* context, QString title, QStringList lines, QString cancelText, QString okText);

// "O'chirish" / "Siz rostan ham" / "o'chirmoqchimisiz!" with a cancel and an "Ok" button, in the
// interface language, as the category and brand lists ask before a delete.
QCoro::Task<bool> confirmDeleteDialog(QWidget* context, const Tr& tr);

// A label above a text box with a clear button. `edited` hears every change of the text,
// the clear button's included, but not the start text.
class LabelledField : public QWidget {
    Q_OBJECT

public:
    LabelledField(const QString& label, const QString& hint, const QString& startText, const QString& objectName,
                  std::function<void(const QString&)> edited, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

// A number the way the server's other clients print one: the shortest text that reads back
// as the same value, with ".0" on whole values (12.0, 0.5, -3.0).
QString decimalText(double value);

// Where an export of a branch goes: `prefix` + the branch id + ".xlsx" in the user's
// documents folder. Anything in the id but letters, digits, "-" and "_" becomes "_", so a
// server's id can never name another folder ("/", "..").
QString exportFilePath(const QString& prefix, const QString& branchId);
// Writes the bytes whole or not at all (an existing file is replaced); throws
// PlainException with the reason when it cannot, and for no bytes at all.
void saveExport(const QString& path, const QByteArray& bytes);

// A coloured bar over the top of the context's window with a title and a text, for
// `durationMs`; a new bar replaces the one shown.
void showCatalogueNotice(QWidget* context, const QString& title, const QString& text, bool success,
                         int durationMs = 4000);
// The buttons of a bar that reports a file: "close" always, "share" when a file is named,
// which offers the file to the user (the desktop's form of a share sheet). A share that fails
// says so under `shareFailureTitle`, given in the interface language like the buttons' texts.
struct NoticeButtons {
    QString closeText;
    QString shareText;
    QString sharePath;
    QString shareFailureTitle;
};
void showCatalogueNotice(QWidget* context, const QString& title, const QString& text, bool success, int durationMs,
                         const NoticeButtons& buttons);

// A list page's header: the title at the left, a filled blue button with a plus at the right.
QWidget* catalogueHeader(const QString& title, QPushButton* addButton, QWidget* parent);
QPushButton* addButton(const QString& text, const QString& objectName, QWidget* parent);
// The body of a reference list (brands, variant types): a busy ring named `loadingName`
// while it loads, otherwise a scrolling column named `listName` with the card `card` makes
// for each entry from 0 to `count` - 1, on a panel frame it is given.
QWidget* referenceListBody(bool loading, const QString& loadingName, const QString& listName, qsizetype count,
                           const std::function<void(qsizetype index, QFrame* card)>& card, QWidget* parent);
// An entry's edit and delete icon buttons, appended to `row`.
struct EntryButtons {
    QString editTooltip;
    QString editName;
    QString deleteTooltip;
    QString deleteName;
};
void addEntryButtons(QBoxLayout* row, const EntryButtons& look, std::function<void()> onEdit,
                     std::function<void()> onDelete, QWidget* card);
// An entry's name numbered from 1 ("3. Nestle"), in bold.
QLabel* numberedName(qsizetype index, const QString& name, const QString& objectName, QWidget* parent);
// A small icon button with a tooltip.
QPushButton* iconButton(const QString& iconPath, const QString& tooltip, const QString& objectName, QWidget* parent);

}  // namespace kavsar::catalogue
