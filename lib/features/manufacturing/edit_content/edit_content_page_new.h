#pragma once

// The figures of a stored recipe edited as one form: its output quantity, raw-material price,
// additional cost, salary sum and the sums of its cost lines; its lines are shown, not edited.

#include "core/page_fwd.h"
#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {
class ManufactureRepository;
}  // namespace kavsar

namespace kavsar::manufacturing {

class EditContentPageNew : public QWidget {
    Q_OBJECT

public:
    // `close` is called with true once the recipe is saved, with false for the back arrow.
    EditContentPageNew(SingleContentModelNew model, QString contentId, ManufactureRepository& repository, const Tr& tr,
                       std::function<void(bool)> close, QWidget* parent = nullptr);
    ~EditContentPageNew() override;

    // The record "Saqlash" sends for what the form shows; none, with the reason in `problem`,
    // while a field holds no number that can be sent.
    std::optional<ContentUploadModel> record(QString* problem = nullptr) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* linesTable(QWidget* parent);
    QWidget* linesCards(QWidget* parent);
    QWidget* costLines(QWidget* parent);
    QCoro::Task<void> save();

    SingleContentModelNew m_model;
    QString m_contentId;
    ManufactureRepository& m_repository;
    const Tr& m_tr;
    std::function<void(bool)> m_close;
    QWidget* m_table = nullptr;
    QWidget* m_cards = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_contentPrice = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_salaryCost = nullptr;
    QList<QLineEdit*> m_costSums;
    QPushButton* m_save = nullptr;
};

}  // namespace kavsar::manufacturing
