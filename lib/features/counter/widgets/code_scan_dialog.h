#pragma once

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <memory>

namespace kavsar::counter {

class CameraScanner;

// A code read by the camera, or typed or pasted where no camera reads it (a desktop without
// one, a code shown on another screen). The first code taken closes the dialog; its parts are
// named after `name` ("<name>ScanDialog", "<name>ScanFailure", "<name>CodeText",
// "<name>ScanCancel", "<name>CodeUse") and worded by the dialog that uses it.
class CodeScanDialog : public AppDialog {
    Q_OBJECT

public:
    CodeScanDialog(std::unique_ptr<CameraScanner> camera, const QString& name, QWidget* parent = nullptr);
    ~CodeScanDialog() override;

    QString code() const { return m_code; }

protected:
    QLineEdit* typedField() const { return m_typed; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* useButton() const { return m_use; }

private:
    void take(const QString& code);

    std::unique_ptr<CameraScanner> m_camera;
    QLineEdit* m_typed;
    QPushButton* m_cancel;
    QPushButton* m_use;
    QString m_code;
};

}  // namespace kavsar::counter
