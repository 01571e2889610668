#include "features/labels/designer/widgets/property_panel.h"

#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/widgets/typed_numbers.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::labels {

namespace {

QLabel* panelHeading(const Tr& tr, const QString& key, QWidget* parent) {
    QLabel* heading = translatedLabel(tr, key, parent, QString());
    makeBold(*heading);
    return heading;
}

QLineEdit* panelField(const QString& objectName, const Tr& tr, const QString& labelKey, const QString& text,
                      QVBoxLayout* column, QWidget* parent) {
    QLabel* label = translatedLabel(tr, labelKey, parent, QString());
    column->addWidget(label);
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    column->addWidget(field);
    return field;
}

QString propertyNumberText(const CanvasWidget& widget, const char* key, double fallback) {
    const boost::json::value* value = widget.properties.if_contains(key);
    return decimalFieldText(value && value->is_number() ? value->to_number<double>() : fallback);
}

QString propertyText(const CanvasWidget& widget, const char* key) {
    const boost::json::value* value = widget.properties.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
}

}  // namespace

PropertyPanel::PropertyPanel(DesignProvider& provider, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_tr(tr) {
    setObjectName(QStringLiteral("propertyPanel"));
    setFixedWidth(250);
    m_column = new QVBoxLayout(this);
    m_column->addWidget(panelHeading(m_tr, QStringLiteral("⚙ Properties"), this));
    connect(&m_provider, &DesignProvider::changed, this, &PropertyPanel::sync);
    sync();
}

void PropertyPanel::sync() {
    const std::optional<CanvasWidget> selected = m_provider.selectedWidget();
    const std::optional<QString> id = selected ? std::optional<QString>(selected->id) : std::nullopt;
    if (m_body && id == m_shownId)
        return;
    m_shownId = id;
    if (m_body) {
        // The panel may be rebuilt from a click inside it ("Delete Widget").
        retireWidget(m_body);
    }
    if (!selected) {
        QLabel* none = translatedLabel(m_tr, QStringLiteral("Select a widget\nto edit properties"), this,
                                       QStringLiteral("noSelection"));
        none->setAlignment(Qt::AlignCenter);
        m_body = none;
        m_column->addWidget(m_body, 1);
        return;
    }
    editAllProperties(*selected);
}

void PropertyPanel::editAllProperties(const CanvasWidget& widget) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("properties_") + widget.id);
    auto* column = new QVBoxLayout(content);
    const QString id = widget.id;

    column->addWidget(panelHeading(m_tr, QStringLiteral("Layers"), content));
    auto* layers = new QHBoxLayout();
    auto* top = translatedButton(m_tr, QStringLiteral("Top"), content, QStringLiteral("bringToFrontButton"));
    auto* back = translatedButton(m_tr, QStringLiteral("Back"), content, QStringLiteral("sendToBackButton"));
    connect(top, &QPushButton::clicked, this, [this, id] { m_provider.bringToFront(id); });
    connect(back, &QPushButton::clicked, this, [this, id] { m_provider.sendToBack(id); });
    layers->addWidget(top);
    layers->addWidget(back);
    column->addLayout(layers);

    editSizeFields(widget, column, content);
    if (widget.type.startsWith(QLatin1String("text")))
        editTextProperties(widget, column, content);
    else if (widget.type == QLatin1String("barcode"))
        editBarcodeProperties(widget, column, content);
    else if (widget.type == QLatin1String("line") || widget.type == QLatin1String("vertical_line"))
        editLineProperties(widget, column, content);
    else if (widget.type == QLatin1String("rectangle"))
        editRectangleProperties(widget, column, content);

    auto* remove =
        translatedButton(m_tr, QStringLiteral("Delete Widget"), content, QStringLiteral("deleteWidgetButton"));
    connect(remove, &QPushButton::clicked, this, [this, id] { m_provider.deleteWidget(id); });
    column->addWidget(remove);
    column->addStretch();
    scroll->setWidget(content);
    m_body = scroll;
    m_column->addWidget(m_body, 1);
}

