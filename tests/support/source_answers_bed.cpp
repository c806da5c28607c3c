/*
 * Posts assistant answers with web sources into the signed-in person's bot conversation on the
 * server side, then reads them back through the client's remote source and parser. The returned
 * Message has therefore made the same trip as a real reply.
 */
#include "source_answers_bed.h"

#include "core/services/research/bus/parse_response_to_message.h"
#include "discuss/discussions.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

#include "async.h"

#include <stdexcept>

namespace velmora::test {

SourceAnswersBed::SourceAnswersBed()
{
    bed.signInDemoUser();
    // A port of 0 means listening failed; the sources' addresses need a listening site.
    if (site.listen() == 0) {
        throw std::runtime_error("the source site could not listen");
    }
    images = std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bed.service, .cacheFolder = cache.path()});
}

Message SourceAnswersBed::answerWith(int count)
{
    return answerWithSources(site.sourcesOf(count));
}

Message SourceAnswersBed::answerWithSources(const standin::Json& sources)
{
    ChatRemoteDataSourceImpl remote(bed.service);
    const Json bot = await(remote.getChannel({.isBot = true}));
    const std::int64_t channel = bot.at("discuss.channel").at(0).at("id");
    standin::Discussions& discussions = bed.standin.server().discussions();
    // Posting straight into the server's discussions fixes the answer's text and sources, so no
    // assistant run is needed.
    discussions.post(channel, discussions.assistantPartner(),
                     {{"body", "<p>Here is what the sources say.</p>"},
                      {"message_type", "comment"},
                      {"sources", sources},
                      {"articles", Json::array()},
                      {"state", "done"}});
    const std::vector<Message> latest = parseResponseToMessage(await(remote.getMessages(channel, Json{{"limit", 1}})));
    // The limit of 1 allows one message at most, so this also keeps front() off an empty list.
    if (latest.size() != 1) {
        throw std::runtime_error("the answer did not come back");
    }
    return latest.front();
}

} // namespace velmora::test
