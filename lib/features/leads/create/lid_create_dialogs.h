#pragma once

#include "features/leads/edits/lid_saving_dialog.h"
#include "features/leads/models/lid_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::leads {

class LidsPageState;

// What the creation dialog sends.
struct ManualLidFormResult {
    QString lidStatusId;
    QString sourceId;
    QString userName;
    std::optional<QString> responsibleUserId;
    QString description;
    LidValues values;
    bool operator==(const ManualLidFormResult&) const = default;
};

// The answers of the lead fields, trimmed, each under its field's id in the fields' order;
// blank answers are left out.
LidValues collectManualValues(const QList<LidField>& fields, const QHash<QString, QString>& texts);

// "Yangi lid qo‘shish": status, source, the lead's name, responsible person, description and
// one input per lead field. The name starts blank: the one who adds the lead is not its name. It sends the lead itself and stays open, with what was typed, when the
// server refuses.
class ManualLidDialog : public LidSavingDialog {
    Q_OBJECT

public:
    ManualLidDialog(QList<LidStatus> statuses, QList<LidSource> sources, QList<LidResponsibleUser> users,
                    QList<LidField> fields, std::optional<QString> statusFilterId,
                    std::optional<QString> sourceFilterId, const Tr& tr, QWidget* parent = nullptr);

    ManualLidFormResult result() const;
    QComboBox* statusBox() const { return m_status; }
    QComboBox* sourceBox() const { return m_source; }
    QComboBox* responsibleBox() const { return m_responsible; }
    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    // The input of a field by its id (a QLineEdit or, for a choice with options, a QComboBox).
    QWidget* fieldInput(const QString& fieldId) const { return m_inputs.value(fieldId); }
    void setFieldText(const QString& fieldId, const QString& text);
    void setOnSave(std::function<QCoro::Task<void>(ManualLidFormResult)> onSave) { m_onSave = std::move(onSave); }

private:
    QWidget* buildFieldInput(const LidField& field, QWidget* parent);

    QList<LidField> m_fields;
    QHash<QString, QString> m_texts;
    QHash<QString, QWidget*> m_inputs;
    QComboBox* m_status;
    QComboBox* m_source;
    QComboBox* m_responsible = nullptr;
    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    std::function<QCoro::Task<void>(ManualLidFormResult)> m_onSave;
};

// "Maydon qo‘shish" / "Maydonni tahrirlash".
class LidFieldFormDialog : public LidSavingDialog {
    Q_OBJECT

public:
    LidFieldFormDialog(std::optional<LidField> field, QString businessId, const Tr& tr, QWidget* parent = nullptr);
    LidField result() const;
    QLineEdit* nameField() const { return m_name; }
    QComboBox* typeBox() const { return m_type; }
    QCheckBox* selectedBox() const { return m_selected; }
    QPlainTextEdit* optionsField() const { return m_options; }
    void setOnSave(std::function<QCoro::Task<void>(LidField)> onSave) { m_onSave = std::move(onSave); }

private:
    std::optional<LidField> m_field;
    QString m_businessId;
    QLineEdit* m_name;
    QComboBox* m_type;
    QCheckBox* m_selected;
    QWidget* m_optionsPart;
    QPlainTextEdit* m_options;
    std::function<QCoro::Task<void>(LidField)> m_onSave;
};

// The toolbar's "Yangi lid": completes when the dialog has closed and, after a creation, the
// board has reloaded.
QCoro::Task<void> createLid(LidsPageState& state);

// The toolbar's "Maydonlar": completes when the manager has closed and the board has reloaded.
QCoro::Task<void> showFieldManager(LidsPageState& state);

}  // namespace kavsar::leads
