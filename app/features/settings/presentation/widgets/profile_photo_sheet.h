#pragma once

#include <QWidget>

namespace velmora {

// What the person chose in the photo sheet.
enum class PhotoSheetChoice { photoLibrary, removePhoto };

// The photo sheet's content: its title, "View photo library", and, when there is a photo to
// remove, a divider and "Remove photo" in the error colour. A choice closes the sheet with its
// PhotoSheetChoice.
class ProfilePhotoSheet final : public QWidget {
    Q_OBJECT
public:
    ProfilePhotoSheet(bool canRemove, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
};

} // namespace velmora
