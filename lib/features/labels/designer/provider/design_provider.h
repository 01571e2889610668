#pragma once

// The label design being edited: its size and its elements in drawing order (the first at
// the back). Every operation that changes it announces `changed` once, afterwards.

#include "features/labels/designer/models/canvas_widget.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::labels {

inline constexpr const char* kSavedLabelDesignKey = "saved_label_design";

// An element operation named an id no element has.
class UnknownWidgetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesignProvider : public QObject {
    Q_OBJECT
public:
    explicit DesignProvider(QObject* parent = nullptr);

    const QList<CanvasWidget>& widgets() const { return m_widgets; }
    std::optional<QString> selectedWidgetId() const { return m_selectedWidgetId; }
    double labelWidthMm() const { return m_labelWidthMm; }
    double labelHeightMm() const { return m_labelHeightMm; }
    QString selectedPaperSize() const { return m_selectedPaperSize; }
    std::optional<CanvasWidget> selectedWidget() const;

    // Reads "saved_label_design"; an unreadable one is written to the console and what was
    // applied before the failure stays. The caller keeps `storage` alive until it completes.
    QCoro::Task<void> loadDesignFromPrefs(const PersistentStorage& storage);
    // Replaces the design; failures of shape reach the caller.
    void loadDesignFromJson(const boost::json::object& design);
    boost::json::object getTemplateJson() const;

    void selectWidget(std::optional<QString> id);
    void addWidget(const QString& type, QPointF position);
    void updateWidgetBounds(const QString& id, double x, double y, double width, double height);
    void moveWidget(const QString& id, QPointF delta);
    void resizeWidget(const QString& id, double width, double height);
    void updateProperty(const QString& id, const QString& key, const boost::json::value& value);
    void updatePaperSize(const QString& name, std::optional<double> customWidth = std::nullopt,
                         std::optional<double> customHeight = std::nullopt);
    void deleteWidget(const QString& id);
    void sendToBack(const QString& id);
    void bringToFront(const QString& id);
    void clearCanvas();

Q_SIGNALS:
    void changed();

private:
    CanvasWidget& widgetWithId(const QString& id);
    qsizetype indexOf(const QString& id) const;
    void applySizeAndWidgets(const boost::json::object& design, bool nameFromSize);

    QList<CanvasWidget> m_widgets;
    std::optional<QString> m_selectedWidgetId;
    double m_labelWidthMm = 58;
    double m_labelHeightMm = 40;
    QString m_selectedPaperSize = QStringLiteral("58x40");
};

}  // namespace kavsar::labels
