/*
 * Holds one process-wide array of words and moves it to and from byte text, low byte first.
 * Filling and building text check the index of each word they touch, while the owner name decides
 * whether a claim keeps the words or zeroes them. TextToImage leaves the owner alone, so code that
 * fills the image has to mark it separately.
 */
#include "config/ParameterImage.h"

#include <algorithm>

namespace zorvex {

ParameterImageRecord& ParameterImage() {
    static ParameterImageRecord image;
    return image;
}

// The owner and ImageText stay as they were; only the words are zeroed.
void ClearImage() {
    for (auto& w : ParameterImage().words) w = ImageWord{};
}

void ClearImageFor(const std::string& model) {
    ClearImage();
    MarkImageOwner(model);
}

void ClaimImage(const std::string& model) {
    if (ParameterImage().ownerModel != model) ClearImageFor(model);
}

void MarkImageOwner(const std::string& model) { ParameterImage().ownerModel = model; }

std::optional<std::string> ImageToText(int32_t first, int32_t count, int* badWord) {
    std::string text;
    if (count <= 0) return text;
    // 64-bit bounds: first + count may exceed the 32-bit range, and a count
    // past the image is refused at word 257, so it reserves no more than that.
    const int64_t end = static_cast<int64_t>(first) + count;
    text.reserve(static_cast<size_t>(std::min<int64_t>(count, kImageWords)) * 2);
    for (int64_t i = first; i < end; ++i) {
        if (i < 0 || i >= kImageWords) {
            if (badWord) *badWord = static_cast<int>(i);
            return std::nullopt;
        }
        const ImageWord& w = ParameterImage().words[static_cast<size_t>(i)];
        if (w.low < 0 || w.low > 255 || w.high < 0 || w.high > 255) {
            if (badWord) *badWord = static_cast<int>(i);
            return std::nullopt;
        }
        text.push_back(static_cast<char>(w.low));
        text.push_back(static_cast<char>(w.high));
    }
    return text;
}

void TextToImage(const std::string& text, int32_t first) {
    const size_t m = text.size() / 2;
    for (size_t i = 0; i < m; ++i) {
        const int64_t index = static_cast<int64_t>(first) + static_cast<int64_t>(i);
        // Skipped, not ended, since later pairs may still reach word 0: with first = -2, six bytes
        // fill only word 0, from bytes 4 and 5.
        if (index < 0) continue;
        if (index >= kImageWords) break;
        ImageWord& w = ParameterImage().words[static_cast<size_t>(index)];
        // Through unsigned char, byte 0xFF becomes 255; a signed char would give -1, which
        // ImageToText refuses.
        w.low = static_cast<unsigned char>(text[2 * i]);
        w.high = static_cast<unsigned char>(text[2 * i + 1]);
    }
}

// The OR equals a sum only while low is 0-255: 52 and 18 give 52 | 4608 = 4660, which SplitWord
// takes apart again.
int32_t CombineBytes(int32_t low, int32_t high) { return low | (high * 256); }

void SplitWord(int32_t value, int32_t& low, int32_t& high) {
    low = value & 255;
    high = value / 256;
}

int32_t SetBits(int32_t value, int32_t mask) { return value | mask; }
int32_t ClearBits(int32_t value, int32_t mask) { return value & ~mask; }

}  // namespace zorvex
