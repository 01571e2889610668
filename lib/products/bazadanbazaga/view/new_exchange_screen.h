#pragma once

// The transfer editor: a new transfer or request, or a stored transfer edited. It says when
// it is done through `finished`; whoever opened it closes this editor, and only it.

#include "products/bazadanbazaga/transfer_editor_bloc.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kavsar {
class ApiClient;
}

namespace kavsar::products {

class NewExchangeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClosePause = 1200;

    NewExchangeScreen(ApiClient& client, TransferEditorInput input, QWidget* parent = nullptr);
    ~NewExchangeScreen() override;

    TransferEditorBloc& bloc() const { return *m_bloc; }
    QString message() const;

Q_SIGNALS:
    void finished(bool saved);

private:
    void render();
    void renderLines();
    void searchProducts(const QString& text);
    static void fillBranches(QComboBox* box, const QList<TransferBranch>& branches, const std::optional<QString>& id);

    ApiClient& m_client;
    std::unique_ptr<TransferEditorBloc> m_bloc;
    QLabel* m_title;
    QLabel* m_operation;
    QComboBox* m_sender;
    QComboBox* m_receiver;
    QComboBox* m_status;
    QComboBox* m_priceType;
    QLineEdit* m_comment;
    QLineEdit* m_search;
    QTableWidget* m_lines;
    QLabel* m_total;
    QLabel* m_message;
    QPushButton* m_save;
    bool m_filling = false;
    int m_noticeShown = 0;
    bool m_closing = false;
};

}  // namespace kavsar::products
