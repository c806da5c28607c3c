#pragma once

#include "core/data/box.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <map>
#include <memory>

namespace velmora {

// Where the boxes live: one file per box in one folder that only the user can enter (the boxes hold
// private chats, orders and payments). Each cached feature opens its box here at start-up.
class BoxStore {
public:
    // The application's own data folder.
    static QString defaultFolder();

    explicit BoxStore(QString folder = defaultFolder());

    const QString& folder() const { return folder_; }
    // The file of the named box.
    QString filePath(const QString& name) const;

    // The named box, opened (and its folder made) on the first call; later calls give the same box.
    QCoro::Task<Result<std::shared_ptr<Box>>> openBox(QString name);

    // The named box when it is open, else null.
    std::shared_ptr<Box> openedBox(const QString& name) const;

private:
    using Boxes = std::map<QString, std::shared_ptr<Box>>;

    QString folder_;
    // Shared with running openBox calls, which may outlive a moved-from store.
    std::shared_ptr<Boxes> boxes_ = std::make_shared<Boxes>();
};

} // namespace velmora
