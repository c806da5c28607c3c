#pragma once

// Assistant answers with web sources, for the chat's screen tests and page shots: the stand-in
// beside a second site (another loopback origin) serving the sources' pages and pictures, a signed-in
// service, the image loader, and answers posted in the person's assistant conversation and read back
// through the chat's own server calls.

#include "core/common/entity/message.h"
#include "core/services/images/image_loader.h"
#include "sites/source_site.h"

#include "research_testbed.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

class SourceAnswersBed {
public:
    SourceAnswersBed();

    // An answer citing `count` pages of the site (standin::SourceSite::sourcesOf).
    Message answerWith(int count);
    // An answer with the sources as given.
    Message answerWithSources(const standin::Json& sources);

    ResearchTestbed bed;
    standin::SourceSite site;
    QTemporaryDir cache;
    std::shared_ptr<ImageLoader> images;
};

} // namespace velmora::test
