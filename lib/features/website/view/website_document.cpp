#include "features/website/view/website_document.h"

#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <QHash>

#include <boost/json.hpp>

namespace kavsar::website {

namespace {

const QColor kDefaultPrimary = QColor::fromRgba(0xFF155EEF);

const boost::json::object* objectAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value ? value->if_object() : nullptr;
}

QString textAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return recordText(object, key);
}

}  // namespace

std::optional<HtmlCode> htmlCodeOf(const std::optional<WebsiteRecord>& artifact) {
    if (!artifact)
        return std::nullopt;
    const boost::json::value* html = artifact->if_contains("htmlCode");
    const boost::json::value* css = artifact->if_contains("cssCode");
    const boost::json::value* js = artifact->if_contains("jsCode");
    if (!html || !html->is_string() || html->get_string().empty() || !css || !css->is_string() || !js ||
        !js->is_string())
        return std::nullopt;
    return HtmlCode{toolkit::json::toQString(html->get_string()), toolkit::json::toQString(css->get_string()),
                    toolkit::json::toQString(js->get_string())};
}

QString previewIdentity(const HtmlCode& code) {
    return QString::number(qHash(code.html)) + u'_' + QString::number(qHash(code.css)) + u'_' +
           QString::number(qHash(code.js));
}

namespace {

// `text` with `piece` put in at `at` (at the end when `at` is -1), in one copy.
QString withInserted(const QString& text, qsizetype at, const QString& piece) {
    if (at < 0)
        at = text.size();
    QString joined;
    joined.reserve(text.size() + piece.size());
    joined.append(QStringView(text).left(at));
    joined.append(piece);
    joined.append(QStringView(text).mid(at));
    return joined;
}

}  // namespace

QString _document(const HtmlCode& code) {
    QString document;
    if (code.html.contains(QLatin1String("<html"))) {
        document = code.html;
    } else {
        const QLatin1String head(
            "<!doctype html><html><head><meta name=\"viewport\" "
            "content=\"width=device-width, initial-scale=1\"></head><body>");
        const QLatin1String tail("</body></html>");
        document.reserve(head.size() + code.html.size() + tail.size());
        document.append(head);
        document.append(code.html);
        document.append(tail);
    }
    const QString style = QLatin1String("<style>") + code.css + QLatin1String("</style>");
    const qsizetype headEnd = document.indexOf(QLatin1String("</head>"));
    document = withInserted(document, headEnd < 0 ? 0 : headEnd, style);
    const QString script = QLatin1String("<script>") + code.js + QLatin1String("</script>");
    return withInserted(document, document.indexOf(QLatin1String("</body>")), script);
}

QColor _themeColor(const boost::json::value* value, QColor fallback) {
    if (!value || value->is_null())
        return fallback;
    QString text;
    try {
        text = value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
    } catch (const std::exception&) {
        return fallback;
    }
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0)
        text.remove(hash, 1);
    if (text.size() == 6)
        text.prepend(QLatin1String("FF"));
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 16);
    if (!ok || text.isEmpty())
        return fallback;
    return QColor::fromRgba(static_cast<QRgb>(number & 0xFFFFFFFFu));
}

SiteDescription siteDescriptionOf(const std::optional<WebsiteRecord>& website) {
    SiteDescription description;
    if (!website)
        return description;
    const QString configText = recordText(*website, "configJson");
    if (configText.isEmpty())
        return description;
    boost::json::value config;
    try {
        config = toolkit::json::parse(configText.toStdString());
    } catch (const std::exception&) {
        return description;
    }
    const boost::json::object* root = config.if_object();
    if (!root)
        return description;
    if (const boost::json::object* theme = objectAt(*root, "theme"))
        description.theme = *theme;
    const boost::json::value* pages = root->if_contains("pages");
    if (!pages || !pages->is_array() || pages->get_array().empty())
        return description;
    const boost::json::object* first = pages->get_array().front().if_object();
    if (first)
        description.sections = toolkit::json::objectsUnder(*first, "sections");
    return description;
}

SectionLook sectionLookOf(const boost::json::object& section, const boost::json::object& theme) {
    SectionLook look;
    look.type =
        section.contains("type") && !section.at("type").is_null() ? textAt(section, "type") : QStringLiteral("SECTION");
    if (const boost::json::object* config = objectAt(section, "config"))
        look.config = *config;
    look.title = textAt(look.config, "title");
    if (!look.config.contains("title") || look.config.at("title").is_null())
        look.title = look.type;
    look.subtitle = textAt(look.config, "subtitle");
    look.caption = QString(look.type).replace(u'_', u' ');
    look.slider = look.type == QLatin1String("HERO_SLIDER");
    look.hero = look.type == QLatin1String("HERO") || look.slider;
    look.catalog = look.type == QLatin1String("PRODUCT_CATALOG");
    look.primary = _themeColor(theme.if_contains("primaryColor"), kDefaultPrimary);
    look.secondary = _themeColor(theme.if_contains("secondaryColor"), look.primary);
    return look;
}

QList<boost::json::object> slidesOf(const boost::json::object& config) {
    QList<boost::json::object> slides = toolkit::json::objectsUnder(config, "slides");
    if (slides.isEmpty())
        slides.append(config);
    return slides;
}

}  // namespace kavsar::website
