#pragma once
// The video service's answers as plain records. Every text is absent (not empty) when its JSON key is
// missing.
#include <optional>
#include <string>
#include <vector>

namespace nookery {

using OptText = std::optional<std::string>;

struct YoutubeThumbnailData {
    OptText url, width, height;
};

struct YoutubeTumbnails {
    YoutubeThumbnailData defaultThumbnail, mediumThumbnail, highThumbnail, standardThumbnail;
};

struct YoutubeSnippet {
    OptText publishedAt, channelId, title, description;
    YoutubeTumbnails thumbnails;
    OptText channelTitle;
    std::vector<std::string> tags;
    OptText categoryId;
};

// One item of a playlist.
struct YoutubePlaylistItems {
    OptText videoId;
    YoutubeSnippet snippet;
};

}  // namespace nookery
