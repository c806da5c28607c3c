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

    // Back to no items, no error and the first key: the list asks for its first page again.
    void refresh()
    {
        clearItems();
        error_.reset();
        nextPageKey_ = firstPageKey_;
        emit itemsReset();
        emit changed();
    }

    // A view asks for the page of `pageKey`; whoever loads pages hears pageRequested.
    void requestPage(int pageKey) { emit pageRequested(pageKey); }

signals:
    // Emitted on every change of items, next page key or error, after the more precise signals below.
    void changed();
    // `count` items were added after the `first` ones already listed.
    void itemsAppended(int first, int count);
    // Every item went.
    void itemsReset();
    void pageRequested(int pageKey);

protected:
    void setNextPageKey(std::optional<int> key)
    {
        nextPageKey_ = key;
        error_.reset();
    }

private:
    virtual void clearItems() = 0;

    int firstPageKey_;
    std::optional<int> nextPageKey_;
    std::optional<QString> error_;
};

// The state of a paged list, without its view: the items loaded so far, the key of the next page (none
// once the last page is in) and the error of the last page request. A page key is the number of items
// already listed, so the first key is 0. The list's owner feeds it; the view follows its signals, so a
// new page adds rows rather than redrawing the list.
template <class Item>
class PagingController final : public PagingNotifier {
public:
    explicit PagingController(int firstPageKey = 0, QObject* parent = nullptr) : PagingNotifier(firstPageKey, parent) {}

    const QList<Item>& items() const { return items_; }
    int itemCount() const override { return int(items_.size()); }

    void appendPage(const QList<Item>& page, int nextPageKey) { append(page, nextPageKey); }
    void appendLastPage(const QList<Item>& page) { append(page, std::nullopt); }

private:
    void append(const QList<Item>& page, std::optional<int> nextPageKey)
    {
        const int first = itemCount();
        items_.append(page);
        setNextPageKey(nextPageKey);
        if (!page.isEmpty()) {
            emit itemsAppended(first, int(page.size()));
        }
        emit changed();
    }

    void clearItems() override { items_.clear(); }

    QList<Item> items_;
};

} // namespace velmora
