#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QCoroTask>
#include <QPushButton>

#include <functional>
#include <optional>

namespace kavsar {
class ApiClient;
class Tr;
}

namespace kavsar::purchases {

// The button above the product search that reads a supplier's list (a photo, a picture, a
// PDF or a text file) through the server's recognition and turns what it found into purchase
// lines: a matched item at once, an unmatched one after the user picked a candidate or
// skipped it. One recognition at a time: the button is disabled until its items are applied.
class PurchaseListRecognition : public QPushButton {
    Q_OBJECT

public:
    // The form's branch (none: nothing is sent) and the way a line is added with its quantity.
    using BranchOfForm = std::function<std::optional<QString>()>;
    using AddLine = std::function<void(const ProductForTradeModel& product, double quantity)>;
    // Creates a product for an unmatched item, named as the item; empty: none is offered.
    using CreateProduct = std::function<QCoro::Task<void>(QString rawName)>;

    PurchaseListRecognition(ApiClient& client, const Tr& tr, BranchOfForm branchOfForm, AddLine addLine,
                            CreateProduct createProduct = {}, QWidget* parent = nullptr);

    bool isRecognising() const { return m_recognising; }
    // Sends the file and applies the answer's items.
    QCoro::Task<void> uploadVisionFile(QString filePath);

private:
    void choosePurchaseList();
    QCoro::Task<void> chooseFile();
    void setRecognising(bool on);

    ApiClient& m_client;
    const Tr& m_tr;
    BranchOfForm m_branchOfForm;
    AddLine m_addLine;
    CreateProduct m_createProduct;
    bool m_recognising = false;
};

}  // namespace kavsar::purchases
