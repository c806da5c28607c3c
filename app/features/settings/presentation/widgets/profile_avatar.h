#pragma once

#include "core/services/images/image_source.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace velmora {

class ImageLoader;
class VCountryFlag;
class VUserAvatar;

// The edit-profile picture: the person's avatar (radius 80, no presence dot) with, when the person
// has a country, its small flag in a rounded, lightly shadowed box over the top-right edge.
class ProfileAvatar final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 80;

    explicit ProfileAvatar(std::shared_ptr<ImageLoader> images, QWidget* parent = nullptr);

    // The picture (none: the name's first letter) and the name it falls back to.
    void setPicture(std::optional<ImageSource> picture, const QString& name);
    // None or empty hides the flag.
    void setCountry(const std::optional<QString>& code);

    VUserAvatar* avatar() const { return avatar_; }
    // The flag's box; hidden without a country.
    QWidget* flagBadge() const { return badge_; }

    QSize sizeHint() const override;

private:
    VUserAvatar* avatar_;
    QWidget* badge_;
    VCountryFlag* flag_;
};

} // namespace velmora
