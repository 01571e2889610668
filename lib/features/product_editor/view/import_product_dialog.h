#pragma once

// Products made in bulk from a spreadsheet: the user picks a branch and an .xlsx file, and
// the file goes to the server, which reads it and creates the products of that branch.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include "kit/widgets/app_dialog.h"

#include <functional>
#include <optional>

namespace kavsar::product_editor {

class ImportProductDialog : public AppDialog {
    Q_OBJECT

public:
    // Chooses one .xlsx file; an empty text when the user chose none. May throw.
    using FileChooser = std::function<QCoro::Task<QString>(QWidget* context)>;

    ImportProductDialog(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    bool isUploading() const { return m_uploading; }
    double uploadProgress() const { return m_progress; }
    // "42.5% yuklandi" for a share of 0.425.
    static QString progressText(const Tr& tr, double share);

private:
    // What `task` gives; none when it failed, the failure then logged after `logLine` and
    // shown after the translation of `shownKey`, or when the dialog has gone meanwhile.
    template <typename T>
    QCoro::Task<std::optional<T>> orToldFailure(QCoro::Task<T> task, const char* logLine, QString shownKey);
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> pickFile();
    QCoro::Task<void> runImport();
    // The notice at the bottom for 2 s, red unless `isError` is false; `then` runs when it has
    // gone, while the dialog is still there.
    void showFlush(const QString& message, bool isError = true, std::function<void()> then = {});
    void setUploading(bool uploading);
    void setProgress(double share);

    ApiClient& m_client;
    const Tr& m_tr;
    FileChooser m_chooseFile;
    QList<BranchModel> m_branchOptions;
    std::optional<QString> m_selectedBranchId;
    QString m_pickedFile;
    bool m_uploading = false;
    double m_progress = 0;

    QComboBox* m_branches;
    QPushButton* m_fileButton;
    QProgressBar* m_bar;
    QLabel* m_percent;
    QPushButton* m_cancel;
    QPushButton* m_import;
    QProgressBar* m_spinner;
    QLabel* m_notice;
};

// Shows the dialog over `context`; true once the server accepted a file, false when the
// dialog was closed otherwise.
QCoro::Task<bool> showImportProductDialog(QWidget* context, ApiClient& client, const Tr& tr,
                                          ImportProductDialog::FileChooser chooser = {});

}  // namespace kavsar::product_editor
