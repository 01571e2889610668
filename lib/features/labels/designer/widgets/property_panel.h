#pragma once

// The designer's property panel: layers, size and the fields of the selected element's
// type. The fields belong to the element shown: they are built when another element is
// selected and are not rebuilt while it is edited.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar::labels {

class DesignProvider;
struct CanvasWidget;

class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(DesignProvider& provider, const Tr& tr, QWidget* parent = nullptr);

private:
    void sync();
    void editAllProperties(const CanvasWidget& widget);
    void editSizeFields(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent);
    void editTextProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent);
    void editBarcodeProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent);
    void editLineProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent);
    void editRectangleProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent);
    // A field under its label for the element's property `key`: the text it holds, or the
    // number (`fallback` when it has none, or when what is typed is no number).
    void editTextProperty(const CanvasWidget& widget, const char* key, const QString& objectName,
                          const QString& labelKey, QVBoxLayout* column, QWidget* parent);
    void editNumberProperty(const CanvasWidget& widget, const char* key, double fallback, const QString& objectName,
                            const QString& labelKey, QVBoxLayout* column, QWidget* parent);

    DesignProvider& m_provider;
    const Tr& m_tr;
    std::optional<QString> m_shownId;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column;
};

}  // namespace kavsar::labels
