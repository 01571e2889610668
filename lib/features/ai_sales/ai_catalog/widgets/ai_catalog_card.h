#pragma once

#include "core/page_fwd.h"
#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"

#include <QFrame>

#include <functional>

namespace kavsar::ai_sales {

class PictureLoader;

// The price as the catalogue shows it: thousands grouped, at most three decimals, " so‘m".
QString catalogPriceText(double price, const Tr& tr);

// The card of one catalogue item: name with edit and delete, the pictures and video tile,
// the status and price pills, the description and the first keywords.
class AiCatalogCard : public QFrame {
    Q_OBJECT

public:
    AiCatalogCard(const Tr& tr, PictureLoader& pictures, std::function<QString(const QString&)> mediaUrl,
                  const AiCatalogItem& item, QWidget* parent = nullptr);

    const AiCatalogItem& item() const { return m_item; }

Q_SIGNALS:
    void editRequested(const kavsar::ai_sales::AiCatalogItem& item);
    void deleteRequested(const kavsar::ai_sales::AiCatalogItem& item);

private:
    AiCatalogItem m_item;
};

}  // namespace kavsar::ai_sales
