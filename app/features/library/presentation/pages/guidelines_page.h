#pragma once

#include "core/common/entity/guideline.h"
#include "core/data/paging_controller.h"
#include "core/state/state_holder.h"
#include "features/library/presentation/widgets/library_images.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace velmora {

class AppInternetConnectionCubit;
class AppUserCubit;
class FileDownloads;
class ImageLoader;
class LibraryBloc;
class LibraryState;
class VInfiniteScrolling;

// The library's third tab: the guidelines of the institutes of the signed-in person's country, page
// by page as guideline cards under the tab's title. The person is read once, when the tab is made. A
// person without a country is asked to add one to the profile, and nothing is requested. A refresh
// asks the first page again from the server.
class GuidelinesPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Decodes the institutes' pictures; none shows every picture as its placeholder.
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<FileDownloads> downloads;
    };

    static constexpr int kPlaceholderCards = 10;

    explicit GuidelinesPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~GuidelinesPage() override;

    // The country whose institutes are listed; none when the person has none.
    const std::optional<QString>& countryCode() const { return countryCode_; }

    VInfiniteScrolling* list() const { return list_; }
    const PagingController<Guideline>& guidelines() const { return controller_; }
    const LibraryImages& images() const { return images_; }

private:
    void fetchGuidelines(PageFetch fetch);
    void handleState(const LibraryState& state);
    QWidget* makeSkeleton();
    QWidget* makeEmptyView();

    Dependencies dependencies_;
    std::optional<QString> countryCode_;
    PagingController<Guideline> controller_;
    LibraryImages images_;
    VInfiniteScrolling* list_;
    OwnAnswers answers_;
    int requestedKey_ = 0;
    // The page number of each key the list may ask for: a key counts the institutes listed.
    std::map<int, int> pageOfKey_{{0, 0}};
};

} // namespace velmora
