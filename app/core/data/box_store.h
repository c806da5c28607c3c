#pragma once

#include "core/data/box.h"
#include "core/error/failure.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace velmora {

// Whether a box holds the signed-in person's data (emptied at sign-out) or data of no one in particular.
enum class BoxContent { Shared, Personal };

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
    // `formatVersion` is the version of the form its values are written in (Box::open).
    QCoro::Task<Result<std::shared_ptr<Box>>> openBox(QString name, BoxContent content = BoxContent::Shared,
                                                      int formatVersion = 1);

    // The named box when it is open, else null.
    std::shared_ptr<Box> openedBox(const QString& name) const;

    // The open boxes that hold the signed-in person's data, in the order they were first opened.
    std::vector<std::shared_ptr<Box>> personalBoxes() const;

    // Deletes the copies of the named box that recovery moved aside (they may hold an earlier
    // person's data); false when one of them could not be deleted.
    bool deleteSetAsideCopies(const QString& name) const;

private:
    using Boxes = std::map<QString, std::shared_ptr<Box>>;

    QString folder_;
    // Shared with running openBox calls, which may outlive a moved-from store.
    std::shared_ptr<Boxes> boxes_ = std::make_shared<Boxes>();
    std::shared_ptr<std::vector<QString>> personal_ = std::make_shared<std::vector<QString>>();
};

} // namespace velmora
