#pragma once

// What the preview reads from the website and artifact records, without widgets: the
// generated code and the one document it makes, the site description's sections and theme,
// and colour texts.

#include "features/website/service/website_service.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::website {

// The generated site's three texts.
struct HtmlCode {
    QString html;
    QString css;
    QString js;
    bool operator==(const HtmlCode&) const = default;
};

// The artifact's code when "htmlCode" is non-empty text and "cssCode" and "jsCode" are texts
// (empty ones count); otherwise none, and the native preview is drawn.
std::optional<HtmlCode> htmlCodeOf(const std::optional<WebsiteRecord>& artifact);

// The three texts' hash codes joined by "_": a change of any of them loads a new document.
QString previewIdentity(const HtmlCode& code);

// The one document the web view loads: the markup (wrapped in a page unless it is one),
// the style before the first "</head>" and the script before the first "</body>".
QString _document(const HtmlCode& code);

// A colour text ("#155EEF", "FF155EEF"), else `fallback`.
QColor _themeColor(const boost::json::value* value, QColor fallback);

// The native preview's input: the first page's sections (objects only) and the theme.
struct SiteDescription {
    QList<boost::json::object> sections;
    boost::json::object theme;
};
SiteDescription siteDescriptionOf(const std::optional<WebsiteRecord>& website);

// What one section block shows.
struct SectionLook {
    QString type;
    QString caption;
    QString title;
    QString subtitle;
    bool hero = false;
    bool slider = false;
    bool catalog = false;
    QColor primary;
    QColor secondary;
    boost::json::object config;
};
SectionLook sectionLookOf(const boost::json::object& section, const boost::json::object& theme);

// The slides of a slider's config: the object elements of a non-empty "slides", else the
// config itself.
QList<boost::json::object> slidesOf(const boost::json::object& config);

}  // namespace kavsar::website