void PropertyPanel::editSizeFields(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(panelHeading(m_tr, QStringLiteral("Size"), parent));
    auto* row = new QHBoxLayout();
    auto* width = new QLineEdit(decimalFieldText(widget.width), parent);
    width->setObjectName(QStringLiteral("widthField"));
    bindPlaceholder(*width, m_tr, QStringLiteral("Width"));
    bindToolTip(*width, m_tr, QStringLiteral("Width"));
    auto* height = new QLineEdit(decimalFieldText(widget.height), parent);
    height->setObjectName(QStringLiteral("heightField"));
    bindPlaceholder(*height, m_tr, QStringLiteral("Height"));
    bindToolTip(*height, m_tr, QStringLiteral("Height"));
    row->addWidget(width);
    row->addWidget(height);
    column->addLayout(row);
    const QString id = widget.id;
    auto resize = [this, id](std::optional<double> newWidth, std::optional<double> newHeight) {
        const std::optional<CanvasWidget> current = m_provider.selectedWidget();
        if (!current || current->id != id)
            return;
        m_provider.resizeWidget(id, newWidth.value_or(current->width), newHeight.value_or(current->height));
    };
    connect(width, &QLineEdit::textEdited, this, [resize](const QString& text) {
        if (const std::optional<double> value = readTypedDecimal(text))
            resize(value, std::nullopt);
    });
    connect(height, &QLineEdit::textEdited, this, [resize](const QString& text) {
        if (const std::optional<double> value = readTypedDecimal(text))
            resize(std::nullopt, value);
    });
}

void PropertyPanel::editTextProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(panelHeading(m_tr, QStringLiteral("Text Properties"), parent));
    editTextProperty(widget, "content", QStringLiteral("contentField"), QStringLiteral("Content"), column, parent);
    editNumberProperty(widget, "fontSize", 16, QStringLiteral("fontSizeField"), QStringLiteral("Font Size"), column,
                       parent);
}

void PropertyPanel::editBarcodeProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(panelHeading(m_tr, QStringLiteral("Barcode Properties"), parent));
    const QString id = widget.id;
    QLabel* typeTitle = translatedLabel(m_tr, QStringLiteral("Barcode Type"), parent, QString());
    column->addWidget(typeTitle);
    auto* type = new QComboBox(parent);
    type->setObjectName(QStringLiteral("barcodeTypeChoice"));
    type->addItem(QStringLiteral("Code 128"), QStringLiteral("code128"));
    type->addItem(QStringLiteral("QR Code"), QStringLiteral("qr"));
    type->setCurrentIndex(propertyText(widget, "barcodeType") == QLatin1String("qr") ? 1 : 0);
    connect(type, &QComboBox::activated, this, [this, id, type](int index) {
        m_provider.updateProperty(id, QStringLiteral("barcodeType"),
                                  boost::json::value(toolkit::json::toJsonString(type->itemData(index).toString())));
    });
    column->addWidget(type);
    editTextProperty(widget, "data", QStringLiteral("barcodeDataField"), QStringLiteral("Barcode Data"), column,
                     parent);
}

void PropertyPanel::editLineProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(panelHeading(m_tr, QStringLiteral("Line Properties"), parent));
    editNumberProperty(widget, "thickness", 2, QStringLiteral("thicknessField"), QStringLiteral("Thickness"), column,
                       parent);
}

void PropertyPanel::editRectangleProperties(const CanvasWidget& widget, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(panelHeading(m_tr, QStringLiteral("Rectangle Properties"), parent));
    editNumberProperty(widget, "borderWidth", 2, QStringLiteral("borderWidthField"), QStringLiteral("Border Width"),
                       column, parent);
}

void PropertyPanel::editTextProperty(const CanvasWidget& widget, const char* key, const QString& objectName,
                                     const QString& labelKey, QVBoxLayout* column, QWidget* parent) {
    QLineEdit* field = panelField(objectName, m_tr, labelKey, propertyText(widget, key), column, parent);
    connect(field, &QLineEdit::textEdited, this, [this, id = widget.id, key](const QString& text) {
        m_provider.updateProperty(id, QString::fromLatin1(key), boost::json::value(toolkit::json::toJsonString(text)));
    });
}

void PropertyPanel::editNumberProperty(const CanvasWidget& widget, const char* key, double fallback,
                                       const QString& objectName, const QString& labelKey, QVBoxLayout* column,
                                       QWidget* parent) {
    QLineEdit* field =
        panelField(objectName, m_tr, labelKey, propertyNumberText(widget, key, fallback), column, parent);
    connect(field, &QLineEdit::textEdited, this, [this, id = widget.id, key, fallback](const QString& text) {
        m_provider.updateProperty(id, QString::fromLatin1(key),
                                  boost::json::value(readTypedDecimal(text).value_or(fallback)));
    });
}

}  // namespace kavsar::labels
