#pragma once

#include <optional>
#include <string>

namespace velmora::standin {

// A profile picture as the records keep it: Base64 PNG at most 1920 pixels wide or high, and a
// 128-pixel avatar.
struct ProfilePicture {
    std::string image1920;
    std::string avatar128;
};

// Decodes a picture sent as Base64; none when the text is not Base64 or not an image.
std::optional<ProfilePicture> profilePictureFromBase64(const std::string& base64);

} // namespace velmora::standin
