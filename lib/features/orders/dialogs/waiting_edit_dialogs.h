#pragma once

#include "core/page_fwd.h"
#include "features/orders/dialogs/workflow_amounts.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>

namespace kavsar::orders {

class WorkflowField;

// The comment a status change collects, owned by the caller: the dialogs write what is typed
// straight into it, so it stays there whether the dialog is confirmed or not.
class WorkflowComment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

// A car of the business as its drop-down offers it.
struct WorkflowCarEntry {
    QString id;     // the car's "id" as text, empty when absent
    QString label;  // "model • carNumber"
    bool operator==(const WorkflowCarEntry&) const = default;
};
WorkflowCarEntry workflowCarEntry(const boost::json::object& car, const Tr& tr);

// The server's refusal speaks of missing stock.
bool isStockErrorMessage(const QString& text);
// What the product dialog says of a refusal: the fixed explanation for missing stock, any
// other text as it is.
QString stockErrorDescription(const QString& text, const Tr& tr);
// The identity of a line's quantity field: product, price type and name joined by "-".
QString productKey(const WaitingProductUpdate& line);

// The required comment. Named "workflowReasonDialog", its field "workflowReasonComment".
class ReasonDialog : public AppDialog {
    Q_OBJECT

public:
    ReasonDialog(Tr& tr, WorkflowComment& comment, QWidget* parent = nullptr);

private:
    void confirm();

    Tr& m_tr;
    QPlainTextEdit* m_text;
    WorkflowField* m_field;
};

// The optional comment with the delivery car. Named "workflowDeliveryDialog", its field
// "workflowDeliveryComment", its drop-down "workflowCar".
class DescriptionAndCarDialog : public AppDialog {
    Q_OBJECT

public:
    DescriptionAndCarDialog(Tr& tr, WorkflowComment& comment, const QList<WorkflowCarEntry>& cars,
                            std::optional<QString> carId, QWidget* parent = nullptr);

    // The car chosen, else the one given.
    const std::optional<QString>& carId() const { return m_carId; }

private:
    std::optional<QString> m_carId;
};

// The product lines with an optional comment and the car. Named "workflowProductsDialog"; a
// line's quantity field is "workflow-product-" + productKey(line).
class EditProductDialog : public AppDialog {
    Q_OBJECT

public:
    EditProductDialog(Tr& tr, const AppNumberFormatter& money, WorkflowComment& comment, WorkflowProductLines lines,
                      std::optional<QString> stockError, const QList<WorkflowCarEntry>& cars,
                      std::optional<QString> carId, QWidget* parent = nullptr);

    // The edited lines, in their order.
    const WorkflowProductLines& lines() const { return m_lines; }
    const std::optional<QString>& carId() const { return m_carId; }

private:
    struct Row {
        QFrame* frame;
        QLabel* caption;
        QLineEdit* quantity;
        WorkflowField* field;
    };

    void addRow(int index);
    void removeRow(QFrame* frame);
    void quantityEdited(QFrame* frame, const QString& text);
    void describe();
    void save();
    bool isShort(const WaitingProductUpdate& line) const;

    Tr& m_tr;
    const AppNumberFormatter& m_money;
    WorkflowProductLines m_lines;
    QList<Row> m_rows;
    bool m_hasStockError;
    bool m_triedEmpty = false;
    std::optional<QString> m_carId;
    QVBoxLayout* m_rowsColumn;
    QLabel* m_count;
    QFrame* m_empty;
    QLabel* m_emptyText;
};

// Each opens its dialog over `context` and completes when it closes. The callbacks run only
// when the user confirmed or saved, and not when `context` went away meanwhile; `comment`
// and `lines` must live as long as `context`. The car dialogs load the business's cars each
// time first; a list that does not load offers none.
QCoro::Task<void> showReasonDialog(QWidget* context, Tr& tr, std::function<void()> onConfirm, WorkflowComment& comment);
QCoro::Task<void> showDescriptionAndCarDialog(ApiClient& client, Tr& tr, QWidget* context, WorkflowComment& comment,
                                              std::optional<QString> carId,
                                              std::function<void(std::optional<QString>)> onConfirm);
// When saved, `lines` is replaced by the edited lines before `onSave` gets the car id; `money`
// writes the sums and must live as long as `context`.
QCoro::Task<void> showEditProductDialog(ApiClient& client, Tr& tr, const AppNumberFormatter& money, QWidget* context,
                                        WorkflowComment& comment,
                                        WorkflowProductLines& lines, std::optional<QString> stockError,
                                        std::optional<QString> carId,
                                        std::function<void(std::optional<QString>)> onSave);

}  // namespace kavsar::orders
