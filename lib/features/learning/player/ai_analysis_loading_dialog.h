#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"

namespace kavsar::learning {

// Covers the test while the AI reads its result; only the code closes it.
class AiAnalysisLoadingDialog : public AppDialog {
    Q_OBJECT

public:
    explicit AiAnalysisLoadingDialog(const Tr& tr, QWidget* parent = nullptr);
};

}  // namespace kavsar::learning
