#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

class QTreeWidget;

namespace kavsar::purchases {

// Goods of the business found by a photo: one picture goes to the server's recognition with
// the user's branch, and what it recognised is listed with up to three candidates each.
class WarehouseImageSearchPage : public QWidget {
    Q_OBJECT

public:
    WarehouseImageSearchPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QTreeWidget* results() const { return m_results; }
    // Searches with the picture file (what the gallery button does after its choice).
    QCoro::Task<void> search(QString filePath);

private:
    QCoro::Task<void> pickFromGallery();
    void setBusy(bool busy);

    ApiClient& m_client;
    const Tr& m_tr;
    bool m_busy = false;
    QPushButton* m_camera;
    QPushButton* m_gallery;
    QWidget* m_spinner;
    QTreeWidget* m_results;
};

}  // namespace kavsar::purchases
