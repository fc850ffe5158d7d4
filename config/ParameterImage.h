#pragma once
// The parameter word image of the word-image gateways (TK210, TK230,
// TKCARD and the image half of the RM350): 257 words, index 0-256, each held
// as a low byte and a high byte. The low byte is held and sent first.
// ImageText is the byte text of the words the next download sends.
//
// Bytes are held as wider integers so that a value above 255 read from a
// hand-edited file stays in the image until the user chooses a value;
// building ImageText refuses such a byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zorvex {

constexpr int kImageWords = 257;

struct ImageWord {
    int32_t low = 0;
    int32_t high = 0;
};

struct ParameterImageRecord {
    std::array<ImageWord, kImageWords> words{};
    std::string ImageText;  // bytes
    // The model whose configuration the words hold: the model whose wizard
    // cleared them, or whose upload or file filled them; empty at start.
    std::string ownerModel;
};

// The one image of the process.
ParameterImageRecord& ParameterImage();
inline ImageWord& Word(int index) { return ParameterImage().words.at(index); }

// Every low and high byte of words 0-256 becomes 0.
void ClearImage();

// A wizard that clears the image when it opens: every byte 0, and the image
// now holds `model`'s configuration.
void ClearImageFor(const std::string& model);
// A wizard that keeps the image when it opens (what its own upload or file
// left): the image is kept when it holds `model`'s configuration, and
// cleared for `model` when it holds another model's, so that words the
// wizard never edits cannot carry that model's settings to the gateway.
void ClaimImage(const std::string& model);
// An upload or an opened file of `model` filled the image.
void MarkImageOwner(const std::string& model);

// For each word from `first` on, its low byte then its high byte; empty when
// count <= 0. When a byte is outside 0-255 (or an index outside 0-256) the
// result is nothing and `badWord` (if given) receives the first such word.
std::optional<std::string> ImageToText(int32_t first, int32_t count, int* badWord = nullptr);

// Fills consecutive words from `first`: byte 2i -> low, 2i+1 -> high of word
// first+i. An odd last byte is ignored; words past 256 are never written
// (the text is cut there).
void TextToImage(const std::string& text, int32_t first);

int32_t CombineBytes(int32_t low, int32_t high);
void SplitWord(int32_t value, int32_t& low, int32_t& high);
int32_t SetBits(int32_t value, int32_t mask);
int32_t ClearBits(int32_t value, int32_t mask);

}  // namespace zorvex
