#pragma once

// The demo person as the signed-in views show them: an in-process stand-in with the person signed
// in, and the run's image loader in the service locator, made once for every picture.

#include "core/common/entity/user.h"
#include "core/services/images/image_source.h"

#include <memory>

#include <QString>
#include <QWidget>

namespace velmora {
class AppSocketCubit;
class AppUserCubit;
class ImageLoader;
class ResearchService;
} // namespace velmora

namespace velmora::gallery {

struct DemoPerson {
    User user;
    // Signed in, holding the user; the bus holder is never connected (its dot shows away).
    std::shared_ptr<AppUserCubit> users;
    std::shared_ptr<AppSocketCubit> socket;
    std::shared_ptr<ResearchService> research;
    qint64 userId = 0;
    QString name;
    // The person's avatar on the stand-in, with a fixed cache key.
    ImageSource avatar;
    // Loads it from the stand-in.
    std::shared_ptr<ImageLoader> images;
};

const DemoPerson& demoPerson();

// Waits until every picture the views under `root` asked for has arrived or failed.
void waitForPictures(QWidget* root);

} // namespace velmora::gallery
