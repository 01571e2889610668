#include "features/website/view/website_html_preview.h"

#include "kit/web/web_engine.h"

#include <array>

namespace kavsar::website {

namespace {

// The bytes an address carries as they are; every other byte takes three ("%3C").
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~';
    return table;
}();

_WebsiteHtmlPreview::Maker& maker() {
    static _WebsiteHtmlPreview::Maker made = nullptr;
    return made;
}

}  // namespace

bool needsSchemeHandler(const QByteArray& document) {
    // The engine's address is "data:text/html;charset=utf-8," and the percent-encoded text.
    constexpr qsizetype kPrefix = 29;
    if (kPrefix + document.size() > kMaxInMemoryAddress)
        return true;
    if (kPrefix + 3 * document.size() <= kMaxInMemoryAddress)
        return false;
    qsizetype length = kPrefix;
    for (const char c : document)
        length += kUnreserved[static_cast<unsigned char>(c)] ? 1 : 3;
    return length > kMaxInMemoryAddress;
}

_WebsiteHtmlPreview::_WebsiteHtmlPreview(const HtmlCode& code, QWidget* parent)
    : QWidget(parent), m_identity(previewIdentity(code)) {
    setObjectName(QStringLiteral("websiteHtmlPreview"));
}

_WebsiteHtmlPreview* _WebsiteHtmlPreview::make(const HtmlCode& code, OpenExternal openExternal, QWidget* parent) {
    if (!loadWebEngine() || !maker())
        return nullptr;
    return maker()(code, std::move(openExternal), parent);
}

void _WebsiteHtmlPreview::registerMaker(Maker made) {
    maker() = made;
}

}  // namespace kavsar::website
