#include "features/website/view/website_preview_dialog.h"

#include "core/translation/tr.h"
#include "features/website/view/website_preview.h"
#include "kit/widgets/translated_text.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::website {

QWidget* _codeView(const Tr& tr, const std::optional<WebsiteRecord>& artifact, std::string_view key, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("websiteCodeView"));
    auto* column = new QVBoxLayout(panel);
    const boost::json::value* value = artifact ? artifact->if_contains(key) : nullptr;
    if (!value || value->is_null()) {
        auto* empty = new QLabel(panel);
        empty->setObjectName(QStringLiteral("websiteCodeEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        bindText(*empty, tr, QStringLiteral("Artifact hali yaratilmagan"));
        column->addWidget(empty);
        return panel;
    }
    auto* code = new QPlainTextEdit(panel);
    code->setObjectName(QStringLiteral("websiteCodeText"));
    code->setReadOnly(true);
    code->setFrameShape(QFrame::NoFrame);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    code->setFont(mono);
    code->setPlainText(recordText(*artifact, key));
    column->addWidget(code);
    return panel;
}

WebsitePreviewDialog::WebsitePreviewDialog(const Tr& tr, const std::optional<WebsiteRecord>& website,
                                           const std::optional<WebsiteRecord>& artifact, OpenExternal openExternal,
                                           QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("website.preview")), parent) {
    setObjectName(QStringLiteral("websitePreviewDialog"));
    setFixedSize(1000, 760);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("websitePreviewTabs"));
    m_preview = new WebsitePreview(tr, std::move(openExternal), tabs);
    m_preview->present(website, artifact);
    tabs->addTab(m_preview, QString());
    tabs->addTab(_codeView(tr, artifact, "htmlCode", tabs), QString());
    tabs->addTab(_codeView(tr, artifact, "cssCode", tabs), QString());
    tabs->addTab(_codeView(tr, artifact, "jsCode", tabs), QString());
    followLanguage(*this, tr, [this, tabs, &tr] {
        setTitle(tr.text(QStringLiteral("website.preview")));
        tabs->setTabText(0, tr.text(QStringLiteral("website.visual")));
        tabs->setTabText(1, QStringLiteral("HTML"));
        tabs->setTabText(2, QStringLiteral("CSS"));
        tabs->setTabText(3, QStringLiteral("JavaScript"));
    });
    content()->addWidget(tabs);
}

}  // namespace kavsar::website
