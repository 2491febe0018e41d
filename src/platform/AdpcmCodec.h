#pragma once
// IMA ADPCM, 4 bits a sample: a long clip kept in a quarter of its 16-bit size and
// decoded as it plays. The stream has no blocks; it starts from a stored state
// (each channel's predictor and step index). For a loop that state is the one the
// encoder reaches at the loop's end, so every pass decodes the same samples and the
// seam runs on without a jump.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

struct AudioClip;

struct AdpcmState {
  int predictor = 0;
  int index = 0;
};

class AdpcmCodec {
 public:
  // Two samples a byte, interleaved as the clip's are; `start` gets the state to
  // decode from (per channel).
  static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int channels, bool loops,
                                          std::vector<AdpcmState>& start);
  // The same clip, compressed: samples empty, adpcm set.
  static AudioClip Compress(const AudioClip& clip, bool loops);

  // Reads a compressed clip from its start, frame by frame.
  class Decoder {
   public:
    explicit Decoder(const AudioClip& clip) : clip_(&clip) { Restart(); }
    void Restart();
    // Up to out.size() / channels frames into out; the number decoded (0 at the end).
    std::size_t Decode(std::span<std::int16_t> out);

   private:
    const AudioClip* clip_;
    std::vector<AdpcmState> state_;
    std::size_t position_ = 0;  // samples decoded
  };
};

}  // namespace quorvel
