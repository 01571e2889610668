#pragma once

#include "core/formats/number_format.h"
#include "core/page_fwd.h"
#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"
#include "features/ai_sales/common/ai_sales_widgets.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar::ai_sales {

class PictureLoader;

// What the item form hands back on "Saqlash": the item, the picture files still to upload and
// the ids of stored pictures to remove, each in the order the user chose them.
struct AiCatalogFormResult {
    AiCatalogItem item;
    QStringList newFiles;
    QStringList removedIds;
};

// The keywords of a typed text: split at ",", ";" and line breaks, trimmed, empty pieces and
// repeats in another letter case dropped, the first form kept.
QList<QString> splitCatalogKeywords(const QString& text);
// The stored pictures not removed, at most three (ids, and addresses index for index).
QStringList visibleCatalogImageIds(const AiCatalogItem& item, const QStringList& removedIds);
QStringList visibleCatalogImageUrls(const AiCatalogItem& item, const QStringList& removedIds);
// A typed price in the chosen number format (a decimal comma counts): none for empty text;
// `ok` false for text that is not a number, or a price of 0 or less.
std::optional<double> readCatalogPrice(const QString& text, const NumFormatConfig& format, bool* ok);
// A stored price as the form shows it, to the cent, in the chosen format without groups.
QString catalogPriceFieldText(double price, const NumFormatConfig& format);

// The dialog that adds or edits one catalogue item, with up to three pictures.
class AiCatalogFormDialog : public AppDialog {
    Q_OBJECT

public:
    AiCatalogFormDialog(const Tr& tr, PictureLoader& pictures, std::function<QString(const QString&)> mediaUrl,
                        PickPictures pickPictures, NumFormatConfig format, QString businessId,
                        std::optional<AiCatalogItem> item, QWidget* parent = nullptr);

    // Set once "Saqlash" accepted the form.
    const std::optional<AiCatalogFormResult>& formResult() const { return m_result; }
    int mediaCount() const;

private:
    void save();
    QCoro::Task<void> pickImages();
    void renderMedia();

    const Tr& m_tr;
    PictureLoader& m_pictures;
    std::function<QString(const QString&)> m_mediaUrl;
    PickPictures m_pickPictures;
    NumFormatConfig m_format;
    QString m_businessId;
    std::optional<AiCatalogItem> m_item;
    QStringList m_newFiles;
    QStringList m_removedIds;
    std::optional<AiCatalogFormResult> m_result;

    QLineEdit* m_name;
    QPlainTextEdit* m_keywords;
    QPlainTextEdit* m_description;
    QLineEdit* m_price;
    QLabel* m_priceError;
    QComboBox* m_actionCodes;
    QString m_actionCode;
    QLineEdit* m_videoUrl;
    QLabel* m_mediaCounter;
    QHBoxLayout* m_mediaRow;
    ToggleSwitch* m_showPrice;
    ToggleSwitch* m_active;
};

}  // namespace kavsar::ai_sales
