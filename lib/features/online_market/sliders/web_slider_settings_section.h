#pragma once

// The market's front-page slides (at most three): a picture, a badge and a product each,
// kept in the section until "Sliderlarni saqlash" sends the whole list.

#include "features/online_market/settings/web_settings_service.h"

#include <QWidget>
#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::online_market {

class MarketPicture;

struct _SliderDraft {
    QString imageId;
    QString imageUrl;
    QString badge = QStringLiteral("NEW");
    QString productId;
    QString productName;

    static _SliderDraft fromMap(const boost::json::object& map);
    bool operator==(const _SliderDraft&) const = default;
};

// What the slides read of an online product.
struct OnlineProduct {
    QString id;
    QString name;
};
QList<OnlineProduct> onlineProductsOf(const QList<boost::json::object>& products);

// The translation key of a badge's label ("Skidka", "Yangi" or "Rosprodaja"); any other badge reads "Yangi".
QString _badgeLabel(const QString& badge);

using SliderFilePicker = std::function<QCoro::Task<std::optional<QFileInfo>>(QWidget*)>;

class _SliderEditorDialog : public AppDialog {
    Q_OBJECT

public:
    _SliderEditorDialog(WebSettingsService& service, const Tr& tr, QList<OnlineProduct> products,
                        std::optional<_SliderDraft> initial, SliderFilePicker picker, QWidget* parent = nullptr);

    std::optional<_SliderDraft> result() const { return m_result; }
    QCoro::Task<void> _pickImage();
    QComboBox* productBox() const { return m_product; }
    QComboBox* badgeBox() const { return m_badgeBox; }
    QPushButton* doneButton() const { return m_done; }
    bool uploading() const { return m_uploading; }

private:
    void refresh();
    void finish();

    WebSettingsService& m_service;
    const Tr& m_tr;
    QList<OnlineProduct> m_products;
    SliderFilePicker m_picker;
    QString m_badge;
    std::optional<QString> m_imageId;
    std::optional<QString> m_imageUrl;
    std::optional<QString> m_productId;
    QString m_initialName;
    bool m_uploading = false;
    std::optional<_SliderDraft> m_result;
    QPushButton* m_imageArea;
    MarketPicture* m_picture;
    QLabel* m_imageHint;
    QComboBox* m_badgeBox;
    QComboBox* m_product;
    QPushButton* m_done;
};

class WebSliderSettingsSection : public QWidget {
    Q_OBJECT

public:
    WebSliderSettingsSection(ApiClient& client, const Tr& tr, QString businessId, SliderFilePicker picker = {},
                             QWidget* parent = nullptr);

    const QList<_SliderDraft>& sliders() const { return m_sliders; }
    const QList<OnlineProduct>& products() const { return m_products; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    // Whether the slides were read: a refused read leaves nothing to save over.
    bool loaded() const { return m_loaded; }

    QCoro::Task<void> _load();
    QCoro::Task<void> _save();
    QCoro::Task<void> _edit(std::optional<qsizetype> index = std::nullopt);
    void remove(qsizetype index);

private:
    void _message(const QString& text, bool error = false);
    void redraw();
    void arrange();
    void resizeEvent(QResizeEvent* event) override;

    WebSettingsService m_service;
    const Tr& m_tr;
    QString m_businessId;
    SliderFilePicker m_picker;
    bool m_loading = true;
    bool m_saving = false;
    bool m_loaded = false;
    QList<_SliderDraft> m_sliders;
    QList<OnlineProduct> m_products;
    QWidget* m_spinner;
    QWidget* m_body;
    QPushButton* m_add;
    QLabel* m_empty;
    QWidget* m_cards;
    QGridLayout* m_grid;
    QList<QWidget*> m_cardWidgets;
    QPushButton* m_saveButton;
};

}  // namespace kavsar::online_market
