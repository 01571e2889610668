#include "features/labels/designer/provider/design_provider.h"

#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDesignProvider, "kavsar.products.designer")

namespace kavsar::labels {

static void logUnreadableDesign(const char* error) {
    qCWarning(lcDesignProvider).noquote() << QStringLiteral("Dizaynni yuklashda xatolik: ") + QString::fromUtf8(error);
}

DesignProvider::DesignProvider(QObject* parent) : QObject(parent) {}

std::optional<CanvasWidget> DesignProvider::selectedWidget() const {
    if (!m_selectedWidgetId)
        return std::nullopt;
    const qsizetype index = indexOf(*m_selectedWidgetId);
    return index < 0 ? std::nullopt : std::optional<CanvasWidget>(m_widgets[index]);
}

qsizetype DesignProvider::indexOf(const QString& id) const {
    for (qsizetype i = 0; i < m_widgets.size(); ++i) {
        if (m_widgets[i].id == id)
            return i;
    }
    return -1;
}

CanvasWidget& DesignProvider::widgetWithId(const QString& id) {
    const qsizetype index = indexOf(id);
    if (index < 0)
        throw UnknownWidgetError("no label element with id " + id.toStdString());
    return m_widgets[index];
}

void DesignProvider::applySizeAndWidgets(const boost::json::object& design, bool nameFromSize) {
    const toolkit::json::Reader in(design);
    if (in.has("labelWidthMm") && in.has("labelHeightMm")) {
        m_labelWidthMm = in.decimal("labelWidthMm");
        m_labelHeightMm = in.decimal("labelHeightMm");
        m_selectedPaperSize = nameFromSize ? QStringLiteral("%1x%2")
                                                 .arg(static_cast<qint64>(m_labelWidthMm))
                                                 .arg(static_cast<qint64>(m_labelHeightMm))
                                           : QStringLiteral("Custom");
    }
    if (const boost::json::value* widgets = in.find("widgets")) {
        const boost::json::array* list = widgets->if_array();
        if (!list)
            throw toolkit::json::JsonTypeError("widgets", "array", toolkit::json::kindName(*widgets));
        m_widgets.clear();
        for (const boost::json::value& element : *list)
            m_widgets.append(CanvasWidget::fromJson(element));
    }
}

QCoro::Task<void> DesignProvider::loadDesignFromPrefs(const PersistentStorage& storage) {
    QPointer<DesignProvider> self(this);
    try {
        QCoro::Task<std::optional<QString>> reading = storage.read(QString::fromLatin1(kSavedLabelDesignKey));
        const std::optional<QString> text = co_await std::move(reading);
        if (!self || !text || text->isEmpty())
            co_return;
        const boost::json::value design = toolkit::json::parse(text->toUtf8());
        const boost::json::object* object = design.if_object();
        if (!object)
            throw toolkit::json::JsonTypeError("design", "object", toolkit::json::kindName(design));
        applySizeAndWidgets(*object, true);
        Q_EMIT changed();
    } catch (const std::exception& error) {
        logUnreadableDesign(error.what());
    }
}

void DesignProvider::loadDesignFromJson(const boost::json::object& design) {
    applySizeAndWidgets(design, false);
    m_selectedWidgetId.reset();
    Q_EMIT changed();
}

boost::json::object DesignProvider::getTemplateJson() const {
    boost::json::object out;
    toolkit::json::put(out, "labelWidthMm", m_labelWidthMm);
    toolkit::json::put(out, "labelHeightMm", m_labelHeightMm);
    toolkit::json::put(out, "canvasWidthPx", m_labelWidthMm * kPixelsPerMm);
    toolkit::json::put(out, "canvasHeightPx", m_labelHeightMm * kPixelsPerMm);
    toolkit::json::put(out, "widgets", m_widgets);
    return out;
}

void DesignProvider::selectWidget(std::optional<QString> id) {
    m_selectedWidgetId = std::move(id);
    Q_EMIT changed();
}

void DesignProvider::addWidget(const QString& type, QPointF position) {
    const NewWidgetSize size = newWidgetSize(type);
    CanvasWidget widget{QUuid::createUuid().toString(QUuid::WithoutBraces), type, position.x(), position.y(),
                        size.width, size.height, defaultWidgetProperties(type)};
    m_selectedWidgetId = widget.id;
    m_widgets.append(std::move(widget));
    Q_EMIT changed();
}

void DesignProvider::updateWidgetBounds(const QString& id, double x, double y, double width, double height) {
    CanvasWidget& widget = widgetWithId(id);
    widget.x = x;
    widget.y = y;
    widget.width = width;
    widget.height = height;
    Q_EMIT changed();
}

void DesignProvider::moveWidget(const QString& id, QPointF delta) {
    CanvasWidget& widget = widgetWithId(id);
    widget.x += delta.x();
    widget.y += delta.y();
    Q_EMIT changed();
}

void DesignProvider::resizeWidget(const QString& id, double width, double height) {
    CanvasWidget& widget = widgetWithId(id);
    widget.width = width;
    widget.height = height;
    Q_EMIT changed();
}

void DesignProvider::updateProperty(const QString& id, const QString& key, const boost::json::value& value) {
    CanvasWidget& widget = widgetWithId(id);
    widget.properties[key.toStdString()] = value;
    Q_EMIT changed();
}

void DesignProvider::updatePaperSize(const QString& name, std::optional<double> customWidth,
                                     std::optional<double> customHeight) {
    m_selectedPaperSize = name;
    if (name == QLatin1String("Custom")) {
        if (customWidth && customHeight) {
            m_labelWidthMm = *customWidth;
            m_labelHeightMm = *customHeight;
        }
    } else {
        const QStringList parts = name.split(QLatin1Char('x'));
        if (parts.size() == 2) {
            m_labelWidthMm = toolkit::numbers::read(parts[0]).value_or(58);
            m_labelHeightMm = toolkit::numbers::read(parts[1]).value_or(40);
        }
    }
    Q_EMIT changed();
}

void DesignProvider::deleteWidget(const QString& id) {
    m_widgets.removeIf([&id](const CanvasWidget& widget) { return widget.id == id; });
    if (m_selectedWidgetId == id)
        m_selectedWidgetId.reset();
    Q_EMIT changed();
}

void DesignProvider::sendToBack(const QString& id) {
    CanvasWidget widget = widgetWithId(id);
    m_widgets.removeAt(indexOf(id));
    m_widgets.prepend(std::move(widget));
    Q_EMIT changed();
}

void DesignProvider::bringToFront(const QString& id) {
    CanvasWidget widget = widgetWithId(id);
    m_widgets.removeAt(indexOf(id));
    m_widgets.append(std::move(widget));
    Q_EMIT changed();
}

void DesignProvider::clearCanvas() {
    m_widgets.clear();
    m_selectedWidgetId.reset();
    Q_EMIT changed();
}

}  // namespace kavsar::labels
