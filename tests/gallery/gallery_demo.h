#pragma once

// The demo person as the signed-in views show them: an in-process stand-in with the person signed
// in, and the run's image loader in the service locator, made once for every picture.

#include "core/services/images/image_source.h"

#include <QString>
#include <QWidget>

namespace velmora::gallery {

struct DemoPerson {
    qint64 userId = 0;
    QString name;
    // The person's avatar on the stand-in, with a fixed cache key.
    ImageSource avatar;
};

const DemoPerson& demoPerson();

// Waits until every picture the views under `root` asked for has arrived or failed.
void waitForPictures(QWidget* root);

} // namespace velmora::gallery
