#pragma once

// The preview in a large dialog: the visual preview and the generated HTML, CSS and
// JavaScript as text to read and copy.

#include "core/page_fwd.h"
#include "features/website/service/website_service.h"
#include "features/website/view/website_html_preview.h"

#include "kit/widgets/app_dialog.h"

#include <optional>

namespace kavsar::website {

class WebsitePreview;

class WebsitePreviewDialog : public AppDialog {
    Q_OBJECT

public:
    WebsitePreviewDialog(const Tr& tr, const std::optional<WebsiteRecord>& website,
                         const std::optional<WebsiteRecord>& artifact, OpenExternal openExternal, QWidget* parent);

    WebsitePreview* preview() const { return m_preview; }

private:
    WebsitePreview* m_preview;
};

// One code tab: the artifact's text under `key` in monospace on a dark panel, or "Artifact
// hali yaratilmagan" when there is none.
QWidget* _codeView(const Tr& tr, const std::optional<WebsiteRecord>& artifact, std::string_view key, QWidget* parent);

}  // namespace kavsar::website
