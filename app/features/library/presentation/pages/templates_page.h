#pragma once

#include "core/common/entity/template.h"
#include "core/data/paging_controller.h"
#include "core/state/state_holder.h"
#include "features/library/presentation/widgets/library_images.h"

#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class FileDownloads;
class ImageLoader;
class LibraryBloc;
class LibraryState;
class LTemplateCategories;
class VInfiniteScrolling;

// The library's second tab: the document templates, by category. The categories are asked for first;
// once they come the strip shows "All" then each category in the order received, and the templates of
// the selected one (all at first) are listed page by page as template cards under the tab's title. A
// tap on another category lists its templates from the first page; a refresh asks the categories and
// the first page again from the server, keeping the category. The tab lives as long as the library
// tab.
class TemplatesPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Decodes the templates' pictures; none shows every picture as its placeholder.
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<FileDownloads> downloads;
    };

    static constexpr int kPlaceholderCards = 4;

    explicit TemplatesPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~TemplatesPage() override;

    // The strip's labels: "All" in the window's language, then the categories' names; empty until
    // the categories came.
    QStringList tabs() const;
    // The selected category; none for all of them.
    const std::optional<QString>& selectedCategory() const { return category_; }
    // A tap on a tab of the strip: lists that category's templates from the first page.
    void tabClick(const QString& label);

    LTemplateCategories* categories() const { return categories_; }
    VInfiniteScrolling* list() const { return list_; }
    const PagingController<Template>& templates() const { return controller_; }
    const LibraryImages& images() const { return images_; }
    // The title over the list, in the window's language.
    QString title() const;

private:
    void fetchTemplateCategories(bool force);
    void fetchTemplates(PageFetch fetch);
    void handleState(const LibraryState& state);
    void showTabs();
    void openPreview(const Template& entry);
    QWidget* makeSkeleton();

    Dependencies dependencies_;
    PagingController<Template> controller_;
    LibraryImages images_;
    LTemplateCategories* categories_;
    VInfiniteScrolling* list_;
    QStringList categoryNames_;
    bool categoriesIn_ = false;
    bool categoriesPending_ = false;
    std::optional<QString> category_;
    // A page asked for before the categories came: it is asked once they are in.
    std::optional<PageFetch> waitingFetch_;
    OwnAnswers categoryAnswers_;
    OwnAnswers templateAnswers_;
    int requestedKey_ = 0;
    // The page number of each key the list may ask for: a key counts the templates listed.
    std::map<int, int> pageOfKey_{{0, 0}};
};

} // namespace velmora
