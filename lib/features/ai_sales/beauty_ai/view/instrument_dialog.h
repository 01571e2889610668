#pragma once

#include "core/page_fwd.h"
#include "features/ai_sales/beauty_ai/models/beauty_models.h"
#include "features/ai_sales/beauty_ai/service/beauty_ai_service.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::ai_sales {

// Reads a picked picture file into memory; none (with the reason shown by the caller) when it
// is not a supported picture or cannot be read.
std::optional<PickedFile> readPickedPicture(const QString& path);

// Adds or edits one of the salon's instruments; accepted once the server stored it.
class InstrumentDialog : public AppDialog {
    Q_OBJECT

public:
    InstrumentDialog(const Tr& tr, BeautyAiService service, PickPictures pickPictures, QString businessId,
                     std::optional<BeautyInstrument> instrument, QWidget* parent = nullptr);

    bool isEdit() const { return m_instrument.has_value(); }
    bool isSaving() const { return m_saving; }

private:
    QCoro::Task<void> pickFile();
    QCoro::Task<void> save();
    void renderState();

    const Tr& m_tr;
    BeautyAiService m_service;
    PickPictures m_pickPictures;
    QString m_businessId;
    std::optional<BeautyInstrument> m_instrument;
    std::optional<PickedFile> m_picture;
    bool m_saving = false;

    QLineEdit* m_name;
    QLabel* m_nameError;
    QComboBox* m_type;
    QPlainTextEdit* m_description;
    ToggleSwitch* m_active;
    QPushButton* m_pictureButton;
    QPushButton* m_cancel;
    QPushButton* m_save;
};

}  // namespace kavsar::ai_sales
