#pragma once

#include "core/common/widgets/view_image.h"
#include "core/services/images/image_source.h"
#include "core/theme/theme_color.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

struct VUserAvatarOptions {
    // The picture; while it loads and when it cannot be had, the letter (or icon) shows.
    std::optional<ImageSource> image;
    qreal radius = 20;
    // Whose first letter is the fallback ("V" without one).
    std::optional<QString> name;
    // A glyph of the icon font shown instead of a letter; empty for none.
    QString icon;
    std::optional<ThemeColor> iconColor;
    // The circle's colour; the letter's circle takes the primary colour without one.
    std::optional<ThemeColor> backgroundColor;
    // The status dot's colour: success when online, warning otherwise.
    bool isOnline = false;
    bool hideStatus = false;
};

// The round picture of a person or a channel: the picture covering the circle, else the icon, else
// the name's first letter on a coloured circle; and unless hidden a presence dot at the bottom right,
// ringed in the page's colour and never clipped by the circle.
class VUserAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Content { picture, icon, letter };

    // `images` loads the picture; a letter or an icon needs none.
    explicit VUserAvatar(VUserAvatarOptions options = {}, std::shared_ptr<ImageLoader> images = nullptr,
                         QWidget* parent = nullptr);

    void setOptions(VUserAvatarOptions options);
    const VUserAvatarOptions& options() const { return options_; }
    void setOnline(bool online);

    // What the circle shows now.
    Content content() const;
    // The fallback letter.
    QString letter() const;
    // Whether its picture is still on its way.
    bool isLoading() const { return picture_.status() == ViewImage::Status::loading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VUserAvatarOptions options_;
    ViewImage picture_;
};

} // namespace velmora
