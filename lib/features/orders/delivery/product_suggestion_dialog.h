#pragma once

#include "core/page_fwd.h"
#include "core/records/delivery/customer_delivery_dto.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {
class DeliveryRepository;
class ImageSource;
class ProductSuggestionBloc;
}  // namespace kavsar

namespace kavsar::orders {

// The products recommended for one customer of a branch: price, stock, what was recommended
// and what was sold, with a bar of how much of it was sold. Its own state container asks
// once when the dialog opens and is closed with it.
class ProductSuggestionDialog : public AppDialog {
    Q_OBJECT

public:
    enum class Level { Full, Half, Low };

    ProductSuggestionDialog(QString customerId, QString branchId, DeliveryRepository& deliveries, ImageSource& photos,
                            const Tr& tr, QWidget* parent = nullptr);

    // How much of the recommendation was sold, from 0 to 1 (a recommendation of 0 counts as 1).
    static double soldShare(const ProductSuggestionDto& product);
    static Level levelOf(double share);

    ProductSuggestionBloc& bloc() const { return *m_bloc; }
    // As tall as its cards, up to 85 % of the window it is opened over.
    QSize sizeHint() const override;

private:
    void render();
    QWidget* productCard(const ProductSuggestionDto& product);
    void showPhoto(QLabel& label, const QString& photoUrl);

    ProductSuggestionBloc* m_bloc;
    ImageSource& m_photos;
    const Tr& m_tr;
    QVBoxLayout* m_body;
    QScrollArea* m_scroll;
};

}  // namespace kavsar::orders
