// Which texts name a YouTube video the player may embed, and the still picture of an id.

#include "features/library/presentation/video/youtube_video_id.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Plain C strings keep the table short. A null id marks a text that must be refused, which an
// empty string could not express as clearly.
struct IdCase {
    const char* text;
    const char* id; // none: no video
};

// The accepted rows cover extra parameters before and after v, and white space around the address.
// The refused rows each break one rule: ten or twelve characters instead of eleven, a host that
// merely begins with youtube.com, an id given as list instead of v, or an address buried in
// another text.
TEST(YoutubeVideoId, ReadsTheFourAddressFormsAndABareId)
{
    const IdCase cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s&list=PL1", "dQw4w9WgXcQ"},
        {"https://youtube.com/watch?feature=share&v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/watch?v=a_b-c_d-e_f", "a_b-c_d-e_f"},
        {"https://www.youtube.com/shorts/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/shorts/dQw4w9WgXcQ?feature=share", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1", "dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ?t=10", "dQw4w9WgXcQ"},
        {"  https://youtu.be/dQw4w9WgXcQ \n", "dQw4w9WgXcQ"},
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        // Not an id, not YouTube, not https.
        {"dQw4w9WgXc", nullptr},
        {"dQw4w9WgXcQQ", nullptr},
        {"\"><script>x", nullptr},
        {"http://www.youtube.com/watch?v=dQw4w9WgXcQ", nullptr},
        {"https://www.example.com/watch?v=dQw4w9WgXcQ", nullptr},
        {"https://youtube.com.example.org/watch?v=dQw4w9WgXcQ", nullptr},
        {"https://youtu.be/dQw4w9", nullptr},
        {"javascript:alert('https://youtu.be/dQw4w9WgXcQ')", nullptr},
        {"https://www.youtube.com/watch?list=dQw4w9WgXcQ", nullptr},
        {"", nullptr},
    };
    for (const IdCase& entry : cases) {
        // A refused text gives an empty optional, not an empty string, so callers can tell the two
        // apart.
        const std::optional<QString> id = youtubeVideoId(QString::fromUtf8(entry.text));
        if (entry.id) {
            // The text is printed on failure, because the loop goes on and several rows may fail
            // in one run.
            EXPECT_EQ(id, QString::fromUtf8(entry.id)) << entry.text;
        } else {
            EXPECT_EQ(id, std::nullopt) << entry.text;
        }
    }
}

TEST(YoutubeVideoId, TheStillPictureIsTheMediumQualityOne)
{
    // The id goes into the path unchanged, and the address is compared whole: host, path and file
    // name.
    EXPECT_EQ(youtubeStillPicture(QStringLiteral("dQw4w9WgXcQ")), QUrl(QStringLiteral("https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg")));
}

} // namespace
} // namespace velmora
