#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora {

// Where a paged list stands, as its view shows it.
enum class PagingStatus {
    loadingFirstPage,    // no items, the first page is on its way
    firstPageError,      // no items, the first page failed
    noItemsFound,        // the first page came back empty and was the last
    ongoing,             // items, more pages to come
    subsequentPageError, // items, a later page failed
    completed,           // items, every page loaded
};

// The signal half of PagingController (a template cannot carry Q_OBJECT).
class PagingNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Emitted on every change of items, next page key or error.
    void changed();
};

// The state of a paged list, without its view: the items loaded so far, the key of the next page (none
// once the last page is in) and the error of the last page request. A page key is the number of items
// already listed, so the first key is 0. The list's owner feeds it; the view redraws on changed().
template <class Item>
class PagingController : public PagingNotifier {
public:
    explicit PagingController(int firstPageKey = 0, QObject* parent = nullptr)
        : PagingNotifier(parent), firstPageKey_(firstPageKey), nextPageKey_(firstPageKey)
    {
    }

    const QList<Item>& items() const { return items_; }
    std::optional<int> nextPageKey() const { return nextPageKey_; }
    const std::optional<QString>& error() const { return error_; }

    PagingStatus status() const
    {
        if (items_.isEmpty()) {
            return error_ ? PagingStatus::firstPageError
                 : nextPageKey_ ? PagingStatus::loadingFirstPage
                                : PagingStatus::noItemsFound;
        }
        return error_ ? PagingStatus::subsequentPageError
             : nextPageKey_ ? PagingStatus::ongoing
                            : PagingStatus::completed;
    }

    void appendPage(const QList<Item>& page, int nextPageKey) { append(page, nextPageKey); }
    void appendLastPage(const QList<Item>& page) { append(page, std::nullopt); }

    void setError(QString message)
    {
        error_ = std::move(message);
        emit changed();
    }

    // Back to no items, no error and the first key: the list asks for its first page again.
    void refresh()
    {
        items_.clear();
        error_.reset();
        nextPageKey_ = firstPageKey_;
        emit changed();
    }

private:
    void append(const QList<Item>& page, std::optional<int> nextPageKey)
    {
        items_.append(page);
        nextPageKey_ = nextPageKey;
        error_.reset();
        emit changed();
    }

    int firstPageKey_;
    QList<Item> items_;
    std::optional<int> nextPageKey_;
    std::optional<QString> error_;
};

} // namespace velmora
