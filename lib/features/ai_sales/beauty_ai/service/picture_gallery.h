#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>
#include <string>

namespace kavsar::ai_sales {

// Why the gallery did not take a picture.
class GalleryFailure : public std::exception {
public:
    enum class Kind { accessDenied, notEnoughSpace, unsupportedFormat, other };

    GalleryFailure(Kind kind, QString detail);
    Kind kind() const noexcept { return m_kind; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    Kind m_kind;
    std::string m_text;
};

// Where generated pictures are kept for the salon to share.
class PictureGallery {
public:
    virtual ~PictureGallery() = default;
    // Stores the picture under `fileName` (a plain name, no folders) and answers where it went;
    // throws GalleryFailure.
    virtual QString save(const QByteArray& picture, const QString& fileName) = 0;
};

// The gallery of this desktop: the user's Pictures folder. The picture is decoded first (bytes
// that are no picture are an unsupported format) and written as PNG through a file that
// replaces the target only once it is complete.
class FolderPictureGallery : public PictureGallery {
public:
    // An empty folder means the system's Pictures folder.
    explicit FolderPictureGallery(QString folder = {});

    QString save(const QByteArray& picture, const QString& fileName) override;

private:
    QString m_folder;
};

std::shared_ptr<PictureGallery> desktopPictureGallery();

}  // namespace kavsar::ai_sales
