#pragma once

#include "core/data/paging_item_id.h"

#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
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

// A page the list needs: its key and whether it must come from the server rather than a cache (the
// first page after a refresh, so a refresh asks the server once).
struct PageFetch {
    int pageKey = 0;
    bool force = false;

    friend bool operator==(const PageFetch&, const PageFetch&) = default;
};

// The half of PagingController that does not depend on the item type (a template cannot carry
// Q_OBJECT): the next page key, the error, the status and the signals a view follows.
class PagingNotifier : public QObject {
    Q_OBJECT
public:
    explicit PagingNotifier(int firstPageKey, QObject* parent = nullptr)
        : QObject(parent), firstPageKey_(firstPageKey), nextPageKey_(firstPageKey)
    {
    }

    virtual int itemCount() const = 0;
    int firstPageKey() const { return firstPageKey_; }
    std::optional<int> nextPageKey() const { return nextPageKey_; }
    const std::optional<QString>& error() const { return error_; }

    PagingStatus status() const
    {
        if (itemCount() == 0) {
            return error_ ? PagingStatus::firstPageError
                 : nextPageKey_ ? PagingStatus::loadingFirstPage
                                : PagingStatus::noItemsFound;
        }
        return error_ ? PagingStatus::subsequentPageError
             : nextPageKey_ ? PagingStatus::ongoing
                            : PagingStatus::completed;
    }

    void setError(QString message)
    {
        error_ = std::move(message);
        emit changed();
    }

    // Back to no items, no error and the first key: the list asks for its first page again, from the
    // server.
    void refresh()
    {
        clearItems();
        error_.reset();
        nextPageKey_ = firstPageKey_;
        forceFirstPage_ = true;
        emit itemsReset();
        emit changed();
    }

    // A view asks for the page of `pageKey`; whoever loads pages hears pageRequested. The first page
    // asked for after a refresh is forced.
    void requestPage(int pageKey)
    {
        const bool force = forceFirstPage_ && pageKey == firstPageKey_;
        if (force) {
            forceFirstPage_ = false;
        }
        emit pageRequested({.pageKey = pageKey, .force = force});
    }

signals:
    // Emitted on every change of items, next page key or error, after the more precise signals below.
    void changed();
    // `count` items now stand from index `first` (a page at the end, new ones at the start).
    void itemsInserted(int first, int count);
    // The `count` items from index `first` went.
    void itemsRemoved(int first, int count);
    // The item at `from` now stands at `to`, the others keeping their order.
    void itemMoved(int from, int to);
    // The item at `index` was replaced by a new version of itself.
    void itemReplaced(int index);
    // Every item went.
    void itemsReset();
    void pageRequested(PageFetch request);

protected:
    void setNextPageKey(std::optional<int> key)
    {
        nextPageKey_ = key;
        error_.reset();
    }

    // A key is the number of items listed: items added or taken away in place move it along.
    void shiftNextPageKey(int by)
    {
        if (nextPageKey_) {
            *nextPageKey_ = std::max(firstPageKey_, *nextPageKey_ + by);
        }
    }

private:
    virtual void clearItems() = 0;

    int firstPageKey_;
    std::optional<int> nextPageKey_;
    std::optional<QString> error_;
    bool forceFirstPage_ = false;
};

// The state of a paged list, without its view: the items loaded so far, the key of the next page (none
// once the last page is in) and the error of the last page request. A page key is the number of items
// already listed, so the first key is 0. The list's owner feeds it with pages and edits it in place
// (a new item at the start, a new version of an item, one gone, one moved; items are told apart by
// pagingItemId); the view follows its signals, so a change moves rows rather than redrawing the list.
template <class Item>
class PagingController final : public PagingNotifier {
public:
    explicit PagingController(int firstPageKey = 0, QObject* parent = nullptr) : PagingNotifier(firstPageKey, parent) {}

    const QList<Item>& items() const { return items_; }
    int itemCount() const override { return int(items_.size()); }

    void appendPage(const QList<Item>& page, int nextPageKey) { append(page, nextPageKey); }
    void appendLastPage(const QList<Item>& page) { append(page, std::nullopt); }

    // New items before the first (the newest of a list ordered newest first), in their order.
    void insertAtStart(const QList<Item>& items)
    {
        if (items.isEmpty()) {
            return;
        }
        // Prepended one by one, last first: the list grows at its start without copying the items
        // already listed (a conversation of thousands takes a pushed message in microseconds).
        for (auto item = items.crbegin(); item != items.crend(); ++item) {
            items_.prepend(*item);
        }
        shiftNextPageKey(int(items.size()));
        emit itemsInserted(0, int(items.size()));
        emit changed();
    }

    // Puts `item` in the place of the listed item of the same id; false when none is listed.
    bool replace(const Item& item) { return replace(pagingItemId(item), item); }

    // Puts `item` in the place of the listed item of `id` (a stand-in for it now known by another id).
    bool replace(const Json& id, const Item& item)
    {
        const int index = indexOf(id);
        if (index < 0) {
            return false;
        }
        items_[index] = item;
        emit itemReplaced(index);
        emit changed();
        return true;
    }

    // Takes the item of `id` off the list; false when none is listed.
    bool remove(const Json& id)
    {
        const int index = indexOf(id);
        if (index < 0) {
            return false;
        }
        items_.removeAt(index);
        shiftNextPageKey(-1);
        emit itemsRemoved(index, 1);
        emit changed();
        return true;
    }

    // Moves the item of `id` to index `to` (0 for the start); false when none is listed.
    bool move(const Json& id, int to)
    {
        const int from = indexOf(id);
        if (from < 0) {
            return false;
        }
        to = std::clamp(to, 0, itemCount() - 1);
        if (to != from) {
            items_.move(from, to);
            emit itemMoved(from, to);
            emit changed();
        }
        return true;
    }

    // The index of the item of `id`; -1 when none is listed.
    int indexOf(const Json& id) const
    {
        for (int index = 0; index < itemCount(); ++index) {
            if (pagingItemId(items_[index]) == id) {
                return index;
            }
        }
        return -1;
    }

private:
    void append(const QList<Item>& page, std::optional<int> nextPageKey)
    {
        const int first = itemCount();
        items_.append(page);
        setNextPageKey(nextPageKey);
        if (!page.isEmpty()) {
            emit itemsInserted(first, int(page.size()));
        }
        emit changed();
    }

    void clearItems() override { items_.clear(); }

    QList<Item> items_;
};

} // namespace velmora
